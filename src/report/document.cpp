/*
 * Stores laid-out pages and paints them. A Document keeps its first kHeldPages pages in memory. It
 * streams the rest into a PageFile, a temporary file written with QDataStream, which copies of the
 * document share through a shared_ptr. page() reads a page back from whichever place holds it, the
 * file's page index being the document's index minus the held count. paint() builds a Scale from
 * the device resolution and the zoom, then visits each item with Painter, which turns millimetres
 * into device pixels.
 */
#include "report/document.h"

#include <QDataStream>
#include <QDir>
#include <QPaintDevice>
#include <QPainter>
#include <QTemporaryFile>
#include <unordered_map>

#include "common/error.h"

namespace orbadil::report {

namespace {

// Device pixels per millimetre, on each axis.
struct Scale {
    double x;
    double y;
    QPointF point(const QPointF& mm) const { return {mm.x() * x, mm.y() * y}; }
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }
    // Widths use the mean of both axes' scales, so a line keeps one width on a device whose x and
    // y resolutions differ.
    double pen(double mm) const { return mm * (x + y) / 2; }
};

struct Painter {
    QPainter& p;
    Scale s;
    double zoom;

    void operator()(const TextItem& item) const {
        // The size is multiplied by zoom here because Scale only moves positions, while point
        // sizes are converted by the device itself.
        QFont font = reportFont(item.size * zoom, item.bold);
        p.setFont(font);
        p.setPen(Qt::black);
        // A text longer than its box is cut at the box, as on the printed page.
        p.drawText(s.rect(item.rect), int(item.align | Qt::AlignTop), item.text);
    }
    void operator()(const LineItem& item) const {
        p.setPen(QPen(Qt::black, s.pen(item.width)));
        p.drawLine(s.point(item.line.p1()), s.point(item.line.p2()));
    }
    void operator()(const BoxItem& item) const {
        p.setPen(QPen(Qt::black, s.pen(item.width)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(s.rect(item.rect));
    }
    void operator()(const ImageItem& item) const { p.drawImage(s.rect(item.rect), item.image); }
};

}  // namespace

// Pages set aside in a temporary file, deleted with the last document that shares it. A
// page's pictures are kept once in memory (a heading repeats its logo on every page).
class PageFile {
  public:
    // QTemporaryFile replaces the XXXXXX with a unique part and removes the file when destroyed; a
    // failed open throws before any page is written.
    PageFile() : file_(QDir(QDir::tempPath()).filePath(QStringLiteral("orbadil-XXXXXX.pag"))) {
        if (!file_.open()) throw failure();
        stream_.setDevice(&file_);
    }

    void write(const Page& page) {
        // The offset is taken before writing, so each entry marks where a page's item count
        // begins.
        offsets_.push_back(file_.pos());
        stream_ << quint32(page.items.size());
        // Each item goes out as a one-byte Kind tag followed by its fields, in the order take()
        // reads them back.
        for (const Item& item : page.items) std::visit([this](const auto& i) { put(i); }, item);
        if (stream_.status() != QDataStream::Ok) throw failure();
    }

    Page read(size_t index) {
        if (!file_.seek(offsets_.at(index))) throw failure();
        // A stream error left by an earlier read would otherwise stay set and fail the check
        // below.
        stream_.resetStatus();
        quint32 count = 0;
        stream_ >> count;
        Page page;
        page.items.reserve(count);
        for (quint32 i = 0; i < count; ++i) page.items.push_back(take());
        if (stream_.status() != QDataStream::Ok) throw failure();
        // The next write goes on at the end.
        file_.seek(file_.size());
        return page;
    }

  private:
    // These values are written into the file, so put and take must agree on them.
    enum Kind : quint8 { Text, Line, Box, Image };

