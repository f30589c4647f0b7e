// Screen 24 on a generated data set: the export of the registry's animals (in a child
// process, so its peak memory is its own) and the animal search. Not part of the test suite.
//
//   bench_animaladdress --dir DIR [--runs N] [--only export,search,open]

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "db/recordset.h"
#include "registry/tfrmendereco_animal.h"
#include "registry/tfrmendereco_animalpesquisa.h"
#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;
using Search = registry::TfrmEndereco_AnimalPesquisa;

namespace {

// Measures screen 24 on a data set: the animal export, the animal search, and opening the window.
// main reads the common options plus --probe and --out and opens the data set. With --probe set,
// it runs exportProbe alone; otherwise it prints a header and the wanted groups. exportFigures
// hands childFigures arguments that include --probe export and reads back the "name value" lines
// the probe prints. That way the export's peak memory comes from a process that did nothing else.
// The search and open figures run in this process and are timed over o.runs.
constexpr Target kExportTime{60'000, " ms"};
constexpr Target kExportMemory{500, " MB"};
constexpr Target kSearch{400, " ms"};

// The record count the file's header holds (bytes 4 to 7, little-endian).
qint64 recordsIn(const QString& path) {
    // A file that cannot be opened means the export wrote nothing at the path, so this is an error
    // and not a count of zero.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no file written");
    const QByteArray header = file.read(8);
    if (header.size() < 8) throw std::runtime_error("no dBase header");
    // The four bytes are read as an unsigned 32-bit value and widened to qint64, so any count up
    // to 4294967295 prints as a positive number.
    return qFromLittleEndian<quint32>(header.constData() + 4);
}

// Runs in the child: the export as "&Exportação..." runs it, then its figures.
int exportProbe(const QString& folder) {
    registry::TfrmEndereco_Animal screen;
    showActive(screen);
    const QString path = QDir(folder).filePath(QStringLiteral("animais.dbf"));
    // An earlier file is removed first, so the row count and size below come from this export
    // alone; if the export writes nothing, recordsIn throws instead of reading a stale file.
    QFile::remove(path);
    QuietMessages messages;
    // The path is given to messages before the export runs, and the figures below read the file at
    // that same path.
    messages.savePath = path;
    // VmHWM is the process's peak resident memory so far, in kB. Read here, it includes the cost
    // of opening the screen; read again after the export, it gives the peak with the export.
    const qint64 before = statusKb("VmHWM:");
    const double ms = elapsedMs([&] { child<QAction>(screen, "actExportacao")->trigger(); });
    // Exactly one message shown is taken as the export finishing; none or more than one ends the
    // probe with an error.
    if (messages.shown != 1) throw std::runtime_error("the export did not say it was done");
    // Each figure is a "name value" line, and exportFigures reads them back under these names.
    out() << "rows " << recordsIn(path) << "\nms " << qint64(ms) << "\nbytes "
          << QFileInfo(path).size() << "\nbefore_kb " << before << "\npeak_kb "
          << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

void exportFigures(const CommonOptions& o, const QString& out) {
    // The child works on the same --dir and writes into out; its figures come back keyed by name,
    // and a missing one reads as 0.
    const QHash<QString, qint64> f =
        childFigures({QStringLiteral("--dir"), o.dir, QStringLiteral("--probe"),
                      QStringLiteral("export"), QStringLiteral("--out"), out});
    const qint64 rows = f.value(QStringLiteral("rows"));
    const double ms = double(f.value(QStringLiteral("ms")));
    printRow(QStringLiteral("024 export, one run"), QString::number(rows), {}, number(ms), {},
             targetText(kExportTime, ms));
    // Throughput is rows per second from the single run: 120000 rows in 30000 ms gives 4000
    // rows/s. The size is bytes divided by 1048576, shown with one decimal.
    note(QStringLiteral("    %1 rows/s, file %2 MB")
             .arg(number(rows * 1000.0 / ms))
             .arg(double(f.value(QStringLiteral("bytes"))) / 1048576, 0, 'f', 1));
    // peak_kb divided by 1024 gives MB, so 409600 kB is 400 MB, under the 500 MB target.
    const double peakMb = double(f.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(QStringLiteral("    peak resident memory"), {}, {}, number(peakMb) + " MB", {},
             targetText(kExportMemory, peakMb));
}

// Inputs from the middle of the data set: a piece of a name, and of a stored microchip.
void searchFigures(const CommonOptions& o) {
    // Both inputs come from the first qualifying animal whose key is at or past half the largest
    // key, so they sit in the middle of the data set.
    const QString name =
        scalar(QStringLiteral("select Nome from animal where Id_Animal >= (select "
                              "max(Id_Animal) / 2 from animal) order by Id_Animal limit 1"))
            .toString()
            .trimmed();
    // Spaces are removed from the stored microchip, and only chips longer than six characters
    // after trimming qualify.
    const QString chip =
        scalar(QStringLiteral("select replace(Num_Microchip, ' ', '') from animal where "
                              "Id_Animal >= (select max(Id_Animal) / 2 from animal) and "
                              "length(trim(Num_Microchip)) > 6 order by Id_Animal limit 1"))
            .toString();
    Search search({});
    showActive(search);
    // name.mid(1, 4) skips the first character so the match must be found inside the name: "REX
    // DOG" gives "EX D". chip.mid(3, 8) takes the 4th to 11th characters, so "985141000123456"
    // gives "14100012"; a shorter chip gives a shorter piece.
    const QList<std::tuple<QString, Search::Criterion, QString>> cases{
        {QStringLiteral("024 search, animal name anywhere"), Search::Criterion::AnimalName,
         name.mid(1, 4)},
        {QStringLiteral("024 search, microchip"), Search::Criterion::Microchip, chip.mid(3, 8)},
    };
    for (const auto& [path, criterion, text] : cases) {
        search.setCriterion(criterion);
        search.setText(text);
        // Every run repeats the search with the same criterion and text; the row count is read
        // from the results after the last run.
        Series s = timedRuns(path + " \"" + text + "\"", kSearch, o.runs, [&] { search.search(); });
        s.rows = QString::number(search.rows().rowCount());
        print(s);
    }
}

// The window with its lists (street types, neighbourhoods, districts, areas) read.
void openFigures(const CommonOptions& o) {
    // This figure has no target. Each run constructs, shows and settles a new window, and the
    // window is destroyed when the lambda returns, so its teardown is timed too.
    Series s = timedRuns(QStringLiteral("024 opened, lists read"), std::nullopt, o.runs, [] {
        registry::TfrmEndereco_Animal screen;
        showActive(screen);
        settle();
    });
    print(s);
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_animaladdress", [](QApplication& app) {
        BenchCommandLine line(
            QStringLiteral("bench_animaladdress"),
            QStringLiteral("Times screen 24's export and animal search."),
            {QStringLiteral("export"), QStringLiteral("search"), QStringLiteral("open")}, 10);
        const QCommandLineOption probe(QStringLiteral("probe"),
                                       QStringLiteral("Runs the export alone (the bench runs "
                                                      "itself so)."),
                                       QStringLiteral("NAME"));
        const QCommandLineOption outOption(QStringLiteral("out"),
                                           QStringLiteral("Folder for the written file."),
                                           QStringLiteral("FOLDER"));
        line.parser().addOption(probe);
        line.parser().addOption(outOption);
        // A failed parse ends with exit code 2 before any data set is opened.
        const std::optional<CommonOptions> o = line.process(app);
        if (!o) return 2;
        // The data set is opened before the probe branch, so the child started by exportFigures
        // also works on its --dir.
        OpenDataSet data(o->dir);
        QuietMessages messages;
        // Any --probe value, whatever NAME it gives, starts the export probe, which writes into
        // --out.
        if (line.parser().isSet(probe)) return exportProbe(line.parser().value(outOption));
        // The temporary folder lives until this lambda returns, across every group and the child
        // it starts; when --out is given, it goes unused.
        QTemporaryDir scratch;
        const QString out =
            line.parser().isSet(outOption) ? line.parser().value(outOption) : scratch.path();
        note(QStringLiteral("%1 timed runs per search after one warm-up run; times in ms.\n")
                 .arg(o->runs));
        printHeader();
        if (o->wants("export")) exportFigures(*o, out);
        if (o->wants("search")) searchFigures(*o);
        if (o->wants("open")) openFigures(*o);
        return 0;
    });
}
