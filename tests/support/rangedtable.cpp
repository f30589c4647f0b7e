/*
 * Builds a private in-memory SQLite table t with an index on the given columns, so tests can
 * compare a condition rewritten by ranged_ with the one from plain_. The constructor registers SQL
 * functions and hands ranged_ the range and date-range columns read through the raw handle. insert
 * and exec fill the table, and keys runs a condition and returns the sorted ids.
 */
#include "support/rangedtable.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "db/dialect/rangecolumns.h"
#include "db/dialect/sqlfunctions.h"

namespace orbadil::test {

RangedTable::RangedTable(const QString& columns, const QString& indexed)
    : name_(QStringLiteral("ranged-%1").arg(++counter_)), indexed_(indexed) {
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(QStringLiteral(":memory:"));
    if (!db_.open()) qFatal("cannot open the test database");
    sqlite3* handle = *static_cast<sqlite3* const*>(db_.driver()->handle().constData());
    if (db::registerSqlFunctions(handle) != SQLITE_OK) qFatal("cannot register functions");
    exec(QStringLiteral("create table t (id integer primary key, %1)").arg(columns));
    exec(QStringLiteral("create index ix_t on t (%1)").arg(indexed));
    ranged_.setRangeColumns(db::rangeColumns(handle));
    ranged_.setDateRangeColumns(db::dateRangeColumns(handle));
}

RangedTable::~RangedTable() {
    db_.close();
    // The handle copy is released before removeDatabase, since Qt warns when a connection still in
    // use is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

void RangedTable::insert(const QVariant& value) {
    QSqlQuery query(db_);
    query.prepare(QStringLiteral("insert into t (%1) values (?)").arg(indexed_));
    query.addBindValue(value);
    if (!query.exec()) qFatal("%s", qPrintable(query.lastError().text()));
}

void RangedTable::exec(const QString& sql) {
    QSqlQuery query(db_);
    if (!query.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
}

QList<int> RangedTable::keys(const QString& condition, bool ranged, const QVariantMap& values) {
    const QString statement = QStringLiteral("select id from t where ") + condition;
    // Only the first rewritten statement is run.
    const QString sql = (ranged ? ranged_ : plain_).rewriteUncached(statement).front().sql;
    QSqlQuery query(db_);
    if (!query.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(u':' + it.key(), it.value());
    if (!query.exec()) qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QList<int> found;
    while (query.next()) found << query.value(0).toInt();
    // The ids are sorted so that results compare equal whatever order the query plan yields.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace orbadil::test
