/*
 * Builds report declarations and lays them out into a Document of positioned items. Chained Band
 * calls add elements and then adjust the most recently added one; Report holds page-level bands,
 * groups with header and footer bands, and sub-detail bands. Layout holds the state of one
 * rendering: the vertical cursor on the page being built, running totals per report and per group,
 * and the keys of open groups. Renderer feeds Layout one row at a time. The first row starts the
 * first page; each later row first closes the groups it breaks, then prints as detail. Finishing
 * closes the remaining groups, prints the summary and appends the last page.
 */
#include "report/report.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "common/formats.h"
#include "db/query.h"

namespace orbadil::report {

// A null value gives an empty string. A QDateTime whose time is exactly midnight prints as a date
// alone. Doubles and floats go through formatDecimal, and every other type uses QVariant's own
// string conversion.
QString defaultText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return formatDate(value.toDate());
        case QMetaType::QDateTime: {
            const QDateTime at = value.toDateTime();
            return at.time() == QTime(0, 0) ? formatDate(at.date()) : formatDateTime(at);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return formatDecimal(value.toDouble());
        default:
            return value.toString();
    }
}

// Returns a Format closure with a fixed number of decimals, using the Brazilian Portuguese locale
// without group separators, so decimals(2) applied to 1234.5 gives "1234,50". A null value still
// gives an empty string.
Format decimals(int places) {
    return [places](const QVariant& value) {
        if (value.isNull()) return QString();
        QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        brazil.setNumberOptions(QLocale::OmitGroupSeparator);
        return brazil.toString(value.toDouble(), 'f', places);
    };
}

// Only keys already present in sums are accumulated, so Layout must seed sums with every summed
// key first. Each key adds its measure's result for the row, or the row's field of that name read
// as a double.
void Totals::add(const Row& row) {
    ++count;
    for (auto it = sums.begin(); it != sums.end(); ++it) {
        // measures may be null when no band declared a measure; such keys fall back to the row's
        // field value.
        const Measure measure = measures ? measures->value(it.key()) : Measure();
        it.value() += measure ? measure(row) : row.value(it.key()).toDouble();
    }
}

// ---- Band

Band& Band::add(Element element) {
    // Returns the band so declarations can chain; later modifier calls act on this element through
    // last().
    elements_.push_back(std::move(element));
    return *this;
}

Band& Band::addValue(double x, double y, double w, double h,
                     std::function<QVariant(const PrintContext&)> value) {
    Element e;
    e.rect = QRectF(x, y, w, h);
    e.value = std::move(value);
    return add(std::move(e));
}

// Every modifier (size, bold, alignment, wrap, format, pen) changes the most recently added
// element; calling one on an empty band throws logic_error.
Band::Element& Band::last() {
    if (elements_.empty()) throw std::logic_error("report band: no element to change");
    return elements_.back();
}

Band& Band::text(double x, double y, double w, double h, const QString& text) {
    return addValue(x, y, w, h, [text](const PrintContext&) { return QVariant(text); });
}

Band& Band::field(double x, double y, double w, double h, const QString& field) {
    // The field is looked up in the row given at print time, so the same element shows each detail
    // row's own value.
    return addValue(x, y, w, h, [field](const PrintContext& c) { return c.row.value(field); });
}

Band& Band::expr(double x, double y, double w, double h, std::function<QString(const Row&)> calc) {
    return addValue(x, y, w, h, [calc = std::move(calc)](const PrintContext& c) {
        return QVariant(calc(c.row));
    });
}

Band& Band::count(double x, double y, double w, double h) {
    // Shows the count of whichever Totals the band is placed with: report totals for detail and
    // page bands, group totals in a group footer.
    return addValue(x, y, w, h, [](const PrintContext& c) { return QVariant(c.totals.count); });
}

// The key is lowercased both for the lookup here and in summed, which makes Layout seed and
// accumulate the sum under that same key.
Band& Band::sum(double x, double y, double w, double h, const QString& field) {
    const QString key = field.toLower();
    addValue(x, y, w, h,
             [key](const PrintContext& c) { return QVariant(c.totals.sums.value(key)); });
    last().summed = key;
    return *this;
}

// measure gives each row's contribution under name, and show turns the accumulated Totals into the
// displayed text.
Band& Band::tally(double x, double y, double w, double h, const QString& name,
                  Totals::Measure measure, std::function<QString(const Totals&)> show) {
    addValue(x, y, w, h,
             [show = std::move(show)](const PrintContext& c) { return QVariant(show(c.totals)); });
    last().summed = name;
    last().measure = std::move(measure);
    return *this;
}

