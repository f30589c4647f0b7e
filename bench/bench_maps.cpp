// Times the availability map's paths as the program runs them, on a generated data set: the
// busiest day on screen 48, the duplicate check, the month summary, the draft list, report
// REL51, a slot copied to a month for every unit and the transfer of 1,000 drafts. The day and
// the summary also run straight through SQLite's C API. Writes go to a copy of truv.db in a
// temporary folder, never to the data set. Not part of the test suite.
//
//   bench_maps --dir DIR [--runs N] [--only GROUPS]

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include "common/formats.h"
#include "db/connections.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/recordset.h"
#include "scheduling/draftstore.h"
#include "scheduling/mapstore.h"
#include "scheduling/tfrmmapadisponibilidade.h"
#include "scheduling/tfrmmapadisponibilidadeclone.h"
#include "scheduling/tfrmmapadisponibilidadeinformacao.h"
#include "scheduling/tfrmmapadisponibilidaderascunho.h"
#include "scheduling/trelmapadisponibilidaderascunho.h"
#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;

namespace {

// Ceilings per path; the transfer's is for kDraftsTransferred drafts.
constexpr Target kDay{50, " ms"};
constexpr Target kDuplicate{5, " ms"};
constexpr Target kSummary{300, " ms"};
constexpr Target kCopy{1000, " ms"};
constexpr Target kDraftList{100, " ms"};
constexpr Target kReport{1000, " ms"};
constexpr Target kTransfer{2000, " ms"};
constexpr int kDraftsTransferred = 1000;

using Options = CommonOptions;

// Runs act o.runs + 1 times; settle() is inside the timed part, so events the act leaves pending
// count toward its time.
Series timed(const Options& o, const QString& path, const Target& target,
             const std::function<void()>& act) {
    Series s{path, {}, target, {}};
    for (int run = 0; run <= o.runs; ++run)
        s.ms.push_back(elapsedMs([&] {
            act();
            settle();
        }));
    return s;
}

// Runs a statement for its effect; no result is read.
void exec(const QString& sql) {
    db::Query q;
    q.add(sql);
    q.exec();
}

// The statement through our layer and straight through SQLite, run by run.
void layerAndPlain(const Options& o, const QStringList& statement) {
    const QByteArray sql = finalSql(statement);
    PlainSqlite plain(db::Connections::current().allSettings());
    Series layer{QStringLiteral("    our layer: Query, every field read"), {}, {}, {}};
    Series direct{QStringLiteral("    plain SQLite C API, same SQL"), {}, {}, {}};
    int rows = 0;
    for (int run = 0; run <= o.runs; ++run) {
        layer.ms.push_back(elapsedMs([&] { rows = readAllThroughLayer(statement); }));
        direct.ms.push_back(elapsedMs([&] { plain.readAll(sql); }));
    }
    layer.rows = direct.rows = QString::number(rows);
    print(layer);
    print(direct);
    printRatio(layer, direct);
}

// The day with the most published slots.
QDateTime busiestSlotDay() {
    const QString day =
        scalar(QStringLiteral("select substr(Data_hora_disponibilidade, 1, 10) from "
                              "mapa_disponibilidade_agenda group by 1 order by count(*) desc, 1 "
                              "limit 1"))
            .toString();
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw std::runtime_error("the data set has no availability map");
    return date.startOfDay();
}

// ---------------------------------------------------------------------------------------------
// Reading: screen 48, the month summary, the draft editor and its report

void busyDay(const Options& o) {
    // The calendar is set before timing, so each run times showDay alone.
    const QDate day = busiestSlotDay().date();
    scheduling::TfrmMapaDisponibilidade map;
    showActive(map);
    child<QCalendarWidget>(map, "mtcData")->setSelectedDate(day);
    Series s = timed(o,
                     QStringLiteral("048: %1 shown, names of the visible rows looked up")
                         .arg(day.toString(QStringLiteral("dd/MM/yyyy"))),
                     kDay, [&] { map.showDay(); });
    s.rows = QString::number(map.dayRows().rowCount());
    print(s);
    // The same statement the day grid holds, run both through the layer and through plain SQLite.
    layerAndPlain(o, map.dayRows().lines());

    // A slot of that day checked as "Gravar" checks it.
    QSqlQuery row = rawQuery(
        QStringLiteral(
            "select Id_unidade_trabalho, Id_tipo_procedimento, Id_Especie, "
            "Data_hora_disponibilidade "
            "from mapa_disponibilidade_agenda where Data_hora_disponibilidade >= ? order by "
            "Data_hora_disponibilidade limit 1"),
        {day.toString(QStringLiteral("yyyy-MM-dd"))});
    // The first slot at or after the start of the day, compared as text against "yyyy-MM-dd".
    if (!row.next()) throw std::runtime_error("no slot on the busiest day");
    const scheduling::MapSlot slot{
        row.value(0).toString(),
        row.value(1).toString(),
        row.value(2).toString(),
        QDateTime::fromString(row.value(3).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("10"),
        QStringLiteral("2")};
    // The count duplicates returns, printed as the row figure.
    int found = 0;
    Series check = timed(o, QStringLiteral("048: the duplicate check"), kDuplicate,
                         [&] { found = scheduling::MapStore::duplicates(slot); });
    check.rows = QString::number(found);
    print(check);
}

// A new dialog is built each run, so its construction counts in the time; the row figure is its
// line count, newlines + 1.
void monthSummary(const Options& o) {
    QString text;
    Series s = timed(o, QStringLiteral("048: \"Informação do mês\", its text set"), kSummary,
                     [&] { text = scheduling::TfrmMapaDisponibilidadeInformacao().text(); });
    s.rows = QString::number(text.count(u'\n') + 1) + QStringLiteral(" lines");
    print(s);
    layerAndPlain(o, scheduling::monthSummaryStatement());
}

// Each run refreshes the same editor; the row figure is the draft model's row count after the last
// run.
void draftList(const Options& o) {
    scheduling::TfrmMapaDisponibilidadeRascunho editor(nullptr);
    showActive(editor);
    Series s = timed(o, QStringLiteral("draft list \"Atualizar\", creators' names shown"),
                     kDraftList, [&] { editor.refresh(); });
    s.rows = QString::number(editor.drafts().rowCount());
    print(s);
}

// Rows are the active drafts counted apart from the report; the page count of the last run goes in
// a note.
void draftReport(const Options& o) {
    qsizetype pages = 0;
    Series s = timed(o, QStringLiteral("REL51 rendered"), kReport, [&] {
        pages = scheduling::TrelMapaDisponibilidadeRascunho::document().pageCount();
    });
    s.rows = QString::number(scalar(QStringLiteral("select count(*) from mapa_rascunho "
                                                   "where status_registro = 'ATIVO'"))
                                 .toInt());
    print(s);
    note(QStringLiteral("    %1 pages").arg(pages));
}

// ---------------------------------------------------------------------------------------------
// Writing, on the copy: each run publishes the same 1,000 drafts, then takes them back untimed

struct TransferRound {
    QString keys;  // the drafts transferred, comma-separated
    qint64 lastPublished = 0;

    TransferRound() {
        QStringList chosen;
        QSqlQuery q = rawQuery(
            QStringLiteral("select Id_Mapa_rascunho from mapa_rascunho where status_registro = "
                           "'ATIVO' order by Id_Mapa_rascunho limit %1")
                .arg(kDraftsTransferred));
        while (q.next()) chosen << q.value(0).toString();
        if (chosen.size() < kDraftsTransferred)
            throw std::runtime_error("the data set has fewer than 1,000 pending drafts");
        keys = chosen.join(u',');
        exec(QStringLiteral("update mapa_rascunho set status_registro = 'INATIVO' where "
                            "status_registro = 'ATIVO' and Id_Mapa_rascunho not in (") +
             keys + u')');
        // The highest published key before any transfer; takeBack deletes everything above it.
        lastPublished = scalar(QStringLiteral("select max(Id_Mapa_disponibilidade_agenda) from "
                                              "mapa_disponibilidade_agenda"))
                            .toLongLong();
    }
    // Deletes the rows published above lastPublished and makes the same drafts active again with
    // their published key cleared, so every run transfers the same 1,000.
    void takeBack() const {
        exec(QStringLiteral("delete from mapa_disponibilidade_agenda where "
                            "Id_Mapa_disponibilidade_agenda > ") +
             QString::number(lastPublished));
        exec(QStringLiteral("update mapa_rascunho set status_registro = 'ATIVO', "
                            "ID_Mapa_disponibilidade_agenda = null where Id_Mapa_rascunho in (") +
             keys + u')');
    }
};

// The busiest day's first slot copied to every weekday of the first month after the map, for
// every unit; each run's rows are deleted again, untimed.
void copyToEveryUnit(const Options& o) {
    // The first slot at or after the busiest day's start, compared as text.
    QSqlQuery row = rawQuery(
        QStringLiteral("select Id_Mapa_disponibilidade_agenda, Id_tipo_procedimento, "
                       "Data_hora_disponibilidade, "
                       "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, Id_Especie from "
                       "mapa_disponibilidade_agenda where Data_hora_disponibilidade >= ? order by "
                       "Data_hora_disponibilidade limit 1"),
        {busiestSlotDay().toString(QStringLiteral("yyyy-MM-dd"))});
    if (!row.next()) throw std::runtime_error("no slot to copy");
    const scheduling::CopySource source{
        row.value(0).toString(),
        row.value(1).toString(),
        {},
        QDateTime::fromString(row.value(2).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        row.value(3).toString(),
        row.value(4).toString(),
        row.value(5).toString(),
        {}};
    const QDate last = QDate::fromString(
        scalar(QStringLiteral("select substr(max(Data_hora_disponibilidade), 1, 10) from "
                              "mapa_disponibilidade_agenda"))
            .toString(),
        QStringLiteral("yyyy-MM-dd"));
    const QDate now = db::serverNow().date();
    // Months from the server's current month to the month after the last mapped one: now in month
    // 3 and the last in month 7 of the same year gives 7 − 3 + 1 = 5. It is set before the dialog
    // is built.
    scheduling::TfrmMapaDisponibilidadeClone::monthOffset() =
        (last.year() - now.year()) * 12 + last.month() - now.month() + 1;
    // The highest key before any copy, used to count and then delete each run's rows.
    const qint64 lastKey = scalar(QStringLiteral("select max(Id_Mapa_disponibilidade_agenda) "
                                                 "from mapa_disponibilidade_agenda"))
                               .toLongLong();
    scheduling::TfrmMapaDisponibilidadeClone dialog(source, {});
    auto* units = child<QComboBox>(dialog, "cbbUnidade");
    units->setCurrentIndex(0);  // "Todas unidades"
    // The weekdays are marked once, before the runs; each run only generates.
    dialog.markWeekdays();
    Series s{QStringLiteral("048: a slot copied to a month's weekdays, every unit"), {}, kCopy, {}};
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([&] { dialog.generate(); }));
        s.rows = scalar(QStringLiteral("select count(*) from mapa_disponibilidade_agenda where "
                                       "Id_Mapa_disponibilidade_agenda > ") +
                        QString::number(lastKey))
                     .toString() +
                 QStringLiteral(" written");
        // Deleting the run's rows untimed, so every run writes the same rows into the same table.
        exec(QStringLiteral("delete from mapa_disponibilidade_agenda where "
                            "Id_Mapa_disponibilidade_agenda > ") +
             QString::number(lastKey));
    }
    print(s);
    int weekdays = 0;
    // Qt numbers Monday as 1 and Friday as 5, so dayOfWeek() <= 5 counts the weekdays of the
    // dialog's first month.
    for (QDate d = dialog.firstDay(); d.month() == dialog.firstDay().month(); d = d.addDays(1))
        weekdays += d.dayOfWeek() <= 5;
    // The unit count drops one entry, the "Todas unidades" at index 0.
    note(QStringLiteral("    %1 weekdays of %2 for %3 units")
             .arg(weekdays)
             .arg(dialog.firstDay().toString(QStringLiteral("MM/yyyy")))
             .arg(units->count() - 1));
}

void transfer(const Options& o) {
    // Built once; each timed transfer is followed by an untimed takeBack.
    const TransferRound round;
    Series s{QStringLiteral("1,000 pending drafts transferred"),
             QString::number(kDraftsTransferred),
             kTransfer,
             {}};
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([] { scheduling::DraftStore::transfer(); }));
        round.takeBack();
    }
    print(s);
}

