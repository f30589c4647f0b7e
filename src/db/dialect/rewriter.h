#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include "common/error.h"

namespace orbadil::db {

// A statement the rewriter cannot translate. The message names the construct.
class DialectError : public Error {
  public:
    using Error::Error;
};

// One SQLite statement of a rewritten batch, with the named parameters (":pNome", without the
// colon) it still carries, in order of first appearance.
struct SqliteStatement {
    QString sql;
    QStringList parameters;
};

// Turns statements written in the server's dialect into SQLite statements with the server's
// results. A batch may hold several statements; each comes out on its own.
class SqliteRewriter {
  public:
    // catalogs maps a catalog name, lower case, to the SQLite schema it lives in on this
    // connection ("padrao" -> "padrao", "zooanimais_dsv" -> "main").
    explicit SqliteRewriter(QHash<QString, QString> catalogs = {});

    // Text columns, by name in lower case, that an index of the server collation leads with:
    // a prefix search on them gets an index range beside its own test. Clears the cache.
    void setRangeColumns(QSet<QString> columns);
    // Date columns, likewise, that lead an index: day(), month() and year() tests on them that
    // fix a year get the index range of that year, month or day beside them. Clears the cache.
    void setDateRangeColumns(QSet<QString> columns);

    // Cached by text. Throws DialectError; never returns a half-translated batch.
    QList<SqliteStatement> rewrite(const QString& batch) const;
    QList<SqliteStatement> rewriteUncached(const QString& batch) const;

  private:
    QHash<QString, QString> catalogs_;
    QSet<QString> rangeColumns_;
    QSet<QString> dateRangeColumns_;
    mutable QMutex cacheMutex_;
    mutable QCache<QString, QList<SqliteStatement>> cache_;
};

}  // namespace orbadil::db
