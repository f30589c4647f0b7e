/*
 * Keeps the prepared statements of one SQLite connection in a QCache keyed by their UTF-8 text,
 * capped at kKeptStatements entries. take() either removes a kept statement from the cache or
 * prepares a new one, and wraps it in a Lease. When the Lease is destroyed it calls giveBack,
 * which resets the statement, clears its bindings and puts it back in the cache. A statement
 * evicted from the cache is finalized by Kept's destructor.
 */
#include "db/preparedstatements.h"

#include <sqlite3.h>

#include "db/dberror.h"

namespace orbadil::db {

namespace {
// Enough for the statements of the screens open at once; each holds little memory.
constexpr int kKeptStatements = 256;
}  // namespace

PreparedStatements::Kept::~Kept() {
    sqlite3_finalize(statement);
}

PreparedStatements::PreparedStatements(sqlite3* handle) : handle_(handle), kept_(kKeptStatements) {}

PreparedStatements::~PreparedStatements() = default;

PreparedStatements::Lease PreparedStatements::take(const QByteArray& sql) {
    if (Kept* kept = kept_.take(sql)) {
        // Nulling the pointer before the delete stops ~Kept from finalizing the statement that is
        // being lent out.
        sqlite3_stmt* statement = std::exchange(kept->statement, nullptr);
        delete kept;
        return Lease(*this, sql, statement);
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(handle_)));
    return Lease(*this, sql, statement);
}

void PreparedStatements::giveBack(const QByteArray& sql, sqlite3_stmt* statement) {
    // SQLite prepares a null statement for text that holds only blanks or comments, and there is
    // nothing to keep.
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept_.insert(sql, new Kept(statement));
}

PreparedStatements::Lease::Lease(PreparedStatements& owner, QByteArray sql, sqlite3_stmt* statement)
    : owner_(owner), sql_(std::move(sql)), statement_(statement) {}

PreparedStatements::Lease::~Lease() {
    owner_.giveBack(sql_, statement_);
}

}  // namespace orbadil::db
