/*
 * Keeps one Qt database connection per configured logical connection, registered under a name
 * prefix of this instance, and opens each lazily on first use. Opening a SQLite connection first
 * creates any empty embedded database, then registers the program's SQL functions, tunes the page
 * cache, attaches the siblings to the main connection and builds a prepared-statement cache; ODBC
 * connections set session options instead. The newest instance becomes current and the one before
 * it comes back when the current one is destroyed. Explicit transactions run on the main
 * connection and are tracked by a single flag.
 */
#include "db/connections.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "db/dberror.h"
#include "db/dialect/rangecolumns.h"
#include "db/dialect/sqlfunctions.h"
#include "db/quoting.h"
#include "db/schema/schema.h"

namespace orbadil::db {

// One configured connection: its settings, the name Qt registers it under, and what opening adds
// to it.
struct Connections::Entry {
    ConnectionSettings settings;
    // prefix_ plus the logical name, so two instances can register the same logical names in Qt's
    // process-wide list of connections.
    QString qtName;
    std::unique_ptr<SqliteRewriter> rewriter;
    std::unique_ptr<PreparedStatements> statements;  // finalized before the connection closes
    bool created = false;                            // the file is known to have its tables
};

namespace {

// The instance current() returns; each new Connections takes its place and keeps the one before in
// previous_.
Connections* currentInstance = nullptr;

void run(QSqlDatabase& db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql)) throw DbError(driverText(query.lastError()));
}

// Picks the schema a newly created database gets, by logical name and ignoring case; any other
// name gets the main catalog.
schema::Catalog catalogOf(const QString& logicalName) {
    if (logicalName.compare(u"DB_Padrao", Qt::CaseInsensitive) == 0)
        return schema::Catalog::AddressBase;
    if (logicalName.compare(u"DB_KERNO", Qt::CaseInsensitive) == 0)
        return schema::Catalog::Zoonosis;
    return schema::Catalog::Main;
}

// A negative cache_size counts KiB, so -65536 asks SQLite for 64 MiB of page cache.
constexpr char kPageCache[] = "PRAGMA cache_size = -65536";  // KiB

// A handle of its own for creating a database, closed on leaving.
class CreationHandle {
  public:
    explicit CreationHandle(const QString& file) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &handle_, flags, nullptr) !=
            SQLITE_OK)
            fail();
        // Waits up to 5000 ms for another process's lock instead of failing at once.
        sqlite3_busy_timeout(handle_, 5000);
        // The schema and demo statements may call the program's own SQL functions, so they are
        // registered on this handle too.
        if (registerSqlFunctions(handle_) != SQLITE_OK) fail();
    }
    ~CreationHandle() { sqlite3_close_v2(handle_); }
    CreationHandle(const CreationHandle&) = delete;
    CreationHandle& operator=(const CreationHandle&) = delete;

    void exec(const QString& sql) {
        if (sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // Keeps the first failure's message: a rollback that fails too says nothing new.
    void rollback() noexcept { sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr); }

    // Counts every schema entry in main, so a file with any table, index or view counts as having
    // tables.
    bool hasTables() {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle_, "select count(*) from main.sqlite_master", -1, &statement,
                               nullptr) != SQLITE_OK)
            fail();
        const int rc = sqlite3_step(statement);
        const bool some = rc == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        // Finalized before the result is checked, so the statement is released when the step fails
        // as well.
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW) fail();
        return some;
    }

    [[noreturn]] void fail() const {
        throw DbError(handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_))
                              : QStringLiteral("Erro desconhecido do banco de dados."));
    }

  private:
    sqlite3* handle_ = nullptr;
};

// Gives an empty database its schema and, where the settings ask for it, the demo data, all
// or nothing; a database that has tables is never touched. The count is read again inside
// the write lock, so two programs starting together create it once.
void createIfEmpty(const ConnectionSettings& s) {
    // Read before the open, which creates the file; only a file this call created is removed on
    // failure.
    const bool existed = QFileInfo::exists(s.database);
    QDir().mkpath(QFileInfo(s.database).absolutePath());
    try {
        CreationHandle db(s.database);
        // The unlocked first count lets an already filled database return without taking a write
        // lock.
        if (db.hasTables()) return;
        db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // IMMEDIATE takes the write lock now, so the second count sees a creation another program
        // has just committed.
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if (!db.hasTables()) {
                const schema::Catalog catalog = catalogOf(s.logicalName);
                for (const auto& sql : schema::ddl(catalog)) db.exec(sql);
                if (s.demoData)
                    for (const auto& sql : schema::demoData(catalog)) db.exec(sql);
            }
            // Commits also when the second count found tables, ending the empty transaction.
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            // Undoes any partial schema, leaving the file as empty as it was found.
            db.rollback();
            throw;
        }
    } catch (const DbError&) {
        // An empty file left behind would later be attached, or opened, as if it were the
        // database.
        if (!existed) QFile::remove(s.database);
        throw;
    }
}

}  // namespace