Band& Band::printWhen(std::function<bool(const Row&)> test) {
    // Layout::print consults this through printsFor and skips the band for rows that fail the
    // test.
    printWhen_ = std::move(test);
    return *this;
}

Band& Band::date(double x, double y, double w, double h) {
    // printedAt is fixed once per rendering, so every page shows the same moment.
    return addValue(x, y, w, h,
                    [](const PrintContext& c) { return QVariant(formatDate(c.printedAt.date())); });
}

Band& Band::time(double x, double y, double w, double h) {
    return addValue(x, y, w, h, [](const PrintContext& c) {
        return QVariant(c.printedAt.time().toString(QStringLiteral("HH:mm:ss")));
    });
}

Band& Band::dateTime(double x, double y, double w, double h) {
    return addValue(x, y, w, h,
                    [](const PrintContext& c) { return QVariant(formatDateTime(c.printedAt)); });
}

Band& Band::pageNumber(double x, double y, double w, double h) {
    // c.page is the number of pages already appended plus one, i.e. the page being laid out.
    return addValue(x, y, w, h, [](const PrintContext& c) { return QVariant(c.page); });
}

// A zero-height rect, so the line item drawn from topLeft to bottomRight is horizontal; vline uses
// zero width the same way.
Band& Band::hline(double x, double y, double w) {
    Element e;
    e.kind = Element::Line;
    e.rect = QRectF(x, y, w, 0);
    return add(std::move(e));
}

Band& Band::vline(double x, double y, double h) {
    Element e;
    e.kind = Element::Line;
    e.rect = QRectF(x, y, 0, h);
    return add(std::move(e));
}

Band& Band::box(double x, double y, double w, double h) {
    Element e;
    e.kind = Element::Box;
    e.rect = QRectF(x, y, w, h);
    return add(std::move(e));
}

Band& Band::picture(double x, double y, double w, double h, const QImage& image) {
    Element e;
    e.kind = Element::Picture;
    e.rect = QRectF(x, y, w, h);
    e.image = image;
    return add(std::move(e));
}

Band& Band::picture(double x, double y, double w, double h, const QImage& image,
                    const QStringList& text) {
    // The text lines are attached to the picture element just added.
    picture(x, y, w, h, image);
    last().imageText = text;
    return *this;
}

// Lays out a fixed heading across the band width w: a centred title, the print date-time and the
// code right-aligned at the top, the subtitle and a rule below. With w = 190, the date-time spans
// 128 to 168 mm and the code spans 170 to 190. code_ and subtitle_ are what Layout later reads for
// the document's code and title.
Band& Band::standardHeading(const QString& code, const QString& subtitle) {
    code_ = code;
    subtitle_ = subtitle;
    const double w = width_;
    text(0, 0, w, 6, QStringLiteral("Orbadil - TRUV")).size(12).bold().centre();
    dateTime(w - 62, 0.5, 40, 5).size(8).right();
    text(w - 20, 0.5, 20, 5, code).size(8).right();
    text(0, 7, w, 6, subtitle).size(11).bold().centre();
    hline(0, 14.5, w);
    // Grows the band to at least 16 mm so its height covers the rule at 14.5, but never shrinks a
    // taller band.
    height_ = std::max(height_, 16.0);
    return *this;
}

Band& Band::size(double points) {
    last().size = points;
    return *this;
}

Band& Band::bold(bool on) {
    last().bold = on;
    return *this;
}

Band& Band::left() {
    last().align = Qt::AlignLeft;
    return *this;
}

Band& Band::centre() {
    last().align = Qt::AlignHCenter;
    return *this;
}

Band& Band::right() {
    last().align = Qt::AlignRight;
    return *this;
}

Band& Band::wrap() {
    last().wrap = true;
    return *this;
}

Band& Band::format(Format format) {
    last().format = std::move(format);
    return *this;
}

Band& Band::pen(double mm) {
    // Line thickness in millimetres for lines and boxes.
    last().pen = mm;
    return *this;
}

// ---- Group and report declaration

Band& Group::header(double height) {
    // Declaring a header again replaces the previous one; the band gets the group's width.
    header_ = std::make_unique<Band>(height, width_);
    return *header_;
}

