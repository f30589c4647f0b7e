/*
 * Shared helpers for the bench programs. runBench starts a QApplication, offscreen unless
 * QT_QPA_PLATFORM is set, and turns any std::exception into a message and exit code 1.
 * BenchCommandLine reads --dir, --runs and --only, and OpenDataSet opens the three databases and
 * signs in. elapsedMs and timedRuns time one warm-up run plus N runs into a Series, which print
 * lays out in fixed columns with first, median, p95 and target. childFigures re-runs the same
 * executable for figures that need a process of their own, and PlainSqlite and readAllThroughLayer
 * read the same SQL through the C API and through db::Query.
 */
#include "support/benchkit.h"

#include <sys/resource.h>

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProcess>
#include <QSqlError>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "db/connections.h"
#include "db/dialect/rewriter.h"
#include "db/dialect/sqlfunctions.h"
#include "db/query.h"
#include "db/quoting.h"

namespace orbadil::bench {

// Takes a copy and sorts it. Odd sizes give the middle value; even sizes give the mean of the two
// middle ones, so {1,3,5,7} gives 4. Expects at least one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Nearest rank: 20 values give rank 19, values[18]; 5 values give rank 5, the largest. Expects at
// least one value.
double p95(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(0.95 * double(values.size())));
    return values[std::max<size_t>(rank, 1) - 1];
}

// No target gives "-". A value of 250 against 300 ms gives "<= 300 ms  OK", and a value equal to
// the limit still counts as OK.
QString targetText(const std::optional<Target>& target, double value) {
    if (!target) return QStringLiteral("-");
    return QStringLiteral("<= %1%2  %3")
        .arg(target->limit)
        .arg(QLatin1String(target->unit))
        .arg(value <= target->limit ? QStringLiteral("OK") : QStringLiteral("OVER"));
}

// A single stdout stream shared by every printer, so lines come out in call order; Qt::endl
// flushes it.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Two decimals below 10 and one from 10 up: 3.14159 gives "3.14" and 45.67 gives "45.7".
QString number(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

// Columns are 62, 8, 9, 9 and 9 characters wide. Longer text is not cut, so it pushes the rest of
// that row to the right.
void printRow(const QString& path, const QString& rows, const QString& first, const QString& middle,
              const QString& high, const QString& target) {
    out() << path.leftJustified(62) << rows.rightJustified(8) << first.rightJustified(9)
          << middle.rightJustified(9) << high.rightJustified(9) << QStringLiteral("  ") << target
          << Qt::endl;
}

void printHeader() {
    printRow(QStringLiteral("path"), QStringLiteral("rows"), QStringLiteral("first"),
             QStringLiteral("median"), QStringLiteral("p95"), QStringLiteral("target (median)"));
}

// With BENCH_ALL set, every run, the first one included, goes to stderr. The "first" column is
// ms.front(), the warm-up in timedRuns, so ms must not be empty; median and p95 use counted().
void print(const Series& s) {
    if (qEnvironmentVariableIsSet("BENCH_ALL")) {
        QStringList all;
        for (double v : s.ms) all << number(v);
        QTextStream(stderr) << all.join(u' ') << Qt::endl;
    }
    const double m = median(s.counted());
    printRow(s.path, s.rows, number(s.ms.front()), number(m), number(p95(s.counted())),
             targetText(s.target, m));
}

// The ratio of the two medians, compared against kLayerRatio: 12 ms over 8 ms prints "1.50x".
void printRatio(const Series& layer, const Series& plain) {
    const double ratio = median(layer.counted()) / median(plain.counted());
    printRow(QStringLiteral("    ratio our layer / plain SQLite"), {}, {},
             QString::number(ratio, 'f', 2) + u'x', {}, targetText(kLayerRatio, ratio));
}

void note(const QString& text) {
    out() << text << Qt::endl;
}

// Nanoseconds give sub-millisecond resolution for fast steps; the result is in ms as a double.
double elapsedMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Makes runs + 1 passes, the first being the warm-up. settle sits inside the timed step, so events
// queued by act count in the time.
Series timedRuns(const QString& path, const std::optional<Target>& target, int runs,
                 const std::function<void()>& act) {
    Series s{path, {}, target, {}};
    for (int run = 0; run <= runs; ++run)
        s.ms.push_back(elapsedMs([&] {
            act();
            settle();
        }));
    return s;
}

// One pass over the events pending now; it does not wait for new ones.
void settle() {
    QCoreApplication::processEvents();
}

// Throws if the window does not become active within QTest's default wait, since clicks and typing
// then would not reach it.
void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) throw std::runtime_error("window not active");
}

