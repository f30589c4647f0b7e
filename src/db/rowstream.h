#pragma once

#include <QSqlQuery>
#include <QVariant>
#include <functional>

struct sqlite3_stmt;

namespace orbadil::db {

// One row of a result read forward: valid only while the handler that got it runs.
class RowView {
  public:
    virtual ~RowView() = default;
    virtual int columns() const = 0;
    virtual QVariant value(int column) const = 0;   // null QVariant for NULL
    virtual QString name(int) const { return {}; }  // the column's name, where the source has one
};

// SQLite keeps date-times as text; the column's declared type tells them from other text, so
// they reach the program as QDateTime, as they do from the server.
bool declaredDateTime(sqlite3_stmt* statement, int column);

// Takes each row as it is read; returning false stops the read.
using RowHandler = std::function<bool(const RowView&)>;
// Called now and then while the database works between rows (SQLite only), so a long sort
// before the first row can still repaint a progress box; returning false stops the read.
using Waiting = std::function<bool()>;

// The row a SQLite statement stands on, with values as Query gives them (DATETIME columns
// as QDateTime).
class SqliteRow : public RowView {
  public:
    explicit SqliteRow(sqlite3_stmt* statement);
    int columns() const override { return columns_; }
    QVariant value(int column) const override;
    QString name(int column) const override;

  private:
    sqlite3_stmt* statement_;
    int columns_;
    QList<bool> dateTime_;
};

// The row a forward-only QSqlQuery stands on.
class SqlQueryRow : public RowView {
  public:
    explicit SqlQueryRow(const QSqlQuery& query);
    int columns() const override { return columns_; }
    QVariant value(int column) const override;
    QString name(int column) const override;

  private:
    const QSqlQuery& query_;
    int columns_;
};

// Rows already in memory, one list of values per row, for exports of what a screen shows.
class ListRow : public RowView {
  public:
    explicit ListRow(const QVariantList* values = nullptr) : values_(values) {}
    void setValues(const QVariantList* values) { values_ = values; }
    int columns() const override { return int(values_->size()); }
    QVariant value(int column) const override { return values_->value(column); }

  private:
    const QVariantList* values_;
};

}  // namespace orbadil::db
