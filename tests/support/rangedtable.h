#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "db/dialect/rewriter.h"

namespace orbadil::test {

// An in-memory SQLite table `t (id integer primary key, <columns>)` with the program's SQL
// functions and an index on one column, searched through the rewriter with and without the
// index ranges it adds, so a test can check that the ranges never change the rows.
class RangedTable {
  public:
    // columns: the rest of the table's definition; indexed: the column the index leads with,
    // which insert() fills.
    RangedTable(const QString& columns, const QString& indexed);
    ~RangedTable();
    RangedTable(const RangedTable&) = delete;
    RangedTable& operator=(const RangedTable&) = delete;

    void insert(const QVariant& value);
    void exec(const QString& sql);
    // The keys the condition finds, with ranges (ranged) or as the statement stands, sorted.
    // values are bound to the condition's :named parameters.
    QList<int> keys(const QString& condition, bool ranged, const QVariantMap& values = {});
    const db::SqliteRewriter& ranged() const { return ranged_; }

  private:
    static inline int counter_ = 0;
    QString name_;
    QString indexed_;
    QSqlDatabase db_;
    db::SqliteRewriter plain_;
    db::SqliteRewriter ranged_;
};

}  // namespace orbadil::test
