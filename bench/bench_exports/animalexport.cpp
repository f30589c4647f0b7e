// Screen 44 end to end on the data set, with every line ticked: in a child process, so its
// peak memory is its own; then GDAL's ogr2ogr writing the same rows, for comparison. And
// screen 22, whose owner list holds every owner.

#include <shapefil.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "app/tfrmmenuprincipal.h"
#include "attendance/tfrmregistroocorrencia.h"
#include "bench_exports/exportfigures.h"
#include "common/windows.h"
#include "utilities/tfrmexportardados.h"

namespace orbadil::bench {

namespace {

// The floor that printRate compares the export's rows per second with.
constexpr double kAnimalExportRowsPerSecond = 50'000;
constexpr Target kAnimalExportMemory{300, " MB"};
constexpr Target kOpenOccurrences{2000, " ms"};
constexpr Target kNextOwner{50, " ms"};

// The dBase file that the export probe writes and that the ogr2ogr comparison reads.
QString animalFile(const ExportOptions& o) {
    return QDir(o.out).filePath(QStringLiteral("animais.dbf"));
}

// Opening the file read-only through shapelib; a missing file throws, so an export that wrote
// nothing fails the bench instead of printing zero rows.
int recordsIn(const QString& path) {
    DBFHandle file = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!file) throw std::runtime_error("no file written at " + path.toStdString());
    const int records = DBFGetRecordCount(file);
    DBFClose(file);
    return records;
}

// The CSV and its types sidecar that ogr2ogr reads: the rows of our file, as text.
void writeCsv(const QString& dbf, const QString& csv) {
    DBFHandle file = DBFOpen(QFile::encodeName(dbf).constData(), "rb");
    QFile out(csv);
    if (!file || !out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write CSV");
    QStringList names;
    QStringList types;
    QList<char> kinds;
    // Maps each dBase field type to the type ogr2ogr's CSV driver reads from the .csvt: 'D' to
    // Date, 'C' to String(width), a field with decimals to Real(width.decimals), anything else to
    // Integer(width). Width 10 with 2 decimals gives Real(10.2).
    for (int i = 0; i < DBFGetFieldCount(file); ++i) {
        // A dBase field name has at most 11 characters, plus the terminating zero.
        char name[12] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(file, i, name, &width, &decimals);
        const char kind = DBFGetNativeFieldType(file, i);
        kinds << kind;
        names << QString::fromLatin1(name);
        types << (kind == 'D'   ? QStringLiteral("Date")
                  : kind == 'C' ? QStringLiteral("String(%1)").arg(width)
                  : decimals    ? QStringLiteral("Real(%1.%2)").arg(width).arg(decimals)
                                : QStringLiteral("Integer(%1)").arg(width));
    }
    // The header row carries the field names, in field order.
    out.write(names.join(u',').toUtf8() + "\n");
    for (int r = 0; r < DBFGetRecordCount(file); ++r) {
        QByteArray line;
        for (int i = 0; i < kinds.size(); ++i) {
            QByteArray value = QByteArray(DBFReadStringAttribute(file, r, i)).trimmed();
            // Dates stored as YYYYMMDD become YYYY-MM-DD; an empty date, whose length is not 8,
            // passes through unchanged.
            if (kinds[i] == 'D' && value.size() == 8)
                value = value.left(4) + '-' + value.mid(4, 2) + '-' + value.mid(6);
            if (kinds[i] == 'C')
                value = '"' + QString::fromLatin1(value).toUtf8().replace('"', "\"\"") + '"';
            line += (i ? "," : "") + value;
        }
        out.write(line + '\n');
    }
    DBFClose(file);
    // The sidecar's name is the CSV's with ".csv" replaced by ".csvt".
    QFile sidecar(QString(csv).replace(QStringLiteral(".csv"), QStringLiteral(".csvt")));
    if (!sidecar.open(QIODevice::WriteOnly) || sidecar.write(types.join(u',').toUtf8()) < 0)
        throw std::runtime_error("cannot write the .csvt");
}

// When ogr2ogr is not on the PATH, a note is printed and the comparison is skipped without failing
// the bench.
void ogr2ogrBeside(const ExportOptions& o, double ourRowsPerSecond) {
    const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
    if (ogr2ogr.isEmpty()) return note(QStringLiteral("    ogr2ogr: não instalado"));
    const QString csv = QDir(o.out).filePath(QStringLiteral("animais_ogr.csv"));
    writeCsv(animalFile(o), csv);
    const QString target = QDir(o.out).filePath(QStringLiteral("ogr_animais.dbf"));
    // Removing the target first means the count below reads only this run's file.
    QFile::remove(target);
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    // ESRI Shapefile is the driver that writes a .dbf; ENCODING=CP1252 is its layer creation
    // option for the text encoding. The time includes starting the process.
    process.start(ogr2ogr,
                  {QStringLiteral("-f"), QStringLiteral("ESRI Shapefile"), QStringLiteral("-lco"),
                   QStringLiteral("ENCODING=CP1252"), target, csv});
    // Waits with no timeout; a nonzero exit throws with the first 400 bytes of ogr2ogr's error
    // output.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("ogr2ogr failed: " +
                                 process.readAllStandardError().left(400).toStdString());
    const double ms = double(clock.elapsed());
    const int rows = recordsIn(target);
    // Rows per second is rows × 1000 / ms: 500,000 rows in 4,000 ms gives 125,000.
    printRow(QStringLiteral("    ogr2ogr, same rows from CSV + .csvt, rows/s"),
             QString::number(rows), {}, number(rows * 1000.0 / ms), {},
             QStringLiteral("no target (ours: %1)").arg(number(ourRowsPerSecond)));
    // Removes the CSV, its .csvt (the CSV name plus 't'), the .dbf written and the .cpg written
    // beside it.
    for (const QString& written : {csv, QString(csv).append(u't'), target,
                                   QString(target).replace(QStringLiteral(".dbf"), ".cpg")})
        QFile::remove(written);
}

}  // namespace

