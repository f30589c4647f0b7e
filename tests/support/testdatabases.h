#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "common/messages.h"
#include "common/settings.h"
#include "db/connections.h"

namespace orbadil::test {

// Fresh SQLite databases in a temporary folder, created by the program's own schema code,
// and the connections over them (current while the fixture lives).
class TestDatabases {
  public:
    explicit TestDatabases(bool demoData = false);
    ~TestDatabases();

    Settings settings() const;
    // The same, the main database reached through unixODBC and SQLite's own ODBC driver with
    // the program's SQL functions loaded as an extension (the build's orbadil_sqlite.so).
    Settings odbcSettings() const;
    db::Connections& connections() { return *connections_; }
    QString folder() const { return dir_.path(); }
    // Runs plain SQL on a connection, for arranging rows and reading them back.
    void exec(const QString& sql, const QString& connection = QStringLiteral("BANCO_TRUV"));
    QVariant scalar(const QString& sql, const QString& connection = QStringLiteral("BANCO_TRUV"));

  private:
    QTemporaryDir dir_;
    bool demoData_;
    std::unique_ptr<db::Connections> connections_;
};

// The tables and views in an SQLite file, read without creating it: -1 when it does not exist.
int tablesIn(const QString& file);

// SQLite's plan for the statement as the main connection rewrites it: its steps joined by
// " | ", then " in " and the SQL that ran (or the error).
QString queryPlan(TestDatabases& databases, const QString& statement);

// Records every message and answers each question from a script (Yes when it runs out).
class ScriptedMessages : public MessageService {
  public:
    ScriptedMessages();
    ~ScriptedMessages() override;

    struct Message {
        QString kind;  // information, error, warning, confirm
        QString text;
    };
    QList<Message> messages;
    QList<bool> answers;
    // Paths the save dialog gives, in turn; cancelled once they run out. The filters it was
    // asked with are kept.
    QStringList savePaths;
    QStringList saveFilters;

    void information(const QString& text) override;
    void error(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    QString saveFileName(const QString& filters) override;
    QStringList texts() const;
};

// Scripted messages that also note whether a transaction was still open when each error was
// shown: a failed write must be settled before the user reads about it.
class TransactionWitness : public ScriptedMessages {
  public:
    QList<bool> openAtMessage;
    void error(const QString& text) override;
};

}  // namespace orbadil::test
