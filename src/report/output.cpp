/*
 * Converts a laid-out Document into text, HTML, CSV and PDF files, and prints it. The three text
 * outputs go through printedLines, which keeps only texts and picture descriptions and groups them
 * into rows by vertical position. From those rows, toText places items on 2 mm character columns,
 * toHtml positions spans in millimetres, and toCsv writes one record per row. PDF output and
 * printing instead paint each page through Document::paint. saveDocument picks the format from the
 * file extension.
 */
#include "report/output.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

#include "common/error.h"
#include "common/formats.h"

namespace orbadil::report {

namespace {

constexpr double kColumnMm = 2.0;  // a character of a 10-point monospaced font

Error writeFailure(const QString& path) {
    return Error(QStringLiteral("Não foi possível gravar o arquivo %1.")
                     .arg(QDir::toNativeSeparators(path)));
}

const TextItem* text(const Item& item) {
    return std::get_if<TextItem>(&item);
}

int column(double mm, const Document& document) {
    // Columns count from the left margin, clamped at zero; for example, with a 15 mm margin an
    // item at 35 mm lands in column 10.
    return std::max(0, qRound((mm - document.margins.left()) / kColumnMm));
}

QString textLine(const QList<TextItem>& items, const Document& document) {
    QString line;
    for (const TextItem& item : items) {
        if (item.text.isEmpty()) continue;
        const int left = column(item.rect.left(), document);
        const int right = column(item.rect.right(), document);
        const int length = int(item.text.size());
        int start = left;
        // With an item spanning columns 10 to 20, a right-aligned "abc" starts at 17 and a centred
        // one at 13.
        if (item.align & Qt::AlignRight) start = right - length;
        if (item.align & Qt::AlignHCenter) start = left + (right - left - length) / 2;
        // Two texts that would touch with no space between them get one column of gap.
        const bool gap = !line.isEmpty() && !line.back().isSpace() && !item.text.front().isSpace();
        // An item never starts before the end of the text already placed, so an overlap pushes it
        // right instead of overwriting.
        start = std::max({start, 0, int(line.size()) + (gap ? 1 : 0)});
        line = line.leftJustified(start, u' ') + item.text;
    }
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    return line;
}

// Empty fields print nothing, but keep their place among a line's fields.
bool blank(const QList<TextItem>& line) {
    // A line counts as blank only when every item is empty after trimming; an empty line is also
    // blank.
    return std::all_of(line.begin(), line.end(),
                       [](const TextItem& item) { return item.text.trimmed().isEmpty(); });
}

// A picture's text stands where the picture does, a line of kPictureLineMm each.
void addPictureText(const ImageItem& image, std::vector<TextItem>& items) {
    constexpr double kPictureLineMm = 4;
    for (qsizetype i = 0; i < image.text.size(); ++i) {
        const QRectF line(image.rect.left(), image.rect.top() + double(i) * kPictureLineMm,
                          image.rect.width(), kPictureLineMm);
        items.push_back(TextItem{line, image.text.at(i)});
    }
}

QString csvField(QString text) {
    text = text.trimmed();
    // Quoting is needed only for a comma, a double quote, CR or LF; otherwise the trimmed text
    // goes out as is.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled: a"b becomes "a""b".
    return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString mm(double value) {
    // One decimal, so 12.34 gives "12.3mm".
    return QString::number(value, 'f', 1) + QStringLiteral("mm");
}

QString htmlSpan(const TextItem& item, const Document& document) {
    // left is relative to the left margin because each line div is already offset by it.
    QString style = QStringLiteral("left:%1;width:%2;font-size:%3pt")
                        .arg(mm(item.rect.left() - document.margins.left()), mm(item.rect.width()),
                             QString::number(item.size));
    if (item.bold) style += QStringLiteral(";font-weight:bold");
    if (item.align & Qt::AlignRight) style += QStringLiteral(";text-align:right");
    if (item.align & Qt::AlignHCenter) style += QStringLiteral(";text-align:center");
    // Both the style and the text are inserted in one arg call, so a % sign inside the text is not
    // read as a placeholder.
    return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, item.text.toHtmlEscaped());
}

void writeText(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary and replaces the target only on commit, so a failed write
    // leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw writeFailure(path);
    file.write(text.toUtf8());
    if (!file.commit()) throw writeFailure(path);
}

}  // namespace

QList<QList<TextItem>> printedLines(const Page& page) {
    std::vector<TextItem> items;
    for (const Item& item : page.items) {
        if (const TextItem* t = text(item)) items.push_back(*t);
        if (const auto* image = std::get_if<ImageItem>(&item)) addPictureText(*image, items);
    }
    // The stable sort keeps page order among items with the same top.
    std::stable_sort(items.begin(), items.end(), [](const TextItem& a, const TextItem& b) {
        return a.rect.top() < b.rect.top();
    });
    QList<QList<TextItem>> lines;
    QRectF first;
    for (const TextItem& item : items) {
        const double centre = item.rect.center().y();
        // For example, a first item at top 10 and height 4 spans 10 to 14: an item centred at 13
        // joins its line, one centred at 14 starts a new line.
        if (lines.isEmpty() || centre < first.top() || centre >= first.bottom()) {
            lines.append(QList<TextItem>());
            first = item.rect;
            // A zero-height item still has a line to itself.
            if (first.height() <= 0) first.setHeight(0.01);
        }
        lines.back().append(item);
    }
    for (auto& line : lines)
        std::stable_sort(line.begin(), line.end(), [](const TextItem& a, const TextItem& b) {
            return a.rect.left() < b.rect.left();
        });
    return lines;
}

QString toText(const Document& document) {
    QString out;
    for (int i = 0; i < document.pageCount(); ++i) {
        // The form feed opens its own line, so every page after the first begins with that line.
        if (i > 0) out += QStringLiteral("\f\n");
        for (const auto& line : printedLines(document.page(i)))
            if (!blank(line)) out += textLine(line, document) + u'\n';
    }
    return out;
}

QString toHtml(const Document& document) {
    const QSizeF size = document.pageSize();
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>%1</title>\n<style>\n"
                      "body { background: #ddd; font-family: Arial, sans-serif; }\n"
                      ".page { position: relative; background: #fff; margin: 1em auto;"
                      " width: %2; height: %3; }\n"
                      ".line { position: absolute; left: %4; right: %5; }\n"
                      ".line span { position: absolute; top: 0; white-space: pre; }\n"
                      "</style>\n</head>\n<body>\n")
                      .arg(document.title.toHtmlEscaped(), mm(size.width()), mm(size.height()),
                           mm(document.margins.left()), mm(document.margins.right()));
    for (int i = 0; i < document.pageCount(); ++i) {
        out += QStringLiteral("<div class=\"page\" id=\"pagina%1\">\n").arg(i + 1);
        // Each row's top is the top of its leftmost item, since rows are sorted by left edge.
        for (const auto& line : printedLines(document.page(i))) {
            if (blank(line)) continue;
            out += QStringLiteral("<div class=\"line\" style=\"top:%1\">")
                       .arg(mm(line.front().rect.top()));
            for (const TextItem& item : line) out += htmlSpan(item, document);
            out += QStringLiteral("</div>\n");
        }
        out += QStringLiteral("</div>\n");
    }
    return out + QStringLiteral("</body>\n</html>\n");
}

