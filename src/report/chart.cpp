/*
 * Turns a ChartData into a picture and into plain text lines for a report band. chartImage builds
 * a QChart inside a throwaway graphics scene and lays it out at a fixed 96-dpi logical size, so
 * fonts keep their proportion to the chart. The helpers add the pie, bar or line series, and the
 * scene is then rendered, scaled, onto an image of the requested resolution. chartText gives the
 * same values as text, and addChart hands both to the band.
 */
#include "report/chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>
#include <algorithm>

#include "report/report.h"

namespace orbadil::report {

namespace {

// For example, a 100 mm wide chart is laid out 100 / 25.4 * 96 ≈ 378 pixels wide and only scaled
// when rendered.
constexpr double kScreenDpi = 96;  // the size the chart is laid out at, fonts included

// Fifteen significant digits with a comma as the decimal mark: 2.5 gives "2,5" and 3 gives "3".
QString number(double value) {
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

void addPie(QChart& chart, const ChartData::Series& series) {
    auto* pie = new QPieSeries;
    // Each slice's label carries its value, since the legend is hidden for pies.
    for (const auto& p : series.points)
        pie->append(p.label + QStringLiteral(": ") + number(p.value), p.value);
    pie->setLabelsVisible(true);
    chart.addSeries(pie);
}

void addBars(QChart& chart, const ChartData::Series& series) {
    auto* set = new QBarSet(series.name);
    QStringList labels;
    double top = 0;
    for (const auto& p : series.points) {
        *set << p.value;
        labels << p.label;
        top = std::max(top, p.value);
    }
    auto* bars = new QBarSeries;
    bars->append(set);
    chart.addSeries(bars);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    auto* y = new QValueAxis;
    // The axis runs from zero to at least 1, so an empty or all-zero series still gets a usable
    // range; %d prints whole numbers.
    y->setRange(0, std::max(1.0, top));
    y->setLabelFormat(QStringLiteral("%d"));
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    bars->attachAxis(x);
    bars->attachAxis(y);
}

void addLines(QChart& chart, const QList<ChartData::Series>& all) {
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM/yy"));
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    // top starts at 1, so the value axis spans at least 0 to 1; low and high take the first
    // point's x, flagged by any, before min and max apply.
    double low = 0, high = 0, top = 1;
    bool any = false;
    for (const auto& s : all) {
        auto* line = new QLineSeries;
        line->setName(s.name);
        for (const auto& p : s.points) {
            line->append(p.x, p.value);
            low = any ? std::min(low, p.x) : p.x;
            high = any ? std::max(high, p.x) : p.x;
            top = std::max(top, p.value);
            any = true;
        }
        chart.addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
    }
    // The date axis keeps its default range when there are no points or when all of them fall at
    // one instant.
    if (any && high > low)
        x->setRange(QDateTime::fromMSecsSinceEpoch(qint64(low)),
                    QDateTime::fromMSecsSinceEpoch(qint64(high)));
    y->setRange(0, top);
}

}  // namespace

QStringList chartText(const ChartData& chart) {
    QStringList lines{chart.title};
    for (const auto& s : chart.series) {
        if (chart.series.size() > 1) lines << s.name + u':';
        for (const auto& p : s.points) lines << p.label + QStringLiteral(": ") + number(p.value);
    }
    return lines;
}

QImage chartImage(const ChartData& data, const QSizeF& sizeMm, int dpi) {
    QGraphicsScene scene;
    auto* chart = new QChart;  // the scene owns it
    scene.addItem(chart);
    chart->setTitle(data.title);
    chart->setAnimationOptions(QChart::NoAnimation);
    const QSizeF logical = sizeMm / 25.4 * kScreenDpi;
    chart->setGeometry(QRectF(QPointF(0, 0), logical));
    if (data.kind == ChartData::Lines)
        addLines(*chart, data.series);
    else
        for (const auto& s : data.series)
            data.kind == ChartData::Pie ? addPie(*chart, s) : addBars(*chart, s);
    // Pies and bars name their parts on the picture; only the lines need a legend.
    chart->legend()->setVisible(data.kind == ChartData::Lines);
    // For example, 100 × 60 mm at 200 dpi gives 787 × 472 pixels.
    const QSize pixels = (sizeMm / 25.4 * dpi).toSize();
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 200 dpi is about 7874 dots per metre, stored so the image carries its physical size.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Mapping the whole logical rectangle onto the whole image is what scales lines and fonts from
    // 96 dpi up to the requested density.
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)), QRectF(QPointF(0, 0), logical));
    return image;
}

Band& addChart(Band& band, double x, double y, double w, double h, const ChartData& chart) {
    // w and h serve as the image size in millimetres, at chartImage's default of 200 dpi.
    return band.picture(x, y, w, h, chartImage(chart, QSizeF(w, h)), chartText(chart));
}

}  // namespace orbadil::report
