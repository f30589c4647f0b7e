#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace orbadil::report {

class Band;

// A chart's data: what is drawn, and what the text outputs print in its place.
struct ChartData {
    enum Kind { Pie, Bars, Lines };
    struct Point {
        QString label;
        double value = 0;
        double x = 0;  // Lines: milliseconds since the epoch
    };
    struct Series {
        QString name;
        QList<Point> points;
    };
    Kind kind = Pie;
    QString title;
    QList<Series> series;
};

// The title, then "label: value" for each point (under "name:" when there are several series).
QStringList chartText(const ChartData& chart);
// The chart drawn through a graphics scene at dpi dots per inch, sizeMm in millimetres. Needs a
// QApplication.
QImage chartImage(const ChartData& chart, const QSizeF& sizeMm, int dpi = 200);
// Both, as a picture element of the band.
Band& addChart(Band& band, double x, double y, double w, double h, const ChartData& chart);

}  // namespace orbadil::report