QString toCsv(const Document& document) {
    QString out;
    for (int i = 0; i < document.pageCount(); ++i) {
        for (const auto& line : printedLines(document.page(i))) {
            if (blank(line)) continue;
            QStringList fields;
            for (const TextItem& item : line) fields << csvField(item.text);
            // Records end with CRLF, and fields come in left-to-right order.
            out += fields.join(u',') + QStringLiteral("\r\n");
        }
    }
    return out;
}

void writePdf(const Document& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(document.orientation == Orientation::Landscape
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
    // Zero margins, because items are placed from the page's top-left corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // 300 dpi makes Document::paint scale millimetres to about 11.8 device pixels each.
    writer.setResolution(300);
    writer.setTitle(document.title);
    writer.setCreator(applicationTitle().trimmed());
    QPainter painter;
    // A painter that cannot begin, such as on an unwritable path, throws the same write error.
    if (!painter.begin(&writer)) throw writeFailure(path);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) writer.newPage();
        document.paint(painter, i);
    }
    if (!painter.end()) throw writeFailure(path);
}

void saveDocument(const Document& document, const QString& path) {
    // The suffix is lowercased, so "RESUMO.PDF" is written as a PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"txt")
        writeText(path, toText(document));
    else if (suffix == u"html" || suffix == u"htm")
        writeText(path, toHtml(document));
    else if (suffix == u"csv")
        writeText(path, toCsv(document));
    else if (suffix == u"pdf")
        writePdf(document, path);
    else
        throw Error(QStringLiteral("Formato de arquivo não reconhecido: %1. "
                                   "Use .txt, .html, .csv ou .pdf.")
                        .arg(QDir::toNativeSeparators(path)));
}

bool printDocument(const Document& document, QPrinter& printer) {
    // Full page, so the painter's origin is the paper corner the items are measured from.
    printer.setFullPage(true);
    const int last = document.pageCount();
    // A fromPage or toPage of 0 means no range; to is capped at the last page, and when from
    // exceeds to nothing is painted.
    const int from = printer.fromPage() > 0 ? std::max(printer.fromPage(), 1) : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), last) : last;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = from; page <= to; ++page) {
        if (page > from) printer.newPage();
        // Printer pages count from 1, document pages from 0.
        document.paint(painter, page - 1);
    }
    // False when the painter cannot finish the job.
    return painter.end();
}

}  // namespace orbadil::report
