/*
 * Builds the embedded databases of a folder end to end. It first refuses or clears the existing
 * files, then creates each file's tables, views and demo data. After that it loads the synthetic
 * rows, creates the indexes and runs ANALYZE, timing each phase into an Outcome. Run holds the
 * open SqliteFile of each database named by the embedded settings. Unless go() finishes, Run's
 * destructor closes and deletes all of them, so a failed run leaves no half-filled files. Loading
 * needs the demo rows already present: the first free keys and the reference data are read from
 * the files before the Town and Registry are built and the writers run.
 */
#include "orbadil-datagen/generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "common/error.h"
#include "common/settings.h"
#include "db/schema/schema.h"
#include "orbadil-datagen/addressbase.h"
#include "orbadil-datagen/attendances.h"
#include "orbadil-datagen/maps.h"
#include "orbadil-datagen/progress.h"
#include "orbadil-datagen/registry.h"
#include "orbadil-datagen/registrytables.h"
#include "orbadil-datagen/sqlitefile.h"
#include "orbadil-datagen/town.h"

namespace orbadil::datagen {

namespace {

using db::schema::Catalog;

// The file stays null until Run::go opens it.
struct Database {
    QString path;
    Catalog catalog;
    std::unique_ptr<SqliteFile> file;
};

// The files the program opens on this folder, with the schema each gets.
std::vector<Database> databasesIn(const QString& dir) {
    std::vector<Database> out;
    for (const ConnectionSettings& c : embeddedSettings(dir).connections) {
        // The catalog is chosen by logical name; any connection other than the two named ones gets
        // the main schema.
        const Catalog catalog = c.logicalName == QLatin1String("DB_Padrao")  ? Catalog::AddressBase
                                : c.logicalName == QLatin1String("DB_KERNO") ? Catalog::Zoonosis
                                                                             : Catalog::Main;
        out.push_back({c.database, catalog, nullptr});
    }
    return out;
}

bool holdsData(const QString& path) {
    const QFileInfo info(path);
    // An empty or missing file counts as holding no data.
    return info.exists() && info.size() > 0;
}

void removeFile(const QString& path) {
    // Removes the database and the SQLite side files next to it; missing ones are skipped and a
    // failed removal throws.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString name = path + QLatin1String(suffix);
        if (QFileInfo::exists(name) && !QFile::remove(name))
            throw Error(QStringLiteral("Não foi possível apagar %1.").arg(name));
    }
}

void clearFolder(const Options& options, const std::vector<Database>& databases) {
    if (!QDir().mkpath(options.dir))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(options.dir));
    for (const Database& d : databases) {
        if (!holdsData(d.path)) continue;
        // Every file is checked before any is deleted, so a refusal leaves all of them untouched.
        if (!options.replace)
            throw Error(QStringLiteral("%1 já tem dados; nada foi alterado. Use --replace para "
                                       "apagar os três bancos e gerá-los de novo.")
                            .arg(QDir::toNativeSeparators(d.path)));
    }
    // Empty files are removed too, so every database starts from a new file.
    for (const Database& d : databases) removeFile(d.path);
}

bool isIndex(const QString& statement) {
    return statement.trimmed().startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive);
}

// Tables and views first; the indexes wait until the rows are in.
void createSchema(Database& d) {
    for (const QString& statement : db::schema::ddl(d.catalog))
        if (!isIndex(statement)) d.file->exec(statement);
    // The demo inserts run in one transaction.
    d.file->exec(QStringLiteral("BEGIN"));
    for (const QString& statement : db::schema::demoData(d.catalog)) d.file->exec(statement);
    d.file->exec(QStringLiteral("COMMIT"));
}

double secondsOf(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e9;
}