void tuneSqlite(sqlite3* handle) {
    sqlite3_exec(handle, kPageCache, nullptr, nullptr, nullptr);
}

Connections::Connections(Settings settings) : settings_(std::move(settings)) {
    // The first instance names its connections orbadil-1-BANCO_TRUV and so on, a second
    // orbadil-2-..., and the atomic keeps the numbers distinct across threads.
    static std::atomic<int> counter = 0;
    prefix_ = QStringLiteral("orbadil-%1-").arg(++counter);
    for (const auto& c : settings_.connections) {
        auto e = std::make_unique<Entry>();
        e->settings = c;
        e->qtName = prefix_ + c.logicalName;
        const bool sqlite = c.kind == ConnectionSettings::Kind::Sqlite;
        // Only registers the connection with its driver; nothing is opened until open().
        QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QODBC"),
                                  e->qtName);
        if (c.dialect == ConnectionSettings::Dialect::Sqlite) {
            // The connection's own catalog maps to main; on the main connection every other
            // catalog maps to its lowercased name, the alias attachSiblings gives it. A main
            // catalog "Truv" with a sibling "Padrao" gives {"truv": "main", "padrao": "padrao"}.
            QHash<QString, QString> catalogs{{c.catalog.toLower(), QStringLiteral("main")}};
            if (c.logicalName == mainConnection())
                for (const auto& other : settings_.connections)
                    if (other.logicalName != c.logicalName)
                        catalogs.insert(other.catalog.toLower(), other.catalog.toLower());
            e->rewriter = std::make_unique<SqliteRewriter>(catalogs);
        }
        entries_.push_back(std::move(e));
    }
    previous_ = currentInstance;
    currentInstance = this;
}

Connections::~Connections() {
    for (const auto& e : entries_) {
        // Statements are finalized and the local QSqlDatabase copy leaves scope before
        // removeDatabase, so no handle or copy of the connection is still in use when Qt drops it.
        e->statements.reset();
        {
            QSqlDatabase db = QSqlDatabase::database(e->qtName, false);
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(e->qtName);
    }
    // Restores the previous instance only if this one is still current.
    if (currentInstance == this) currentInstance = previous_;
}

Connections& Connections::current() {
    if (!currentInstance) throw DbError(QStringLiteral("Nenhuma conexão configurada."));
    return *currentInstance;
}

bool Connections::hasCurrent() {
    return currentInstance != nullptr;
}

Connections::Entry& Connections::entry(const QString& logicalName) {
    // The const lookup does the search; the entries themselves are not const.
    return const_cast<Entry&>(std::as_const(*this).entry(logicalName));
}

const Connections::Entry& Connections::entry(const QString& logicalName) const {
    for (const auto& e : entries_)
        if (e->settings.logicalName.compare(logicalName, Qt::CaseInsensitive) == 0) return *e;
    // Names are matched without regard to case; an unknown name throws rather than returning a
    // default.
    throw DbError(QStringLiteral("Conexão desconhecida: %1").arg(logicalName));
}

bool Connections::isOpen(const QString& logicalName) const {
    // The false argument looks the connection up without opening it.
    return QSqlDatabase::database(entry(logicalName).qtName, false).isOpen();
}

void Connections::open(const QString& logicalName) {
    Entry& e = entry(logicalName);
    if (isOpen(logicalName)) return;
    // Runs before ODBC connections as well, since the siblings it creates may be SQLite; entries
    // already created are skipped inside it.
    createEmbedded(e);
    if (e.settings.kind == ConnectionSettings::Kind::Sqlite)
        openSqlite(e);
    else
        openOdbc(e);
}

void Connections::openSqlite(Entry& e) {
    const QString file = e.settings.database;
    // Without create a missing file is an error here, because the open below would make an empty
    // one.
    if (!e.settings.create && !QFileInfo::exists(file))
        throw DbError(QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(file));
    QSqlDatabase db = QSqlDatabase::database(e.qtName, false);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) throw DbError(driverText(db.lastError()));
    try {
        const QVariant handle = db.driver()->handle();
        // The type name is checked before the variant's data is read as a sqlite3 pointer.
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            throw DbError(QStringLiteral("Driver SQLite sem acesso ao handle nativo."));
        sqlite3* native = *static_cast<sqlite3* const*>(handle.constData());
        if (registerSqlFunctions(native) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(native)));
        tuneSqlite(native);
        run(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
        attachSiblings(e);
        if (e.rewriter) {
            e.rewriter->setRangeColumns(rangeColumns(native));
            e.rewriter->setDateRangeColumns(dateRangeColumns(native));
        }
        // Built only once every step above has succeeded; on any failure the catch closes the
        // connection and statements stays unset.
        e.statements = std::make_unique<PreparedStatements>(native);
    } catch (...) {
        // A closed connection makes isOpen false, so a later open() retries the whole setup
        // instead of returning early on a half-prepared connection.
        db.close();
        throw;
    }
}

