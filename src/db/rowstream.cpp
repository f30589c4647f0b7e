/*
 * Adapts two row sources to the RowView interface. SqliteRow reads typed values straight from the
 * row a sqlite3 statement stands on, and SqlQueryRow reads through a QSqlQuery. SqliteRow works
 * out once, when it is built, which columns are declared DATETIME. Its value() turns their text
 * into a QDateTime when the text parses, and keeps the text otherwise.
 */
#include "db/rowstream.h"

#include <sqlite3.h>
#include <QSqlRecord>

#include "db/query.h"

namespace orbadil::db {

bool declaredDateTime(sqlite3_stmt* statement, int column) {
    const char* declared = sqlite3_column_decltype(statement, column);
    // The declared type is null for columns that are expressions rather than table columns. The
    // match ignores case, so "datetime" counts too.
    return declared && qstricmp(declared, "DATETIME") == 0;
}

SqliteRow::SqliteRow(sqlite3_stmt* statement)
    : statement_(statement), columns_(sqlite3_column_count(statement)) {
    for (int c = 0; c < columns_; ++c) dateTime_ << declaredDateTime(statement, c);
}

QVariant SqliteRow::value(int column) const {
    // An out-of-range column gives a null QVariant, so dateTime_ is never indexed past its end.
    if (column < 0 || column >= columns_) return {};
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(statement_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement_, column));
        case SQLITE_NULL:
            return {};
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
            return QVariant(QByteArray(data, sqlite3_column_bytes(statement_, column)));
        }
        default:
            break;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // TEXT falls through to here. The byte count is read after sqlite3_column_text, so it measures
    // the UTF-8 form that call produced.
    const QString read = QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
    if (dateTime_[column]) {
        const QDateTime when = toDateTime(read);
        if (when.isValid()) return QVariant(when);
    }
    return QVariant(read);
}

QString SqliteRow::name(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

SqlQueryRow::SqlQueryRow(const QSqlQuery& query)
    : query_(query), columns_(query.record().count()) {}

QVariant SqlQueryRow::value(int column) const {
    const QVariant v = query_.value(column);
    // A typed null becomes an invalid QVariant, the same null form that SqliteRow returns for
    // NULL.
    return v.isNull() ? QVariant() : v;
}

QString SqlQueryRow::name(int column) const {
    return query_.record().fieldName(column);
}

}  // namespace orbadil::db