// Finds the first column whose header text matches exactly and clicks 5 px into its section at
// half the header's height. Throws if no title matches.
void clickTitle(DbGrid& grid, const QString& title) {
    QHeaderView* header = grid.horizontalHeader();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (grid.model()->headerData(c, Qt::Horizontal).toString() == title)
            return QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    throw std::runtime_error("no grid title");
}

// Counts each error and echoes it to stderr instead of showing it, so runs never block on a
// dialog.
void QuietMessages::error(const QString& text) {
    ++shown;
    QTextStream(stderr) << "error shown: " << text << Qt::endl;
}

// Binds values by position in list order. It throws with the driver's message if prepare or exec
// fails, so callers only ever get an executed query.
QSqlQuery rawQuery(const QString& sql, const QVariantList& values) {
    QSqlQuery query(db::Connections::current().database(db::Connections::mainConnection()));
    if (!query.prepare(sql)) throw std::runtime_error(query.lastError().text().toStdString());
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// The first column of the first row, or a null QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& values) {
    QSqlQuery query = rawQuery(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

// What every row read adds to, so that no read is left out.
unsigned readSink = 0;

// Opens the main database file read-write without the create flag, so a missing file fails. The
// handle goes into db_ before the check because fail() reads its message from db_, and Close then
// releases it on failure too.
PlainSqlite::PlainSqlite(const Settings& settings) {
    const ConnectionSettings* main = settings.connection(db::Connections::mainConnection());
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(main->database.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE, nullptr);
    db_.reset(handle);
    if (opened != SQLITE_OK || db::registerSqlFunctions(handle) != SQLITE_OK) fail();
    db::tuneSqlite(handle);  // the page cache the program's connections have
    // As the program's main connection does: the others under their catalog names.
    for (const ConnectionSettings& c : settings.connections) {
        if (&c == main) continue;
        // Each other connection is attached under its catalog name in lower case, with a quoted
        // path, so SQL that names catalog tables resolves as it does on the program's main
        // connection.
        const QString attach = QStringLiteral("ATTACH DATABASE %1 AS %2")
                                   .arg(db::quoted(c.database), c.catalog.toLower());
        if (sqlite3_exec(handle, attach.toUtf8().constData(), nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            fail();
    }
}

// Each key is bound as ":key"; keys the statement lacks get index 0 and are skipped.
// SQLITE_TRANSIENT makes SQLite copy the text, because value is destroyed at the end of each pass.
// Every column is fetched as text and its first byte added to readSink, so each value is really
// read.
int PlainSqlite::readAll(const QByteArray& sql, const QHash<QString, QString>& parameters) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        fail();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        const QByteArray value = it.value().toUtf8();
        const int at =
            sqlite3_bind_parameter_index(statement, (u':' + it.key()).toUtf8().constData());
        if (at > 0) sqlite3_bind_text(statement, at, value.constData(), -1, SQLITE_TRANSIENT);
    }
    int rows = 0;
    const int columns = sqlite3_column_count(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            readSink += text ? text[0] : 0;
        }
    }
    // Finalized before the step result is checked, so the statement is released even when stepping
    // failed.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) fail();
    return rows;
}

void PlainSqlite::fail() {
    throw std::runtime_error(sqlite3_errmsg(db_.get()));
}

// sqlite3_close_v2 defers the close until outstanding statements are finalized and does nothing
// for a null handle.
void PlainSqlite::Close::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}

// Builds the query line by line, sets its parameters, opens it and walks every row, touching every
// column through isNull. Returns the number of rows walked.
int readAllThroughLayer(const QStringList& statement, const QVariantHash& parameters) {
    db::Query query;
    for (const QString& line : statement) query.add(line);
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.setParam(it.key(), it.value());
    query.open();
    const qsizetype columns = query.fieldNames().size();
    int rows = 0;
    for (; !query.eof(); query.next(), ++rows)
        for (int c = 0; c < columns; ++c) readSink += query.value(c).isNull();
    return rows;
}

// Rewrites the joined lines with the main connection's rewriter. It throws unless the result is
// exactly one statement; when withParameters is false, the same error is thrown if any parameters
// remain.
QByteArray finalSql(const QStringList& statement, bool withParameters) {
    const db::SqliteRewriter* rewriter =
        db::Connections::current().rewriter(db::Connections::mainConnection());
    const QList<db::SqliteStatement> rewritten = rewriter->rewrite(statement.join(u'\n'));
    if (rewritten.size() != 1 || (!withParameters && !rewritten.first().parameters.isEmpty()))
        throw std::runtime_error("a statement became more than one plain statement");
    return rewritten.first().sql.toUtf8();
}

