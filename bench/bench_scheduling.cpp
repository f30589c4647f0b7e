// Times the professionals' and the special booking paths on a generated data set: report 040
// and the map screen's owner search and owner information. Not part of the test suite.
//
//   bench_scheduling --dir DIR [--runs N] [--only GROUPS]

#include <QApplication>

#include "bench_scheduling/schedulingfigures.h"

using namespace orbadil;
using namespace orbadil::bench;

namespace {

struct Figure {
    const char* group;
    void (*run)(const CommonOptions&);
};
// Each group lives in a file of its own in bench_scheduling/.
constexpr Figure kFigures[] = {
    {"agenda040", professionalAgenda},
    {"mapowner", mapOwnerSearch},
};

std::optional<CommonOptions> parseOptions(const QApplication& app) {
    QStringList groups;
    for (const Figure& f : kFigures) groups << QLatin1String(f.group);
    BenchCommandLine line(QStringLiteral("bench_scheduling"),
                          QStringLiteral("Times report 040 and the map screen's owner search; "
                                         "prints median and p95."),
                          groups);
    return line.process(app);
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_scheduling", [](QApplication& app) {
        const std::optional<CommonOptions> o = parseOptions(app);
        if (!o) return 2;
        OpenDataSet data(o->dir);
        QuietMessages messages;
        note(QStringLiteral("%1 timed runs per path after one warm-up run; \"first\" is the "
                            "warm-up. Times in ms.\n")
                 .arg(o->runs));
        printHeader();
        for (const Figure& f : kFigures)
            if (o->wants(f.group)) f.run(*o);
        return 0;
    });
}
