#pragma once

#include <QString>
#include <QStringView>
#include <optional>

struct sqlite3;

namespace orbadil::db {

// Name of the collation that compares text the way the server does: without regard to case,
// accents or trailing blanks. Every text column of the embedded schema declares it.
inline constexpr char kServerCollation[] = "CI_AI";

// Registers, on one SQLite connection, what the rewritten statements rely on: the collation,
// a Unicode upper, SQL Server's like, getdate() and the helpers the rewriter emits.
// Returns the SQLite result code (SQLITE_OK on success).
int registerSqlFunctions(sqlite3* handle);

// A text the collation orders after every text that begins with prefix as the server compares
// them: with prefix itself, the two ends of an index range for a prefix search. None when
// prefix has nothing that counts or no such text is found.
std::optional<QString> collationSuccessor(QStringView prefix);

}  // namespace orbadil::db
