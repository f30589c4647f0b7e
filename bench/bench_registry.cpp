// Times the owner and animal registry's paths as the program runs them, on a generated data
// set: start-up to the sign-in, the sign-in lists, screen 006 and the owner search. Each
// search's final SQL also runs straight through SQLite's C API with the same functions and
// attachments, which shows what our layer costs. Not part of the test suite.
//
//   bench_registry --dir DIR [--runs N] [--only GROUPS] [--program PATH] [--sql]

#include <sqlite3.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/signinstate.h"
#include "app/tfrmlogin_2.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/messages.h"
#include "common/settings.h"
#include "db/connections.h"
#include "db/dialect/sqlfunctions.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/animalpage.h"
#include "registry/documents.h"
#include "registry/tfrmconsultaproprietario.h"
#include "registry/tfrmpropanimal.h"
#include "registry/vaccinationpage.h"

#include "support/benchkit.h"

using namespace orbadil;
using namespace orbadil::bench;

namespace {

// ---------------------------------------------------------------------------------------------
// Figures

constexpr Target kKeyLookup{30, " ms"};
// Target for the microchip search, the one case in searchCases that matches anywhere in the field
// rather than by prefix or key.
constexpr Target kAnywhere{400, " ms"};
// Target for loadOwner, which reopens the owner with its address, animals and vaccinations.
constexpr Target kOwnerLoad{20, " ms"};
constexpr Target kStartUp{500, " ms"};
// Compared by peakMemory against the probe's peak resident size, converted from kB to MB.
constexpr Target kPeakMemory{200, " MB"};

// ---------------------------------------------------------------------------------------------
// The data set and what a clerk would type into it

struct Inputs {
    // Set by chooseOwner, which throws rather than leave it at zero.
    int owner = 0;
    QString ownerName;
    QString ownerDocument;
    // Read by readInputs as the first animal of this owner joined to a vaccination; loadOwner asks
    // the screen to show it first.
    int vaccinatedAnimal = 0;  // the owner's, when one has vaccinations
    // First three words of the owner's name with the last one halved; see namePrefix.
    QString namePrefix;
    QString animalPrefix;
    // Six characters from the middle of a microchip, or empty when no animal past the middle key
    // has a chip of ten or more characters.
    QString microchipPiece;
    // Empty when absentCpf finds no free base, in which case fieldChecks skips that check.
    QString newCpf;         // its base is nowhere in the data
    // Empty unless the owner's document has 11 characters.
    QString baseOnFileCpf;  // the owner's base, other check digits
    // Matched against the unit list's item data in signInLists, so it is kept as text.
    QString unitWithUsers;
};

// An active owner past the middle of the keys, as like a full record as the data allows.
void chooseOwner(Inputs& in) {
    // Tried from strictest to loosest: the first wants an 11-character document, a name of at
    // least three words in capitals and spaces, two or more animals and a vaccination; the second
    // keeps the document and name-character rules and wants one animal; the empty third adds no
    // condition.
    static const QStringList tiers = {
        QStringLiteral("and length(p.Num_CPF_CNPJ) = 11 and p.Nome not glob '*[^A-Z ]*' "
                       "and p.Nome glob '* * *' and (select count(*) from animal a "
                       "where a.Id_Proprietario = p.Id_Proprietario) >= 2 and exists (select 1 "
                       "from animal a join vacina v on v.Id_Animal = a.Id_Animal "
                       "where a.Id_Proprietario = p.Id_Proprietario)"),
        QStringLiteral("and length(p.Num_CPF_CNPJ) = 11 and p.Nome not glob '*[^A-Z ]*' and "
                       "exists (select 1 from animal a where a.Id_Proprietario = "
                       "p.Id_Proprietario)"),
        QString()};
    // Integer midpoint of the key range, so the owner sits past the middle of the keys; with keys
    // 1 to 1000 it is 500.
    const QVariant middle =
        scalar(QStringLiteral("select (min(Id_Proprietario) + max(Id_Proprietario)) / 2 "
                              "from proprietario"));
    // Each tier's extra conditions are spliced in after the key bound; the first tier that yields
    // a row wins.
    for (const QString& tier : tiers) {
        QSqlQuery q =
            rawQuery(QStringLiteral("select p.Id_Proprietario, trim(p.Nome), trim(p.Num_CPF_CNPJ) "
                                    "from proprietario p where p.Status_Registro = 'ATIVO' and "
                                    "p.Id_Proprietario >= ? %1 order by p.Id_Proprietario limit 1")
                         .arg(tier),
                     {middle});
        // Nothing matches this tier from the midpoint up, so try the looser one.
        if (!q.next()) continue;
        in.owner = q.value(0).toInt();
        in.ownerName = q.value(1).toString();
        in.ownerDocument = q.value(2).toString();
        return;
    }
    // Reached only when even the unconditioned tier finds no active owner at or above the
    // midpoint.
    throw std::runtime_error("the data set has no active owner");
}

// Three words at most, the last cut in the middle, as a clerk types a name he half knows.
QString namePrefix(const QString& name) {
    // SkipEmptyParts drops doubled spaces, so empty words never count toward the three.
    QStringList words = name.split(u' ', Qt::SkipEmptyParts).mid(0, 3);
    // An empty prefix later makes searches report the case as having no input.
    if (words.isEmpty()) return {};
    QString& last = words.last();
    // Keeps half the last word, rounded up, never less than one letter: "MARIA DA SILVA" gives
    // "MARIA DA SIL", and "JOSE" alone gives "JO".
    last = last.left(std::max<qsizetype>(1, (last.size() + 1) / 2));
    return words.join(u' ');
}

// First word of the owner's first named animal by key, cut to four characters; empty when the
// owner has no named animal.
QString animalPrefix(int owner) {
    const QString name =
        scalar(QStringLiteral("select trim(Nome) from animal where Id_Proprietario = ? and "
                              "trim(Nome) <> '' order by Id_Animal limit 1"),
               {owner})
            .toString();
    return name.split(u' ', Qt::SkipEmptyParts).value(0).left(4);
}

QString microchipPiece() {
    const QString chip =
        scalar(QStringLiteral(
                   "select replace(Num_Microchip, ' ', '') from animal where Id_Animal >= "
                   "(select (min(Id_Animal) + max(Id_Animal)) / 2 from animal) and "
                   "length(replace(Num_Microchip, ' ', '')) >= 10 order by Id_Animal limit 1"))
            .toString();
    // The chip has at least ten characters, so the start is never below 2; a ten-character chip
    // gives mid(2, 6), its characters 2 to 7.
    return chip.isEmpty() ? QString() : chip.mid(chip.size() / 2 - 3, 6);
}

// Appends the check pair as two zero-padded digits: base "123456789" with 5 gives "12345678905".
QString withDigits(const QString& base, int digits) {
    return base + QStringLiteral("%1").arg(digits, 2, 10, QLatin1Char('0'));
}

// Returns the first pair from 00 to 99 that registry::cpfValid accepts, or 00 when none does.
QString validCpf(const QString& base) {
    for (int d = 0; d < 100; ++d)
        if (registry::cpfValid(withDigits(base, d))) return withDigits(base, d);
    return withDigits(base, 0);
}

QString absentCpf() {
    for (qint64 k = 1; k < 1000; ++k) {
        // Always nine digits, from 100000000 to 999999998; the product stays far inside qint64 for
        // k below 1000, and its remainder spreads the tried bases over the range.
        const QString base = QString::number(100000000 + (k * 7919 * 7919) % 899999999);
        // A text range from base00 to base99 catches every stored 11-character document with this
        // base.
        const int found = scalar(QStringLiteral("select count(*) from proprietario where "
                                                "Num_CPF_CNPJ between ? and ?"),
                                 {base + QStringLiteral("00"), base + QStringLiteral("99")})
                              .toInt();
        // No stored document has this base, so any check digits make a new CPF.
        if (found == 0) return validCpf(base);
    }
    // All 999 bases tried are taken.
    return {};
}

Inputs readInputs() {
    Inputs in;
    chooseOwner(in);
    in.namePrefix = namePrefix(in.ownerName);
    in.animalPrefix = animalPrefix(in.owner);
    in.vaccinatedAnimal =
        scalar(QStringLiteral("select a.Id_Animal from animal a join vacina v on v.Id_Animal = "
                              "a.Id_Animal where a.Id_Proprietario = ? limit 1"),
               {in.owner})
            .toInt();
    in.microchipPiece = microchipPiece();
    in.newCpf = absentCpf();
    // Only an 11-character document, as a CPF, has a nine-digit base and two check digits.
    if (in.ownerDocument.size() == 11) {
        const QString base = in.ownerDocument.left(9);
        // Same base with check digits that differ from the owner's: "12345678900" gives
        // "12345678901", any other ending gives base plus "00". The result need not pass the
        // check-digit test.
        in.baseOnFileCpf = withDigits(base, in.ownerDocument.endsWith(u"00") ? 1 : 0);
    }
    // The unit other than 15 with the most active, unblocked, not-inactive users, so the timed
    // user list is as long as the data allows.
    in.unitWithUsers =
        scalar(QStringLiteral("select Id_Unidade_Trabalho from usuario where Status_Registro = "
                              "'ATIVO' and Bloqueado = 'NAO' and Inativo = 'NAO' and "
                              "Id_Unidade_Trabalho <> 15 group by Id_Unidade_Trabalho "
                              "order by count(*) desc limit 1"))
            .toString();
    return in;
}

// The search for the memory probe: the owner-name prefix whose rows come nearest above
// 10,000, or the largest the data set has.
struct BigSearch {
    // An owner-name prefix: a whole first word or a single first letter, in capitals.
    QString text;
    // Owner-animal rows counted for the prefix, not owners.
    qint64 rows = 0;
};

// Row count the memory probe aims for; peakMemory warns when no prefix reaches it.
constexpr qint64 kBigResult = 10000;

// Above the mark, fewer rows are better; below it, more.
bool nearerAbove(qint64 rows, qint64 than) {
    // When one count is at or above the mark and the other below, the one at or above wins: 10000
    // beats 9999.
    if ((rows >= kBigResult) != (than >= kBigResult)) return rows >= kBigResult;
    // Both on one side: against 12000, 10500 wins; against 8000, 9000 wins.
    return rows >= kBigResult ? rows < than : rows > than;
}

BigSearch bigSearch() {
    // First word of each active owner's trimmed name, with one row per animal of those owners;
    // owners without animals add nothing.
    QSqlQuery q = rawQuery(QStringLiteral(
        "select substr(trim(p.Nome), 1, instr(trim(p.Nome) || ' ', ' ') - 1), count(*) "
        "from proprietario p join animal a on a.Id_Proprietario = p.Id_Proprietario "
        "where p.Status_Registro = 'ATIVO' group by 1"));
    QMap<QString, qint64> counts;
    while (q.next()) {
        const QString word = q.value(0).toString().toUpper();
        const qint64 n = q.value(1).toLongLong();
        if (word.isEmpty()) continue;
        // Every word adds its count to itself and to its first letter, so a letter totals all
        // words starting with it; a one-letter word is added once.
        if (word.size() > 1) counts[word] += n;
        counts[word.left(1)] += n;
    }
    // Stays empty when no active owner has an animal.
    BigSearch best;
    // QMap walks keys in order and the comparison is strict, so on equal counts the alphabetically
    // first prefix is kept.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best.text.isEmpty() || nearerAbove(it.value(), best.rows))
            best = {it.key(), it.value()};
    return best;
}

// ---------------------------------------------------------------------------------------------
// Paths

struct Options : CommonOptions {
    // Executable started by startUp; cleaned by parseOptions.
    QString program;
    // Set by --sql; timeSearch then prints each search's final statement.
    bool showSql = false;
};

// The whole program, as a process, until its sign-in dialog is painted.
void startUp(const Options& o) {
    // A missing program only skips this path with a note; the other paths still run.
    if (!QFileInfo(o.program).isExecutable()) {
        note(QStringLiteral("start-up: no program at %1 (see --program)").arg(o.program));
        return;
    }
    // The folder and the ini in it are removed when this function returns.
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("orbadil.ini"));
    {
        QSettings file(ini, QSettings::IniFormat);
        // One group per connection's logical name, with its Database key.
        for (const ConnectionSettings& c : embeddedSettings(o.dir).connections)
            file.setValue(c.logicalName + QStringLiteral("/Database"), c.database);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program paint its dialog without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORBADIL_QUIT_AT_SIGNIN"), QStringLiteral("1"));
    // Points the program at the ini written above.
    env.insert(QLatin1String(kSettingsVariable), ini);
    Series s{QStringLiteral("start-up to a painted sign-in dialog (process)"),
             QStringLiteral("-"),
             kStartUp,
             {}};
    // runs + 1 iterations: the first is the warm-up, left out of median and p95 as printDataSet
    // tells.
    for (int run = 0; run <= o.runs; ++run) {
        QProcess program;
        program.setProcessEnvironment(env);
        s.ms.push_back(elapsedMs([&] {
            program.start(o.program, {});
            // Waits at most a minute for the process to end.
            program.waitForFinished(60000);
        }));
        // A crash or a nonzero exit code stops the whole benchmark with the program's error
        // output.
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            throw std::runtime_error("the program did not end at the sign-in: " +
                                     program.readAllStandardError().toStdString());
    }
    print(s);
}

void signInLists(const Options& o, const Inputs& in) {
    Series units{QStringLiteral("sign-in: dialog shown with its unit list"), {}, {}, {}};
    for (int run = 0; run <= o.runs; ++run) {
        // Built inside the timed lambda, so construction counts toward the dialog's time.
        std::unique_ptr<app::TfrmLogin_2> dialog;
        units.ms.push_back(elapsedMs([&] {
            dialog = std::make_unique<app::TfrmLogin_2>();
            dialog->show();
            settle();
        }));
        // The unit list's length as the row figure, read from the last run's dialog.
        units.rows = QString::number(child<QComboBox>(*dialog, "dblUnidade")->count());
    }
    print(units);

    // A fresh dialog, untimed, for the user-list series.
    app::TfrmLogin_2 dialog;
    dialog.show();
    settle();
    auto* unitList = child<QComboBox>(dialog, "dblUnidade");
    const int unit = unitList->findData(in.unitWithUsers);
    // The chosen unit is not in the dialog's list, so the user-list series is skipped.
    if (unit < 0) return note(QStringLiteral("sign-in: no unit with users in the list"));
    Series users{
        QStringLiteral("sign-in: user list of unit %1").arg(in.unitWithUsers), {}, kKeyLookup, {}};
    for (int run = 0; run <= o.runs; ++run) {
        // Clearing the selection first makes the timed setCurrentIndex a real change in every run,
        // since QComboBox signals only when the index changes.
        unitList->setCurrentIndex(-1);
        users.ms.push_back(elapsedMs([&] {
            unitList->setCurrentIndex(unit);
            settle();
        }));
    }
    // User list length after the last run.
    users.rows = QString::number(child<QComboBox>(dialog, "dblUsuario")->count());
    print(users);
}

// The owner's statement as separate lines with leading spaces and the key written into the text.
QStringList ownerStatement(int owner) {
    return {QStringLiteral(" select * from proprietario"),
            QStringLiteral(" where Id_Proprietario = %1").arg(owner),
            QStringLiteral(" and status_registro = 'ATIVO'")};
}

void loadOwner(const Options& o, const Inputs& in, registry::TfrmPropAnimal& screen) {
    Series s{
        QStringLiteral("006: load owner %1 (owner, address, animals, vaccinations)").arg(in.owner),
        {},
        kOwnerLoad,
        {}};
    // As the search hands it over: the owner, and the animal to show first.
    screen.setAnimalToLocate(in.vaccinatedAnimal);
    for (int run = 0; run <= o.runs; ++run)
        s.ms.push_back(elapsedMs([&] {
            // Each run opens the owner again from the statement, so every run reloads all its
            // records.
            screen.openOwner(ownerStatement(in.owner));
            settle();
        }));
    // Read after the last run: animal rows plus vaccination rows of the animal shown.
    s.rows = QString::number(screen.animals().animal().rowCount()) + u'+' +
             QString::number(screen.vaccinations().list().rowCount());
    print(s);
    note(QStringLiteral("    rows: the owner's animals + the vaccinations of the animal shown"));
}

// A new owner with the field's value typed in; the time of the focus leaving the field.
Series leaveField(const Options& o, registry::TfrmPropAnimal& screen, const char* fieldName,
                  const QString& column, const QString& value, QuietMessages& messages) {
    Series s;
    auto* field = child<QLineEdit>(screen, fieldName);
    for (int run = 0; run <= o.runs; ++run) {
        // Each run starts a new owner record.
        screen.action(RecordCommand::Append)->trigger();
        // The value goes straight into the record, so only the leave-field handling is timed, not
        // the typing.
        screen.owner().setValue(column, value);
        field->setFocus();
        // Reset each run, so the row figure counts the messages of the last run only.
        messages.shown = 0;
        s.ms.push_back(elapsedMs([&] {
            // Tab takes the focus off the field, which sets off its leave check.
            QTest::keyClick(field, Qt::Key_Tab);
            settle();
        }));
        // Cancels the new record when it is still being edited, so the next run's Append starts
        // clean.
        if (screen.owner().isEditing()) screen.cancel();
    }
    s.rows = QString::number(messages.shown);
    return s;
}

void fieldChecks(const Options& o, const Inputs& in, registry::TfrmPropAnimal& screen,
                 QuietMessages& messages) {
    const QString cpf = QStringLiteral("Num_CPF_CNPJ");
    // No free base was found, so the new-CPF series is skipped.
    if (!in.newCpf.isEmpty()) {
        Series s = leaveField(o, screen, "dbeNum_CPF_CNPJ", cpf, in.newCpf, messages);
        s.path = QStringLiteral("006: CPF base check on leaving, new CPF %1").arg(in.newCpf);
        s.target = kKeyLookup;
        print(s);
    }
    if (!in.baseOnFileCpf.isEmpty()) {
        Series s = leaveField(o, screen, "dbeNum_CPF_CNPJ", cpf, in.baseOnFileCpf, messages);
        s.path = QStringLiteral("006: CPF base check, base on file %1, owner shown")
                     .arg(in.baseOnFileCpf);
        // This series keeps the default target.
        print(s);
    }
    // The chosen owner's own name is typed, so the check has a stored owner with the same name.
    Series s = leaveField(o, screen, "dbeNome", QStringLiteral("Nome"), in.ownerName, messages);
    s.path = QStringLiteral("006: same-name question on leaving the name");
    s.target = kKeyLookup;
    print(s);
    note(QStringLiteral("    rows: messages shown (a found CPF base, the same-name question)"));
}

// One screen serves both groups; when both are wanted the field checks run after the owner load on
// the same screen.
void screen006(const Options& o, const Inputs& in, QuietMessages& messages) {
    registry::TfrmPropAnimal screen;
    showActive(screen);
    if (o.wants("owner")) loadOwner(o, in, screen);
    if (o.wants("checks")) fieldChecks(o, in, screen, messages);
}

struct SearchCase {
    QString label;
    QString field;  // as the chooser lists it
    QString text;
    // Compared by print against the screen's median for this case.
    Target target;
};

// The screen's time (click to grid painted), then its statement through our layer and through
// plain SQLite, run by run so that the three see the same machine.
void timeSearch(const Options& o, const SearchCase& c, registry::TfrmConsultaProprietario& w,
                PlainSqlite& plain, const std::function<void()>& act) {
    Series screen{c.label, {}, c.target, {}};
    Series layer{QStringLiteral("    our layer: Query, every field read"), {}, {}, {}};
    Series direct{QStringLiteral("    plain SQLite C API, same SQL"), {}, {}, {}};
    int layerRows = 0;
    int plainRows = 0;
    // The three series take turns within each run, warm-up included.
    for (int run = 0; run <= o.runs; ++run) {
        screen.ms.push_back(elapsedMs([&] {
            act();
            settle();
        }));
        // Taken after the screen has run, so the plain SQLite run uses the exact statement the
        // screen just used.
        const QByteArray sql = finalSql(w.statement());
        // Runs the statement again through the Query layer and reads every field of every row.
        layer.ms.push_back(elapsedMs([&] { layerRows = readAllThroughLayer(w.statement()); }));
        direct.ms.push_back(elapsedMs([&] { plainRows = plain.readAll(sql); }));
    }
    screen.rows = QString::number(w.rows().rowCount());
    layer.rows = QString::number(layerRows);
    direct.rows = QString::number(plainRows);
    print(screen);
    print(layer);
    print(direct);
    // Shows how much the layer adds over the plain C API for the same statement.
    printRatio(layer, direct);
    if (o.showSql) note(QStringLiteral("    SQL: ") + QString::fromUtf8(finalSql(w.statement())));
}

void chooseSearch(registry::TfrmConsultaProprietario& w, const QString& field,
                  const QString& text) {
    auto* fields = child<QComboBox>(w, "cbbCampo");
    // findText gives -1 for an unknown field, which clears the selection and throws below.
    fields->setCurrentIndex(fields->findText(field));
    if (fields->currentText() != field) throw std::runtime_error("no search field");
    // Only fills in the text; the caller clicks the find button.
    child<QLineEdit>(w, "edtTexto")->setText(text);
}

// What a clerk types into the search, one case for each way in.
QList<SearchCase> searchCases(const Inputs& in) {
    // First six characters of the owner's document, fewer when it is shorter.
    const QString cpfPrefix = in.ownerDocument.left(6);
    return {
        {QStringLiteral("search: owner name prefix '%1'").arg(in.namePrefix),
         QStringLiteral("Nome prop."), in.namePrefix, kKeyLookup},
        {QStringLiteral("search: CPF prefix '%1'").arg(cpfPrefix), QStringLiteral("CPF / CNPJ"),
         cpfPrefix, kKeyLookup},
        {QStringLiteral("search: animal name prefix '%1'").arg(in.animalPrefix),
         QStringLiteral("Nome Animal"), in.animalPrefix, kKeyLookup},
        {QStringLiteral("search: owner code %1").arg(in.owner), QStringLiteral("Código prop."),
         QString::number(in.owner), kKeyLookup},
        {QStringLiteral("search: microchip anywhere '%1'").arg(in.microchipPiece),
         QStringLiteral("Microchip"), in.microchipPiece, kAnywhere},
    };
}

void searches(const Options& o, const Inputs& in) {
    registry::TfrmConsultaProprietario w(registry::OwnerSearchTarget{});
    showActive(w);
    // Built from the current connection's settings, so the plain path opens the same databases.
    PlainSqlite plain(db::Connections::current().allSettings());
    auto* find = child<QPushButton>(w, "bmpLocalizar");
    if (o.wants("search"))
        for (const SearchCase& c : searchCases(in)) {
            // An input readInputs could not derive from this data set skips the case with a note.
            if (c.text.isEmpty()) {
                note(c.label + QStringLiteral(": no input in this data set"));
                continue;
            }
            chooseSearch(w, c.field, c.text);
            timeSearch(o, c, w, plain, [&] { find->click(); });
        }
    if (o.wants("sort") && !in.animalPrefix.isEmpty()) {
        chooseSearch(w, QStringLiteral("Nome Animal"), in.animalPrefix);
        // An untimed search first fills the grid that the timed title click then sorts.
        find->click();
        const SearchCase sort{QStringLiteral("sort: animal name '%1' result by \"Proprietario\"")
                                  .arg(in.animalPrefix),
                              {},
                              {},
                              kKeyLookup};
        timeSearch(o, sort, w, plain, [&] {
            clickTitle(*child<DbGrid>(w, "dbgPrincipal"), QStringLiteral("Proprietario"));
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Peak memory, in a process of its own so that the other paths do not inflate it

int memoryProbe(const QString& text) {
    registry::TfrmConsultaProprietario w(registry::OwnerSearchTarget{});
    showActive(w);
    settle();
    // VmHWM is the process's resident-memory high-water mark from the Linux status file, in kB,
    // read before the search as a baseline.
    const qint64 before = statusKb("VmHWM:");
    chooseSearch(w, QStringLiteral("Nome prop."), text);
    child<QPushButton>(w, "bmpLocalizar")->click();
    settle();
    // One key and value per line, in the order rows, before_kb, peak_kb.
    out() << "rows " << w.rows().rowCount() << "\nbefore_kb " << before << "\npeak_kb "
          << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

void peakMemory(const QString& dir) {
    const BigSearch big = bigSearch();
    // Runs the probe with --memory-probe and the chosen prefix, which main routes to memoryProbe,
    // so the figures come from a process that ran nothing else.
    const QHash<QString, qint64> figures =
        childFigures({QStringLiteral("--dir"), dir, QStringLiteral("--memory-probe"), big.text});
    // kB to MB.
    const double peakMb = double(figures.value(QStringLiteral("peak_kb"))) / 1024;
    const qint64 rows = figures.value(QStringLiteral("rows"));
    printRow(QStringLiteral("peak resident memory, owner name '%1' result shown").arg(big.text),
             QString::number(rows), {}, number(peakMb) + QStringLiteral(" MB"), {},
             targetText(kPeakMemory, peakMb));
    note(QStringLiteral("    before the search: %1 MB")
             .arg(double(figures.value(QStringLiteral("before_kb"))) / 1024, 0, 'f', 1));
    // The prefix came from the below-mark side of nearerAbove, so the figure is for a smaller
    // result.
    if (rows < kBigResult) note(QStringLiteral("    (this data set has no 10,000-row result)"));
}

// ---------------------------------------------------------------------------------------------

std::optional<Options> parseOptions(const QApplication& app, QString& memoryProbeText) {
    // The groups accepted by --only; each path checks its own with wants.
    BenchCommandLine line(
        QStringLiteral("bench_registry"),
        QStringLiteral("Times the registry's paths on a data set; prints median and p95."),
        {QStringLiteral("startup"), QStringLiteral("signin"), QStringLiteral("owner"),
         QStringLiteral("checks"), QStringLiteral("search"), QStringLiteral("sort"),
         QStringLiteral("memory")});
    QCommandLineParser& parser = line.parser();
    const QCommandLineOption program(
        QStringLiteral("program"), QStringLiteral("The orbadil program (default: the build's)."),
        QStringLiteral("PATH"),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../orbadil")));
    const QCommandLineOption sql(QStringLiteral("sql"),
                                 QStringLiteral("Prints each search's final SQL under it."));
    QCommandLineOption probe(QStringLiteral("memory-probe"),
                             QStringLiteral("Internal: shows one owner-name search and prints "
                                            "the peak resident memory."),
                             QStringLiteral("TEXT"));
    // Meant for peakMemory's child process, so help leaves it out.
    probe.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({program, sql, probe});
    const std::optional<CommonOptions> common = line.process(app);
    if (!common) return std::nullopt;
    Options o;
    // Copies the common part into the derived options before the fields of this program are set.
    static_cast<CommonOptions&>(o) = *common;
    o.program = QDir::cleanPath(parser.value(program));
    o.showSql = parser.isSet(sql);
    // Stays empty unless --memory-probe was given, which keeps main on the normal run.
    memoryProbeText = parser.value(probe);
    return o;
}

void printDataSet(const Options& o) {
    note(QStringLiteral("Data set %1: %2 owners, %3 animals, %4 vaccinations")
             .arg(o.dir)
             .arg(scalar(QStringLiteral("select count(*) from proprietario")).toLongLong())
             .arg(scalar(QStringLiteral("select count(*) from animal")).toLongLong())
             .arg(scalar(QStringLiteral("select count(*) from vacina")).toLongLong()));
    // The runs figure counts timed runs only; each path runs once more as its warm-up.
    note(QStringLiteral("%1 timed runs per path after one warm-up run; \"first\" is the warm-up, "
                        "left out of median and p95. Times in ms.\n")
             .arg(o.runs));
}

int runAll(const Options& o, QuietMessages& messages) {
    printDataSet(o);
    // Read once before any path, so every path works on the same owner and texts.
    const Inputs in = readInputs();
    printHeader();
    if (o.wants("startup")) startUp(o);
    if (o.wants("signin")) signInLists(o, in);
    // Both groups share screen006, which checks each one itself.
    if (o.wants("owner") || o.wants("checks")) screen006(o, in, messages);
    if (o.wants("search") || o.wants("sort")) searches(o, in);
    if (o.wants("memory")) peakMemory(o.dir);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return runBench(argc, argv, "bench_registry", [](QApplication& app) {
        QString memoryProbeText;
        const std::optional<Options> o = parseOptions(app, memoryProbeText);
        // Options could not be parsed; exit with 2.
        if (!o) return 2;
        // Keeps the data set open for the rest of the lambda, probe mode included.
        const OpenDataSet data(o->dir);
        QuietMessages messages;
        // In probe mode only the memory probe runs, then the process ends with its result.
        if (!memoryProbeText.isEmpty()) return memoryProbe(memoryProbeText);
        return runAll(*o, messages);
    });
}
