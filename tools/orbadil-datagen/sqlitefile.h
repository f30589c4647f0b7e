#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "orbadil-datagen/textline.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbadil::datagen {

class Progress;

// One database file opened for bulk loading: no journal, no syncing, one writer, a large
// cache, and the program's collation and functions registered.
class SqliteFile {
  public:
    explicit SqliteFile(const QString& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    void exec(const QString& sql);
    // The first column of the first row; 0 when there is none or it is null.
    qint64 integer(const char* sql);
    // Calls row once per result row.
    void forEach(const char* sql, const std::function<void(sqlite3_stmt*)>& row);

    sqlite3* handle() const { return db_; }
    // The file's name, without its folder.
    const std::string& name() const { return name_; }
    [[noreturn]] void fail(const QString& doing) const;

  private:
    sqlite3* db_ = nullptr;
    std::string name_;
};

// Rows for one table, kept as they are given and written several at a time by one prepared
// multi-row INSERT: a statement per row would cost more than the row itself. The whole table
// goes in one transaction.
class RowWriter {
  public:
    RowWriter(SqliteFile& file, std::string_view table,
              std::initializer_list<std::string_view> columns, Progress& progress, qint64 expected);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    RowWriter& integer(qint64 value);
    RowWriter& real(double value);
    RowWriter& text(std::string_view value);
    // Null when the line is marked null.
    RowWriter& text(const TextLine& value);
    RowWriter& null();
    // value, or null when it is 0: an optional key.
    RowWriter& key(qint64 value);

    // Ends the row; throws when it has not one value per column.
    void insert();
    // Writes what is left, commits and reports the table; returns its rows.
    qint64 finish();

  private:
    struct Value {
        enum class Kind { Null, Integer, Real, Text } kind;
        qint64 integer;
        double real;
        std::size_t offset;  // of a text in texts_
        std::size_t size;
    };
    RowWriter& add(const Value& value);
    sqlite3_stmt* prepare(int rows) const;
    void flush();

    SqliteFile& file_;
    Progress& progress_;
    std::string insert_;  // "INSERT INTO t (a, b) VALUES "
    std::string marks_;   // "(?, ?)"
    int columns_ = 0;
    int batch_ = 1;  // rows per statement
    sqlite3_stmt* statement_ = nullptr;
    std::vector<Value> values_;
    std::string texts_;
    qint64 rows_ = 0;
    bool finished_ = false;
};

}  // namespace orbadil::datagen
