// The ownership transfer's figures on a generated data set:
//   bench_transfer --dir DIR [--runs N] [--only search,rel043]
// "search": the transfer's owner search by a name prefix of at least 10,000 owners, to the
// filled grid. "rel043": the history report of every animal, laid out in a process of its own
// (rows, pages, seconds, peak resident memory).

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include "db/recordset.h"
#include "registry/tfrmproprietariopesquisa.h"
#include "registry/tfrmrelanimaistransferidos.h"
#include "registry/tfrmtransferir_animal.h"
#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;

namespace {

// Targets: median ms for the search, and seconds and MB for the report probe.
constexpr Target kSearch{300, " ms"};
constexpr Target kReportSeconds{60, " s"};
constexpr Target kReportMemory{1024, " MB"};
// The fewest owners a prefix must match to be picked.
constexpr qint64 kBigResult = 10000;

// The first word (or letter) of owners' names found by the fewest owners above the mark.
QString busyPrefix() {
    // The first word of each trimmed name. Appending a space makes instr find an end even in a
    // one-word name: "AB CD" gives "AB", and "AB" alone also gives "AB".
    QSqlQuery q = rawQuery(
        QStringLiteral("select substr(trim(Nome), 1, instr(trim(Nome) || ' ', ' ') - 1), count(*) "
                       "from proprietario group by 1"));
    QMap<QString, qint64> counts;
    while (q.next()) {
        // Uppercased so case variants merge. Each word adds to its own count and to its first
        // letter's count, so a letter totals every owner whose first word starts with it; a
        // one-letter word is counted once, under the letter.
        const QString word = q.value(0).toString().toUpper();
        if (word.isEmpty()) continue;
        if (word.size() > 1) counts[word] += q.value(1).toLongLong();
        counts[word.left(1)] += q.value(1).toLongLong();
    }
    QString best;
    qint64 bestCount = 0;
    // QMap runs in key order and only a strictly smaller count replaces the pick, so ties keep the
    // earlier key. From {"A": 30000, "AB": 12000, "AC": 9000}, "AB" is chosen.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() >= kBigResult && (best.isEmpty() || it.value() < bestCount))
            std::tie(best, bestCount) = std::make_pair(it.key(), it.value());
    return best;
}

// An empty prefix means no word or letter reached kBigResult; the group prints a note and stops.
void search(const CommonOptions& o) {
    const QString prefix = busyPrefix();
    if (prefix.isEmpty()) {
        note(QStringLiteral("transfer search: no name prefix of 10,000 owners in this data set"));
        return;
    }
    registry::TfrmTransferir_Animal transfer;
    registry::TfrmProprietarioPesquisa w(2, &transfer);
    showActive(w);
    // The field index and text are set once; each timed run only clicks the button, and timedRuns
    // settles the events.
    child<QComboBox>(w, "cbbCampo")->setCurrentIndex(1);
    child<QLineEdit>(w, "edtTexto")->setText(prefix);
    auto* find = child<QPushButton>(w, "bmpPesquisar");
    Series s = timedRuns(QStringLiteral("transfer search, owner name '%1'").arg(prefix), kSearch,
                         o.runs, [&] { find->click(); });
    s.rows = QString::number(w.rows().rowCount());
    print(s);
}

// The child's side of rel043: the lines pages, ms and peak_kb, in the format childFigures reads.
int reportProbe() {
    QElapsedTimer clock;
    clock.start();
    const report::Document document = registry::TfrmRelAnimaisTransferidos::document();
    const qint64 ms = clock.elapsed();
    out() << "pages " << document.pageCount() << "\nms " << ms << "\npeak_kb " << statusKb("VmHWM:")
          << Qt::endl;
    return 0;
}

// The row count comes from the parent's own query; the child started with --probe does the layout.
void rel043(const CommonOptions& o) {
    const qint64 rows =
        scalar(QStringLiteral("select count(*) from Histo_Muda_Proprietario")).toLongLong();
    const QHash<QString, qint64> f =
        childFigures({QStringLiteral("--dir"), o.dir, QStringLiteral("--probe")});
    // For example, ms 45300 becomes 45.3 s and peak_kb 524288 becomes 512 MB. A missing figure
    // reads as 0.
    const double seconds = double(f.value(QStringLiteral("ms"))) / 1000;
    const double peakMb = double(f.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(QStringLiteral("REL043 from the menu, %1 pages, to the last page")
                 .arg(f.value(QStringLiteral("pages"))),
             QString::number(rows), {}, number(seconds) + QStringLiteral(" s"), {},
             targetText(kReportSeconds, seconds));
    printRow(QStringLiteral("REL043 peak resident memory"), QString::number(rows), {},
             number(peakMb) + QStringLiteral(" MB"), {}, targetText(kReportMemory, peakMb));
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_transfer", [](QApplication& app) {
        BenchCommandLine line(QStringLiteral("bench_transfer"),
                              QStringLiteral("Times the ownership transfer's search and report."),
                              {QStringLiteral("search"), QStringLiteral("rel043")}, 10);
        QCommandLineOption probe(QStringLiteral("probe"),
                                 QStringLiteral("Internal: lays the report out and prints its "
                                                "figures."));
        probe.setFlags(QCommandLineOption::HiddenFromHelp);
        line.parser().addOption(probe);
        const std::optional<CommonOptions> o = line.process(app);
        if (!o) return 2;
        const OpenDataSet data(o->dir);
        QuietMessages messages;
        if (line.parser().isSet(probe)) return reportProbe();
        printHeader();
        if (o->wants("search")) search(*o);
        if (o->wants("rel043")) rel043(*o);
        return 0;
    });
}
