#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/connections.h"
#include "db/rowstream.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orbadil::db {

struct SqliteStatement;

// The rows of a result set, read whole when the statement runs: nothing stays open on the
// connection, and moving about is moving an index. Text is kept as the database gives it, in
// one buffer, and becomes a QString only when it is read.
class ResultRows {
  public:
    QStringList names;
    QList<bool> dateTime;  // SQLite columns declared DATETIME, read as QDateTime

    qsizetype columns() const { return names.size(); }
    qsizetype rows() const { return names.isEmpty() ? 0 : qsizetype(cells_.size()) / columns(); }
    int indexOf(const QString& field) const;
    QVariant value(qsizetype row, qsizetype column) const;
    // As a query reads it: a column declared DATETIME as a QDateTime.
    QVariant field(qsizetype row, qsizetype column) const;

    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendText(const char* utf8, int size);
    void appendBlob(const void* data, int size);
    void appendVariant(const QVariant& value);

  private:
    enum class Type : quint8 { Null, Integer, Real, Text, Blob, Variant };
    // Sixteen bytes a cell: two million rows of a dozen columns stay within a few hundred MB.
    struct Cell {
        Type type;
        quint32 size;  // of a text or blob
        union {
            qint64 integer;
            double real;
            qsizetype at;    // a text or blob in bytes_
            size_t variant;  // in variants_
        };
    };
    // A QList grows in place (realloc), so a long result never needs twice its room.
    QList<Cell> cells_;
    QByteArray bytes_;
    std::vector<QVariant> variants_;
};

// A statement built line by line, run on a named connection, with fields read by name.
// On a SQLite connection the text is rewritten from the server dialect before it runs.
// Failures throw DbError with the driver's text.
class Query {
  public:
    explicit Query(QString connection = Connections::mainConnection());

    void clear();
    Query& add(const QString& line);
    void setSql(const QString& text);
    QString sql() const { return lines_.join(u'\n'); }
    const QString& connectionName() const { return connection_; }

    // Named parameter, written ":pNome" in the text; the colon is optional here.
    void setParam(const QString& name, const QVariant& value);

    // Runs the batch. open() expects a result set and stands on its first row; exec() does
    // not. run() accepts both and says whether there is one.
    void open();
    void exec();
    bool run();
    void close();
    bool isOpen() const { return result_.has_value(); }

    // Runs the batch and hands the rows of its first result set to the handler as they are
    // read, keeping none: for results too big to hold. False when the handler (or waiting)
    // stopped it.
    bool stream(const RowHandler& handler, const Waiting& waiting = {});

    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void next();
    void prior();
    void last();
    int recordCount();

    bool hasField(const QString& name) const;
    QStringList fieldNames() const;
    QVariant value(const QString& field) const;  // null QVariant for NULL
    QVariant value(int column) const;
    bool isDateTimeColumn(int column) const;
    QString text(const QString& field) const;  // empty for NULL
    int integer(const QString& field) const;   // 0 for NULL
    double number(const QString& field) const;
    QDateTime dateTime(const QString& field) const;  // invalid for NULL

    int rowsAffected() const { return rowsAffected_; }
    // The rows read, handed over whole; the query is closed.
    ResultRows takeRows();

  private:
    void execute(bool wantRows);
    void runStatement(QSqlDatabase& db, const QString& sql, const QStringList& parameters,
                      bool sqliteDialect);
    void runNative(PreparedStatements& prepared, const QString& sql);
    bool takesResult() const;
    void streamNative(sqlite3_stmt* statement);
    void streamQt(QSqlQuery& query);
    void bindNative(sqlite3_stmt* statement) const;
    void afterMove(bool onRow);
    int column(const QString& field) const;

    QString connection_;
    QStringList lines_;
    struct Param {
        QString name;  // as the caller wrote it, without the colon
        QVariant value;
    };
    QHash<QString, Param> params_;  // by lower-case name
    std::optional<ResultRows> result_;
    const RowHandler* handler_ = nullptr;  // while stream() runs
    const Waiting* waiting_ = nullptr;
    bool streamed_ = false;  // the first result set went to the handler
    bool stopped_ = false;
    qsizetype row_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    int rowsAffected_ = 0;
};

// Value helpers shared by queries and record sets.
QDateTime toDateTime(const QVariant& value);

}  // namespace orbadil::db