Band& Group::footer(double height) {
    footer_ = std::make_unique<Band>(height, width_);
    return *footer_;
}

Report::Report(Orientation orientation, const QMarginsF& margins)
    : orientation_(orientation), margins_(margins) {}

// Page widths are A4 in millimetres: 210 portrait, 297 landscape. Landscape with 15 mm side
// margins gives 267.
double Report::contentWidth() const {
    const double page = orientation_ == Orientation::Portrait ? 210 : 297;
    return page - margins_.left() - margins_.right();
}

Group& Report::lastGroup() {
    // Group header and footer bands attach to the most recently declared group, so at least one
    // group must exist first.
    if (groups_.empty()) throw std::logic_error("report: group band declared before a group");
    return *groups_.back();
}

// Group kinds go to the last group, and sub-detail bands must use subDetail(). For any other kind,
// declaring it again replaces the earlier band but keeps its original position in bands_.
Band& Report::band(BandKind kind, double height) {
    if (kind == BandKind::GroupHeader) return lastGroup().header(height);
    if (kind == BandKind::GroupFooter) return lastGroup().footer(height);
    if (kind == BandKind::SubDetail) throw std::logic_error("report: use subDetail()");
    auto band = std::make_unique<Band>(height, contentWidth());
    // The reference is taken before the unique_ptr moves into bands_; the heap object stays put,
    // so it remains valid.
    Band& made = *band;
    const auto same = std::find_if(bands_.begin(), bands_.end(),
                                   [kind](const auto& entry) { return entry.first == kind; });
    if (same != bands_.end())
        same->second = std::move(band);
    else
        bands_.emplace_back(kind, std::move(band));
    return made;
}

Group& Report::group(const QString& field) {
    return group([field](const Row& row) { return row.value(field); });
}

Group& Report::group(std::function<QVariant(const Row&)> key) {
    groups_.push_back(std::make_unique<Group>(std::move(key), contentWidth()));
    return *groups_.back();
}

// rows is called once per detail row and supplies that row's children; each child prints with this
// band.
Band& Report::subDetail(double height, std::function<std::unique_ptr<RowSource>(const Row&)> rows) {
    subDetails_.push_back({std::move(rows), std::make_unique<Band>(height, contentWidth())});
    return *subDetails_.back().band;
}

// Linear search; returns nullptr when the kind was never declared.
const Band* Report::find(BandKind kind) const {
    for (const auto& [k, band] : bands_)
        if (k == kind) return band.get();
    return nullptr;
}

// ---- Laying out

namespace {

// Text is measured at a printer's resolution so that wrapping agrees with print and PDF.
const QImage& measuringDevice() {
    // Built once, on first use, as a 1x1 image that only serves as a paint device with a fixed
    // resolution.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(47244);  // 1200 dpi
        image.setDotsPerMeterY(47244);
        return image;
    }();
    return device;
}

double pixelsToMm(double pixels) {
    // At 1200 dpi, 1200 pixels give 25.4 mm.
    return pixels * 25.4 / measuringDevice().logicalDpiY();
}

double lineSpacing(const QFont& font) {
    return pixelsToMm(QFontMetricsF(font, &measuringDevice()).lineSpacing());
}

// Carriage returns are dropped and newlines become Unicode line separators, which QTextLayout
// treats as forced breaks. Words longer than the width are broken anywhere. Trailing spaces and
// separators are stripped from each line.
QStringList wrapped(QString text, const QFont& font, double widthMm) {
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, font, &measuringDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // Converts the width from millimetres to device pixels by dividing by the size of one pixel in
    // millimetres.
    const double width = widthMm / pixelsToMm(1);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        lines << part;
    }
    layout.endLayout();
    return lines;
}