// Every embedded database is created before any connection opens, whichever comes first:
// the main connection attaches the other two and must find their tables there. A sibling
// that cannot be created does not keep this one from opening; its own opening reports it.
void Connections::createEmbedded(Entry& opening) {
    auto create = [](Entry& e) {
        const auto& s = e.settings;
        // A failure leaves created false, so the next open tries the creation again.
        if (e.created || s.kind != ConnectionSettings::Kind::Sqlite || !s.create) return;
        createIfEmpty(s);
        e.created = true;
    };
    create(opening);
    for (const auto& other : entries_) {
        if (other.get() == &opening) continue;
        // A sibling's failure is dropped here; opening that sibling repeats the creation and
        // reports it.
        try {
            create(*other);
        } catch (const DbError&) {
        }
    }
}

// The main connection reaches the address base by three-part names, so it attaches it.
void Connections::attachSiblings(Entry& e) {
    if (e.settings.logicalName != mainConnection()) return;
    QSqlDatabase db = QSqlDatabase::database(e.qtName, false);
    for (const auto& other : entries_) {
        const auto& s = other->settings;
        if (other.get() == &e || s.kind != ConnectionSettings::Kind::Sqlite) continue;
        // Attaching a missing file would create it empty.
        if (!QFileInfo::exists(s.database)) continue;
        QSqlQuery query(db);
        // A missing address base must not keep the main database from opening.
        query.exec(QStringLiteral("ATTACH DATABASE %1 AS %2")
                       .arg(quoted(s.database), s.catalog.toLower()));
    }
}

void Connections::openOdbc(Entry& e) {
    QSqlDatabase db = QSqlDatabase::database(e.qtName, false);
    // For the ODBC driver the database name carries the connection string or DSN name.
    db.setDatabaseName(e.settings.connectionString);
    db.setUserName(e.settings.user);
    db.setPassword(e.settings.password);
    if (!db.open()) throw DbError(driverText(db.lastError()));
    // An ODBC connection that speaks the SQLite dialect gets the siblings attached and none of the
    // SQL Server session options.
    if (e.settings.dialect == ConnectionSettings::Dialect::Sqlite) {
        attachSiblings(e);
        return;
    }
    // The statements write texts in double quotes and dates as dd/mm/yyyy, which ODBC's
    // session defaults would read as identifiers and as mm/dd/yyyy.
    try {
        run(db, QStringLiteral("SET QUOTED_IDENTIFIER OFF"));
        run(db, QStringLiteral("SET DATEFORMAT dmy"));
    } catch (...) {
        db.close();
        throw;
    }
}

QSqlDatabase Connections::database(const QString& logicalName) {
    // Opens on demand, so a caller may ask for an unopened connection; an opening failure throws
    // from here.
    open(logicalName);
    return QSqlDatabase::database(entry(logicalName).qtName, false);
}

const ConnectionSettings& Connections::settings(const QString& logicalName) const {
    return entry(logicalName).settings;
}

const SqliteRewriter* Connections::rewriter(const QString& logicalName) const {
    return entry(logicalName).rewriter.get();
}

PreparedStatements* Connections::statements(const QString& logicalName) {
    return entry(logicalName).statements.get();
}

QString Connections::parametersText(const QString& logicalName) const {
    const auto& s = settings(logicalName);
    QStringList lines;
    // With a server name "SRV1", catalog "orbadil" and user "sa" this gives "SERVER NAME=SRV1",
    // "DATABASE NAME=orbadil" and "USER NAME=sa" on three lines.
    if (!s.serverName.isEmpty()) lines << QStringLiteral("SERVER NAME=") + s.serverName;
    lines << QStringLiteral("DATABASE NAME=") + s.catalog;
    lines << QStringLiteral("USER NAME=") + s.user;
    return lines.join(u'\n');
}

void Connections::startTransaction() {
    // Transactions do not nest: a second start while one is active throws.
    if (inTransaction_) throw DbError(QStringLiteral("Já existe uma transação ativa."));
    QSqlDatabase db = database(mainConnection());
    if (!db.transaction()) throw DbError(driverText(db.lastError()));
    inTransaction_ = true;
}

void Connections::commit() {
    QSqlDatabase db = database(mainConnection());
    // The flag is cleared before the driver call, so after a failed commit inTransaction() is
    // false and a new transaction may be started.
    inTransaction_ = false;
    if (!db.commit()) throw DbError(driverText(db.lastError()));
}

void Connections::rollback() {
    QSqlDatabase db = database(mainConnection());
    inTransaction_ = false;
    if (!db.rollback()) throw DbError(driverText(db.lastError()));
}

}  // namespace orbadil::db
