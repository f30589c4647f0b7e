// Report 040 over the data set: every professional for a month, and one professional for a
// year. Reading the rows and laying the document out are timed apart.

#include <QSqlError>
#include <QSqlQuery>

#include "bench_scheduling/schedulingfigures.h"
#include "report/rowsource.h"
#include "scheduling/tfrmrelagendaprofissional.h"

namespace orbadil::bench {

namespace {

using scheduling::ProfessionalAgenda;
using scheduling::TfrmRelAgendaProfissional;

// Median targets in ms for reading the rows and for laying the document out.
constexpr Target kRead{300, " ms"};
constexpr Target kLayout{2000, " ms"};

// One timed case: its printed label and the agenda passed to the report's query and layout.
struct Case {
    QString label;
    ProfessionalAgenda agenda;
};

// The month with the most attendances, and the professional with the most attendances over
// the twelve months that end with it.
QList<Case> cases() {
    // The first seven characters of the stored timestamp give the month as "yyyy-MM" text. With
    // "-01" appended it parses as an ISO date; a missing month gives an invalid date and the throw
    // below.
    const QString month =
        scalar(QStringLiteral("select substr(Data_Hora_Atendimento, 1, 7) as m from atendimento "
                              "where Data_Hora_Atendimento is not null group by m order by "
                              "count(*) desc limit 1"))
            .toString();
    const QDate monthStart = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    if (!monthStart.isValid()) throw std::runtime_error("the data set holds no attendance");
    // The last day of the month. yearStart goes back eleven months, so the range covers twelve
    // whole months ending with monthEnd.
    const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
    const QDate yearStart = monthStart.addMonths(-11);
    // Counted over the whole atendimento_profissional table, with no date range.
    const QString busiest =
        scalar(QStringLiteral("select Id_Profissional from atendimento_profissional group by "
                              "Id_Profissional order by count(*) desc limit 1"))
            .toString();
    // The first case passes "0" as the professional, with the label calling it every professional;
    // the second passes the busiest professional over twelve months.
    return {{QStringLiteral("every professional, %1").arg(monthStart.toString("MM/yyyy")),
             {monthStart, monthEnd, QStringLiteral("0")}},
            {QStringLiteral("professional %1, %2 to %3")
                 .arg(busiest, yearStart.toString("MM/yyyy"), monthEnd.toString("MM/yyyy")),
             {yearStart, monthEnd, busiest}}};
}

// SQLite's plan for the statement as the main connection runs it.
QString plan(const ProfessionalAgenda& agenda) {
    // Builds the same query the report runs. It allows parameters through finalSql and binds the
    // two dates as ISO text. Column 3 of SQLite's "explain query plan" rows is the step's detail.
    // An error comes back as its text instead of being thrown, so the figures already printed
    // stand.
    const db::Query query = TfrmRelAgendaProfissional::query(agenda);
    const QByteArray sql = finalSql(query.sql().split(u'\n'), true);
    QSqlQuery steps(db::Connections::current().database(db::Connections::mainConnection()));
    steps.prepare(QStringLiteral("explain query plan ") + QString::fromUtf8(sql));
    steps.bindValue(QStringLiteral(":DataInicial"), agenda.start.toString(Qt::ISODate));
    steps.bindValue(QStringLiteral(":DataFinal"), agenda.end.toString(Qt::ISODate));
    if (!steps.exec()) return steps.lastError().text();
    QStringList out;
    while (steps.next()) out << steps.value(3).toString();
    return out.join(QStringLiteral(" | "));
}

void runCase(const CommonOptions& o, const Case& c) {
    Series read{QStringLiteral("040 %1: read the rows").arg(c.label), {}, kRead, {}};
    Series laid{QStringLiteral("    lay out the document"), {}, kLayout, {}};
    int pages = 0;
    // Run 0 is the warm-up. A new query is built on each run, so each open is timed from scratch.
    for (int run = 0; run <= o.runs; ++run) {
        db::Query query = TfrmRelAgendaProfissional::query(c.agenda);
        read.ms.push_back(elapsedMs([&] { query.open(); }));
        read.rows = QString::number(query.recordCount());
        // Moves to the first row after recordCount, so the layout reads from the start.
        query.first();
        laid.ms.push_back(elapsedMs([&] {
            // The layout reads the open query through QueryRows, and the rendered document gives
            // the page count.
            report::QueryRows rows(query);
            pages = TfrmRelAgendaProfissional::layout(c.agenda).render(rows).pageCount();
        }));
    }
    laid.rows = QStringLiteral("%1 pages").arg(pages);
    print(read);
    print(laid);
    // Printed after both series, so the timing rows stay together.
    note(QStringLiteral("    plan: ") + plan(c.agenda));
}

}  // namespace

void professionalAgenda(const CommonOptions& o) {
    for (const Case& c : cases()) runCase(o, c);
}

}  // namespace orbadil::bench
