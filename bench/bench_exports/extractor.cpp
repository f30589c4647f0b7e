// The table extractor on the data set: a month's search, the default period's count, and the
// export of a search at the cap.

#include <unistd.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

#include "bench_exports/exportfigures.h"
#include "db/query.h"
#include "utilities/tfrmexportatabelas.h"

namespace orbadil::bench {

using utilities::TfrmExportaTabelas;

namespace {

// Ceilings for the month's search, the default period's count and the export at the cap.
constexpr Target kMonth{3000, " ms"};
constexpr Target kCount{15000, " ms"};
constexpr Target kExport{5000, " ms"};

// Date part, the first ten characters, of the latest Inserido_Em among attendances.
QDate newestCreation() {
    const QVariant day =
        scalar(QStringLiteral("select substr(max(Inserido_Em), 1, 10) from atendimento"));
    return QDate::fromString(day.toString(), Qt::ISODate);
}

// The creation day from which at most `rows` of the newest attendances were written.
QDate startOfNewest(qint64 rows) {
    const QVariant day = scalar(QStringLiteral("select substr(Inserido_Em, 1, 10) from atendimento "
                                               "order by Inserido_Em desc limit 1 offset ?"),
                                {rows});
    return QDate::fromString(day.toString(), Qt::ISODate).addDays(1);
}

// Drives one extractor screen by its children's objectNames; one instance per group, so each group
// starts from a freshly built screen.
class Extractor {
  public:
    Extractor() {
        // The first table is chosen before the screen is shown.
        child<QComboBox>(screen_, "cbbTabela")->setCurrentIndex(0);
        showActive(screen_);
    }
    void setPeriod(const QDate& start, const QDate& end) {
        child<QDateEdit>(screen_, "dtpInicial")->setDate(start);
        child<QDateEdit>(screen_, "dtpFinal")->setDate(end);
    }
    void search() {
        child<QPushButton>(screen_, "bmpPesquisar")->click();
        settle();
    }
    void exportTo(const QString& path) {
        // Expects MessageService::current() to be a QuietMessages; with any other service the
        // reference cast throws std::bad_cast.
        auto& messages = dynamic_cast<QuietMessages&>(MessageService::current());
        messages.savePath = path;
        child<QPushButton>(screen_, "bmpExportar")->click();
        // Cleared after the click, so later dialogs do not get this path.
        messages.savePath.clear();
    }
    QString rows() const {
        return QString::number(child<QTableView>(screen_, "dbgDados")->model()->rowCount());
    }

  private:
    TfrmExportaTabelas screen_;
};

// The second newest month with a full month's attendances: the newest may be under way.
QDate busyMonth() {
    const QVariant month = scalar(
        QStringLiteral("select substr(Inserido_Em, 1, 7) as mes from atendimento group by mes "
                       "having count(*) > 5000 order by mes desc limit 1 offset 1"));
    return QDate::fromString(month.toString() + QStringLiteral("-01"), Qt::ISODate);
}

void oneMonth(const ExportOptions& o) {
    const QDate first = busyMonth();
    Extractor screen;
    screen.setPeriod(first, first.addMonths(1).addDays(-1));
    Series s{QStringLiteral("049 search, one month (%1)").arg(first.toString("MM/yyyy")),
             {},
             kMonth,
             {}};
    for (int run = 0; run <= o.runs; ++run) s.ms.push_back(elapsedMs([&] { screen.search(); }));
    s.rows = screen.rows();
    print(s);
}

// Runs the count statement directly, for a period from the first day of 2000 to the end of today,
// so the count's time stands apart from the screen.
void defaultPeriodCount(const ExportOptions& o) {
    db::Query count;
    count.add(QStringLiteral(" select count(*) as valor  from Exportacao2 "));
    count.add(QStringLiteral(" where 1=1 "));
    count.add(QStringLiteral("and (dt_inse between :dataInicia and :dataFim) "));
    count.setParam(QStringLiteral("dataInicia"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    count.setParam(QStringLiteral("dataFim"), QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    Series s{QStringLiteral("049 count, default period"), {}, kCount, {}};
    // The same Query is reopened each run; the last run's "valor" gives the row figure.
    for (int run = 0; run <= o.runs; ++run) s.ms.push_back(elapsedMs([&] { count.open(); }));
    s.rows = count.text(QStringLiteral("valor"));
    print(s);
}

// The period is sized so the search returns at most kExportLimit rows, then the export of that
// result is timed.
void exportAtTheCap(const ExportOptions& o) {
    Extractor screen;
    screen.setPeriod(startOfNewest(TfrmExportaTabelas::kExportLimit), newestCreation());
    // No ceiling for this search, and two runs only, since the figure wanted is the export that
    // follows.
    Series search{QStringLiteral("049 search at the cap"), {}, std::nullopt, {}};
    search.ms.push_back(elapsedMs([&] { screen.search(); }));
    search.ms.push_back(elapsedMs([&] { screen.search(); }));
    search.rows = screen.rows();
    print(search);
    const QString path = QDir(o.out).filePath(QStringLiteral("extrator"));
    Series s{QStringLiteral("049 export of the search"), screen.rows(), kExport, {}};
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([&] { screen.exportTo(path); }));
        // Each run starts as a user's would: no older file, no earlier writes still going out.
        QFile::remove(path + QStringLiteral(".dbf"));
        QFile::remove(path + QStringLiteral(".txt"));
        ::sync();
    }
    print(s);
}

}  // namespace

void extractor(const ExportOptions& o) {
    oneMonth(o);
    defaultPeriodCount(o);
    exportAtTheCap(o);
}

}  // namespace orbadil::bench
