/*
 * Wraps one SQLite file written by a single thread and batches rows into multi-row INSERT
 * statements. SqliteFile opens or creates the file, registers the project's SQL functions, and
 * switches off journaling, syncing and foreign keys for bulk loading. Every SQLite failure becomes
 * an Error naming the file, the action and SQLite's message. A RowWriter begins a transaction when
 * it is built, collects values in column order and runs one INSERT per full batch. In finish() it
 * writes the shorter tail and commits; each row's values must be complete before insert(), which
 * checks their count.
 */
#include "orbadil-datagen/sqlitefile.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "common/error.h"
#include "db/dialect/sqlfunctions.h"
#include "orbadil-datagen/progress.h"

namespace orbadil::datagen {

namespace {

// A negative cache_size is counted in kibibytes, about a gigabyte here. With journal_mode OFF, a
// transaction cannot be rolled back.
constexpr const char* kBulkPragmas =
    "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;"
    "PRAGMA cache_size = -1000000; PRAGMA temp_store = MEMORY; PRAGMA threads = 2;"
    "PRAGMA foreign_keys = OFF;";

// Progress advances each time the row count reaches a multiple of this.
constexpr qint64 kReportEvery = 16384;
// The most rows bound into one INSERT; fewer when SQLite's variable limit is lower.
constexpr int kBatchRows = 64;

}  // namespace

SqliteFile::SqliteFile(const QString& path) : name_(QFileInfo(path).fileName().toStdString()) {
    // One thread writes each file: SQLite's own locking would only cost time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // QFile::encodeName gives the path in the file system's encoding.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK)
        fail(QStringLiteral("abrir"));
    if (db::registerSqlFunctions(db_) != SQLITE_OK) fail(QStringLiteral("registrar as funções"));
    exec(QString::fromLatin1(kBulkPragmas));
}

SqliteFile::~SqliteFile() {
    sqlite3_close_v2(db_);
}

// db_ is null only when SQLite could not allocate the handle, so there is no handle to ask for a
// message.
void SqliteFile::fail(const QString& doing) const {
    throw Error(QStringLiteral("%1: erro ao %2: %3")
                    .arg(QString::fromStdString(name_), doing,
                         QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "sem memória")));
}

void SqliteFile::exec(const QString& sql) {
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("executar \"%1\"").arg(sql.left(80)));
}

// Runs sql and calls row once per result row. The statement is finalized before any failure is
// thrown, and anything other than SQLITE_DONE at the end counts as a failure.
void SqliteFile::forEach(const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("preparar \"%1\"").arg(QString::fromUtf8(sql)));
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) fail(QStringLiteral("ler \"%1\"").arg(QString::fromUtf8(sql)));
}

// Returns the first column of the first row, or 0 when there are no rows; later rows are still
// stepped through.
qint64 SqliteFile::integer(const char* sql) {
    qint64 value = 0;
    bool first = true;
    forEach(sql, [&](sqlite3_stmt* s) {
        if (first) value = sqlite3_column_int64(s, 0);
        first = false;
    });
    return value;
}

