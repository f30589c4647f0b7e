// Times the agenda's paths as the program runs them, on a generated data set: the day, month
// and year lists with the weekly grid, sorting, the period summary and the search; then the
// attendance record (opening, moving, every attendance, the day summary, "Gravar") and screen
// 8. The day list and the week count also run straight through SQLite's C API. Not part of
// the test suite.
//
//   bench_attendance --dir DIR [--runs N] [--only GROUPS] [--day dd/MM/yyyy] [--sql]
//                    [--write-dir COPY]

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "attendance/agendastatements.h"
#include "attendance/tfrmagenda.h"
#include "attendance/tfrmagendalocalizarprop.h"
#include "attendance/tfrmagendanovoatendimento.h"
#include "attendance/tfrmatendimentoparticular.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "db/connections.h"
#include "db/recordset.h"
#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;
using attendance::TfrmAgenda;

namespace {

// Times the agenda (screen 23), the attendance record and screen 8 on a data set. main reads the
// common options plus --day, --sql, --write-dir and the hidden probe options. It opens the data
// set, then runs either the probe named or runAll. runAll reads one set of Inputs, shows one
// TfrmAgenda, and opens a PlainSqlite on the same connection settings. It then calls each wanted
// group in kFigures order with a shared Bench, so each group sets its own period before clicking.
// Memory figures and "Gravar" run this program again with a probe option and read back the "name
// value" lines the probe prints.
constexpr Target kDay{100, " ms"};
constexpr Target kWeek{50, " ms"};
constexpr Target kMonth{500, " ms"};
constexpr Target kYear{3000, " ms"};
constexpr Target kYearMemory{400, " MB"};
constexpr Target kInfoDay{100, " ms"};
constexpr Target kInfoMonth{1000, " ms"};
constexpr Target kKeyLookup{30, " ms"};
constexpr Target kAnywhere{400, " ms"};
constexpr Target kRecordOpen{1000, " ms"};
constexpr Target kRecordNext{50, " ms"};
constexpr Target kRecordEvery{5000, " ms"};
constexpr Target kRecordMemory{800, " MB"};
constexpr Target kRecordSummary{100, " ms"};
constexpr Target kPrivateOpen{1000, " ms"};
constexpr Target kRecordPost{50, " ms"};
constexpr int kEveryRuns = 3;  // two million rows a run: a few runs tell enough

// Adds the agenda bench's own options to the common ones; probes receive it too. day stays invalid
// when --day is absent or is not dd/MM/yyyy, and readInputs then falls back to busiestWeekday.
struct Options : CommonOptions {
    QDate day;  // instead of the busiest weekday
    bool showSql = false;
    QString writeDir;  // a copy of the data set that "Gravar" may write to
};

// ---------------------------------------------------------------------------------------------
// What a clerk would pick

struct Inputs {
    QDate day;  // the busiest weekday of 2024
    QString attendance;
    QString owner;
    QString animal;
    QString cpf;
    QString ownerPrefix;  // first name and the surname's beginning
    QString microchipPiece;
};

// strftime '%w' numbers days from Sunday as 0, so '1' to '5' keeps Monday to Friday. Days are
// ranked by attendance count, and a tie goes to the earlier date.
QDate busiestWeekday() {
    const QString day =
        scalar(QStringLiteral(
                   "select substr(Data_Hora_Atendimento, 1, 10) from atendimento "
                   "where Data_Hora_Atendimento >= '2024-01-01' and Data_Hora_Atendimento < "
                   "'2025-01-01' and strftime('%w', Data_Hora_Atendimento) between '1' and '5' "
                   "group by 1 order by count(*) desc, 1 limit 1"))
            .toString();
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    // An empty result gives an invalid date, which becomes an error instead of a bench on no day.
    if (!date.isValid()) throw std::runtime_error("the data set has no attendance in 2024");
    return date;
}

// Returns the first word plus the first half, rounded up, of the second: "MARIA SOUZA LIMA" gives
// "MARIA SOU", since (5 + 1) / 2 is 3. A single word comes back whole, and an empty name gives an
// empty string.
QString ownerPrefix(const QString& name) {
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 2) return words.value(0);
    return words[0] + u' ' + words[1].left(std::max<qsizetype>(1, (words[1].size() + 1) / 2));
}

