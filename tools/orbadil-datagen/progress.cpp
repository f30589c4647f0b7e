/*
 * Prints progress lines to a text stream in Brazilian Portuguese number formats. startTable resets
 * the per-table name, expected count and clock. advance redraws an in-place line only when redraw
 * is on, and at most every 200 ms. finishTable prints the final line and adds to the running
 * total. startTable must come before advance and finishTable for each table.
 */
#include "orbadil-datagen/progress.h"

#include <QLocale>

namespace orbadil::datagen {

namespace {
const QLocale& brazil() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

constexpr qint64 kRedrawMilliseconds = 200;
}  // namespace

QString groupedNumber(qint64 value) {
    return brazil().toString(value);
}

QString seconds(double value) {
    return brazil().toString(value, 'f', 1) + QStringLiteral(" s");
}

Progress::Progress(QTextStream& out, bool redraw) : out_(out), redraw_(redraw) {}

QString Progress::label() const {
    // Negative widths left-align: the file name is padded to 10 and the table to 30.
    return QStringLiteral("  %1 %2").arg(file_, -10).arg(table_, -30);
}

void Progress::startTable(std::string_view file, std::string_view table, qint64 expected) {
    file_ = QString::fromUtf8(file.data(), qsizetype(file.size()));
    table_ = QString::fromUtf8(table.data(), qsizetype(table.size()));
    expected_ = expected;
    lastDrawn_ = 0;
    tableClock_.start();
}

void Progress::advance(qint64 rows) {
    // lastDrawn_ starts at 0, so the first redraw comes 200 ms after startTable.
    if (!redraw_ || tableClock_.elapsed() - lastDrawn_ < kRedrawMilliseconds) return;
    lastDrawn_ = tableClock_.elapsed();
    out_ << '\r' << label() << QStringLiteral("%1 linhas").arg(groupedNumber(rows), 11);
    // The percentage is integer: 250000 of 1000000 shows 25%. An expected count of 0 skips it
    // rather than dividing by zero.
    if (expected_ > 0) out_ << QStringLiteral(" (%1%)").arg(rows * 100 / expected_);
    // Clears the rest of the line, left over from a longer earlier draw.
    out_ << "\x1b[K";
    out_.flush();
}

void Progress::finishTable(qint64 rows) {
    const double elapsed = double(tableClock_.nsecsElapsed()) / 1e9;
    totalRows_ += rows;
    if (redraw_) out_ << '\r';
    out_ << label() << QStringLiteral("%1 linhas").arg(groupedNumber(rows), 11)
         << QStringLiteral("%1").arg(seconds(elapsed), 9);
    // Tables written in under 0.05 s get no rate.
    if (elapsed > 0.05)
        out_ << QStringLiteral("%1 linhas/s").arg(groupedNumber(qint64(rows / elapsed)), 12);
    if (redraw_) out_ << "\x1b[K";
    out_ << '\n';
    out_.flush();
}

void Progress::step(std::string_view file, const QString& name, double elapsed) {
    file_ = QString::fromUtf8(file.data(), qsizetype(file.size()));
    // name fills %2 and the formatted time fills %3.
    out_ << QStringLiteral("  %1 %2: %3\n").arg(file_, -10).arg(name, seconds(elapsed));
    out_.flush();
}

}  // namespace orbadil::datagen