QString indexName(const QString& statement) {
    // Captures the first word after INDEX and an optional IF NOT EXISTS; the static expression is
    // compiled once.
    static const QRegularExpression name(QStringLiteral("INDEX\\s+(?:IF NOT EXISTS\\s+)?(\\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return name.match(statement).captured(1);
}

// The indexes that take a while are reported one by one.
void createIndexes(Database& d, Progress& progress) {
    // Indexes faster than a tenth of a second are not reported.
    constexpr double kNotableSeconds = 0.1;
    for (const QString& statement : db::schema::ddl(d.catalog)) {
        if (!isIndex(statement)) continue;
        QElapsedTimer clock;
        clock.start();
        d.file->exec(statement);
        if (secondsOf(clock) >= kNotableSeconds)
            progress.step(d.file->name(), indexName(statement), secondsOf(clock));
    }
}

class Run {
  public:
    Run(const Options& options, Progress& progress)
        : options_(options), progress_(progress), databases_(databasesIn(options.dir)) {}
    ~Run();
    Outcome go();

  private:
    SqliteFile& file(Catalog catalog);
    void load(Outcome& outcome);

    const Options& options_;
    Progress& progress_;
    std::vector<Database> databases_;
    // Set only at the end of go(), after every file has been closed.
    bool done_ = false;
};

Run::~Run() {
    // A finished run keeps its files; otherwise each is closed before being deleted, and removal
    // errors are swallowed.
    if (done_) return;
    for (Database& d : databases_) {
        d.file.reset();
        try {
            removeFile(d.path);
        } catch (const Error&) {
            // The first failure is the one to report.
        }
    }
}

SqliteFile& Run::file(Catalog catalog) {
    for (Database& d : databases_)
        if (d.catalog == catalog) return *d.file;
    // Thrown when the settings list no database for the catalog.
    throw Error(QStringLiteral("Banco ausente nas configurações."));
}

void Run::load(Outcome& outcome) {
    const Plan plan = Plan::scaled(options_.scale);
    SqliteFile& main = file(Catalog::Main);
    SqliteFile& addressBase = file(Catalog::AddressBase);
    // Must follow createSchema, since the first free keys are read from what the demo data left in
    // the files.
    outcome.firstKeys = Keys::after(main, addressBase);
    const Reference reference = Reference::read(main);
    const Town town(options_.seed, plan, outcome.firstKeys);
    // The Registry is built on the Town and the reference data, so both must exist first.
    const Registry registry(options_.seed, plan, outcome.firstKeys, town, reference);
    writeAddressBase(addressBase, town, progress_);
    writeRegistry(main, registry, town, progress_);
    writeAttendances(main, registry, progress_);
    writeMaps(main, registry, progress_);
}

Outcome Run::go() {
    Outcome outcome;
    QElapsedTimer clock;
    clock.start();
    for (Database& d : databases_) {
        // Every file is opened and given its schema before loading, because loading writes to
        // several of them.
        d.file = std::make_unique<SqliteFile>(d.path);
        createSchema(d);
    }
    load(outcome);
    outcome.rows = progress_.totalRows();
    // The clock started before the files were opened, so the load time includes schema creation
    // and demo data.
    outcome.loadSeconds = secondsOf(clock);
    clock.restart();
    for (Database& d : databases_) createIndexes(d, progress_);
    outcome.indexSeconds = secondsOf(clock);
    clock.restart();
    for (Database& d : databases_) d.file->exec(QStringLiteral("ANALYZE"));
    outcome.analyzeSeconds = secondsOf(clock);
    // If ANALYZE or an index throws before this point, done_ stays false and the destructor
    // deletes the files.
    for (Database& d : databases_) d.file.reset();
    done_ = true;
    return outcome;
}

}  // namespace

Outcome generate(const Options& options, Progress& progress) {
    // The scale is checked again here, since generate can be called without going through
    // readOptions.
    if (!(options.scale > 0))
        throw Error(QStringLiteral("Escala inválida: use um número maior que zero."));
    // Runs before Run exists, so a refusal throws before any file is opened and no file is deleted
    // by Run's destructor.
    clearFolder(options, databasesIn(options.dir));
    Run run(options, progress);
    return run.go();
}

}  // namespace orbadil::datagen