// An attendance past the middle of the keys whose owner and animal have every searched field.
Inputs readInputs(QDate day) {
    Inputs in;
    in.day = day.isValid() ? day : busiestWeekday();
    // Starting at the midpoint of the smallest and largest key keeps the lookups off the table's
    // first rows. Each condition gives a search below something to match: an active owner, an
    // 11-character CPF, a name with a space for ownerPrefix, and a chip of ten or more characters.
    QSqlQuery q = rawQuery(QStringLiteral(
        "select a.Id_Atendimento, a.Id_Proprietario, a.Id_Animal, trim(p.Nome), "
        "trim(p.Num_CPF_CNPJ), replace(c.Num_Microchip, ' ', '') from atendimento a "
        "join proprietario p on p.Id_Proprietario = a.Id_Proprietario "
        "join animal c on c.Id_Animal = a.Id_Animal "
        "where a.Id_Atendimento >= (select (min(Id_Atendimento) + max(Id_Atendimento)) / 2 "
        "from atendimento) and p.Status_Registro = 'ATIVO' and length(p.Num_CPF_CNPJ) = 11 "
        "and p.Nome glob '* *' and length(replace(c.Num_Microchip, ' ', '')) >= 10 "
        "order by a.Id_Atendimento limit 1"));
    if (!q.next()) throw std::runtime_error("the data set has no attendance to search for");
    in.attendance = q.value(0).toString();
    in.owner = q.value(1).toString();
    in.animal = q.value(2).toString();
    in.ownerPrefix = ownerPrefix(q.value(3).toString());
    in.cpf = q.value(4).toString();
    const QString chip = q.value(5).toString();
    // Six characters from the chip's middle: a 15-character chip starts at 15 / 2 - 3 = 4 and
    // gives its 5th to 10th characters. The ten-character minimum keeps the start at 2 or more.
    in.microchipPiece = chip.mid(chip.size() / 2 - 3, 6);
    return in;
}

// ---------------------------------------------------------------------------------------------
// The agenda, driven as a clerk drives it

struct Bench {
    const Options& o;
    const Inputs& in;
    TfrmAgenda& agenda;
    PlainSqlite& plain;
};

void choosePeriod(TfrmAgenda& agenda, const char* radio, QDate day) {
    agenda.setDate(day);
    child<QRadioButton>(agenda, radio)->setChecked(true);
}

// settle after the click lets the work the click queues finish inside the timing, not in the next
// figure.
void clickAtualizar(TfrmAgenda& agenda) {
    child<QPushButton>(agenda, "BitBtn3")->click();
    settle();
}

// The rows shown are the agenda's day list after the last run, whichever period is chosen.
Series timed(const Bench& b, const QString& path, const Target& target,
             const std::function<void()>& act) {
    Series s = timedRuns(path, target, b.o.runs, act);
    s.rows = QString::number(b.agenda.dayList().rowCount());
    return s;
}

// The screen's statement through our layer and straight through SQLite, run by run.
void layerAndPlain(const Bench& b, const QStringList& statement,
                   const QHash<QString, QString>& parameters = {}) {
    QVariantHash values;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        values.insert(it.key(), it.value());
    const QByteArray sql = finalSql(statement, !parameters.isEmpty());
    Series layer{QStringLiteral("    our layer: Query, every field read"), {}, {}, {}};
    Series direct{QStringLiteral("    plain SQLite C API, same SQL"), {}, {}, {}};
    int layerRows = 0;
    int plainRows = 0;
    for (int run = 0; run <= b.o.runs; ++run) {
        layer.ms.push_back(elapsedMs([&] { layerRows = readAllThroughLayer(statement, values); }));
        direct.ms.push_back(elapsedMs([&] { plainRows = b.plain.readAll(sql, parameters); }));
    }
    layer.rows = QString::number(layerRows);
    direct.rows = QString::number(plainRows);
    print(layer);
    print(direct);
    printRatio(layer, direct);
    if (b.o.showSql) note(QStringLiteral("    SQL: ") + QString::fromUtf8(sql));
}

// A day filter with its first two fields left empty.
attendance::AgendaFilter dayFilter(QDate day) {
    return {{}, {}, attendance::Period::Day, day};
}

