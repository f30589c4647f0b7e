#pragma once

// What every benchmark shares: timing a path over runs, printing it beside its target, the
// data set's SQL straight through SQLite for comparison, and driving windows off screen.

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/settings.h"
#include "db/connections.h"

struct sqlite3;

namespace orbadil {
class DbGrid;
}

namespace orbadil::bench {

// ---- Figures --------------------------------------------------------------------------------

struct Target {
    double limit;
    const char* unit;
};
constexpr Target kLayerRatio{1.2, "x"};

// One path's times in milliseconds; the first run warms the caches and is shown apart.
struct Series {
    QString path;
    QString rows;
    std::optional<Target> target;
    std::vector<double> ms;

    std::vector<double> counted() const { return {ms.begin() + 1, ms.end()}; }
};

double median(std::vector<double> values);
double p95(std::vector<double> values);  // nearest rank
QString targetText(const std::optional<Target>& target, double value);
QTextStream& out();
QString number(double value);
// path, rows, first, median, p95, target
void printRow(const QString& path, const QString& rows, const QString& first, const QString& middle,
              const QString& high, const QString& target);
void printHeader();
void print(const Series& s);
void printRatio(const Series& layer, const Series& plain);
void note(const QString& text);
double elapsedMs(const std::function<void()>& step);
// A warm-up run and runs more of act, each with the painting it causes.
Series timedRuns(const QString& path, const std::optional<Target>& target, int runs,
                 const std::function<void()>& act);
// Lets the window paint what the step changed, as the user would see it.
void settle();
void showActive(QWidget& window);
// A click on the grid's title, as the user sorts by it.
void clickTitle(DbGrid& grid, const QString& title);

template <typename T>
T* child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (!found) throw std::runtime_error(std::string("no widget named ") + name);
    return found;
}

// Messages are counted, questions answered "Não", errors printed, the save dialog answered
// with savePath: a bench has no one to click.
class QuietMessages : public MessageService {
  public:
    QuietMessages() { install(this); }
    ~QuietMessages() override { install(nullptr); }
    void information(const QString&) override { ++shown; }
    void warning(const QString&) override { ++shown; }
    void error(const QString& text) override;
    bool confirm(const QString&) override {
        ++shown;
        return false;
    }
    QString saveFileName(const QString&) override { return savePath; }
    int shown = 0;
    QString savePath;
};

// ---- The data set ---------------------------------------------------------------------------

// Straight through Qt on the main connection, for choosing inputs.
QSqlQuery rawQuery(const QString& sql, const QVariantList& values = {});
QVariant scalar(const QString& sql, const QVariantList& values = {});

// The same SQL straight through SQLite's C API, with the program's functions, page cache and
// attachments.
class PlainSqlite {
  public:
    explicit PlainSqlite(const Settings& settings);
    // Steps every row and reads every column as text; the number of rows. Parameters are
    // bound by name (":pInicio"), as text.
    int readAll(const QByteArray& sql, const QHash<QString, QString>& parameters = {});

  private:
    [[noreturn]] void fail();
    struct Close {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Close> db_;
};

// Our layer's way: a Query opened on the statement, every field of every row read.
int readAllThroughLayer(const QStringList& statement, const QVariantHash& parameters = {});
// The statement as the main connection's rewriter gives it to SQLite: one statement, with no
// parameters unless they are allowed.
QByteArray finalSql(const QStringList& statement, bool withParameters = false);

// ---- The command line -----------------------------------------------------------------------

// What every bench takes: the data set's folder, the timed runs and the groups to run.
struct CommonOptions {
    QString dir;
    int runs = 20;
    QStringList only;
    bool wants(const char* group) const {
        return only.isEmpty() || only.contains(QLatin1String(group));
    }
};

// --dir, --runs and --only (naming the bench's groups) beside the bench's own options, which
// it adds to parser() before process().
class BenchCommandLine {
  public:
    BenchCommandLine(const QString& program, const QString& description, const QStringList& groups,
                     int defaultRuns = 20);
    QCommandLineParser& parser() { return parser_; }
    // The common options; nullopt, said on stderr, when the folder or the runs are wrong. The
    // folder is checked unless needsFolder says the groups asked for read no data set.
    std::optional<CommonOptions> process(
        const QApplication& app, const std::function<bool(const CommonOptions&)>& needsFolder = {});
    const QString& program() const { return program_; }

  private:
    QString program_;
    QCommandLineParser parser_;
    QCommandLineOption dir_;
    QCommandLineOption runs_;
    QCommandLineOption only_;
};

// ---- The process ----------------------------------------------------------------------------

// The offscreen platform warns of every window hint it ignores; the figures matter here.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text);
// Signed in as the administrator's profile.
void signIn();
// A data set's three databases opened as the program opens them (the address base before the
// main database), signed in, for as long as it lives.
class OpenDataSet {
  public:
    explicit OpenDataSet(const QString& dir);

  private:
    db::Connections connections_;
};
// Whether dir holds the three databases; says so on stderr when not.
bool isDataFolder(const QString& program, const QString& dir);
// This process's processor time so far, which other work on the machine does not inflate.
double cpuMs();
// A field of /proc/self/status, in kB.
qint64 statusKb(const char* key);
// Runs this program again with arguments and reads its "name value" lines.
QHash<QString, qint64> childFigures(const QStringList& arguments);

// A benchmark's main: off screen unless told otherwise, the platform's warnings quiet, the
// regional settings applied, and a failure printed under the program's name (exit 1).
int runBench(int argc, char** argv, const char* name,
             const std::function<int(QApplication&)>& body);

}  // namespace orbadil::bench
