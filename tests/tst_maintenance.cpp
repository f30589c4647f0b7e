// The record set, its bound widgets and the record maintenance screens, driven through the
// work-unit and screen-registry screens.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include "admin/tfrmfrmsistema.h"
#include "admin/tfrmunidade.h"
#include "admin/tfrmunidadeconsultar.h"
#include "app/screenrights.h"
#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using admin::TfrmUnidade;
using Config = MaintenanceConfig;

namespace {

using test::TransactionWitness;

using test::trigger;

}  // namespace

// Drives the record set directly, then the work-unit maintenance screen and the screen-registry
// screen built on it, and checks both what reaches the database and which messages appear. Each
// test gets a fresh test database and a TransactionWitness from init, and cleanup drops both. The
// signed-in user is set to "7", so the audit columns can be compared against that value. The
// helpers type into the name field by its object name and run commands through trigger. A test's
// steps therefore follow the order of a user's clicks: append, type, post, and the screen's own
// state rules apply.
class MaintenanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Records every text the screens show, with its kind, and gives scripted answers to questions.
    // The tests compare texts(), messages and openAtMessage, which holds one flag per message; the
    // failing-write tests expect false there.
    std::unique_ptr<TransactionWitness> messages;

    QVariant scalar(const QString& sql) { return db->scalar(sql); }
    // Seeds one work-unit row through the access-row helper, so a test starts from known keys and
    // names.
    void unit(int id, const QString& name) { test::AccessRows(*db).unit(id, name); }
    // Clears the field first so the typed text replaces the old name instead of being appended to
    // it. keyClicks sends real key events, so the widget's own key handling runs; stored names
    // later come back uppercased, "Centro" as CENTRO.
    void typeName(MaintenanceScreen& screen, const QString& name) {
        auto* edit = screen.findChild<QLineEdit*>(QStringLiteral("dbeNome"));
        edit->clear();
        QTest::keyClicks(edit, name);
    }
    // "Novo", a name, "Gravar".
    void store(MaintenanceScreen& screen, const QString& name) {
        // Append must come first: while browsing, the bound widgets ignore typing, as
        // widgetsIgnoreTypingWhileBrowsing shows, so a name typed before it would be lost.
        trigger(screen, Config::Append);
        typeName(screen, name);
        trigger(screen, Config::Post);
    }

  private slots:
    // Runs before each test, so no test sees another's rows, messages or sign-in.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        messages = std::make_unique<TransactionWitness>();
        // Assigning {} clears the profile and every other sign-in field before the user is set;
        // refusedRightsHideTheFourCommands sets a profile and must not leak it.
        app::signInState() = {};
        // User "7" is what the later checks expect in Inserido_Por for rows the screens insert.
        app::signInState().user = QStringLiteral("7");
    }
    // Tears down in the reverse order of init and clears sign-in state again, so the next init
    // starts from empty.
    void cleanup() {
        messages.reset();
        db.reset();
        app::signInState() = {};
    }

    // Record set --------------------------------------------------------------------------

    void recordSetWritesThroughTheTable() {
        unit(1, QStringLiteral("CENTRO"));
        db::RecordSet set;
        // The table name and key column tell the record set where post writes and which row a
        // changed key belongs to. The select only supplies the rows.
        set.setTable(QStringLiteral("unidade_trabalho"), QStringLiteral("Id_Unidade_Trabalho"));
        set.add(QStringLiteral("select * from unidade_trabalho"));
        set.open();
        set.edit();
        set.setValue(QStringLiteral("Id_Unidade_Trabalho"),
                     5);  // a changed key still finds its row
        // 120 characters are posted, but the test expects a stored length of 100, so the value is
        // cut to that length on the way: 120 → 100.
        set.setValue(QStringLiteral("nome"), QString(120, u'X'));
        set.post();
        QCOMPARE(scalar(QStringLiteral("select length(Nome) from unidade_trabalho where "
                                       "Id_Unidade_Trabalho = 5")),
                 QVariant(100));

        // append takes initial field values. Key 6 is set on the new row, but cancel drops that
        // row, so rowCount stays at the single unit read.
        set.append({{QStringLiteral("Ind_Status"), QStringLiteral("ATIVO")}});
        set.setValue(QStringLiteral("Id_Unidade_Trabalho"), 6);
        set.cancel();
        QCOMPARE(set.rowCount(), 1);
        QCOMPARE(set.state(), db::RecordSet::State::Browse);
        // Cancelling an edit restores the value from the last post, the 100-X name, not the CENTRO
        // first read, so cancel reverts to the posted state.
        set.edit();
        set.setValue(QStringLiteral("Nome"), QStringLiteral("OUTRO"));
        set.cancel();
        QCOMPARE(set.text(QStringLiteral("Nome")), QString(100, u'X'));
    }

    // The rows read stay as read, a date as a date, whatever happens to another row.
    void changesStayWithTheirRow_data() {
        QTest::addColumn<int>("row");  // 3: a new row
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QStringList>("names");
        // Row indexes count from 0: row 1 is the second unit, B, which reads NOVO once posted
        // while A and C stay as read.
        QTest::newRow("middle row posted") << 1 << true << QStringList{"A", "NOVO", "C"};
        // Row 2, C, is edited and then cancelled, so all three names come back unchanged.
        QTest::newRow("last row cancelled") << 2 << false << QStringList{"A", "B", "C"};
        // Row 3 means a new row appended with key 4: posting adds a fourth name, and cancelling
        // removes it so only the three read remain.
        QTest::newRow("new row posted") << 3 << true << QStringList{"A", "B", "C", "NOVO"};
        QTest::newRow("new row cancelled") << 3 << false << QStringList{"A", "B", "C"};
    }
    void changesStayWithTheirRow() {
        QFETCH(int, row);
        QFETCH(bool, posted);
        QFETCH(QStringList, names);
        // Keys 1 to 3 get names A, B, C from u'A' + id - 1: 1 → A, 3 → C.
        for (int id : {1, 2, 3}) unit(id, QString(QChar(u'A' + id - 1)));
        // Every row gets the same timestamp, so the date check on row 0 holds whichever row a case
        // touches.
        db->exec(QStringLiteral("update unidade_trabalho set Inserido_Em = '2024-05-27 08:30:00'"));
        db::RecordSet set;
        set.setTable(QStringLiteral("unidade_trabalho"), QStringLiteral("Id_Unidade_Trabalho"));
        set.add(QStringLiteral("select * from unidade_trabalho order by Id_Unidade_Trabalho"));
        set.open();
        // Below 3 an existing row is moved to and edited in place; 3 appends a new row instead.
        if (row < 3) {
            set.moveTo(row);
            set.edit();
        } else {
            set.append({{QStringLiteral("Id_Unidade_Trabalho"), 4}});
        }
        set.setValue(QStringLiteral("Nome"), QStringLiteral("NOVO"));
        if (posted)
            set.post();
        else
            set.cancel();
        // Names are read by row index across the whole set, so a post or cancel on one row must
        // neither change nor reorder the others.
        QStringList shown;
        for (int r = 0; r < set.rowCount(); ++r)
            shown << set.value(r, set.fieldIndex(QStringLiteral("Nome"))).toString();
        QCOMPARE(shown, names);
        const QVariant stamped = set.value(0, set.fieldIndex(QStringLiteral("Inserido_Em")));
        QCOMPARE(stamped.toDateTime(), QDateTime(QDate(2024, 5, 27), QTime(8, 30)));
        // Besides its value, the timestamp must still be typed as QDateTime, not turned into text,
        // after another row was written.
        QCOMPARE(stamped.typeId(), int(QMetaType::QDateTime));
    }

    void failedPostKeepsTheRowAndItsValues() {
        // The trigger aborts every insert on the table, so the post below cannot succeed.
        db->exec(
            QStringLiteral("create trigger refuse before insert on unidade_trabalho "
                           "begin select raise(abort, 'recusado'); end"));
        db::RecordSet set;
        set.setTable(QStringLiteral("unidade_trabalho"), QStringLiteral("Id_Unidade_Trabalho"));
        // where 1=2 opens the set with the table's columns and no rows, ready for append.
        set.add(QStringLiteral("select * from unidade_trabalho where 1=2"));
        set.open();
        set.append();
        set.setValue(QStringLiteral("Nome"), QStringLiteral("NOVA"));
        // post must throw Error. Afterwards the set is still in Insert with the typed name, so the
        // user can correct and post again without retyping.
        QVERIFY_THROWS_EXCEPTION(Error, set.post());
        QCOMPARE(set.state(), db::RecordSet::State::Insert);
        QCOMPARE(set.text(QStringLiteral("Nome")), QStringLiteral("NOVA"));
    }

    void widgetsIgnoreTypingWhileBrowsing() {
        unit(1, QStringLiteral("CENTRO"));
        TfrmUnidade screen;
        screen.show();
        trigger(screen, Config::Refresh);
        auto* name = screen.findChild<QLineEdit*>(QStringLiteral("dbeNome"));
        auto* inactive = screen.findChild<DbCheckBox*>(QStringLiteral("dbcAtivo"));
        // While browsing, neither keystrokes nor a checkbox click reach the record: the name stays
        // CENTRO and the box unchecked.
        QTest::keyClicks(name, QStringLiteral("ZZ"));
        inactive->click();
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("CENTRO"));
        QVERIFY(!inactive->isChecked());

        trigger(screen, Config::Edit);
        // end(false) moves the cursor to the end without selecting, so "al" is appended: CENTRO +
        // al is stored as CENTROAL.
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("al"));
        // In Edit state the same click takes effect: checking the box writes INATIVO to
        // Ind_Status.
        inactive->click();
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("CENTROAL"));
        QCOMPARE(screen.principal().text(QStringLiteral("Ind_Status")), QStringLiteral("INATIVO"));
    }

    // Screen readers and dictation write through the accessibility interface, without keys:
    // what they write while the row is edited is stored, and while browsing it is undone.
    void writesThroughTheAccessibilityInterface() {
        unit(1, QStringLiteral("CENTRO"));
        TfrmUnidade screen;
        screen.show();
        trigger(screen, Config::Refresh);
        auto* name = screen.findChild<QLineEdit*>(QStringLiteral("dbeNome"));
        auto* description = screen.findChild<QPlainTextEdit*>(QStringLiteral("dbmDescricao"));
        auto* inactive = screen.findChild<DbCheckBox*>(QStringLiteral("dbcAtivo"));
        // Writes once through each kind of accessible interface: it replaces the whole line-edit
        // text, inserts at the start of the plain-text edit, and runs the checkbox's toggle
        // action.
        const auto write = [&] {
            QAccessible::queryAccessibleInterface(name)->editableTextInterface()->replaceText(
                0, int(name->text().size()), QStringLiteral("Norte"));
            QAccessible::queryAccessibleInterface(description)
                ->editableTextInterface()
                ->insertText(0, QStringLiteral("Ditado."));
            QAccessible::queryAccessibleInterface(inactive)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
        };
        // This first write comes while browsing, so each widget must show its record's value
        // again: the old name, an empty description and an unchecked box.
        write();
        QCOMPARE(name->text(), QStringLiteral("CENTRO"));
        QCOMPARE(description->toPlainText(), QString());
        QVERIFY(!inactive->isChecked());
        trigger(screen, Config::Edit);
        write();
        trigger(screen, Config::Post);
        // After Edit, the write and Post, all three reach the row. Norte is stored as NORTE, while
        // the description keeps its case.
        QCOMPARE(scalar(QStringLiteral(
                     "select Nome || '|' || Descricao || '|' || Ind_Status from unidade_trabalho")),
                 QVariant(QStringLiteral("NORTE|Ditado.|INATIVO")));
    }

    // Storing -----------------------------------------------------------------------------

    void firstKeyIsOneAndAuditColumnsAreStamped() {
        TfrmUnidade screen;
        // On an empty table the first key given is 1.
        store(screen, QStringLiteral("Centro"));
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        // One concatenation checks four columns at once: key 1, name CENTRO, default status ATIVO
        // and inserting user 7.
        QCOMPARE(scalar(QStringLiteral("select Id_Unidade_Trabalho || Nome || Ind_Status || "
                                       "Inserido_Por from unidade_trabalho")),
                 QVariant(QStringLiteral("1CENTROATIVO7")));
        QVERIFY(!scalar(QStringLiteral("select Inserido_Em from unidade_trabalho")).isNull());
        // coalesce is null only when both columns are null, so a fresh insert must leave both
        // modification columns empty.
        QVERIFY(scalar(QStringLiteral("select coalesce(Modificado_Por, Modificado_Em) from "
                                      "unidade_trabalho"))
                    .isNull());

        // The signed-in user changes before the edit, so each audit column shows which user it
        // records: the insert keeps 7 and the change takes 8.
        app::signInState().user = QStringLiteral("8");
        trigger(screen, Config::Edit);
        typeName(screen, QStringLiteral("Centro novo"));
        trigger(screen, Config::Post);
        // CENTRO NOVO + 7 + 8: the edit leaves Inserido_Por as it was.
        QCOMPARE(scalar(QStringLiteral("select Nome || Inserido_Por || Modificado_Por from "
                                       "unidade_trabalho")),
                 QVariant(QStringLiteral("CENTRO NOVO78")));
        QVERIFY(!scalar(QStringLiteral("select Modificado_Em from unidade_trabalho")).isNull());
    }

    void deletedHighestKeyIsGivenAgain() {
        unit(1, QStringLiteral("A"));
        unit(2, QStringLiteral("B"));
        // With keys 1 and 2 present and 2 deleted, the highest remaining key is 1, so the next key
        // expected is 1 + 1 = 2.
        db->exec(QStringLiteral("delete from unidade_trabalho where Id_Unidade_Trabalho = 2"));
        TfrmUnidade screen;
        store(screen, QStringLiteral("C"));
        QCOMPARE(scalar(QStringLiteral("select Nome from unidade_trabalho where "
                                       "Id_Unidade_Trabalho = 2")),
                 QVariant(QStringLiteral("C")));
        // The code field on the screen shows the key the post gave.
        QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("dbeCodigo"))->text(),
                 QStringLiteral("2"));
    }

    void gridShowsOnlyTheNewRowUntilRefresh() {
        unit(1, QStringLiteral("A"));
        unit(2, QStringLiteral("B"));
        TfrmUnidade screen;
        trigger(screen, Config::Refresh);
        QCOMPARE(screen.grid()->model()->rowCount(), 2);
        store(screen, QStringLiteral("C"));
        // After storing, the grid holds only the new row, C in column 1, until Refresh reloads all
        // three.
        QCOMPARE(screen.grid()->model()->rowCount(), 1);
        QCOMPARE(screen.grid()->model()->index(0, 1).data().toString(), QStringLiteral("C"));
        trigger(screen, Config::Refresh);
        QCOMPARE(screen.grid()->model()->rowCount(), 3);
    }

    void enterOnAGridRowShowsItsFields() {
        unit(1, QStringLiteral("A"));
        unit(2, QStringLiteral("B"));
        TfrmUnidade screen;
        screen.show();
        trigger(screen, Config::Refresh);
        auto* pages = screen.findChild<QTabWidget*>(QStringLiteral("pgcPrincipal"));
        // Page 1 holds the grid. Down then Return on the second row must switch back to page 0
        // with that row's fields loaded, here B.
        pages->setCurrentIndex(1);
        QTest::keyClick(screen.grid(), Qt::Key_Down);
        QTest::keyClick(screen.grid(), Qt::Key_Return);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("dbeNome"))->text(),
                 QStringLiteral("B"));
    }

    void validationKeepsTheRowBeingInserted() {
        TfrmUnidade screen;
        // A name of three spaces counts as empty: the message appears, nothing is written and the
        // set stays in Insert.
        store(screen, QStringLiteral("   "));
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Falta preencher o nome da unidade!")});
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Insert);
        QCOMPARE(scalar(QStringLiteral("select count(*) from unidade_trabalho")), QVariant(0));
    }

    void failedWriteRollsBackBeforeTheError() {
        db->exec(
            QStringLiteral("create trigger refuse before insert on unidade_trabalho "
                           "begin select raise(abort, 'chave em uso'); end"));
        TfrmUnidade screen;
        store(screen, QStringLiteral("Centro"));
        // Exactly one message, of kind error, carrying the database's abort text.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].kind, QStringLiteral("error"));
        QVERIFY(messages->messages[0].text.contains(QStringLiteral("chave em uso")));
        // false means no transaction was open when the error was shown, so the write was rolled
        // back before the message.
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Insert);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("CENTRO"));

        // With the trigger gone, a second Post stores the same unsaved row without retyping.
        db->exec(QStringLiteral("drop trigger refuse"));
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select Nome from unidade_trabalho")),
                 QVariant(QStringLiteral("CENTRO")));
    }

    void newRowsOfTheRegistryTakeMaxPlusOne() {
        // Seeding Id_Form 9 makes 9 + 1 = 10 the key the new form is expected to get.
        db->exec(
            QStringLiteral("insert into form (Id_Form, Nome, Tipo_Form) values (9, 'X', 'F')"));
        admin::TfrmFrmSistema screen;
        // The registry screen hides the Print and Search commands.
        QVERIFY(!screen.action(Config::Print)->isVisible());
        QVERIFY(!screen.action(Config::Search)->isVisible());
        // An empty name gives the registry screen's own message. The row stays open, so a name can
        // then be typed and posted without a new Append.
        store(screen, QString());
        QCOMPARE(messages->texts().last(), QStringLiteral("Falta preencher o nome do formulário!"));
        typeName(screen, QStringLiteral("Agenda"));
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select Nome from form where Id_Form = 10")),
                 QVariant(QStringLiteral("AGENDA")));
        // The screen sets no status: the table's own default applies.
        QCOMPARE(scalar(QStringLiteral("select Ind_Status from form where Id_Form = 10")),
                 QVariant(QStringLiteral("ATIVO")));
    }

    // Deleting ----------------------------------------------------------------------------

    void deletion_data() {
        QTest::addColumn<bool>("referenced");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("left");
        // The question names the unit's key, 1, and uses a carriage return as its line break.
        const QString question =
            QStringLiteral("Você esta preste a deletar a unidade nº: 1\r deseje continuar?");
        const auto row = [](const char* name, bool referenced, QList<bool> answers,
                            QStringList expected, int left) {
            QTest::newRow(name) << referenced << answers << expected << left;
        };
        // A unit linked in unidade_trabalho_profissional is refused before any question is asked,
        // so no answer is scripted.
        row("referenced: refused before the question", true, {},
            {QStringLiteral("A unidade de trabalho não pode ser excluída, ela esta sendo usado "
                            "pelo sistema.")},
            1);
        // No keeps the row; Yes deletes it and adds the success message, leaving 0 rows.
        row("answered no", false, {false}, {question}, 1);
        row("answered yes", false, {true},
            {question, QStringLiteral("Operação realizada com sucesso!")}, 0);
    }
    void deletion() {
        QFETCH(bool, referenced);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected);
        QFETCH(int, left);
        unit(1, QStringLiteral("A"));
        if (referenced)
            db->exec(
                QStringLiteral("insert into unidade_trabalho_profissional "
                               "(id_unidade_trabalho, Id_Profissional) values (1, 3)"));
        // The scripted answers reply to the questions the delete asks.
        messages->answers = answers;
        TfrmUnidade screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Delete);
        QCOMPARE(messages->texts(), expected);
        QCOMPARE(scalar(QStringLiteral("select count(*) from unidade_trabalho")), QVariant(left));
    }

    void refusedDeleteShowsTheScreensMessage() {
        unit(1, QStringLiteral("A"));
        // A trigger that aborts every delete stands for a row in use. The screen must show its own
        // message rather than the database text, and keep the row in its set.
        db->exec(
            QStringLiteral("create trigger keep before delete on unidade_trabalho "
                           "begin select raise(abort, 'em uso'); end"));
        TfrmUnidade screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Delete);
        QCOMPARE(
            messages->messages.last().text,
            QStringLiteral("O registro esta sendo usado pelo sistema e não pode ser excluído!"));
        QCOMPARE(screen.principal().rowCount(), 1);
    }

    // Commands ----------------------------------------------------------------------------

    void commandsFollowTheState() {
        unit(1, QStringLiteral("A"));
        unit(2, QStringLiteral("B"));
        TfrmUnidade screen;
        // One character per command in the order listed, 1 for enabled: Append, Edit, Delete,
        // Refresh, Post, Cancel, First, Prior, Next, Last.
        const auto enabled = [&] {
            QString flags;
            for (Config::Command c :
                 {Config::Append, Config::Edit, Config::Delete, Config::Refresh, Config::Post,
                  Config::Cancel, Config::First, Config::Prior, Config::Next, Config::Last})
                flags += screen.action(c)->isEnabled() ? u'1' : u'0';
            return flags;
        };
        QCOMPARE(enabled(), QStringLiteral("1101000000"));  // opened on "where 1=2"
        trigger(screen, Config::Refresh);
        // After Refresh the set is on the first of two rows: First and Prior are off, Next and
        // Last on.
        QCOMPARE(enabled(), QStringLiteral("1111000011"));
        trigger(screen, Config::Last);
        // On the last row navigation flips: First and Prior on, Next and Last off.
        QCOMPARE(enabled(), QStringLiteral("1111001100"));
        trigger(screen, Config::Edit);
        // Editing turns on Post and Cancel and turns off Edit and all four moves. Append, Delete
        // and Refresh stay enabled.
        QCOMPARE(enabled(), QStringLiteral("1011110000"));
        trigger(screen, Config::Cancel);
        trigger(screen, Config::Append);
        // Cancel returns to browsing; Append then gives the same pattern as Edit.
        QCOMPARE(enabled(), QStringLiteral("1011110000"));
    }

    void refusedRightsHideTheFourCommands() {
        test::AccessRows rows(*db);
        // Profile 7 gets N for all four rights on form 1, and the sign-in profile is set to it
        // below.
        rows.profile(7, QStringLiteral("SEM DIREITOS"));
        rows.form(1, 1);
        rows.right(7, 1, {"N", "N", "N", "N"});
        app::signInState().profile = QStringLiteral("7");
        TfrmUnidade screen;
        app::applyScreenRights(&screen, 1, app::RightsLayout::Standard);
        QStringList visible;
        // Unnamed actions are skipped, so only named commands are compared. The sorted list is
        // what must stay visible after the refused rights are applied.
        for (QAction* a : screen.findChildren<QAction*>())
            if (a->isVisible() && !a->objectName().isEmpty()) visible << a->objectName();
        visible.sort();
        QCOMPARE(visible, (QStringList{"actAjuda", "actCancel", "actFirst", "actInformation",
                                       "actLast", "actNext", "actPesquisar", "actPost", "actPrior",
                                       "actRefresh", "actSair"}));
    }

    void ctrlPOpensTheSearch() {
        TfrmUnidade screen;
        screen.show();
        // The window must be active and a field focused for Ctrl+P to arrive as it would from a
        // user.
        QApplication::setActiveWindow(&screen);
        screen.findChild<QLineEdit*>(QStringLiteral("dbeNome"))->setFocus();
        QTest::keyClick(&screen, Qt::Key_P, Qt::ControlModifier);
        bool searchOpen = false;
        // The search dialog is found among the top-level widgets and closed, so it does not stay
        // open after the test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<admin::TfrmUnidadeConsultar*>(w) && w->isVisible()) {
                searchOpen = true;
                w->close();
            }
        QVERIFY(searchOpen);
    }

    // Sorting and searching ---------------------------------------------------------------

    void sortingKeepsTheConditionEvenWithOrderTyped() {
        unit(1, QStringLiteral("ZETA ORDER"));
        unit(2, QStringLiteral("ALFA ORDER"));
        unit(3, QStringLiteral("BETA"));
        TfrmUnidade screen;
        // The query comes as a base select and a condition. The names contain ORDER, so the
        // condition text itself holds that word while the screen adds its own order.
        screen.showRows({QStringLiteral("select * from unidade_trabalho "),
                         QStringLiteral(" where nome like '%ORDER%'")});
        // Sorting by column 1, the name, keeps the condition: two rows, with ALFA ORDER first.
        screen.sortBy(1);
        QCOMPARE(screen.principal().rowCount(), 2);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("ALFA ORDER"));
        screen.sortBy(0);  // a second title replaces the first order
        // Sorting by column 0, the key, puts key 1, ZETA ORDER, first, with no error message
        // shown.
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("ZETA ORDER"));
        QVERIFY(messages->texts().isEmpty());
    }

    void emptyResultSortsEmpty() {
        unit(1, QStringLiteral("A"));
        TfrmUnidade screen;
        // The screen still holds its empty opening query, so sorting must leave the set open and
        // empty and must not load the seeded unit.
        screen.sortBy(2);
        QVERIFY(screen.principal().isOpen());
        QCOMPARE(screen.principal().rowCount(), 0);
    }

    void locateDialogLoadsEachRowIntoTheScreen() {
        unit(1, QStringLiteral("CENTRO"));
        unit(2, QStringLiteral("NORTE"));
        unit(3, QStringLiteral("NOROESTE"));
        TfrmUnidade screen;
        screen.show();
        // No link between the dialog and the screen is made here, yet typing in the dialog changes
        // the screen's row.
        admin::TfrmUnidadeConsultar search;
        auto* text = search.findChild<QLineEdit*>(QStringLiteral("edtTexto"));
        // The screen holds one row at a time: "nor" loads NORTE, and "noro" then loads NOROESTE.
        QTest::keyClicks(text, QStringLiteral("nor"));
        QCOMPARE(screen.principal().rowCount(), 1);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("NORTE"));
        QTest::keyClicks(text, QStringLiteral("o"));
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("NOROESTE"));
        QTest::keyClicks(text, QStringLiteral("x'"));  // nothing starts so: stays put, no error
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("NOROESTE"));
        QVERIFY(messages->texts().isEmpty());

        // A row being typed is not thrown away by moving in the list.
        trigger(screen, Config::Edit);
        typeName(screen, QStringLiteral("NOROESTE II"));
        text->clear();
        // "c" would match CENTRO, but the row being edited stays in Edit with its typed name.
        QTest::keyClicks(text, QStringLiteral("c"));
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Edit);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("NOROESTE II"));
    }
};

QTEST_MAIN(MaintenanceTest)
#include "tst_maintenance.moc"
