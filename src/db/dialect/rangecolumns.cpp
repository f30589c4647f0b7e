/*
 * Reads the schema of every database attached to a SQLite connection to find the column names that
 * can get index ranges. readColumns lists the schemas, then each table, view and index in them. An
 * index adds its leading column to Columns, and a table or view marks each column whose declared
 * type is not text, or not a date. rangeColumns and dateRangeColumns each read the whole schema
 * again and subtract the marked names from the indexed ones. So a name counts only if no table or
 * view anywhere declares it otherwise.
 */
#include "db/dialect/rangecolumns.h"

#include <sqlite3.h>

#include <QStringList>
#include <functional>

#include "db/dialect/sqlfunctions.h"

namespace orbadil::db {

namespace {

using namespace Qt::StringLiterals;
using Row = std::function<void(sqlite3_stmt*)>;

QString columnText(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

QString identifier(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// If the statement fails to prepare, there are no rows and no error. The statement is finalized
// after its last row.
void eachRow(sqlite3* handle, const QString& sql, const Row& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
}

// SQLite's affinity rules: INT first, then CHAR, CLOB or TEXT.
bool textAffinity(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(u"INT")) return false;
    return type.contains(u"CHAR") || type.contains(u"CLOB") || type.contains(u"TEXT");
}

bool dateType(const QString& declared) {
    const QString type = declared.toUpper();
    // Any declared type that contains DATE or TIME counts, DATETIME and SMALLDATETIME alike.
    return type.contains(u"DATE") || type.contains(u"TIME");
}

struct Columns {
    QSet<QString> leading;  // lead an index of the server collation
    QSet<QString> indexed;  // lead an index
    QSet<QString> notText;  // somewhere not a text column
    QSet<QString> notDate;  // somewhere not a date column
};

// An index's first row is its leading column: name (null for an expression) and collation.
void readIndex(sqlite3* handle, const QString& pragma, Columns& columns) {
    eachRow(handle, pragma, [&](sqlite3_stmt* c) {
        // Column 0 of index_xinfo is the column's rank in the index, so only rank 0, the leading
        // column, is read. Column 2 is its name and column 4 its collation.
        if (sqlite3_column_int(c, 0) != 0 || sqlite3_column_type(c, 2) == SQLITE_NULL) return;
        columns.indexed << columnText(c, 2).toLower();
        if (columnText(c, 4).compare(QLatin1String(kServerCollation), Qt::CaseInsensitive) == 0)
            columns.leading << columnText(c, 2).toLower();
    });
}

void readTable(sqlite3* handle, const QString& pragma, Columns& columns) {
    eachRow(handle, pragma, [&](sqlite3_stmt* c) {
        // table_xinfo gives the column name in column 1 and the declared type in column 2. Views
        // are read the same way as tables.
        if (!textAffinity(columnText(c, 2))) columns.notText << columnText(c, 1).toLower();
        if (!dateType(columnText(c, 2))) columns.notDate << columnText(c, 1).toLower();
    });
}

void readSchema(sqlite3* handle, const QString& schema, Columns& columns) {
    const QString pragma = QStringLiteral("PRAGMA %1.%2(%3)");
    const QString list = QStringLiteral(
        "SELECT name, type FROM %1.sqlite_master "
        "WHERE type IN ('table', 'view', 'index')");
    eachRow(handle, list.arg(identifier(schema)), [&](sqlite3_stmt* s) {
        const QString object = identifier(columnText(s, 0));
        if (columnText(s, 1) == u"index")
            readIndex(handle, pragma.arg(identifier(schema), u"index_xinfo"_s, object), columns);
        else
            readTable(handle, pragma.arg(identifier(schema), u"table_xinfo"_s, object), columns);
    });
}

Columns readColumns(sqlite3* handle) {
    QStringList schemas;
    // Column 1 of database_list is the schema name: main, temp and each attached database.
    eachRow(handle, QStringLiteral("PRAGMA database_list"),
            [&](sqlite3_stmt* s) { schemas << columnText(s, 1); });
    Columns columns;
    for (const QString& schema : std::as_const(schemas)) readSchema(handle, schema, columns);
    return columns;
}

}  // namespace

QSet<QString> rangeColumns(sqlite3* handle) {
    const Columns columns = readColumns(handle);
    // A name that leads a collated index in one table but is declared INTEGER in another table
    // drops out.
    return columns.leading - columns.notText;
}

QSet<QString> dateRangeColumns(sqlite3* handle) {
    const Columns columns = readColumns(handle);
    return columns.indexed - columns.notDate;
}

}  // namespace orbadil::db
