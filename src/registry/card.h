#pragma once

#include <QDate>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "common/settings.h"
#include "report/report.h"

class QWidget;

// The animal's identification card: its statement, its two layouts and its emblems.
namespace orbadil::registry {

// An emblem decoded at the size it prints; when the file cannot be used, the emblem the
// program carries and the warning that says why.
struct Emblem {
    QImage image;
    QString warning;
};
Emblem readEmblem(const QString& file, const QSize& pixels);
QImage shippedEmblem(const QSize& pixels);

// The residential phone; without digits, the mobile and message phones that have them.
QString cardPhone(const QString& residential, const QString& mobile, const QString& message);
// The owner's address as the card prints it; empty when the owner has no address row.
QString cardAddress(const report::Row& row);

QStringList cardStatement(const QString& animalKey);

struct CardIssue {
    QString issuedBy;  // user key + "-" + user name
    QDate issuedOn;
    QImage front;
    QImage back;
};
// Portrait: the two sides side by side; landscape: one above the other.
report::Report cardReport(report::Orientation orientation, const CardIssue& issue);

// The card of one animal, laid out; each emblem that cannot be read is warned of first.
report::Document cardDocument(const QString& animalKey, report::Orientation orientation,
                              const CardSettings& emblems);
void showCard(const QString& animalKey, report::Orientation orientation, QWidget* parent);

}  // namespace orbadil::registry