// Runs in a child process: ticks every line, removes any earlier file, takes the peak resident
// size before the click, then times one export click and the processor time it used.
int animalExportProbe(const ExportOptions& o) {
    utilities::TfrmExportarDados screen;
    showActive(screen);
    child<QCheckBox>(screen, "chkSelecionarTodos")->click();
    QFile::remove(animalFile(o));
    const qint64 before = statusKb("VmHWM:");
    QuietMessages messages;
    messages.savePath = animalFile(o);
    const double cpuBefore = cpuMs();
    const double ms = elapsedMs([&] { child<QPushButton>(screen, "bmpExportar")->click(); });
    // QuietMessages records any message box the export shows; here any message at all counts as a
    // failure.
    if (messages.shown) throw std::runtime_error("the export said something: it failed");
    out() << "rows " << recordsIn(animalFile(o)) << "\nms " << qint64(ms) << "\ncpu_ms "
          << qint64(cpuMs() - cpuBefore) << "\nbefore_kb " << before << "\npeak_kb "
          << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

// A single run, taken from the child process, so the peak memory reported is the export's own.
void animalExport(const ExportOptions& o) {
    const QHash<QString, qint64> figures = probeFigures(o, "animalexport");
    const qint64 rows = figures.value(QStringLiteral("rows"));
    const double ms = double(figures.value(QStringLiteral("ms")));
    constexpr Target time{20'000, " ms"};
    printRow(QStringLiteral("044 every line ticked, streamed, one run"), QString::number(rows), {},
             number(ms), {}, targetText(time, ms));
    printRate(QStringLiteral("    rows/s"), rows * 1000.0 / ms, kAnimalExportRowsPerSecond);
    note(QStringLiteral("    processor time of the export: %1 ms (the machine's other work "
                        "does not count)")
             .arg(figures.value(QStringLiteral("cpu_ms"))));
    const double peakMb = double(figures.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(QStringLiteral("    peak resident memory"), {}, {}, number(peakMb) + " MB", {},
             targetText(kAnimalExportMemory, peakMb));
    note(QStringLiteral("    before the export: %1 MB")
             .arg(double(figures.value(QStringLiteral("before_kb"))) / 1024, 0, 'f', 1));
    // Compared on the same rows, since writeCsv reads the file the probe just wrote.
    ogr2ogrBeside(o, rows * 1000.0 / ms);
}

// Opens screen 22 from the main menu's command each run, counts its owners, moves to another
// owner, and closes the screen, so every run opens it anew.
void occurrenceScreen(const ExportOptions& o) {
    app::TfrmMenuPrincipal window;
    window.resize(1280, 800);
    showActive(window);
    // The menu is configured once, before the command is looked up by name.
    window.actConfiguraMenu()->trigger();
    QAction* command = window.command(QStringLiteral("mnuRegistroOcorrencia"));
    Series open{
        QStringLiteral("022 opened from the menu, every owner listed"), {}, kOpenOccurrences, {}};
    Series next{QStringLiteral("022 next owner: animals and occurrences"), {}, kNextOwner, {}};
    for (int run = 0; run <= o.runs; ++run) {
        open.ms.push_back(elapsedMs([&] {
            command->trigger();
            settle();
        }));
        // The new screen is found as the MDI area's active subwindow; anything else there throws.
        QMdiSubWindow* frame = window.mdiArea()->activeSubWindow();
        auto* screen =
            frame ? qobject_cast<attendance::TfrmRegistroOcorrencia*>(frame->widget()) : nullptr;
        if (!screen) throw std::runtime_error("screen 22 did not open");
        auto* owners = child<QComboBox>(*screen, "dblProprietario");
        open.rows = QString::number(owners->count());
        next.ms.push_back(elapsedMs([&] {
            // Steps by 1 + run × 997 owners, wrapping at the count, so each run lands on a
            // different owner: with 5,000 owners at index 0, run 2 goes to 1,995.
            owners->setCurrentIndex((owners->currentIndex() + 1 + run * 997) % owners->count());
            settle();
        }));
        // Closing and settling before the next run, so that run times a fresh open.
        closeScreen(screen);
        settle();
    }
    print(open);
    print(next);
}

}  // namespace orbadil::bench