// ---------------------------------------------------------------------------------------------

struct Figure {
    const char* group;
    void (*run)(const Options&);
    bool writes;
};
// Read-only groups first, then the two that write, in the order they run.
constexpr Figure kFigures[] = {
    {"day", busyDay, false},       {"summary", monthSummary, false}, {"drafts", draftList, false},
    {"rel51", draftReport, false}, {"copy", copyToEveryUnit, true},  {"transfer", transfer, true},
};

// The group names become the choices for --only; an empty result makes main return 2.
std::optional<Options> parseOptions(const QApplication& app) {
    QStringList groups;
    for (const Figure& f : kFigures) groups << QLatin1String(f.group);
    BenchCommandLine line(QStringLiteral("bench_maps"),
                          QStringLiteral("Times the availability map's paths on a data set; "
                                         "prints median and p95."),
                          groups);
    return line.process(app);
}

// The data set's truv.db copied, the two read-only databases linked.
void copyDataSet(const QString& from, const QTemporaryDir& to) {
    if (!QFile::copy(QDir(from).filePath(QStringLiteral("truv.db")),
                     to.filePath(QStringLiteral("truv.db"))))
        throw std::runtime_error("could not copy truv.db");
    for (const char* name : {"padrao.db", "kerno.db"})
        QFile::link(QDir(from).filePath(QLatin1String(name)), to.filePath(QLatin1String(name)));
}

