#pragma once

#include <QSet>
#include <QString>

struct sqlite3;

namespace orbadil::db {

// Column names, in lower case, that lead an index of the server collation in some schema of
// the connection and name a text column in every table and view that has them: the columns a
// prefix search may give an index range to (SqliteRewriter::setRangeColumns).
QSet<QString> rangeColumns(sqlite3* handle);
// Column names, in lower case, that lead an index in some schema of the connection and name a
// date column (declared with DATE or TIME) in every table and view that has them
// (SqliteRewriter::setDateRangeColumns).
QSet<QString> dateRangeColumns(sqlite3* handle);

}  // namespace orbadil::db