// Places a text element's items; returns how far down they reach.
double placeText(const Band::Element& e, const QRectF& rect, QString text,
                 std::vector<Item>& items) {
    // Unwrapped text flattens its line breaks and always occupies exactly its declared rect,
    // however long the text is.
    if (!e.wrap) {
        text.replace(u'\n', u' ').remove(u'\r');
        items.push_back(TextItem{rect, text, e.size, e.bold, e.align});
        return rect.bottom();
    }
    // An empty wrapped text takes no room, so a row without a description leaves no gap.
    if (text.trimmed().isEmpty()) return rect.top();
    const QFont font = reportFont(e.size, e.bold);
    const double spacing = lineSpacing(font);
    // Most texts fit on one line: measuring them is far cheaper than breaking them into lines.
    const QFontMetricsF metrics(font, &measuringDevice());
    // The fast path applies only without line breaks and when the advance fits the width in device
    // pixels. The item is then at least one line spacing tall.
    if (!text.contains(u'\n') && !text.contains(u'\r') &&
        metrics.horizontalAdvance(text) <= rect.width() / pixelsToMm(1)) {
        while (text.back().isSpace()) text.chop(1);
        items.push_back(
            TextItem{QRectF(rect.topLeft(), QSizeF(rect.width(), std::max(spacing, rect.height()))),
                     text, e.size, e.bold, e.align});
        return rect.top() + std::max(rect.height(), spacing);
    }
    // Lines stack at one spacing each, and the first line also covers the declared height when
    // that is larger. With spacing 4, a declared height of 5 and three lines, lines start at top,
    // top+4 and top+8, and the function returns top+12.
    const QStringList lines = wrapped(text, font, rect.width());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF line(rect.left(), rect.top() + double(i) * spacing, rect.width(),
                          i == 0 ? std::max(spacing, rect.height()) : spacing);
        items.push_back(TextItem{line, lines[i], e.size, e.bold, e.align});
    }
    return rect.top() + std::max(rect.height(), double(lines.size()) * spacing);
}

}  // namespace

// One rendering: the cursor on the current page, the open groups and their totals.
class Layout {
  public:
    Layout(const Report& report, QDateTime printedAt);

    void start(const Row& first);
    void detail(const Row& row);
    // Returns the index of the outermost group whose key differs for next, or the group count when
    // none differs.
    size_t firstBreak(const Row& next) const;
    void closeGroups(size_t from);
    void finish();
    Document take() { return std::move(document_); }

  private:
    struct Placed {
        std::vector<Item> items;
        // The band's laid-out height, which may exceed its declared height when wrapped text
        // grows.
        double height = 0;
    };
    Placed place(const Band& band, const Row& row, const Totals& totals, double top) const;
    // keepWith is extra room that must fit below the band on the same page, so a group header is
    // not left alone at a page bottom.
    void print(const Band* band, const Row& row, const Totals& totals, double keepWith = 0);
    void put(const Band* band, double top);
    void openGroups();
    void newPage();
    void endPage();
    double bodyBottom() const;

    const Report& report_;
    QDateTime printedAt_;
    Document document_;
    Page page_;  // being laid out
    // Absolute vertical position in millimetres from the page's top edge.
    double y_ = 0;
    // A page break is taken only after a body band has printed on the page, so a band that cannot
    // fit even on a fresh page is printed anyway.
    bool bodyOnPage_ = false;
    Totals zero_;  // every summed field at nought
    // Running totals over every row so far; they are never reset.
    Totals reportTotals_;
    // One entry per group, reset to zero_ whenever that group opens.
    std::vector<Totals> groupTotals_;
    std::vector<std::optional<QVariant>> keys_;  // of the open groups
    Row pageRow_;  // the detail row page bands read, also while its sub-detail rows print
};

// Every summed key from every band is seeded at zero in zero_, which is then copied into the
// report totals and into each group's totals. The measures map is shared through a pointer, so all
// copies use the same one.
Layout::Layout(const Report& report, QDateTime printedAt)
    : report_(report), printedAt_(std::move(printedAt)) {
    auto measures = std::make_shared<QHash<QString, Totals::Measure>>();
    const auto collect = [this, &measures](const Band* band) {
        if (!band) return;
        for (const auto& e : band->elements()) {
            if (!e.summed.isEmpty()) zero_.sums.insert(e.summed, 0);
            if (e.measure) measures->insert(e.summed, e.measure);
        }
    };
    for (const auto& entry : report.bands_) collect(entry.second.get());
    for (const auto& group : report.groups_) {
        collect(group->headerBand());
        collect(group->footerBand());
    }
    for (const auto& sub : report.subDetails_) collect(sub.band.get());
    // Leaving measures null when empty makes Totals::add read fields directly.
    if (!measures->isEmpty()) zero_.measures = std::move(measures);
    reportTotals_ = zero_;
    groupTotals_.assign(report.groups_.size(), zero_);
    keys_.resize(report.groups_.size());
    document_.orientation = report.orientation_;
    document_.margins = report.margins_;
    document_.title = report.title_;
    for (const auto& entry : report.bands_) {
        // The code comes from the first band, in declaration order, that has one; the title falls
        // back to a band's subtitle only when the report set none.
        if (document_.code.isEmpty()) document_.code = entry.second->code();
        if (document_.title.isEmpty()) document_.title = entry.second->subtitle();
    }
}

