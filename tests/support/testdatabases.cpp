/*
 * Builds a fixture of embedded SQLite databases in a temporary folder, along with helpers to run
 * SQL on them and inspect them. The constructor derives Settings from the folder, creates
 * db::Connections over them and opens the three named connections; exec and scalar run SQL through
 * those connections and throw on failure. ScriptedMessages stands in for the message service while
 * it exists, recording each message and giving scripted answers. TransactionWitness also notes,
 * for each error, whether the current connection was inside a transaction.
 */
#include "support/testdatabases.h"

#include <sqlite3.h>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

#include "db/dialect/rewriter.h"

namespace orbadil::test {

TestDatabases::TestDatabases(bool demoData) : demoData_(demoData) {
    // Without a usable folder there is nowhere to create the files, so construction fails with an
    // exception.
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
    connections_ = std::make_unique<db::Connections>(settings());
    // Open from the start, in the order the program's holder opens them.
    for (const char* name : {"BANCO_TRUV", "DB_Padrao", "DB_KERNO"})
        connections_->open(QLatin1String(name));
}

TestDatabases::~TestDatabases() = default;

Settings TestDatabases::settings() const {
    Settings s = embeddedSettings(dir_.path());
    // The demoData flag is applied to every connection alike.
    for (auto& c : s.connections) c.demoData = demoData_;
    return s;
}

Settings TestDatabases::odbcSettings() const {
    const QString extension =
        qEnvironmentVariable("ORBADIL_BUILD_DIR") + QStringLiteral("/orbadil_sqlite.so");
    if (!QFileInfo::exists(extension))
        throw std::runtime_error("SQLite extension missing: " + extension.toStdString());
    Settings s = settings();
    // Only the first connection is switched to ODBC; the others stay embedded.
    auto& main = s.connections[0];
    main.kind = ConnectionSettings::Kind::Odbc;
    main.dialect = ConnectionSettings::Dialect::Sqlite;
    main.connectionString =
        QStringLiteral("DRIVER=SQLite3;Database=%1;LoadExt=%2").arg(main.database, extension);
    return s;
}

void TestDatabases::exec(const QString& sql, const QString& connection) {
    QSqlQuery query(connections_->database(connection));
    if (!query.exec(sql))
        throw std::runtime_error(
            (query.lastError().text() + QStringLiteral(" in ") + sql).toStdString());
}

QVariant TestDatabases::scalar(const QString& sql, const QString& connection) {
    QSqlQuery query(connections_->database(connection));
    // A statement that returns no row throws as well.
    if (!query.exec(sql) || !query.next())
        throw std::runtime_error(
            (query.lastError().text() + QStringLiteral(" in ") + sql).toStdString());
    return query.value(0);
}

int tablesIn(const QString& file) {
    // Checked first so that the read-only open never has to deal with a missing file.
    if (!QFileInfo::exists(file)) return -1;
    sqlite3* handle = nullptr;
    int tables = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle,
                               "select count(*) from sqlite_master where type in ('table', 'view')",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            tables = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(handle);
    // An existing file that cannot be opened or queried throws, so -1 comes back only for a
    // missing file.
    if (tables < 0) throw std::runtime_error(("cannot read " + file).toStdString());
    return tables;
}

ScriptedMessages::ScriptedMessages() {
    // Installing itself here and clearing the service in the destructor ties the redirection to
    // this object's lifetime.
    MessageService::install(this);
}

ScriptedMessages::~ScriptedMessages() {
    MessageService::install(nullptr);
}

void ScriptedMessages::information(const QString& text) {
    messages << Message{"information", text};
}
void ScriptedMessages::error(const QString& text) {
    messages << Message{"error", text};
}
void ScriptedMessages::warning(const QString& text) {
    messages << Message{"warning", text};
}

bool ScriptedMessages::confirm(const QString& text) {
    messages << Message{"confirm", text};
    // Answers are used first in, first out; once they run out, every confirmation is Yes.
    return answers.isEmpty() ? true : answers.takeFirst();
}

QString ScriptedMessages::saveFileName(const QString& filters) {
    saveFilters << filters;
    // An empty path means the dialog was cancelled.
    return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

void TransactionWitness::error(const QString& text) {
    // The transaction state is read before the message is recorded, so it is the state at the
    // moment the error was shown.
    openAtMessage << db::Connections::current().inTransaction();
    ScriptedMessages::error(text);
}

QString queryPlan(TestDatabases& databases, const QString& statement) {
    const QString main = db::Connections::mainConnection();
    const auto* rewriter = databases.connections().rewriter(main);
    QSqlQuery query(databases.connections().database(main));
    // Only the first statement the rewriter produces is planned.
    const QString sql = rewriter->rewrite(statement).front().sql;
    if (!query.exec(QStringLiteral("explain query plan ") + sql))
        return query.lastError().text() + QStringLiteral(" in ") + sql;
    QStringList steps;
    while (query.next()) steps << query.value(3).toString();
    return steps.join(QStringLiteral(" | ")) + QStringLiteral(" in ") + sql;
}

}  // namespace orbadil::test
