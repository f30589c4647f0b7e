// The agenda reports laid out over the data set: the daily and monthly ones for its busiest
// month, the yearly one over every attendance in a process of its own, for its peak memory.

#include <QElapsedTimer>

#include "attendance/agendareports.h"
#include "bench_exports/exportfigures.h"

namespace orbadil::bench {

using namespace attendance;

namespace {

// Ceilings for the three reports' times and for the yearly report's peak memory in MB.
constexpr Target kDaily{3000, " ms"};
constexpr Target kMonthly{1000, " ms"};
constexpr Target kYearly{30000, " ms"};
constexpr Target kYearlyMemory{1536, " MB"};

// Groups attendances by the first seven characters of their date-time (yyyy-MM), takes the month
// with the most, and appends "-01" to get its first day.
QDate busiestMonth() {
    const QString month =
        scalar(QStringLiteral("select substr(Data_Hora_Atendimento, 1, 7) as m from atendimento "
                              "group by m order by count(*) desc limit 1"))
            .toString();
    return QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
}

QString pagesText(int pages) {
    return QStringLiteral("%1 pages").arg(pages);
}

// Reads the yearly report's wall time, processor time, pages and peak memory from the child
// process running yearlyReportProbe, and prints time and memory as two rows against their
// ceilings.
void printYearly(const ExportOptions& o) {
    const QHash<QString, qint64> figures = probeFigures(o, "rel052");
    const QString pages = pagesText(int(figures.value(QStringLiteral("pages"))));
    const double ms = double(figures.value(QStringLiteral("ms")));
    printRow(QStringLiteral("REL052 Agenda Anual das Unidades, every attendance, laid out"), pages,
             {}, number(ms), {}, targetText(kYearly, ms));
    // A shared machine's wall time counts the other work too; the processor time does not.
    note(QStringLiteral("    processor time of the whole probe: %1 ms")
             .arg(figures.value(QStringLiteral("cpu_ms"))));
    const double peakMb = double(figures.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(QStringLiteral("REL052 peak resident memory"), pages, {},
             number(peakMb) + QStringLiteral(" MB"), {}, targetText(kYearlyMemory, peakMb));
}

}  // namespace

void agendaReports(const ExportOptions& o) {
    const QDate first = busiestMonth();
    // The month's last day: one month ahead of the first, minus a day.
    const QDate last = first.addMonths(1).addDays(-1);
    // Each run overwrites this, so the printed page count is the last run's.
    int pages = 0;
    Series daily = timedRuns(
        QStringLiteral("REL050 Agenda Diária, %1, every unit").arg(first.toString("MM/yyyy")),
        kDaily, o.runs, [&] {
            pages = TfrmRelAgendaDiaria::document({first, last, "0"}).pageCount();
        });
    daily.rows = pagesText(pages);
    print(daily);

    // Year and month are passed as text; the last member is the same "0" the daily report gets.
    const AgendaMonth month{QString::number(first.year()), QString::number(first.month()), "0"};
    Series monthly = timedRuns(
        QStringLiteral("REL051 Relatório Mensal, %1, every unit").arg(first.toString("MM/yyyy")),
        kMonthly, o.runs,
        [&] { pages = TfrmRelAgendaMensalProcedimento::document(month).pageCount(); });
    monthly.rows = pagesText(pages);
    print(monthly);

    printYearly(o);
}

// Builds the yearly document once and prints its wall time, the process's processor time, its page
// count and its peak resident size as "name value" lines for probeFigures.
int yearlyReportProbe(const ExportOptions&) {
    QElapsedTimer clock;
    clock.start();
    const report::Document document = TfrmRelAgendaMensal::document();
    out() << "ms " << clock.elapsed() << "\ncpu_ms " << qint64(cpuMs()) << "\npages "
          << document.pageCount() << "\npeak_kb " << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

}  // namespace orbadil::bench