// Places each element relative to top and the left margin. Page numbers count the page being
// built, which is not yet appended.
Layout::Placed Layout::place(const Band& band, const Row& row, const Totals& totals,
                             double top) const {
    const PrintContext context{row, totals, document_.pageCount() + 1, printedAt_};
    const QPointF origin(report_.margins_.left(), top);
    Placed placed;
    double declared = 0;  // the lowest element's bottom, as declared and as laid out
    double reached = 0;
    for (const Band::Element& e : band.elements()) {
        const QRectF rect = e.rect.translated(origin);
        declared = std::max(declared, e.rect.bottom());
        double bottom = rect.bottom();
        switch (e.kind) {
            case Band::Element::Line:
                placed.items.emplace_back(std::in_place_type<LineItem>,
                                          QLineF(rect.topLeft(), rect.bottomRight()), e.pen);
                break;
            case Band::Element::Box:
                placed.items.emplace_back(std::in_place_type<BoxItem>, rect, e.pen);
                break;
            case Band::Element::Picture:
                placed.items.push_back(ImageItem{rect, e.image, e.imageText});
                break;
            case Band::Element::Text: {
                const QVariant value = e.value(context);
                const QString text = e.format ? e.format(value) : defaultText(value);
                bottom = placeText(e, rect, text, placed.items);
                break;
            }
        }
        reached = std::max(reached, bottom - top);
    }
    // Height is the declared height plus how far the laid-out elements reach past their declared
    // lowest bottom. For a band 6 tall whose lowest element ends at 5, wrapped text reaching 13
    // gives 6 + 13 - 5 = 14. A band without elements keeps its declared height.
    placed.height = std::max(0.0, band.height() + reached - declared);
    return placed;
}

// Uses the page footer's declared height, not its laid-out one, to mark where body bands must
// stop.
double Layout::bodyBottom() const {
    const Band* footer = report_.find(BandKind::PageFooter);
    return document_.pageSize().height() - report_.margins_.bottom() -
           (footer ? footer->height() : 0);
}

// Page-level bands go at a fixed position with no break check; they read pageRow_ and the report
// totals, and leave y_ below themselves.
void Layout::put(const Band* band, double top) {
    if (!band) return;
    Placed placed = place(*band, pageRow_, reportTotals_, top);
    auto& items = page_.items;
    std::move(placed.items.begin(), placed.items.end(), std::back_inserter(items));
    y_ = top + placed.height;
}

// The band is placed once to learn its height. If it breaks the page, it is placed again, because
// both its top and its page number have changed.
void Layout::print(const Band* band, const Row& row, const Totals& totals, double keepWith) {
    if (!band || !band->printsFor(row)) return;
    Placed placed = place(*band, row, totals, y_);
    // A band taller than a whole page prints where it stands rather than paging forever.
    if (bodyOnPage_ && y_ + placed.height + keepWith > bodyBottom() + 1e-6) {
        endPage();
        newPage();
        placed = place(*band, row, totals, y_);
    }
    std::move(placed.items.begin(), placed.items.end(), std::back_inserter(page_.items));
    y_ += placed.height;
    bodyOnPage_ = true;
}

// Pages are appended only in endPage, so a page count of zero means this is the first page and the
// title band prints once.
void Layout::newPage() {
    y_ = report_.margins_.top();
    put(report_.find(BandKind::PageHeader), y_);
    if (document_.pageCount() == 0) put(report_.find(BandKind::Title), y_);
    put(report_.find(BandKind::ColumnHeader), y_);
    bodyOnPage_ = false;
}

// put moves y_ below the footer, so the body cursor is restored afterwards; page_ is emptied for
// reuse after the move.
void Layout::endPage() {
    const double y = y_;
    put(report_.find(BandKind::PageFooter), bodyBottom());
    document_.append(std::move(page_));
    page_ = {};
    y_ = y;
}

void Layout::start(const Row& first) {
    // Set before the first page opens so the first page's header bands read the first row.
    pageRow_ = first;
    newPage();
}

