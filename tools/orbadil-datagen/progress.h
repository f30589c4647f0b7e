#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <string_view>

namespace orbadil::datagen {

// Reports each table as it is written: a line per table with its rows and rows per second,
// and, on a terminal, a line redrawn while the table fills.
class Progress {
  public:
    Progress(QTextStream& out, bool redraw);

    void startTable(std::string_view file, std::string_view table, qint64 expected);
    void advance(qint64 rows);
    void finishTable(qint64 rows);
    // A step that writes no rows, such as an index: its name and how long it took.
    void step(std::string_view file, const QString& name, double seconds);

    qint64 totalRows() const { return totalRows_; }

  private:
    QString label() const;

    QTextStream& out_;
    bool redraw_;
    QString file_;
    QString table_;
    qint64 expected_ = 0;
    qint64 totalRows_ = 0;
    QElapsedTimer tableClock_;
    qint64 lastDrawn_ = 0;
};

// 1.234.567 and 12,3: the program's regional formats.
QString groupedNumber(qint64 value);
QString seconds(double value);

}  // namespace orbadil::datagen
