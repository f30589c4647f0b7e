#pragma once

#include <QByteArray>
#include <QCache>

struct sqlite3;
struct sqlite3_stmt;

namespace orbadil::db {

// The prepared statements of one SQLite connection, kept for the next run of the same text:
// screens run the same statements over and over, and preparing is most of a small query's
// time. A statement is lent out while it runs and reset when it comes back.
class PreparedStatements {
  public:
    explicit PreparedStatements(sqlite3* handle);
    ~PreparedStatements();
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    class Lease {
      public:
        Lease(PreparedStatements& owner, QByteArray sql, sqlite3_stmt* statement);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        sqlite3_stmt* get() const { return statement_; }

      private:
        PreparedStatements& owner_;
        QByteArray sql_;
        sqlite3_stmt* statement_;
    };

    // Null inside the lease for a text with nothing to run. Throws DbError.
    Lease take(const QByteArray& sql);
    sqlite3* handle() const { return handle_; }

  private:
    struct Kept {
        explicit Kept(sqlite3_stmt* s) : statement(s) {}
        ~Kept();
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        sqlite3_stmt* statement;
    };
    void giveBack(const QByteArray& sql, sqlite3_stmt* statement);

    sqlite3* handle_;
    QCache<QByteArray, Kept> kept_;
};

}  // namespace orbadil::db