// Opens the data set at dir, with message boxes answered quietly, and runs the groups whose writes
// flag matches and that --only selects, in kFigures order.
void runOn(const QString& dir, const Options& o, bool writes) {
    const OpenDataSet data(dir);
    QuietMessages messages;
    for (const Figure& f : kFigures)
        if (f.writes == writes && o.wants(f.group)) f.run(o);
}

// Read-only groups run on the data set itself. The copy is made only when a writing group is
// selected, and the temporary folder is removed when runAll returns.
int runAll(const Options& o) {
    note(QStringLiteral("Data set %1. %2 timed runs per path after one warm-up run; \"first\" is "
                        "the warm-up. Times in ms.\n")
             .arg(o.dir)
             .arg(o.runs));
    printHeader();
    runOn(o.dir, o, false);
    bool writes = false;
    for (const Figure& f : kFigures) writes = writes || (f.writes && o.wants(f.group));
    if (!writes) return 0;
    const QTemporaryDir copy;
    copyDataSet(o.dir, copy);
    runOn(copy.path(), o, true);
    return 0;
}

}  // namespace

// Exit code 2 when the command line gives no options.
int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_maps", [](QApplication& app) {
        const std::optional<Options> o = parseOptions(app);
        return o ? runAll(*o) : 2;
    });
}