// Drops only messages starting with that text; every other message is formatted with Qt's pattern
// and written to stderr.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) return;
    QTextStream(stderr) << qFormatLogMessage(type, context, text) << Qt::endl;
}

// Resets the whole sign-in state first, so no field is left over from before, then sets the same
// fixed user, profile and work unit on every call.
void signIn() {
    app::signInState() = {};
    app::signInState().user = QStringLiteral("1");
    app::signInState().profile = QStringLiteral("1000");
    app::signInState().workUnit = QStringLiteral("1");
}

// Opens the three named connections, then signs in.
OpenDataSet::OpenDataSet(const QString& dir) : connections_(embeddedSettings(dir)) {
    for (const char* name : {"DB_Padrao", "DB_KERNO", "BANCO_TRUV"})
        connections_.open(QLatin1String(name));
    signIn();
}

// An empty dir fails at once. The first of the three files found missing prints the message and
// stops the check.
bool isDataFolder(const QString& program, const QString& dir) {
    for (const char* file : {"truv.db", "padrao.db", "kerno.db"})
        if (dir.isEmpty() || !QFileInfo(QDir(dir).filePath(QLatin1String(file))).isFile()) {
            QTextStream(stderr) << program
                                << ": --dir must name a folder holding truv.db, padrao.db and "
                                   "kerno.db\n";
            return false;
        }
    return true;
}

// The runs option's default is the number given as text. The help for --only lists the group names
// passed in.
BenchCommandLine::BenchCommandLine(const QString& program, const QString& description,
                                   const QStringList& groups, int defaultRuns)
    : program_(program),
      dir_(QStringLiteral("dir"), QStringLiteral("Folder with truv.db, padrao.db and kerno.db."),
           QStringLiteral("DIR")),
      runs_(QStringLiteral("runs"), QStringLiteral("Timed runs per path, after one warm-up run."),
            QStringLiteral("N"), QString::number(defaultRuns)),
      only_(QStringLiteral("only"),
            QStringLiteral("Comma-separated groups: ") + groups.join(QStringLiteral(", ")) + u'.',
            QStringLiteral("GROUPS")) {
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
    parser_.addOptions({dir_, runs_, only_});
}

// parser_.process exits the program for --help or an unknown option. needsFolder may skip the
// folder check, and without it the check always runs. An unset --dir is passed as empty, since
// absolutePath of an empty path would give the current folder. A non-numeric --runs reads as 0 and
// is rejected.
std::optional<CommonOptions> BenchCommandLine::process(
    const QApplication& app, const std::function<bool(const CommonOptions&)>& needsFolder) {
    parser_.process(app);
    CommonOptions o;
    o.dir = QDir(parser_.value(dir_)).absolutePath();
    o.runs = parser_.value(runs_).toInt();
    o.only = parser_.value(only_).split(u',', Qt::SkipEmptyParts);
    if ((!needsFolder || needsFolder(o)) &&
        !isDataFolder(program_, parser_.isSet(dir_) ? o.dir : QString()))
        return std::nullopt;
    if (o.runs < 1) {
        QTextStream(stderr) << program_ << ": --runs must be at least 1\n";
        return std::nullopt;
    }
    return o;
}

// Returns the first number after key: "VmHWM:   524288 kB" gives 524288. The key should end with
// the colon so it cannot match a longer name. Returns -1 if the file cannot be read or has no such
// line.
qint64 statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// This process's user plus system CPU time, in ms.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Re-runs this same executable with the given arguments and waits up to 600000 ms. It throws with
// the child's stderr on a timeout or a non-zero exit. Only lines with exactly one space are kept,
// and a value that is not a number reads as 0.
QHash<QString, qint64> childFigures(const QStringList& arguments) {
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), arguments);
    if (!probe.waitForFinished(600000) || probe.exitCode() != 0)
        throw std::runtime_error("memory probe failed: " +
                                 probe.readAllStandardError().toStdString());
    QHash<QString, qint64> figures;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n'))
        if (const QStringList parts = line.split(u' '); parts.size() == 2)
            figures.insert(parts[0], parts[1].toLongLong());
    return figures;
}

// The handler is installed before the QApplication exists, so its platform messages are filtered
// too. offscreen lets the windows run with no display. An exception prints the program name and
// its text and returns 1; the callers use 2 for bad options.
int runBench(int argc, char** argv, const char* name,
             const std::function<int(QApplication&)>& body) {
    qInstallMessageHandler(quietPlatform);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyRegionalSettings();
    try {
        return body(app);
    } catch (const std::exception& e) {  // DbError and the others
        QTextStream(stderr) << name << ": " << QString::fromUtf8(e.what()) << Qt::endl;
    }
    return 1;
}

}  // namespace orbadil::bench
