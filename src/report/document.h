#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class QPainter;

namespace orbadil::report {

enum class Orientation { Portrait, Landscape };

// What a laid-out page holds: drawing items in millimetres from the page's top-left corner.
// A wrapped text is already split into one item per line.
struct TextItem {
    QRectF rect;
    QString text;
    double size = 9;  // points
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
};
struct LineItem {
    QLineF line;
    double width = 0.2;
};
struct BoxItem {
    QRectF rect;
    double width = 0.2;
};
struct ImageItem {
    QRectF rect;
    QImage image;
    // What the picture shows, a line each, for the outputs without pictures and for screen
    // readers (a chart's title and its label/value pairs).
    QStringList text;
};
using Item = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct Page {
    std::vector<Item> items;
};

class PageFile;

// A laid-out report: A4 pages of items, painted on demand onto any painter, so no page's
// pixels are held. Pages after the first kHeldPages wait in a temporary file, so a report of
// tens of thousands of pages does not hold every page's items at once; copies share them.
class Document {
  public:
    static constexpr int kHeldPages = 64;

    Orientation orientation = Orientation::Portrait;
    QMarginsF margins;  // mm
    QString title;      // the report's subtitle, for the window, the PDF and the HTML
    QString code;       // "REL025", for the suggested file name

    QSizeF pageSize() const;  // mm
    int pageCount() const { return pageCount_; }
    // Throws Error when a page kept on disk cannot be read back.
    Page page(int index) const;
    // Throws Error when the page cannot be set aside.
    void append(Page page);

    // Paints one page at its real size on the painter's device, times zoom; the painter
    // stands at the page's top-left corner.
    void paint(QPainter& painter, int page, double zoom = 1) const;

  private:
    std::vector<Page> held_;
    std::shared_ptr<PageFile> file_;
    int pageCount_ = 0;
};

// The font a text item is drawn and measured with.
QFont reportFont(double size, bool bold);

}  // namespace orbadil::report
