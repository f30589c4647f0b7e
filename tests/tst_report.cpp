/*
 * Checks the report engine from layout to output. A Report is laid out from bands, groups,
 * sub-details and their elements. It renders the rows of a RowSource into a Document of pages
 * whose text and picture items are placed in millimetres. That Document is then written out as
 * text, CSV, HTML or PDF, printed, painted or shown in a Preview window. The helpers below build
 * the unit listing most tests share, feed rows through MemoryRows and flatten each page into its
 * printed lines, so layouts compare as plain strings. Long documents keep their later pages on
 * disk, so several tests read pages back in any order and from copies.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "common/error.h"
#include "db/query.h"
#include "report/output.h"
#include "report/preview.h"
#include "report/report.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace orbadil::report;

// Registers Orientation as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(orbadil::report::Orientation)

namespace {

// A fixed printing time, so the heading's "05/03/2026 14:30:00" compares exactly.
const QDateTime kPrintedAt(QDate(2026, 3, 5), QTime(14, 30, 0));

// A forward-only source that notes any read past its end, which a second pass would need.
class OnceRows : public RowSource {
  public:
    explicit OnceRows(const QList<QVariantMap>& rows) : rows_(rows) {}
    // Counts every call, and once the source has reported its end, any further call marks
    // readPastEnd. With three rows the first three calls return true and the fourth false, so a
    // single pass makes four calls.
    bool next() override {
        ++calls;
        if (ended_) readPastEnd = true;
        // Once ended_ is set, the short-circuit skips rows_.next(), so the wrapped rows are never
        // advanced past their end.
        ended_ = ended_ || !rows_.next();
        return !ended_;
    }
    QStringList fields() const override { return rows_.fields(); }
    QVariant value(const QString& field) const override { return rows_.value(field); }

    // Public so that rowsAreReadInOnePass can check the number of calls and whether a read
    // followed the end.
    int calls = 0;
    bool readPastEnd = false;

  private:
    MemoryRows rows_;
    bool ended_ = false;
};

// Rows with "id" from 1 to count and "nome" as "NOME <id>"; a count of zero gives no rows.
QList<QVariantMap> numbered(int count) {
    QList<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantMap{{"id", i}, {"nome", QStringLiteral("NOME %1").arg(i)}};
    return rows;
}

// The listing most screens print: key - name and status, the description wrapped below.
Report listing(Orientation orientation = Orientation::Portrait) {
    // Built with the given orientation. The printed time is fixed so the heading compares exactly.
    Report r(orientation);
    r.setPrintedAt(kPrintedAt);
    // The standard heading prints "Orbadil - TRUV", the printed time and the code on one line,
    // with the report's name below it, as listingAsTextCsvAndHtml expects.
    r.band(BandKind::Title, 16).standardHeading("REL025", "Unidade de Trabalho");
    // Modifiers such as right(), size() and wrap() apply to the element added just before them.
    // The id is right-aligned in its 15 mm column. The size 8 description at 5 mm wraps within 100
    // mm and grows the 9 mm row when it runs to more lines.
    r.band(BandKind::Detail, 9)
        .field(0, 0, 15, 5, "id_unidade")
        .right()
        .text(15, 0, 5, 5, " - ")
        .field(20, 0, 100, 5, "nome")
        .field(150, 0, 30, 5, "ind_status")
        .field(20, 5, 100, 4, "descricao")
        .size(8)
        .wrap();
    // count() prints how many rows were read, e.g. "Total de registro: 3".
    r.band(BandKind::Summary, 8).text(0, 2, 40, 5, "Total de registro:").count(40, 2, 20, 5);
    // The page number prints right-aligned after "Pag.:" in each page's footer.
    r.band(BandKind::PageFooter, 6).text(160, 1, 15, 5, "Pag.:").pageNumber(175, 1, 15, 5).right();
    return r;
}

// One row under the field names the listing reads.
QVariantMap unit(int id, const QString& name, const QString& status, const QString& text) {
    return {{"id_unidade", id}, {"nome", name}, {"ind_status", status}, {"descricao", text}};
}

// Renders the rows through a MemoryRows source.
Document render(const Report& report, const QList<QVariantMap>& rows) {
    MemoryRows source(rows);
    return report.render(source);
}

// A line of the text output, each piece starting at its column.
QString columns(const QList<std::pair<int, QString>>& pieces) {
    // Pads the line with spaces up to each piece's column. A line already past the column is left
    // as it is, so the piece follows directly. For example, {{7, "1"}, {8, " - "}} gives seven
    // spaces, then "1", then " - " at column 8.
    QString line;
    for (const auto& [column, text] : pieces) line = line.leftJustified(column, u' ') + text;
    return line;
}

// Joins each printed line's texts with single spaces and collapses the rest, so column positions
// drop out. For example, "Total de registro:" and "3" become "Total de registro: 3".
QStringList pageLines(const Document& document, int page) {
    QStringList out;
    for (const auto& line : printedLines(document.page(page))) {
        QStringList texts;
        for (const TextItem& item : line) texts << item.text;
        out << texts.join(u' ').simplified();
    }
    return out;
}

// 120 rows of the listing fill exactly three pages, as printingHonoursThePageRange checks.
Document threePages() {
    return render(listing(), QList<QVariantMap>(120, unit(1, "A", "ATIVO", "")));
}

// Lines of every page in page order, headings and footers included.
QStringList allLines(const Document& document) {
    QStringList out;
    for (int i = 0; i < document.pageCount(); ++i) out << pageLines(document, i);
    return out;
}

// Page objects of a PDF, not its page tree ("/Type /Pages").
int pdfPages(const QByteArray& pdf) {
    // The lookahead skips "/Pages", so only page objects count. Reading the bytes as Latin-1 maps
    // each byte to one character, so the count works on the raw file.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, which then fails the byte checks instead of the
    // read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the first text item whose text matches exactly, or null if none does.
const TextItem* findText(const Page& page, const QString& text) {
    for (const Item& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text) return t;
    return nullptr;
}

}  // namespace

// Each slot builds its own reports and documents from the helpers above.
class TestReport : public QObject {
    Q_OBJECT

  private slots:
    // Three rows through the standard listing: a comma and quotes in one name, markup characters
    // in another, and an empty description.
    void listingAsTextCsvAndHtml() {
        Report r = listing();
        const Document d = render(r, {unit(1, "CENTRO", "ATIVO", "Sede"),
                                      unit(12, "Zona, \"Norte\"", "INATIVO", QString()),
                                      unit(3, "<Sul> & Cia", "ATIVO", "Posto \"A\"")});
        QCOMPARE(d.pageCount(), 1);
        // Text output places each piece at a column taken from its position. The ids "1" and "12"
        // end at the same column because they are right-aligned. The empty description prints no
        // line, and the trailing newline leaves a last empty entry.
        QCOMPARE(toText(d).split(u'\n'),
                 QStringList({
                     columns({{40, "Orbadil - TRUV"}, {65, "05/03/2026 14:30:00"}, {89, "REL025"}}),
                     columns({{38, "Unidade de Trabalho"}}),
                     columns({{7, "1"}, {8, " - "}, {11, "CENTRO"}, {75, "ATIVO"}}),
                     columns({{10, "Sede"}}),
                     columns({{6, "12"}, {8, " - "}, {11, "Zona, \"Norte\""}, {75, "INATIVO"}}),
                     columns({{7, "3"}, {8, " - "}, {11, "<Sul> & Cia"}, {75, "ATIVO"}}),
                     columns({{10, "Posto \"A\""}}),
                     "Total de registro:  3",
                     columns({{80, "Pag.:"}, {94, "1"}}),
                     "",
                 }));
        // CSV lines end in CRLF, and a line's pieces become comma-separated fields with
        // surrounding blanks dropped, so " - " becomes "-". A field holding a comma or a quote is
        // quoted, with its quotes doubled; "<Sul> & Cia" needs no quotes.
        QCOMPARE(toCsv(d).split(QStringLiteral("\r\n")),
                 QStringList({
                     "Orbadil - TRUV,05/03/2026 14:30:00,REL025",
                     "Unidade de Trabalho",
                     "1,-,CENTRO,ATIVO",
                     "Sede",
                     "12,-,\"Zona, \"\"Norte\"\"\",INATIVO",
                     "3,-,<Sul> & Cia,ATIVO",
                     "\"Posto \"\"A\"\"\"",
                     "Total de registro:,3",
                     "Pag.:,1",
                     "",
                 }));
        // HTML escapes markup characters and takes its title from the report's name. It wraps each
        // page and each printed line in a div: nine lines, those of the text output less its final
        // empty entry.
        const QString html = toHtml(d);
        QVERIFY(html.contains("<meta charset=\"utf-8\">"));
        QVERIFY(html.contains("<title>Unidade de Trabalho</title>"));
        QVERIFY(html.contains("&lt;Sul&gt; &amp; Cia"));
        QVERIFY(html.contains("Posto &quot;A&quot;"));
        QVERIFY(!html.contains("<Sul>"));
        QCOMPARE(html.count("<div class=\"page\""), 1);
        QCOMPARE(html.count("<div class=\"line\""), 9);
    }

    void wrappedDescriptionGrowsItsRow() {
        // A description long enough to wrap onto at least three lines within the 100 mm column.
        const QString text = QStringLiteral(
            "Atende os bairros do centro antigo, com mutirões de castração aos sábados "
            "e cadastro de animais comunitários em parceria com as associações locais, "
            "além das campanhas de vacinação nas escolas municipais");
        Report r = listing();
        const Document d =
            render(r, {unit(1, "CENTRO", "ATIVO", text), unit(2, "NORTE", "ATIVO", QString()),
                       unit(3, "SUL", "ATIVO", QString())});
        const Page& page = d.page(0);
        QStringList parts;
        double bottom = 0;
        for (const auto& line : printedLines(page)) {
            // Only description lines are taken: those of size 8 with non-empty text.
            if (line.front().size != 8 || line.front().text.isEmpty()) continue;
            QVERIFY2(line.front().rect.width() <= 100, "a wrapped line keeps its width");
            parts << line.front().text;
            bottom = std::max(bottom, line.front().rect.bottom());
        }
        QVERIFY2(parts.size() >= 3, qPrintable(parts.join(u'|')));
        // Joining the parts with single spaces rebuilds the text, so wrapping breaks only at
        // spaces and loses no word.
        QCOMPARE(parts.join(u' '), text);
        // The next row starts below the description's last line.
        QVERIFY(findText(page, "NORTE")->rect.top() >= bottom - 0.01);
        // A row without a description takes only its first line's room.
        QCOMPARE(findText(page, "SUL")->rect.top() - findText(page, "NORTE")->rect.top(), 5.0);
    }

    // Sums print plainly, as 3,5 and 10, unless given a format. The summary's decimals(2) turns
    // 22.5 into "22,50".
    void groupBreaksCountAndSum() {
        Report r;
        r.setPrintedAt(kPrintedAt);
        Group& g = r.group("unidade");
        g.header(6).text(0, 0, 20, 5, "Unidade:").field(20, 0, 60, 5, "unidade");
        g.footer(6)
            .expr(0, 0, 60, 5, [](const Row& row) { return "Total de " + row.text("unidade"); })
            .count(60, 0, 20, 5)
            .sum(80, 0, 30, 5, "peso");
        // The detail count numbers rows across the whole report, 1 to 5, without restarting at a
        // group.
        r.band(BandKind::Detail, 5).count(0, 0, 10, 5).field(10, 0, 40, 5, "animal");
        r.band(BandKind::Summary, 6)
            .text(0, 0, 60, 5, "Total geral")
            .count(60, 0, 20, 5)
            .sum(80, 0, 30, 5, "peso")
            .format(decimals(2));
        // The second run of CENTRO is a group of its own: groups follow the row order.
        const Document d = render(r, {
                                         {{"unidade", "CENTRO"}, {"animal", "REX"}, {"peso", 1}},
                                         {{"unidade", "CENTRO"}, {"animal", "MIA"}, {"peso", 2.5}},
                                         {{"unidade", "NORTE"}, {"animal", "TOM"}, {"peso", 10}},
                                         {{"unidade", "CENTRO"}, {"animal", "LUA"}, {"peso", 4}},
                                         {{"unidade", "CENTRO"}, {"animal", "BOB"}, {"peso", 5}},
                                     });
        // Group footers count and sum only their own group: 1 + 2.5 = 3,5 for the first CENTRO run
        // and 4 + 5 = 9 for the second. The summary covers all five rows.
        QCOMPARE(allLines(d), QStringList({
                                  "Unidade: CENTRO",
                                  "1 REX",
                                  "2 MIA",
                                  "Total de CENTRO 2 3,5",
                                  "Unidade: NORTE",
                                  "3 TOM",
                                  "Total de NORTE 1 10",
                                  "Unidade: CENTRO",
                                  "4 LUA",
                                  "5 BOB",
                                  "Total de CENTRO 2 9",
                                  "Total geral 5 22,50",
                              }));
    }

    // A tally counts what its test holds for, restarting with its group; a band with a
    // print condition leaves out the rows it refuses, which still count.
    void talliesAndPrintConditions() {
        Report r;
        r.setPrintedAt(kPrintedAt);
        // Scores 1 for a chip that is not blank after trimming, so the "  " chip and the null one
        // score 0.
        const auto chipped = [](const Row& row) {
            return row.text("chip").trimmed().isEmpty() ? 0.0 : 1.0;
        };
        // Shows the tally's sum over the group's row count, e.g. "2/3".
        const auto shown = [](const Totals& t) {
            return QString::number(t.sums.value("chipados")) + "/" + QString::number(t.count);
        };
        Group& g = r.group("unidade");
        // The footer tally restarts for each unit.
        g.footer(6).field(0, 0, 30, 5, "unidade").tally(30, 0, 20, 5, "chipados", chipped, shown);
        // The band skips rows whose animal is empty, but those rows still count. Group A reads
        // three rows, two of them chipped ("1" and "2"), though only REX and MIA print, giving "A
        // 2/3". The summary gives 2 of 4.
        r.band(BandKind::Detail, 5).field(0, 0, 40, 5, "animal").printWhen([](const Row& row) {
            return !row.text("animal").isEmpty();
        });
        r.band(BandKind::Summary, 6)
            .text(0, 0, 30, 5, "Total")
            .tally(30, 0, 20, 5, "chipados", chipped, shown);
        const Document d =
            render(r, {
                          {{"unidade", "A"}, {"animal", "REX"}, {"chip", "1"}},
                          {{"unidade", "A"}, {"animal", ""}, {"chip", "2"}},
                          {{"unidade", "A"}, {"animal", "MIA"}, {"chip", "  "}},
                          {{"unidade", "B"}, {"animal", "TOM"}, {"chip", QVariant()}},
                      });
        QCOMPARE(allLines(d), QStringList({"REX", "MIA", "A 2/3", "TOM", "B 0/1", "Total 2/4"}));
    }

    // A picture's text prints where the picture stands in the text outputs, also from pages
    // kept on disk; the painted page shows only the picture.
    void pictureTextStandsInItsPlace() {
        // A plain picture; only the text lines given with it matter to the text outputs.
        QImage chart(20, 10, QImage::Format_RGB32);
        chart.fill(Qt::blue);
        Report r;
        r.setPrintedAt(kPrintedAt);
        r.band(BandKind::PageHeader, 20)
            .text(0, 0, 60, 5, "Animais")
            .picture(100, 0, 60, 15, chart, {"Espécies", "CANINA: 3", "FELINA: 1"});
        r.band(BandKind::Detail, 5).field(0, 0, 20, 5, "id");
        // Pages are 297 mm tall, so fewer than 60 rows of 5 mm fit on one, and these rows make
        // more than kHeldPages + 2 pages.
        const Document d = render(r, numbered(60 * (Document::kHeldPages + 2)));
        QVERIFY(d.pageCount() > Document::kHeldPages);
        // The first page and the last one, which lies beyond the pages held in memory, must show
        // the same picture text.
        for (const int p : {0, d.pageCount() - 1}) {
            const QStringList lines = pageLines(d, p);
            QCOMPARE(lines.mid(0, 3), QStringList({"Animais Espécies", "CANINA: 3", "FELINA: 1"}));
        }
        // In CSV, the picture's first line is a field of the heading line.
        QVERIFY(toCsv(d).startsWith("Animais,Espécies\r\nCANINA: 3\r\n"));
        QVERIFY(toHtml(d).contains("FELINA: 1"));
    }

    // Groups nest in the order they are declared, with region outside and unit inside. The region
    // group has no header, so nothing prints when a region starts.
    void nestedGroupsCloseInnerFirst() {
        Report r;
        r.group("regiao")
            .footer(5)
            .text(0, 0, 30, 5, "Fim da região")
            .field(30, 0, 30, 5, "regiao");
        Group& inner = r.group("unidade");
        inner.header(5).field(0, 0, 40, 5, "unidade");
        inner.footer(5).text(0, 0, 30, 5, "Fim da unidade").count(30, 0, 10, 5);
        r.band(BandKind::Detail, 5).field(10, 0, 40, 5, "animal");
        // The same unit name in the next region is still a new inner group.
        const Document d = render(r, {
                                         {{"regiao", "LESTE"}, {"unidade", "A"}, {"animal", "1"}},
                                         {{"regiao", "LESTE"}, {"unidade", "A"}, {"animal", "2"}},
                                         {{"regiao", "OESTE"}, {"unidade", "A"}, {"animal", "3"}},
                                     });
        // The change from LESTE to OESTE also closes the unit group, although the unit stays "A",
        // and the unit's footer prints before the region's. The inner count restarts, giving 2
        // then 1.
        QCOMPARE(allLines(d), QStringList({
                                  "A",
                                  "1",
                                  "2",
                                  "Fim da unidade 2",
                                  "Fim da região LESTE",
                                  "A",
                                  "3",
                                  "Fim da unidade 1",
                                  "Fim da região OESTE",
                              }));
    }

    // The page header and column header are expected on every page, the title only on the first,
    // the summary after the last row and the footer at every page's foot.
    void pagesRepeatHeadersAndNumberThemselves() {
        Report r;
        r.setPrintedAt(kPrintedAt);
        r.band(BandKind::PageHeader, 16).standardHeading("REL030", "Animais");
        r.band(BandKind::Title, 8).text(0, 0, 100, 5, "Apresentação");
        r.band(BandKind::ColumnHeader, 6).text(0, 0, 20, 5, "Código").text(20, 0, 60, 5, "Nome");
        r.band(BandKind::Detail, 5).field(0, 0, 20, 5, "id").field(20, 0, 60, 5, "nome");
        r.band(BandKind::Summary, 6).text(0, 0, 40, 5, "Total de registro:").count(40, 0, 20, 5);
        r.band(BandKind::PageFooter, 6).text(160, 1, 15, 5, "Pag.:").pageNumber(175, 1, 15, 5);
        const Document d = render(r, numbered(120));
        QVERIFY2(d.pageCount() >= 3, qPrintable(QString::number(d.pageCount())));

        QStringList ids;
        // The 297 mm page less a 10 mm bottom margin and the 6 mm footer leaves 281 mm; no detail
        // line may end below that.
        const double footerTop = 297 - 10 - 6;
        for (int p = 0; p < d.pageCount(); ++p) {
            const QStringList lines = pageLines(d, p);
            QCOMPARE(lines.first(), QStringLiteral("Orbadil - TRUV 05/03/2026 14:30:00 REL030"));
            QCOMPARE(lines[1], QStringLiteral("Animais"));
            QCOMPARE(lines.contains("Apresentação"), p == 0);
            QCOMPARE(lines.count("Código Nome"), 1);
            QCOMPARE(lines.last(), QStringLiteral("Pag.: %1").arg(p + 1));
            // The back-reference counts a line only when its id and its name's number agree, e.g.
            // "17 NOME 17".
            static const QRegularExpression detail(QStringLiteral("^(\\d+) NOME \\1$"));
            for (const QString& line : lines)
                if (const auto m = detail.match(line); m.hasMatch()) ids << m.captured(1);
            for (const Item& item : d.page(p).items) {
                const auto* t = std::get_if<TextItem>(&item);
                if (t && t->text.startsWith("NOME")) QVERIFY(t->rect.bottom() <= footerTop);
            }
        }
        QStringList expected;
        for (int i = 1; i <= 120; ++i) expected << QString::number(i);
        // All 120 ids must come out in order, so no row is lost or printed twice across page
        // breaks.
        QCOMPARE(ids, expected);
        const QStringList last = pageLines(d, d.pageCount() - 1);
        // On the last page, the summary sits just above the footer and just below the last row.
        QCOMPARE(last[last.size() - 2], QStringLiteral("Total de registro: 120"));
        QCOMPARE(last[last.size() - 3], QStringLiteral("120 NOME 120"));
    }

    // Pages past the first few wait on disk; they must come back whole, pictures included,
    // in any order and from any copy of the document.
    void longReportsKeepEveryPage() {
        // A picture in the page header, so every page, including those kept on disk, must bring
        // its pixels back.
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        Report r;
        r.setPrintedAt(kPrintedAt);
        r.band(BandKind::PageHeader, 12).picture(0, 0, 10, 10, logo).text(20, 0, 60, 5, "Animais");
        r.band(BandKind::Detail, 5).field(0, 0, 20, 5, "id").field(20, 0, 60, 5, "nome");
        r.band(BandKind::PageFooter, 6).pageNumber(175, 1, 15, 5);
        // Enough rows for more than kHeldPages + 10 pages, since a page holds fewer than 60 rows.
        const int rows = 60 * (Document::kHeldPages + 20);
        const Document d = render(r, numbered(rows));
        QVERIFY2(d.pageCount() > Document::kHeldPages + 10,
                 qPrintable(QString::number(d.pageCount())));

        // Pages are read from a copy, backwards, while pictures are read from the original, so
        // both must reach every stored page in any order.
        const Document copy = d;
        QStringList ids;
        for (int p = d.pageCount() - 1; p >= 0; --p) {
            const QStringList lines = pageLines(copy, p);
            QCOMPARE(lines.first(), QStringLiteral("Animais"));
            QCOMPARE(lines.last(), QString::number(p + 1));
            QStringList pageIds;
            // Drops the header line and the page-number line; the first word of each remaining
            // line is the row id.
            for (const QString& line : lines.mid(1, lines.size() - 2))
                pageIds << line.section(u' ', 0, 0);
            // Prepending keeps the ids ascending while pages are walked from last to first.
            ids = pageIds + ids;
            const Page page = d.page(p);
            const auto picture =
                std::find_if(page.items.begin(), page.items.end(),
                             [](const Item& i) { return std::holds_alternative<ImageItem>(i); });
            QVERIFY(picture != page.items.end());
            // The pixel at the logo's centre must match, showing the picture came back from
            // storage intact.
            QCOMPARE(std::get<ImageItem>(*picture).image.pixel(4, 4), logo.pixel(4, 4));
        }
        QCOMPARE(ids.size(), rows);
        QCOMPARE(ids.first(), QStringLiteral("1"));
        QCOMPARE(ids.last(), QString::number(rows));
        // Both documents must give the same whole text.
        QCOMPARE(toText(copy), toText(d));
    }

    void bandThatDoesNotFitMovesToTheNextPage_data() {
        // The 281 mm is 297 less the 10 mm margin and the 6 mm footer. A 1 mm summary ends exactly
        // there, while a 2 mm one would end at 282 mm and moves to the next page.
        QTest::addColumn<double>("summaryHeight");
        QTest::addColumn<int>("summaryPage");
        // 26 rows of 10 mm end at 280 mm; the page footer starts at 281 mm.
        QTest::newRow("fits exactly") << 1.0 << 1;
        QTest::newRow("one millimetre too tall") << 2.0 << 2;
        QTest::newRow("far too tall") << 30.0 << 2;
    }
    void bandThatDoesNotFitMovesToTheNextPage() {
        QFETCH(double, summaryHeight);
        QFETCH(int, summaryPage);
        Report r;
        r.band(BandKind::PageHeader, 10).text(0, 0, 50, 5, "Cabeçalho");
        r.band(BandKind::Detail, 10).field(0, 0, 20, 5, "id");
        r.band(BandKind::Summary, summaryHeight).text(0, 0, 40, 1, "Resumo");
        r.band(BandKind::PageFooter, 6).pageNumber(175, 1, 15, 5);
        const Document d = render(r, numbered(26));
        // The document's last page is the one that holds the summary.
        QCOMPARE(d.pageCount(), summaryPage);
        const QStringList lines = pageLines(d, summaryPage - 1);
        QVERIFY(lines.contains("Resumo"));
        // A band moved to a new page still gets the page header above it, and the last row stays
        // on page one.
        QCOMPARE(lines.first(), QStringLiteral("Cabeçalho"));
        QCOMPARE(pageLines(d, 0).contains("26"), true);
    }

    void grownRowMovesWhole() {
        Report r;
        // There is no page header or footer, so rows run from 10 mm to 287 mm. The note at 5 mm
        // wraps within 30 mm.
        r.band(BandKind::Detail, 10).field(0, 0, 20, 5, "id").field(20, 5, 30, 5, "nota").wrap();
        QList<QVariantMap> rows;
        // 26 rows end at 270 mm of 287: the 27th fits only as long as it does not grow.
        for (int i = 1; i <= 27; ++i)
            rows << QVariantMap{{"id", i},
                                {"nota", i < 27 ? "curta"
                                                : QString(20, u'x') + " " + QString(20, u'y') +
                                                      " " + QString(20, u'z')}};
        // The 27th note wraps onto several lines, so its row grows past 287 mm and moves whole.
        // Page two starts with "27" and holds at least three note lines under it.
        const Document d = render(r, rows);
        QCOMPARE(d.pageCount(), 2);
        const QStringList lines = pageLines(d, 1);
        QCOMPARE(lines.first(), QStringLiteral("27"));
        QVERIFY2(lines.size() >= 4, qPrintable(lines.join(u'|')));
    }

    void groupHeaderKeepsWithItsFirstRow() {
        Report r;
        // A 10 mm group header above the detail rows; the change of value from G1 to G2 opens a
        // new group.
        r.group("grupo").header(10).field(0, 0, 40, 5, "grupo");
        r.band(BandKind::Detail, 10).field(0, 0, 20, 5, "id");
        QList<QVariantMap> rows;
        // 26 rows fill the page to 270 mm: room for the header, none for a row under it.
        for (int i = 1; i <= 27; ++i)
            rows << QVariantMap{{"grupo", i < 27 ? "G1" : "G2"}, {"id", i}};
        const Document d = render(r, rows);
        QCOMPARE(d.pageCount(), 2);
        // The G2 header is never left alone at the foot of page one: page two starts with it and
        // its row.
        QCOMPARE(pageLines(d, 1), QStringList({"G2", "27"}));
    }

    // subDetail takes a band height and a factory. The factory receives each master row and
    // returns a fresh source for that master's child rows.
    void subDetailRowsFollowTheirMaster() {
        Report r;
        r.band(BandKind::Detail, 5).field(0, 0, 30, 5, "dono");
        QStringList asked;
        // Records the masters the factory is asked for, one call each, in order.
        r.subDetail(5, [&asked](const Row& master) {
             asked << master.text("dono");
             QList<QVariantMap> animals;
             if (master.text("dono") == "ANA") animals = {{{"animal", "REX"}}, {{"animal", "MIA"}}};
             // BETO and CAIO get empty sources, so nothing prints under them.
             return std::make_unique<MemoryRows>(animals);
         }).field(10, 0, 30, 5, "animal");
        // The summary counts master rows only: 3, not the 5 rows printed.
        r.band(BandKind::Summary, 5).text(0, 0, 20, 5, "Donos:").count(20, 0, 10, 5);
        const Document d = render(r, {{{"dono", "ANA"}}, {{"dono", "BETO"}}, {{"dono", "CAIO"}}});
        QCOMPARE(asked, QStringList({"ANA", "BETO", "CAIO"}));
        QCOMPARE(allLines(d), QStringList({"ANA", "REX", "MIA", "BETO", "CAIO", "Donos: 3"}));
    }

    void pageBandsReadTheMasterWhileItsChildrenPrint() {
        Report r;
        // The page header prints the master's "dono" field while its child rows fill the pages.
        r.band(BandKind::PageHeader, 6).text(0, 0, 15, 5, "Dono:").field(15, 0, 40, 5, "dono");
        r.band(BandKind::Detail, 5).field(0, 0, 30, 5, "dono");
        r.subDetail(5, [](const Row& master) {
             QList<QVariantMap> animals;
             // ANA gets 70 children of 5 mm, too many for one page; BETO gets one.
             for (int i = 0; i < (master.text("dono") == "ANA" ? 70 : 1); ++i)
                 animals << QVariantMap{{"animal", i}};
             return std::make_unique<MemoryRows>(animals);
         }).field(10, 0, 30, 5, "animal");
        const Document d = render(r, {{{"dono", "ANA"}}, {{"dono", "BETO"}}});
        QCOMPARE(d.pageCount(), 2);
        QCOMPARE(pageLines(d, 0).first(), QStringLiteral("Dono: ANA"));
        // Page two starts in the middle of ANA's children and is still headed with ANA.
        QCOMPARE(pageLines(d, 1).first(), QStringLiteral("Dono: ANA"));
        // BETO's row is the second-to-last line, followed by its single child "0".
        QCOMPARE(pageLines(d, 1).at(pageLines(d, 1).size() - 2), QStringLiteral("BETO"));
    }

    void rowsAreReadInOnePass() {
        Report r = listing();
        // Adds a group footer over status. Closing the last group must not need another read after
        // the source reports its end.
        r.group("ind_status").footer(5).count(0, 0, 10, 5);
        OnceRows rows(
            {unit(1, "A", "ATIVO", ""), unit(2, "B", "ATIVO", ""), unit(3, "C", "INATIVO", "")});
        const Document d = r.render(rows);
        QVERIFY(!rows.readPastEnd);
        // Three rows take three true calls and one false call, four in all, with none after the
        // end.
        QCOMPARE(rows.calls, 4);
        QVERIFY(allLines(d).contains("Total de registro: 3"));
    }

    void queryRowsFeedAReport() {
        test::TestDatabases dbs;
        // Rows are inserted out of id order; the query sorts them.
        dbs.exec(
            "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status, Inserido_Em)"
            " values (2, 'Norte', 'INATIVO', '2026-03-06 00:00:00'),"
            " (1, 'Centro', 'ATIVO', '2026-03-05 14:30:00')");
        db::Query query;
        query.add("select Id_Unidade_Trabalho, Nome, Inserido_Em from unidade_trabalho");
        query.add("order by Id_Unidade_Trabalho");
        Report r;
        // Field names are matched regardless of case: "ID_UNIDADE_TRABALHO" and "nome" read the
        // columns Id_Unidade_Trabalho and Nome.
        r.band(BandKind::Detail, 5)
            .field(0, 0, 10, 5, "ID_UNIDADE_TRABALHO")
            .field(10, 0, 40, 5, "nome")
            .field(50, 0, 40, 5, "inserido_em");
        QueryRows rows(query);
        const Document d = r.render(rows);
        // A timestamp prints as dd/MM/yyyy hh:mm:ss, and one at midnight prints as the date alone,
        // e.g. "06/03/2026".
        QCOMPARE(allLines(d), QStringList({"1 Centro 05/03/2026 14:30:00", "2 Norte 06/03/2026"}));
    }

    // "Cancelar" in the progress box stops the reading at once.
    void progressCanStopTheReading() {
        Report r;
        r.band(BandKind::Detail, 5).field(0, 0, 20, 5, "id");
        r.band(BandKind::Summary, 6).text(0, 0, 40, 5, "Total de registro:").count(40, 0, 20, 5);
        MemoryRows rows(numbered(500));
        int heard = 0;
        // The callback receives the number of rows read so far, and returning false stops the
        // reading. It returns true until 10 rows are read, so the report holds 10 rows and the
        // callback is not called again.
        const Document d = r.render(rows, [&heard](int read) {
            heard = read;
            return read < 10;
        });
        QCOMPARE(heard, 10);
        QVERIFY(allLines(d).contains("Total de registro: 10"));
    }

    // With no rows, the report still renders one page, with the summary counting 0 and the footer.
    void emptySourceStillPrintsAPage() {
        Report r = listing();
        const Document d = render(r, {});
        QCOMPARE(d.pageCount(), 1);
        const QStringList lines = allLines(d);
        QVERIFY(lines.contains("Total de registro: 0"));
        QCOMPARE(lines.last(), QStringLiteral("Pag.: 1"));
    }

    // A field name that no row has makes render throw an Error naming that field.
    void misspeltFieldIsReported() {
        Report r;
        r.band(BandKind::Detail, 5).field(0, 0, 10, 5, "nmoe");
        try {
            render(r, {{{"nome", "A"}}});
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains("nmoe"), qPrintable(e.message()));
        }
    }

    // Checks the page size in millimetres and the PDF MediaBox in points, for both orientations.
    void orientationSetsThePage_data() {
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QString>("mediaBox");
        QTest::newRow("portrait") << Orientation::Portrait << QSizeF(210, 297) << "595 842";
        QTest::newRow("landscape") << Orientation::Landscape << QSizeF(297, 210) << "842 595";
    }
    void orientationSetsThePage() {
        QFETCH(Orientation, orientation);
        QFETCH(QSizeF, size);
        QFETCH(QString, mediaBox);
        const Document d = render(listing(orientation), {unit(1, "A", "ATIVO", "")});
        QCOMPARE(d.pageSize(), size);
        const Page& page = d.page(0);
        // The heading spans the width between the margins, whatever the orientation.
        QCOMPARE(findText(page, "Orbadil - TRUV")->rect.center().x(), size.width() / 2);
        QCOMPARE(findText(page, "REL025")->rect.right(), size.width() - 10);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.pdf");
        saveDocument(d, path);
        const QString pdf = QString::fromLatin1(fileBytes(path));
        const auto box =
            QRegularExpression(QStringLiteral("/MediaBox \\[0 0 (\\d+)\\.?\\d* (\\d+)")).match(pdf);
        QVERIFY(box.hasMatch());
        QCOMPARE(box.captured(1) + u' ' + box.captured(2), mediaBox);
    }

    // The format is chosen by file extension, ignoring case, as "r.HTML" shows. The text output
    // starts with 40 spaces, the heading's column.
    void savedByExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("text") << "r.txt"
                              << QByteArray("                                        Orbadil");
        QTest::newRow("html") << "r.HTML" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("csv") << "r.csv" << QByteArray("Orbadil - TRUV,");
        QTest::newRow("pdf") << "r.pdf" << QByteArray("%PDF-");
    }
    void savedByExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        const Document d =
            render(listing(), QList<QVariantMap>(150, unit(7, "SÃO JOÃO", "ATIVO", "")));
        QVERIFY(d.pageCount() >= 3);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        saveDocument(d, path);
        const QByteArray bytes = fileBytes(path);
        QVERIFY2(bytes.startsWith(start), bytes.left(60).constData());
        // A PDF holds one page object per page; the other formats must carry the name as UTF-8.
        if (name.endsWith("pdf"))
            QCOMPARE(pdfPages(bytes), d.pageCount());
        else
            QVERIFY(bytes.contains(QStringLiteral("SÃO JOÃO").toUtf8()));
        // The text output separates pages with one form feed each, so three pages give two.
        if (name.endsWith("txt")) QCOMPARE(bytes.count('\f'), d.pageCount() - 1);
    }

    // Saving into a folder that does not exist throws an Error whose message starts with "Não foi
    // possível gravar o arquivo".
    void saveFailuresAreReported() {
        const Document d = render(listing(), {unit(1, "A", "ATIVO", "")});
        QTemporaryDir dir;
        for (const char* name : {"sem/pasta.txt", "sem/pasta.pdf"}) {
            const QString path = dir.filePath(name);
            if (path.endsWith("pdf"))
                QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
            try {
                saveDocument(d, path);
                QFAIL(name);
            } catch (const Error& e) {
                QVERIFY2(e.message().startsWith("Não foi possível gravar o arquivo"),
                         qPrintable(e.message()));
            }
        }
        // An extension with no known format also throws.
        QVERIFY_THROWS_EXCEPTION(Error, saveDocument(d, dir.filePath("r.doc")));

        // Preview::saveAs reports a failure through a message and returns false instead of
        // throwing; ScriptedMessages records those messages.
        test::ScriptedMessages messages;
        Preview preview(d);
        QVERIFY(!preview.saveAs(dir.filePath("sem/pasta.csv")));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].kind, QStringLiteral("error"));
        QVERIFY(messages.messages[0].text.startsWith("Não foi possível gravar o arquivo"));
        QVERIFY(preview.saveAs(dir.filePath("r.csv")));
        // A successful save adds no message.
        QCOMPARE(messages.messages.size(), 1);
    }

    void printingHonoursThePageRange_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed");
        // A "from" of 0 leaves the printer's range unset, so all three pages print. Otherwise the
        // 1-based range limits the pages written.
        QTest::newRow("all") << 0 << 0 << 3;
        QTest::newRow("two to three") << 2 << 3 << 2;
        QTest::newRow("only the second") << 2 << 2 << 1;
    }
    void printingHonoursThePageRange() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, printed);
        const Document d = threePages();
        QCOMPARE(d.pageCount(), 3);
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("p.pdf"));
        if (from) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        QVERIFY(printDocument(d, printer));
        QCOMPARE(pdfPages(fileBytes(dir.filePath("p.pdf"))), printed);
    }

    void pagesPaintWhereTheirItemsStand() {
        const Document d = render(listing(), {unit(1, "A", "ATIVO", "")});
        // 1 mm = 4 pixels.
        QImage image(840, 1188, QImage::Format_RGB32);
        // 4000 dots per metre is 4 pixels per mm, matching the 840 × 1188 pixels of a 210 × 297 mm
        // page.
        image.setDotsPerMeterX(4000);
        image.setDotsPerMeterY(4000);
        image.fill(Qt::white);
        QPainter painter(&image);
        d.paint(painter, 0);
        painter.end();
        // Tells whether any pixel darker than mid-grey lies inside a rectangle given in
        // millimetres.
        const auto inked = [&image](const QRectF& mm) {
            const QRect pixels(qRound(mm.left() * 4), qRound(mm.top() * 4), qRound(mm.width() * 4),
                               qRound(mm.height() * 4));
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        const Page& page = d.page(0);
        QVERIFY(inked(findText(page, "Pag.:")->rect));
        QVERIFY(inked(findText(page, "Orbadil - TRUV")->rect));
        // The single row prints near the top, so the middle of the page stays blank.
        QVERIFY(!inked(QRectF(20, 120, 170, 100)));
    }

    void previewNavigatesZoomsAndCloses() {
        // A non-modal preview returns at once with the window. The window deletes itself on close,
        // which turns the QPointer null.
        QPointer<Preview> preview = showPreview(threePages(), nullptr, false);
        QVERIFY(preview);
        QVERIFY(preview->testAttribute(Qt::WA_DeleteOnClose));
        // The key clicks below go to the active window, so the preview must be active first.
        QApplication::setActiveWindow(preview);
        QVERIFY(QTest::qWaitForWindowActive(preview));
        auto* label = preview->findChild<QLabel*>("lblPage");
        const auto action = [&preview](const char* name) {
            return preview->findChild<QAction*>(name);
        };
        // The label counts pages from 1, while page() counts from 0.
        QCOMPARE(label->text(), QStringLiteral("Página 1 de 3"));
        QVERIFY(!action("actPriorPage")->isEnabled());
        action("actNextPage")->trigger();
        QCOMPARE(label->text(), QStringLiteral("Página 2 de 3"));
        // The page, not the scroll area, takes the page keys.
        auto* scroll = preview->findChild<QScrollArea*>("scrPage");
        scroll->setFocus();
        // PageDown sent to the scroll area still turns the page.
        QTest::keyClick(scroll, Qt::Key_PageDown);
        QCOMPARE(label->text(), QStringLiteral("Página 3 de 3"));
        QVERIFY(!action("actNextPage")->isEnabled());
        QTest::keyClick(preview, Qt::Key_PageUp);
        QCOMPARE(preview->page(), 1);
        action("actFirstPage")->trigger();
        QCOMPARE(preview->page(), 0);

        // Opens fitted to the width of the window.
        auto* page = preview->findChild<QWidget*>("pgvPage");
        // Fitted to width means the page is at most the viewport's width and less than 40 pixels
        // narrower.
        QVERIFY(page->width() <= scroll->viewport()->width());
        QVERIFY(page->width() > scroll->viewport()->width() - 40);
        action("actZoom100")->trigger();
        QCOMPARE(preview->zoom(), 1.0);
        // Zoom steps: from 1.0, Ctrl++ gives 1.25, and two Ctrl+- presses give 1.0 and then 0.8.
        QTest::keyClick(preview, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(preview->zoom(), 1.25);
        const int wide = page->width();
        QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(preview->zoom(), 0.8);
        QVERIFY(page->width() < wide);
        for (const char* name : {"actPrint", "actSave", "actLastPage", "actZoomIn", "actZoomOut",
                                 "actFitWidth", "actClose"})
            QVERIFY2(action(name), name);
        QCOMPARE(action("actPrint")->text(), QStringLiteral("Imprimir..."));
        QCOMPARE(action("actSave")->text(), QStringLiteral("Salvar..."));

        // Escape closes the preview, and its deletion clears the QPointer, which QTRY_VERIFY waits
        // for.
        QTest::keyClick(preview, Qt::Key_Escape);
        QTRY_VERIFY(!preview);
    }

    void modalPreviewReturnsWhenClosed() {
        bool seen = false;
        // The timer fires inside the modal preview's event loop. It finds the preview as the
        // active modal widget, checks for its one-page document and closes it.
        QTimer::singleShot(0, [&seen] {
            auto* shown = qobject_cast<Preview*>(QApplication::activeModalWidget());
            seen = shown && shown->document().pageCount() == 1;
            if (shown) shown->findChild<QAction*>("actClose")->trigger();
        });
        // A modal preview returns only once it is closed, and it then returns null.
        QCOMPARE(showPreview(render(listing(), {}), nullptr, true), nullptr);
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
