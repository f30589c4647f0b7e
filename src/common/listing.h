#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "report/document.h"
#include "report/report.h"

class QWidget;

namespace orbadil {

// The printable listing of a maintenance screen: one row per record with its key, " - ",
// name and status, the description on the line below, the number of rows printed at the end
// and the page number at the foot of each page.
struct ListingConfig {
    QString code = {};      // "REL025"
    QString subtitle = {};  // "Unidade de Trabalho"
    QStringList statement = {};
    QString keyField = {}, nameField = {}, statusField = {}, descriptionField = {};
    QString statusPrefix = {};  // printed before the status, as stored when empty
    QString totalCaption = QStringLiteral("Total de registro:");
    // Printed in the name's place instead of the name field, when set.
    std::function<QString(const report::Row&)> nameText = {};
    // A line of its own between the name and the description, when set.
    std::function<QString(const report::Row&)> extraLine = {};
};

report::Report listingReport(const ListingConfig& config);
// Reads the listing's statement once and lays it out.
report::Document listingDocument(const ListingConfig& config);
void showListing(const ListingConfig& config, QWidget* parent, bool modal);

// A report over the rows of one statement, read once: laid out, or shown in a preview.
report::Document renderStatement(const report::Report& report, const QStringList& statement);
void previewStatement(const report::Report& report, const QStringList& statement, QWidget* parent,
                      bool modal);

// One printed column of a report: its heading, and what each line shows under it.
struct ReportColumn {
    double x;
    QString heading;
    std::function<QString(const report::Row&)> value;
};
// What a column shows of a field.
std::function<QString(const report::Row&)> fieldValue(const QString& field);
// The headings in bold at y on one band with a rule under them, and the values on the detail
// band; each column runs to the next one's x, the last to the margin.
void addReportColumns(report::Band& headings, double y, report::Band& detail,
                      const QList<ReportColumn>& columns);

// A caption and the number of rows counted (the group's in a group footer), both in bold, the
// caption captionWidth wide from x.
report::Band& addCount(report::Band& band, double x, double y, double captionWidth,
                       const QString& caption);

// The page footer every listing and report carries: "Pag.:" and the page number.
void addPageFooter(report::Report& report);

}  // namespace orbadil