// Opens closed groups from outermost to innermost: each records its key, restarts its totals and
// prints its header. The header must have room for one detail band below it and is placed with the
// report totals.
void Layout::openGroups() {
    const Band* detailBand = report_.find(BandKind::Detail);
    const double keepWith = detailBand ? detailBand->height() : 0;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i]) continue;
        keys_[i] = report_.groups_[i]->key(pageRow_);
        groupTotals_[i] = zero_;
        print(report_.groups_[i]->headerBand(), pageRow_, reportTotals_, keepWith);
    }
}

// Groups open before the row is added, so headers do not include it. Totals are added before the
// detail prints, so the detail's count and sums do include it. Sub-detail rows print afterwards
// while pageRow_ stays on the parent row.
void Layout::detail(const Row& row) {
    pageRow_ = row;
    openGroups();
    reportTotals_.add(row);
    for (Totals& totals : groupTotals_) totals.add(row);
    print(report_.find(BandKind::Detail), row, reportTotals_);
    for (const SubDetail& sub : report_.subDetails_) {
        const std::unique_ptr<RowSource> children = sub.rows(row);
        // A null child source prints nothing for this row.
        while (children && children->next())
            print(sub.band.get(), children->current(), reportTotals_);
    }
}

// A closed group or a changed key at level i means every inner group must close too. With three
// groups and only the second key changing, the result is 1, and closeGroups(1) closes groups 2 and
// 1.
size_t Layout::firstBreak(const Row& next) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (!keys_[i] || *keys_[i] != report_.groups_[i]->key(next)) return i;
    return keys_.size();
}

// Footers read the group's last row, which a one-pass reader keeps until the next row
// shows the group has ended.
void Layout::closeGroups(size_t from) {
    // Counts down from innermost to from; the i-- > from form stays correct with an unsigned index
    // and does nothing when from equals the group count.
    for (size_t i = keys_.size(); i-- > from;) {
        print(report_.groups_[i]->footerBand(), pageRow_, groupTotals_[i]);
        keys_[i].reset();
    }
}

void Layout::finish() {
    // The summary reads the last row and the totals over every row; endPage then appends the final
    // page with its footer.
    print(report_.find(BandKind::Summary), pageRow_, reportTotals_);
    endPage();
}

// The print moment is fixed here, using the report's own time when it is valid and the current
// time otherwise.
Renderer::Renderer(const Report& report)
    : layout_(std::make_unique<Layout>(
          report, report.printedAt_.isValid() ? report.printedAt_ : QDateTime::currentDateTime())) {
}

Renderer::~Renderer() = default;

// A group ends when the row after it shows a new key, so each row first closes what the one
// before it left open.
void Renderer::add(const Row& row) {
    // rows_ counts rows added. A later row first closes the groups it breaks, while pageRow_ still
    // holds the previous row for their footers.
    if (rows_++ == 0)
        layout_->start(row);
    else
        layout_->closeGroups(layout_->firstBreak(row));
    layout_->detail(row);
}

Document Renderer::finish() {
    // With no rows, a page is still produced from an empty Row, carrying the page bands and the
    // summary.
    if (rows_ == 0)
        layout_->start(Row());
    else
        layout_->closeGroups(0);
    layout_->finish();
    return layout_->take();
}

// progress gets the row count after each row; returning false stops reading, yet the rows already
// added are still finished into a document.
Document Report::render(RowSource& rows, const std::function<bool(int)>& progress) const {
    Renderer renderer(*this);
    while (rows.next()) {
        renderer.add(rows.current());
        if (progress && !progress(renderer.rows())) break;
    }
    return renderer.finish();
}

// Column names are collected from the first row only and shared by every Row built afterwards;
// values are copied row by row.
Document Report::render(db::Query& query, const std::function<bool(int)>& progress) const {
    Renderer renderer(*this);
    std::shared_ptr<const RowFields> names;
    const auto rowOf = [&names](const db::RowView& view) {
        if (!names) {
            QStringList list;
            for (int c = 0; c < view.columns(); ++c) list << view.name(c);
            names = std::make_shared<const RowFields>(list);
        }
        QVariantList values;
        values.reserve(view.columns());
        for (int c = 0; c < view.columns(); ++c) values << view.value(c);
        return Row(names, std::move(values));
    };
    // Returning false from the row callback stops the stream. The second callback reports -1
    // instead of a row count, and returning false from it also stops.
    query.stream(
        [&](const db::RowView& view) {
            renderer.add(rowOf(view));
            return !progress || progress(renderer.rows());
        },
        [&] { return !progress || progress(-1); });
    return renderer.finish();
}

}  // namespace orbadil::report
