/*
 * Builds the printable listing of a maintenance screen from a ListingConfig and runs it over the
 * rows of a statement, either rendered to a document or shown in a preview. listingReport lays out
 * the title, detail, summary and page-footer bands. renderStatement and previewStatement feed a
 * report the rows of a db::Query built line by line from the statement. addReportColumns, addCount
 * and addPageFooter are layout helpers that other reports can share.
 */
#include "common/listing.h"

#include "db/query.h"
#include "report/preview.h"

namespace orbadil {

using report::BandKind;

// The caption and the page number end at the right margin: with a content width of 190 the caption
// spans 160 to 172 and the page number 173 to 190.
void addPageFooter(report::Report& report) {
    const double width = report.contentWidth();
    report.band(BandKind::PageFooter, 7)
        .hline(0, 0.5, width)
        .text(width - 30, 1.5, 12, 5, QStringLiteral("Pag.:"))
        .right()
        .pageNumber(width - 17, 1.5, 17, 5);
}

report::Report listingReport(const ListingConfig& config) {
    report::Report r(report::Orientation::Portrait);
    r.setTitle(config.subtitle);
    const double width = r.contentWidth();
    r.band(BandKind::Title, 18).standardHeading(config.code, config.subtitle);
    const QString prefix = config.statusPrefix;
    const QString status = config.statusField;
    const QString name = config.nameField;
    // The lambda captures a copy of the field name, so it stays valid after config is gone.
    const auto nameText = config.nameText ? config.nameText : [name](const report::Row& row) {
        return row.text(name);
    };
    // With an extra line the detail band grows from 10 to 15 high, the extra line takes y 5 and
    // the description moves down to y 10.
    const double extra = config.extraLine ? 5 : 0;
    // The name is width - 71 wide so it stops where the 50-wide status starts: on a 190 band the
    // name runs 21 to 140 and the status 140 to 190.
    report::Band& detail =
        r.band(BandKind::Detail, 10 + extra)
            .field(0, 0, 16, 5, config.keyField)
            .right()
            .text(16, 0, 5, 5, QStringLiteral(" - "))
            .expr(21, 0, width - 71, 5, nameText)
            .expr(width - 50, 0, 50, 5,
                  [prefix, status](const report::Row& row) { return prefix + row.text(status); });
    if (config.extraLine) detail.expr(21, 5, width - 21, 5, config.extraLine).wrap();
    if (!config.descriptionField.isEmpty())
        detail.field(21, 5 + extra, width - 21, 5, config.descriptionField).wrap();
    addCount(r.band(BandKind::Summary, 9).hline(0, 1, width), 0, 2.5, 40, config.totalCaption);
    addPageFooter(r);
    return r;
}

namespace {
db::Query queryOf(const QStringList& statement) {
    db::Query query;
    for (const QString& line : statement) query.add(line);
    return query;
}
}  // namespace

// The query lives only for this call, and the report reads its rows through QueryRows while it
// renders.
report::Document renderStatement(const report::Report& report, const QStringList& statement) {
    db::Query query = queryOf(statement);
    report::QueryRows rows(query);
    return report.render(rows);
}

void previewStatement(const report::Report& report, const QStringList& statement, QWidget* parent,
                      bool modal) {
    db::Query query = queryOf(statement);
    report::QueryRows rows(query);
    report::showPreview(report, rows, parent, modal);
}

report::Document listingDocument(const ListingConfig& config) {
    return renderStatement(listingReport(config), config.statement);
}

void showListing(const ListingConfig& config, QWidget* parent, bool modal) {
    previewStatement(listingReport(config), config.statement, parent, modal);
}

// The field name is captured by value, so the returned function outlives the caller's string.
std::function<QString(const report::Row&)> fieldValue(const QString& field) {
    return [field](const report::Row& row) { return row.text(field); };
}

void addReportColumns(report::Band& headings, double y, report::Band& detail,
                      const QList<ReportColumn>& columns) {
    const double width = headings.width();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ReportColumn& c = columns[i];
        // Each column's width is the gap to the next column's x, and the last runs to the band's
        // width: columns at x 0 and 30 on a 190 band are 30 and 160 wide.
        const double end = i + 1 < columns.size() ? columns[i + 1].x : width;
        headings.text(c.x, y, end - c.x, 5, c.heading).bold();
        // Values are 2 narrower than their headings, so neighbouring values keep a gap.
        detail.expr(c.x, 0, end - c.x - 2, 5, c.value);
    }
    headings.hline(0, y + 5.5, width);
}

// The count is a fixed 25 wide and starts where the caption ends; the band is returned so calls
// can chain.
report::Band& addCount(report::Band& band, double x, double y, double captionWidth,
                       const QString& caption) {
    return band.text(x, y, captionWidth, 5, caption)
        .bold()
        .count(x + captionWidth, y, 25, 5)
        .bold();
}

}  // namespace orbadil
