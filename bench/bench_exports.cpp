// Times the dBase exports: the writer alone on rows held in memory, and later each export
// screen on a generated data set. Not part of the test suite.
//
//   bench_exports [--dir DIR] [--runs N] [--only GROUPS] [--out FOLDER]

#include <unistd.h>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>

#include "bench_exports/exportfigures.h"
#include "db/connections.h"

using namespace orbadil;
using namespace orbadil::bench;

namespace {

using Options = ExportOptions;

// Times the dBase exports group by group. kFigures pairs each group with whether it needs a data
// set and with its function from bench_exports/. main parses the options and opens the data set
// only when a wanted group needs one. It then runs either the single probe named by --probe or
// runAll. runAll fills an empty --out with a temporary folder and runs the wanted groups in table
// order. Group code reaches the probes through probeFigures, which passes --dir, --out and the
// probe name to childFigures and returns the figures the probe prints.
struct Figure {
    const char* group;
    bool needsData;
    void (*run)(const Options&);
};
// Each group lives in a file of its own in bench_exports/.
constexpr Figure kFigures[] = {
    {"writer", false, writerAlone},          {"reports", true, agendaReports},
    {"extractor", true, extractor},          {"animalexport", true, animalExport},
    {"occurrences", true, occurrenceScreen}, {"advancedsearch", true, advancedSearch},
};

struct Probe {
    const char* name;
    int (*run)(const Options&);
};
// The name is the value given to --probe.
constexpr Probe kProbes[] = {
    {"rel052", yearlyReportProbe},
    {"animalexport", animalExportProbe},
    {"advancedsearch-memory", advancedSearchMemoryProbe},
};

// Names must match exactly; an unknown name gives null, which parseOptions rejects.
const Probe* findProbe(const QString& name) {
    for (const Probe& p : kProbes)
        if (name == QLatin1String(p.name)) return &p;
    return nullptr;
}

// True when any wanted group needs a data set; with only "writer" wanted, no data set is opened.
bool needsData(const CommonOptions& o) {
    for (const Figure& f : kFigures)
        if (f.needsData && o.wants(f.group)) return true;
    return false;
}

std::optional<Options> parseOptions(const QApplication& app) {
    QStringList groups;
    for (const Figure& f : kFigures) groups << QLatin1String(f.group);
    BenchCommandLine line(QStringLiteral("bench_exports"),
                          QStringLiteral("Times the dBase exports; prints median and p95."), groups,
                          3);
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("Folder for the written files (a temporary one "
                                                "by default)."),
                                 QStringLiteral("FOLDER"));
    line.parser().addOption(out);
    const QCommandLineOption probe(QStringLiteral("probe"),
                                   QStringLiteral("Runs one probe alone and prints its figures "
                                                  "(the bench runs itself so)."),
                                   QStringLiteral("NAME"));
    line.parser().addOption(probe);
    const std::optional<CommonOptions> common = line.process(app, needsData);
    if (!common) return std::nullopt;
    Options o;
    static_cast<CommonOptions&>(o) = *common;
    o.out = line.parser().value(out);
    o.probe = line.parser().value(probe);
    // An unknown probe name fails the parse, so main exits 2 before running anything, and the
    // findProbe call in main never returns null.
    if (!o.probe.isEmpty() && !findProbe(o.probe)) {
        QTextStream(stderr) << "bench_exports: no probe " << o.probe << Qt::endl;
        return std::nullopt;
    }
    return o;
}

}  // namespace

// Defined outside the anonymous namespace so the group files can call it; the child receives this
// process's --dir and --out.
QHash<QString, qint64> orbadil::bench::probeFigures(const ExportOptions& o, const char* probe) {
    return childFigures({QStringLiteral("--dir"), o.dir, QStringLiteral("--out"), o.out,
                         QStringLiteral("--probe"), QLatin1String(probe)});
}

namespace {

// Options is taken by value so an empty out can be filled with the temporary folder, which lives
// until every group, and any child it starts, has finished.
int runAll(Options o) {
    QTemporaryDir scratch;
    if (o.out.isEmpty()) o.out = scratch.path();
    note(QStringLiteral("Files written in %1. %2 timed runs per path after one warm-up run; "
                        "\"first\" is the warm-up. Times in ms.\n")
             .arg(o.out)
             .arg(o.runs));
    printHeader();
    for (const Figure& f : kFigures)
        if (o.wants(f.group)) f.run(o);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_exports", [](QApplication& app) {
        const std::optional<Options> o = parseOptions(app);
        if (!o) return 2;
        std::optional<OpenDataSet> data;
        // The data set is opened only when a wanted group needs one, so the writer group runs
        // without --dir.
        if (needsData(*o)) data.emplace(o->dir);
        QuietMessages messages;
        if (!o->probe.isEmpty()) return findProbe(o->probe)->run(*o);
        return runAll(*o);
    });
}