void dayRefresh(const Bench& b) {
    choosePeriod(b.agenda, "rdbDia", b.in.day);
    print(timed(
        b,
        QStringLiteral("023: \"Atualizar\" on %1 (header, list, week)").arg(formatDate(b.in.day)),
        kDay, [&] { clickAtualizar(b.agenda); }));
    // The status text after the refresh is printed under the timing, before the plain comparison
    // of the day list statement for the same day.
    note(QStringLiteral("    ") + b.agenda.statusText());
    layerAndPlain(b, attendance::dayListStatement(dayFilter(b.in.day)));
}

void weekRefresh(const Bench& b) {
    choosePeriod(b.agenda, "rdbDia", b.in.day);
    // The weekly button is on the second page, so the page is switched before timing and back
    // afterwards, leaving the agenda on its first page for the next group.
    child<QTabWidget>(b.agenda, "pgcPrincipal")->setCurrentIndex(1);
    auto* atualizar = child<QPushButton>(b.agenda, "bmpAtualizar");
    print(timed(b, QStringLiteral("023: weekly \"&Atualizar\" alone"), kWeek,
                [&] { atualizar->click(); }));
    child<QTabWidget>(b.agenda, "pgcPrincipal")->setCurrentIndex(0);
    // The week holding the day is found by comparing the day at midnight, in the stored text form,
    // against the week's bounds.
    QSqlQuery week = rawQuery(QStringLiteral("select dtinisep, dtfimsep from "
                                             "semana_epidemiologica where ? between dtinisep and "
                                             "dtfimsep"),
                              {b.in.day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    // Without such a week there is nothing to compare, and the group stops after a note.
    if (!week.next()) return note(QStringLiteral("    no epidemiological week holds the day"));
    const QDate last = QDate::fromString(week.value(1).toString().left(10), Qt::ISODate);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    note(QStringLiteral("    the week count alone:"));
    // pInicio is the week's first day at midnight and pFim is midnight after the last day, so
    // times anywhere on the last day fall inside the range.
    layerAndPlain(b, attendance::weekCountStatement(dayFilter(b.in.day)),
                  {{QStringLiteral("pInicio"),
                    week.value(0).toString().left(10) + QStringLiteral(" 00:00:00")},
                   {QStringLiteral("pFim"), QDateTime(last.addDays(1), {}).toString(format)}});
}

void monthList(const Bench& b) {
    choosePeriod(b.agenda, "rdbMes", b.in.day);
    print(timed(
        b, QStringLiteral("023: month list %1").arg(b.in.day.toString(QStringLiteral("MM/yyyy"))),
        kMonth, [&] { clickAtualizar(b.agenda); }));
    // This timing clicks the "Proprietário" title on the month list just loaded, so it measures
    // the sort alone.
    auto* grid = child<DbGrid>(b.agenda, "dbgPrincipal");
    print(timed(b, QStringLiteral("023: month list sorted by \"Proprietário\""), kMonth,
                [&] { clickTitle(*grid, QStringLiteral("Proprietário")); }));
}

void yearList(const Bench& b) {
    choosePeriod(b.agenda, "rdbAno", b.in.day);
    print(timed(b, QStringLiteral("023: year list %1 to the filled grid").arg(b.in.day.year()),
                kYear, [&] { clickAtualizar(b.agenda); }));
}

// The summary is modal: it is closed as soon as it shows.
void information(const Bench& b, const char* radio, const QString& label, const Target& target) {
    // The period is refreshed first, so only the click on "Informações..." is timed.
    choosePeriod(b.agenda, radio, b.in.day);
    clickAtualizar(b.agenda);
    auto* info = child<QPushButton>(b.agenda, "bmpInformacoes");
    print(timed(b, label, target, [&] {
        // The close is queued before the click because click blocks in the modal dialog's event
        // loop. That loop then runs the queued call and closes the active modal widget, which lets
        // click return.
        QTimer::singleShot(0, [] {
            if (QWidget* shown = QApplication::activeModalWidget()) shown->close();
        });
        info->click();
    }));
}

void informationFigures(const Bench& b) {
    information(b, "rdbDia", QStringLiteral("023: \"Informações...\" for the day"), kInfoDay);
    information(b, "rdbMes", QStringLiteral("023: \"Informações...\" for the month"), kInfoMonth);
}

struct SearchCase {
    const char* field;  // as the chooser lists it
    QString text;
    Target target;
};

void searches(const Bench& b) {
    // The callback ignores what it receives, so the timing covers the search and its listed
    // results only.
    attendance::TfrmAgendaLocalizarProp w([](const QString&) {});
    showActive(w);
    auto* fields = child<QComboBox>(w, "cbbSelecao");
    auto* text = child<QLineEdit>(w, "edtTexto");
    auto* find = child<QPushButton>(w, "bmpPesquisar");
    // Key lookups share the 30 ms target; the microchip piece, matched inside the stored value,
    // has the 400 ms one.
    const SearchCase cases[] = {
        {"Código atendimento", b.in.attendance, kKeyLookup},
        {"Cód. Proprietário", b.in.owner, kKeyLookup},
        {"Cód. Animal", b.in.animal, kKeyLookup},
        {"CPF/CNPJ", b.in.cpf, kKeyLookup},
        {"Nome Propriet.", b.in.ownerPrefix, kKeyLookup},
        {"Microchip", b.in.microchipPiece, kAnywhere},
    };
    for (const SearchCase& c : cases) {
        const QString field = QString::fromUtf8(c.field);
        // The field is picked by its visible text, so c.field must match the chooser's entry
        // exactly.
        fields->setCurrentIndex(fields->findText(field));
        text->setText(c.text);
        Series s = timedRuns(QStringLiteral("search: %1 '%2'").arg(field, c.text), c.target,
                             b.o.runs, [&] { find->click(); });
        s.rows = QString::number(w.rows().rowCount());
        print(s);
    }
}

// ---------------------------------------------------------------------------------------------
// Peak memory, in a process of its own so that the other paths do not inflate it

// A probe's last words: the rows it shows, and the peak resident memory before and after.
void printPeak(int rows, qint64 beforeKb) {
    // Printed as "name value" lines for peakMemoryOf to read back.
    out() << "rows " << rows << "\nbefore_kb " << beforeKb << "\npeak_kb " << statusKb("VmHWM:")
          << Qt::endl;
}

int memoryProbe(QDate day) {
    TfrmAgenda agenda;
    showActive(agenda);
    // settle before the first reading puts the window's opening into before_kb, so the later peak
    // shows what the year list adds on top.
    settle();
    const qint64 before = statusKb("VmHWM:");
    choosePeriod(agenda, "rdbAno", day);
    clickAtualizar(agenda);
    printPeak(agenda.dayList().rowCount(), before);
    return 0;
}

// Runs the probe in a child process and prints the peak it reports beside the target.
void peakMemoryOf(const Bench& b, const char* probe, const QString& path, const Target& target,
                  const QString& before) {
    // The child gets the same --dir and --day as this process; the option is "--" plus the probe
    // name, as kProbes lists it.
    const QHash<QString, qint64> figures =
        childFigures({QStringLiteral("--dir"), b.o.dir, QLatin1String("--") + QLatin1String(probe),
                      QStringLiteral("--day"), formatDate(b.in.day)});
    // peak_kb divided by 1024 gives MB: 409600 kB is 400 MB. The before_kb figure follows on a
    // note line under the given label, with one decimal.
    const double peakMb = double(figures.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(path, QString::number(figures.value(QStringLiteral("rows"))), {},
             number(peakMb) + QStringLiteral(" MB"), {}, targetText(target, peakMb));
    note(QStringLiteral("    %1: %2 MB")
             .arg(before)
             .arg(double(figures.value(QStringLiteral("before_kb"))) / 1024, 0, 'f', 1));
}

void peakMemory(const Bench& b) {
    peakMemoryOf(b, "memory-probe",
                 QStringLiteral("peak resident memory, year list %1 shown").arg(b.in.day.year()),
                 kYearMemory, QStringLiteral("before the list"));
}

// ---------------------------------------------------------------------------------------------
// The attendance record and screen 8, driven as a clerk drives them

using attendance::TfrmAgendaNovoAtendimento;

// The busiest unit's busiest day of 2024 and an attendance of it: "Resumo atend." lists it.
struct UnitDay {
    QString unit;
    QDate day;
    int attendance = 0;
};

// The result is kept in a static after the first success, so a process queries only once. A query
// that finds nothing throws and leaves the cache empty. Ties on count go to the first unit in
// order, then the earlier day.
UnitDay busiestUnitDay() {
    static std::optional<UnitDay> found;
    if (found) return *found;
    QSqlQuery q = rawQuery(QStringLiteral(
        "select Id_Unidade_Agendada, substr(Data_Hora_Atendimento, 1, 10), min(Id_Atendimento) "
        "from atendimento where Data_Hora_Atendimento >= '2024-01-01' and "
        "Data_Hora_Atendimento < '2025-01-01' group by 1, 2 order by count(*) desc, 1, 2 "
        "limit 1"));
    if (!q.next()) throw std::runtime_error("the data set has no attendance in 2024");
    found = UnitDay{q.value(0).toString(),
                    QDate::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd")),
                    q.value(2).toInt()};
    return *found;
}

// The record is shown and made active before openAttendance, and settle lets the loading finish;
// the caller owns the returned record.
std::unique_ptr<TfrmAgendaNovoAtendimento> openRecord(int key, QDate day) {
    auto record = std::make_unique<TfrmAgendaNovoAtendimento>();
    record->show();
    QApplication::setActiveWindow(record.get());
    record->openAttendance(key, day);
    settle();
    return record;
}

QString ownersListed(const TfrmAgendaNovoAtendimento& record) {
    return QString::number(child<QComboBox>(record, "dblNomeProp")->count());
}

void recordOpened(const Bench& b) {
    Series s{QStringLiteral("record opened on attendance %1, owners listed").arg(b.in.attendance),
             {},
             kRecordOpen,
             {}};
    // There are runs + 1 openings, the first being the warm-up. Each record is destroyed at the
    // end of its iteration, outside the timing, and the row count is the owners listed by the last
    // one.
    for (int run = 0; run <= b.o.runs; ++run) {
        std::unique_ptr<TfrmAgendaNovoAtendimento> record;
        s.ms.push_back(elapsedMs([&] { record = openRecord(b.in.attendance.toInt(), b.in.day); }));
        s.rows = ownersListed(*record);
    }
    print(s);
}

// Every attendance, as the agenda opens it with none chosen; "Próximo" from the middle.
void recordEvery(const Bench& b) {
    // Key 0 opens the record with no attendance chosen.
    auto record = openRecord(0, b.in.day);
    QAction* next = record->action(RecordCommand::Next);
    // Moving to the middle row starts the timed "Próximo" runs far from the last row.
    record->attendance().moveTo(record->attendance().rowCount() / 2);
    settle();
    Series moving = timedRuns(QStringLiteral("record: \"Próximo\" among every attendance"),
                              kRecordNext, b.o.runs, [&] { next->trigger(); });
    moving.rows = QString::number(record->attendance().rowCount());
    print(moving);
    QAction* refresh = record->action(RecordCommand::Refresh);
    // The full refresh reads every attendance, so it runs at most kEveryRuns times, whatever
    // --runs says.
    Series every =
        timedRuns(QStringLiteral("record: \"Atualizar\" (every attendance)"), kRecordEvery,
                  std::min(b.o.runs, kEveryRuns), [&] { refresh->trigger(); });
    every.rows = QString::number(record->attendance().rowCount());
    print(every);
}

void recordSummary(const Bench& b) {
    const UnitDay busiest = busiestUnitDay();
    // The summary page is made current before its refresh button is timed.
    auto record = openRecord(busiest.attendance, busiest.day);
    auto* pages = child<QTabWidget>(*record, "pgcPrincipal");
    pages->setCurrentWidget(child<QWidget>(*record, "tbsResumo"));
    auto* atualizar = child<QPushButton>(*record, "bmpAtualizarResumo");
    Series s = timedRuns(QStringLiteral("record: \"Resumo atend.\" unit %1 on %2")
                             .arg(busiest.unit, formatDate(busiest.day)),
                         kRecordSummary, b.o.runs, [&] { atualizar->click(); });
    s.rows = QString::number(record->summary().rowCount());
    print(s);
}

void privateOpened(const Bench& b) {
    Series s{QStringLiteral("008: opened (every owner)"), {}, kPrivateOpen, {}};
    for (int run = 0; run <= b.o.runs; ++run) {
        std::unique_ptr<attendance::TfrmAtendimentoParticular> screen;
        // Construction, showing and settle are timed; the screen is destroyed at the end of the
        // iteration, outside the timing.
        s.ms.push_back(elapsedMs([&] {
            screen = std::make_unique<attendance::TfrmAtendimentoParticular>();
            screen->show();
            QApplication::setActiveWindow(screen.get());
            settle();
        }));
        s.rows = QString::number(child<QComboBox>(*screen, "dblProprietario")->count());
    }
    print(s);
}

// "Gravar" writes, so it runs in a process of its own on the copy; each run is a new
// attendance booked as screen 006 hands it over, the notice off (no mail host).
int postProbe(const Options& o) {
    // The child reads its own inputs from the copy named by --dir, using the --day its parent
    // passed.
    const Inputs in = readInputs(o.day);
    const UnitDay busiest = busiestUnitDay();
    // Ordering by Nome = 'AGENDADO' descending puts that status first when it exists; otherwise
    // the lowest key comes first.
    const QVariant status = scalar(QStringLiteral(
        "select Id_Atendimento_Status from atendimento_status order by Nome = 'AGENDADO' desc, 1 "
        "limit 1"));
    for (int run = 0; run <= o.runs; ++run) {
        // The hand-over is set anew before each record is constructed, always with the same owner,
        // animal and busiest unit.
        app::bookingHandOver() = {app::BookingHandOver::kNewAttendance, in.owner, in.animal,
                                  busiest.unit};
        TfrmAgendaNovoAtendimento record;
        record.show();
        QApplication::setActiveWindow(&record);
        settle();
        child<QLineEdit>(record, "mkeHora")->setText(QStringLiteral("10:30"));
        auto* statuses = child<QComboBox>(record, "dblStatusAtendimento");
        statuses->setCurrentIndex(statuses->findData(status));
        // Only "Gravar" and the settle after it are timed; the hour and status are filled in
        // beforehand.
        const double ms = elapsedMs([&] {
            record.action(RecordCommand::Post)->trigger();
            settle();
        });
        // An empty attendance key after posting ends the probe with an error.
        if (record.attendanceKey().isEmpty()) throw std::runtime_error("\"Gravar\" stored nothing");
        // Times go out as whole microseconds, so integer figures keep sub-millisecond detail:
        // 12.3456 ms becomes 12345.
        out() << "run_us_" << run << ' ' << qint64(ms * 1000) << "\nrows "
              << record.attendance().rowCount() << Qt::endl;
    }
    return 0;
}

void recordPost(const Bench& b) {
    // Without --write-dir, this figure is skipped with a note instead of running "Gravar" against
    // --dir.
    if (b.o.writeDir.isEmpty())
        return note(QStringLiteral("record: \"Gravar\" left out: it needs --write-dir COPY"));
    const QHash<QString, qint64> figures =
        childFigures({QStringLiteral("--dir"), b.o.writeDir, QStringLiteral("--post-probe"),
                      QStringLiteral("--runs"), QString::number(b.o.runs), QStringLiteral("--day"),
                      formatDate(b.in.day)});
    Series s{QStringLiteral("record: \"Gravar\" of a new attendance, notice off"),
             QString::number(figures.value(QStringLiteral("rows"))),
             kRecordPost,
             {}};
    for (int run = 0; run <= b.o.runs; ++run)
        s.ms.push_back(double(figures.value(QStringLiteral("run_us_%1").arg(run))) / 1000);
    print(s);
}

int recordMemoryProbe(const Options& o) {
    const Inputs in = readInputs(o.day);
    auto record = openRecord(in.attendance.toInt(), in.day);
    // The record is opened on one attendance before the first reading, so the later peak shows
    // what "Atualizar" on every attendance adds.
    const qint64 before = statusKb("VmHWM:");
    record->action(RecordCommand::Refresh)->trigger();
    settle();
    printPeak(record->attendance().rowCount(), before);
    return 0;
}

void recordMemory(const Bench& b) {
    peakMemoryOf(b, "record-memory-probe",
                 QStringLiteral("peak resident memory, record on every attendance"), kRecordMemory,
                 QStringLiteral("on one attendance, owners listed"));
}

// ---------------------------------------------------------------------------------------------

// The figures by group, in the order they print.
struct Figure {
    const char* group;
    void (*run)(const Bench&);
};
constexpr Figure kFigures[] = {
    {"day", dayRefresh},          {"week", weekRefresh},
    {"month", monthList},         {"year", yearList},
    {"info", informationFigures}, {"search", searches},
    {"memory", peakMemory},       {"record", recordOpened},
    {"every", recordEvery},       {"recordmemory", recordMemory},
    {"summary", recordSummary},   {"private", privateOpened},
    {"post", recordPost},
};

// The child processes' ways in: each prints "name value" lines for its parent.
struct Probe {
    const char* option;
    int (*run)(const Options&);
};
constexpr Probe kProbes[] = {
    {"memory-probe", [](const Options& o) { return memoryProbe(o.day); }},
    {"record-memory-probe", recordMemoryProbe},
    {"post-probe", postProbe},
};

std::optional<Options> parseOptions(const QApplication& app, const Probe*& probe) {
    QStringList groups;
    for (const Figure& f : kFigures) groups << QLatin1String(f.group);
    BenchCommandLine line(QStringLiteral("bench_attendance"),
                          QStringLiteral("Times the agenda's and the attendance record's paths on "
                                         "a data set; prints median and p95."),
                          groups);
    QCommandLineParser& parser = line.parser();
    const QCommandLineOption day(QStringLiteral("day"),
                                 QStringLiteral("The day instead of the busiest weekday of 2024."),
                                 QStringLiteral("dd/MM/yyyy"));
    const QCommandLineOption sql(QStringLiteral("sql"),
                                 QStringLiteral("Prints the plain statements' final SQL."));
    const QCommandLineOption writeDir(
        QStringLiteral("write-dir"),
        QStringLiteral("A copy of the data set that \"Gravar\" writes to; without it that "
                       "figure is left out."),
        QStringLiteral("COPY"));
    parser.addOptions({day, sql, writeDir});
    for (const Probe& p : kProbes) {
        QCommandLineOption internal(QLatin1String(p.option), QStringLiteral("Internal."));
        // Probe options are kept out of the help text.
        internal.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(internal);
    }
    const std::optional<CommonOptions> common = line.process(app);
    if (!common) return std::nullopt;
    Options o;
    // Copies the common part into the derived Options; the other fields are set below.
    static_cast<CommonOptions&>(o) = *common;
    o.showSql = parser.isSet(sql);
    o.day = QDate::fromString(parser.value(day), QStringLiteral("dd/MM/yyyy"));
    if (parser.isSet(writeDir)) o.writeDir = QDir(parser.value(writeDir)).absolutePath();
    probe = nullptr;
    // If several probe options are set, the last one in kProbes order wins.
    for (const Probe& p : kProbes)
        if (parser.isSet(QLatin1String(p.option))) probe = &p;
    // The copy must differ from --dir as a path string and pass isDataFolder; otherwise parsing
    // fails and main exits 2.
    if (!o.writeDir.isEmpty() &&
        (o.writeDir == o.dir || !isDataFolder(QStringLiteral("bench_attendance"), o.writeDir))) {
        QTextStream(stderr) << "bench_attendance: --write-dir must be a copy of --dir\n";
        return std::nullopt;
    }
    return o;
}

int runAll(const Options& o) {
    note(QStringLiteral("Data set %1: %2 attendances, %3 owners")
             .arg(o.dir)
             .arg(scalar(QStringLiteral("select count(*) from atendimento")).toLongLong())
             .arg(scalar(QStringLiteral("select count(*) from proprietario")).toLongLong()));
    // Inputs are read once, before the agenda opens, so every group uses the same day and keys.
    const Inputs in = readInputs(o.day);
    note(QStringLiteral("Day: %1. %2 timed runs per path after one warm-up "
                        "run; \"first\" is the warm-up. Times in ms; rows: the day list's.\n")
             .arg(formatDate(in.day))
             .arg(o.runs));
    printHeader();
    TfrmAgenda agenda;
    showActive(agenda);
    // Built from the settings of the data set main opened, so both sides of layerAndPlain read the
    // same database.
    PlainSqlite plain(db::Connections::current().allSettings());
    const Bench b{o, in, agenda, plain};
    for (const Figure& f : kFigures)
        if (o.wants(f.group)) f.run(b);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_attendance", [](QApplication& app) {
        const Probe* probe = nullptr;
        const std::optional<Options> o = parseOptions(app, probe);
        if (!o) return 2;
        const OpenDataSet data(o->dir);
        // QuietMessages is in place before either a probe or runAll starts.
        QuietMessages messages;
        return probe ? probe->run(*o) : runAll(*o);
    });
}
