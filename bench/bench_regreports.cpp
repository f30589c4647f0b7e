// Times the registry reports on a generated data set: the whole-registry reports laid out from
// their statements (rows, pages, seconds to the first row and to the last page, peak resident
// memory, each in a process of its own; "first" is the first row read, in seconds), how soon
// "Cancelar" stops one, the owner report from screen 006 and the consolidated charts of a year. Not
// part of the test suite.
//
//   bench_regreports --dir DIR [--runs N] [--only GROUPS]

#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "db/query.h"
#include "registry/registryreports.h"
#include "report/preview.h"
#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;
using registry::LayoutProgress;

namespace {

// Limits for the target column, each compared by targetText against the measured figure and
// printed with OK or OVER. They are seconds to the last page and peak megabytes for the whole
// reports, milliseconds to stop after the cancel, and median milliseconds for the owner preview
// and the charts.
constexpr Target kLastPage{60, " s"};
constexpr Target kPeak{1024, " MB"};
constexpr Target kCancel{1000, " ms"};
constexpr Target kOwnerPreview{100, " ms"};
constexpr Target kCharts{5000, " ms"};
// Counted from the first row read, not from the start, so time spent in the query before any row
// arrives does not use up the three seconds before the cancel.
constexpr qint64 kCancelAfterMs = 3000;

// The earliest or latest Inserido_Em in animal, with edge spliced in as the aggregate's name, so
// it must be "min" or "max". An empty table yields a null QVariant and so an invalid date.
QDate registered(const char* edge) {
    return scalar(QStringLiteral("select %1(Inserido_Em) from animal").arg(QLatin1String(edge)))
        .toDateTime()
        .date();
}

// The whole data set's registration period.
registry::RegistryPeriod wholePeriod() {
    return {registered("min"), registered("max")};
}

// Picks the report by probe name. Any name other than rel037 or rel049 falls through to the
// microchipped-animals report over the whole registration period, which is what "rel039" reaches.
report::Document layOut(const QString& name, const LayoutProgress& progress) {
    if (name == u"rel037") return registry::TfrmAnimaisCadastradoCompleto::document(progress);
    if (name == u"rel049") return registry::TfrmRelProprietarioGeral::document(0, progress);
    return registry::TfrmRelAnimaisMicrochipado::document(wholePeriod(), progress);
}

// In a process of its own: one report laid out, its figures printed as "name value" lines.
// cancel: "Cancelar" pressed kCancelAfterMs into the layout, and how long the stop takes.
int probe(const QString& name, bool cancel) {
    // Started before the layout, so first_ms and last_ms both include the time taken by the query.
    QElapsedTimer clock;
    clock.start();
    // -1 means "not yet". firstRow stays -1 until the callback sees a positive count, and asked
    // stays -1 until the cancel is asked. Either is printed as -1 when that never happens.
    qint64 firstRow = -1, asked = -1;
    int rows = 0;
    // The callback gets the count of rows read so far. Its result turns false once the cancel is
    // asked, which is how the probe presses "Cancelar".
    const report::Document document = layOut(name, [&](int n) {
        if (n > 0 && firstRow < 0) firstRow = clock.elapsed();
        // Keeps the largest count seen, so a later call with a smaller number never lowers the
        // rows figure.
        rows = std::max(rows, n);
        // Example: if the first row comes at 400 ms, the cancel is asked at the first callback at
        // or after 3400 ms. cancel_ms then runs from that callback to the return of layOut.
        if (cancel && asked < 0 && firstRow >= 0 && clock.elapsed() >= firstRow + kCancelAfterMs)
            asked = clock.elapsed();
        return asked < 0;
    });
    const qint64 done = clock.elapsed();
    // One "name value" pair per line, the format childFigures parses in the parent. peak_kb is
    // VmHWM, the process's resident high-water mark, which is why each report gets a process of
    // its own: earlier work in the same process would already have raised it.
    out() << "rows " << rows << "\npages " << document.pageCount() << "\nfirst_ms " << firstRow
          << "\nlast_ms " << done << "\ncancel_ms " << (asked < 0 ? -1 : done - asked)
          << "\npeak_kb " << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

// Runs the probe as a child and converts its figures. For example, last_ms 45300 becomes 45.3 s
// and peak_kb 524288 becomes 512 MB. A figure missing from the child's output reads as 0 through
// QHash::value.
void wholeReport(const QString& dir, const QString& name, const QString& path) {
    const QHash<QString, qint64> f =
        childFigures({QStringLiteral("--dir"), dir, QStringLiteral("--probe"), name});
    const double lastS = double(f.value(QStringLiteral("last_ms"))) / 1000;
    const double peakMb = double(f.value(QStringLiteral("peak_kb"))) / 1024;
    const QString rows = QString::number(f.value(QStringLiteral("rows")));
    // Seconds to the first row go in the "first" column and seconds to the last page in the median
    // column; the p95 column is left empty.
    printRow(path + QStringLiteral(", last page (s)"), rows,
             number(double(f.value(QStringLiteral("first_ms"))) / 1000), number(lastS), {},
             targetText(kLastPage, lastS));
    // A second row for the same report puts the page count in the rows column and the peak
    // megabytes in the median column.
    printRow(path + QStringLiteral(", peak resident (MB)"),
             QString::number(f.value(QStringLiteral("pages"))) + QStringLiteral(" pages"), {},
             number(peakMb), {}, targetText(kPeak, peakMb));
}

// Same probe with --cancel. When the layout ends before the cancel point, cancel_ms comes back as
// -1 and the row shows -1.00.
void cancelReport(const QString& dir, const QString& name, const QString& path) {
    const QHash<QString, qint64> f =
        childFigures({QStringLiteral("--dir"), dir, QStringLiteral("--probe"), name,
                      QStringLiteral("--cancel")});
    const double ms = double(f.value(QStringLiteral("cancel_ms")));
    printRow(path + QStringLiteral(", \"Cancelar\" 3 s into the layout (ms to stop)"),
             QString::number(f.value(QStringLiteral("rows"))), {}, number(ms), {},
             targetText(kCancel, ms));
}

// The first settle lets the preview windows finish opening. Then every top-level report::Preview
// is closed, and the second settle delivers the close events so the next run starts with none
// open. Both callers call this inside the timed step, so the closing counts in the time.
void closePreviews() {
    settle();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<report::Preview*>(top)) top->close();
    settle();
}

// On an empty ownership history, scalar gives a null QVariant and owner becomes 0.
void ownerPreview(const CommonOptions& o) {
    // The owner with most ownership rows, the report's worst single case.
    const qlonglong owner =
        scalar(QStringLiteral("select Id_Proprietario from histo_muda_proprietario group by "
                              "Id_Proprietario order by count(*) desc limit 1"))
            .toLongLong();
    // timedRuns makes one warm-up run plus o.runs timed runs. Each opens the preview with no
    // parent and then closes it.
    print(timedRuns(QStringLiteral("REL049 one owner from screen 006, to the preview"),
                    kOwnerPreview, o.runs, [owner] {
                        registry::TfrmRelProprietarioGeral::previewOwner(nullptr, owner);
                        closePreviews();
                    }));
}

void charts(const CommonOptions& o) {
    // The period is one year back from the latest registration, plus one day, so it spans exactly
    // one year with both end dates included.
    const QDate end = registered("max");
    const registry::RegistryPeriod year{end.addYears(-1).addDays(1), end};
    // Capped at five: with --runs 10 there are five timed runs after the warm-up.
    print(timedRuns(QStringLiteral("REL038 one year, preview with six charts"), kCharts,
                    std::min(o.runs, 5), [&year] {
                        registry::TfrmRelAnimaisCadastradoConsolidado::preview(nullptr, year);
                        closePreviews();
                    }));
}

int runAll(const CommonOptions& o) {
    // Printed once before the table, so the figures can be read against the data set's size.
    note(QStringLiteral("Data set %1: %2 owners, %3 animals\n")
             .arg(o.dir)
             .arg(scalar(QStringLiteral("select count(*) from proprietario")).toLongLong())
             .arg(scalar(QStringLiteral("select count(*) from animal")).toLongLong()));
    printHeader();
    // The group name that --only matches, paired with the label printed in the path column.
    const std::pair<const char*, const char*> whole[] = {
        {"rel037", "REL037 every animal"},
        {"rel049", "REL049 every owner"},
        {"rel039", "REL039 every unit, whole period"}};
    for (const auto& [name, path] : whole)
        if (o.wants(name)) wholeReport(o.dir, QLatin1String(name), QLatin1String(path));
    // Only REL037 is timed for the cancel.
    if (o.wants("cancel")) cancelReport(o.dir, QStringLiteral("rel037"), QStringLiteral("REL037"));
    if (o.wants("owner049")) ownerPreview(o);
    if (o.wants("rel038")) charts(o);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_regreports", [](QApplication& app) {
        BenchCommandLine line(
            QStringLiteral("bench_regreports"),
            QStringLiteral("Times the registry reports on a data set."),
            {QStringLiteral("rel037"), QStringLiteral("rel049"), QStringLiteral("rel039"),
             QStringLiteral("cancel"), QStringLiteral("owner049"), QStringLiteral("rel038")},
            5);
        QCommandLineParser& parser = line.parser();
        QCommandLineOption probeOption(QStringLiteral("probe"),
                                       QStringLiteral("Internal: lays one report out."),
                                       QStringLiteral("NAME"));
        probeOption.setFlags(QCommandLineOption::HiddenFromHelp);
        QCommandLineOption cancelOption(QStringLiteral("cancel"),
                                        QStringLiteral("Internal: cancels the probe's layout."));
        cancelOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOptions({probeOption, cancelOption});
        const std::optional<CommonOptions> o = line.process(app);
        if (!o) return 2;
        const OpenDataSet data(o->dir);
        QuietMessages messages;
        if (parser.isSet(probeOption))
            return probe(parser.value(probeOption), parser.isSet(cancelOption));
        return runAll(*o);
    });
}