RowWriter::RowWriter(SqliteFile& file, std::string_view table,
                     std::initializer_list<std::string_view> columns, Progress& progress,
                     qint64 expected)
    // Built from the start rather than assigned: GCC 12 at -O3 takes the assignment of a
    // literal to an empty member for an overlapping copy (-Wrestrict).
    : file_(file),
      progress_(progress),
      insert_("INSERT INTO " + std::string(table) + " ("),
      marks_(1, '('),
      columns_(int(columns.size())) {
    // marks_ starts as "(", so a length above one means a column is already in and a separator is
    // needed.
    for (std::string_view column : columns) {
        if (marks_.size() > 1) {
            insert_ += ", ";
            marks_ += ", ";
        }
        insert_ += column;
        marks_ += '?';
    }
    insert_ += ") VALUES ";
    marks_ += ')';
    // Passing -1 only reads the limit. With a limit of 999 and 21 columns, 999 / 21 gives 47 rows
    // per batch; with a limit of 32766 it gives 1560, clamped to 64.
    const int variables = sqlite3_limit(file_.handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    batch_ = std::clamp(variables / std::max(1, columns_), 1, kBatchRows);
    values_.reserve(std::size_t(batch_ * columns_));
    // The transaction stays open until finish() commits it.
    file_.exec(QStringLiteral("BEGIN"));
    statement_ = prepare(batch_);
    progress_.startTable(file_.name(), table, expected);
}

RowWriter::~RowWriter() {
    sqlite3_finalize(statement_);
}

sqlite3_stmt* RowWriter::prepare(int rows) const {
    std::string sql = insert_;
    // Repeats the row's marks once per row: two rows of two columns give "(?, ?), (?, ?)".
    for (int i = 0; i < rows; ++i) sql += (i ? ", " : "") + marks_;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(file_.handle(), sql.c_str(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        file_.fail(QStringLiteral("preparar \"%1\"").arg(QString::fromStdString(insert_)));
    return statement;
}

RowWriter& RowWriter::add(const Value& value) {
    values_.push_back(value);
    return *this;
}

RowWriter& RowWriter::integer(qint64 value) {
    return add({Value::Kind::Integer, value, 0, 0, 0});
}

RowWriter& RowWriter::real(double value) {
    return add({Value::Kind::Real, 0, value, 0, 0});
}

RowWriter& RowWriter::text(std::string_view value) {
    // Texts are copied into one buffer and located by offset, because the buffer may move as it
    // grows. flush binds them with SQLITE_STATIC, since texts_ is cleared only after the statement
    // has run and been reset.
    const std::size_t offset = texts_.size();
    texts_.append(value);
    return add({Value::Kind::Text, 0, 0, offset, value.size()});
}

RowWriter& RowWriter::text(const TextLine& value) {
    return value.isNull() ? null() : text(value.view());
}

RowWriter& RowWriter::null() {
    return add({Value::Kind::Null, 0, 0, 0, 0});
}

RowWriter& RowWriter::key(qint64 value) {
    return value == 0 ? null() : integer(value);
}

// The values kept must be exactly one full row for each row in the open batch, this one included.
// For example, with 3 columns, batch 64 and rows_ at 65, it expects 3 × (1 + 1) = 6 values.
void RowWriter::insert() {
    if (values_.size() != std::size_t(columns_) * std::size_t(rows_ % batch_ + 1))
        throw Error(QStringLiteral("Linha com %1 valores para %2 colunas.")
                        .arg(values_.size() % std::size_t(columns_))
                        .arg(columns_));
    ++rows_;
    if (rows_ % batch_ == 0) flush();
    if (rows_ % kReportEvery == 0) progress_.advance(rows_);
}

// Binds the rows kept and runs the statement; a shorter tail gets a statement of its own.
void RowWriter::flush() {
    if (values_.empty()) return;
    // A shorter tail gets a statement prepared for its own row count and finalized after use; full
    // batches reuse statement_.
    const int rows = int(values_.size()) / columns_;
    sqlite3_stmt* statement = rows == batch_ ? statement_ : prepare(rows);
    int index = 0;
    for (const Value& v : values_) {
        // SQLite parameter indexes start at 1.
        ++index;
        switch (v.kind) {
            case Value::Kind::Null:
                sqlite3_bind_null(statement, index);
                break;
            case Value::Kind::Integer:
                sqlite3_bind_int64(statement, index, v.integer);
                break;
            case Value::Kind::Real:
                sqlite3_bind_double(statement, index, v.real);
                break;
            case Value::Kind::Text:
                sqlite3_bind_text(statement, index, texts_.data() + v.offset, int(v.size),
                                  SQLITE_STATIC);
                break;
        }
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (statement != statement_) sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) file_.fail(QStringLiteral("incluir linhas"));
    values_.clear();
    texts_.clear();
}

// Only this method commits the transaction; a second call just returns the row count.
qint64 RowWriter::finish() {
    if (!finished_) {
        flush();
        file_.exec(QStringLiteral("COMMIT"));
        progress_.finishTable(rows_);
        finished_ = true;
    }
    return rows_;
}

}  // namespace orbadil::datagen