    void put(const TextItem& i) {
        stream_ << quint8(Text) << i.rect << i.text << i.size << i.bold << quint32(i.align);
    }
    void put(const LineItem& i) { stream_ << quint8(Line) << i.line << i.width; }
    void put(const BoxItem& i) { stream_ << quint8(Box) << i.rect << i.width; }
    void put(const ImageItem& i) {
        // Images are keyed by cacheKey, so one image repeated on many pages is stored once in
        // images_; a new one takes the next slot, images_.size(), and only that index is written.
        auto [at, added] = imageIndex_.try_emplace(i.image.cacheKey(), int(images_.size()));
        if (added) images_.push_back(i.image);
        stream_ << quint8(Image) << i.rect << quint32(at->second) << i.text;
    }

    Item take() {
        quint8 kind = 0;
        stream_ >> kind;
        switch (kind) {
            case Text: {
                TextItem i;
                quint32 align = 0;
                stream_ >> i.rect >> i.text >> i.size >> i.bold >> align;
                i.align = Qt::Alignment(int(align));
                return i;
            }
            case Line: {
                LineItem i;
                stream_ >> i.line >> i.width;
                return i;
            }
            case Box: {
                BoxItem i;
                stream_ >> i.rect >> i.width;
                return i;
            }
            default: {
                ImageItem i;
                quint32 at = 0;
                stream_ >> i.rect >> at >> i.text;
                // The default branch also reads Image items. Pictures live only in images_ and
                // never reach the disk; at() throws for an index outside the table.
                i.image = images_.at(at);
                return i;
            }
        }
    }

    // Builds the Error that the callers throw, naming the temporary folder and the file's last
    // error text.
    Error failure() const {
        return Error(QStringLiteral("Não foi possível preparar o relatório na pasta "
                                    "temporária %1: %2")
                         .arg(QDir::toNativeSeparators(QDir::tempPath()), file_.errorString()));
    }

    QTemporaryFile file_;
    QDataStream stream_;
    // Start of each page on disk, from zero for the first page after the held ones.
    std::vector<qint64> offsets_;
    std::vector<QImage> images_;
    std::unordered_map<qint64, int> imageIndex_;
};

QSizeF Document::pageSize() const {
    return orientation == Orientation::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

Page Document::page(int index) const {
    // An index out of range gives an empty page rather than throwing.
    if (index < 0 || index >= pageCount_) return {};
    if (size_t(index) < held_.size()) return held_[size_t(index)];
    // For example, with kHeldPages at 64, page 70 is the file's page 6.
    return file_->read(size_t(index) - held_.size());
}

void Document::append(Page page) {
    // The file is only created when the first page beyond the held ones arrives, so short reports
    // never touch the disk.
    if (held_.size() < size_t(kHeldPages)) {
        held_.push_back(std::move(page));
    } else {
        if (!file_) file_ = std::make_shared<PageFile>();
        file_->write(page);
    }
    // Counted only once the page is stored, since write throws on failure.
    ++pageCount_;
}

void Document::paint(QPainter& painter, int index, double zoom) const {
    if (index < 0 || index >= pageCount()) return;
    const QPaintDevice* device = painter.device();
    // At 96 dpi and zoom 1 this is 96 / 25.4 ≈ 3.78 pixels per millimetre, so a 210 mm page is
    // about 794 pixels wide.
    const Scale scale{device->logicalDpiX() / 25.4 * zoom, device->logicalDpiY() / 25.4 * zoom};
    // Leaves the caller's pen, brush, font and render hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Painter draw{painter, scale, zoom};
    // The page is copied out, or read back from disk, on every paint.
    const Page shown = page(index);
    for (const Item& item : shown.items) std::visit(draw, item);
    painter.restore();
}

QFont reportFont(double size, bool bold) {
    // Where Arial is missing, fontconfig gives a font of the same metrics.
    QFont font(QStringLiteral("Arial"));
    // The style hint lets Qt fall back to a sans-serif face when the family is not found.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

}  // namespace orbadil::report
