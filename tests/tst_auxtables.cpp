// The auxiliary-table editor: choosing one of the vaccination records' three small tables, and
// storing, changing and deleting its rows, driven as a user drives it.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>

#include "app/signinstate.h"
#include "reference/tfrmtavrimoprincipal.h"
#include "support/driving.h"
#include "support/testdatabases.h"

using namespace orbadil;
using reference::TfrmTavrimoPrincipal;
using Config = MaintenanceConfig;
using State = db::RecordSet::State;
using test::find;
using test::gridTexts;
using test::trigger;

namespace {

// Each message text is compared whole with what the screen reports, so it must match the screen's
// wording character for character, including the \r that splits the two texts below into lines.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
const QString kInUse = QStringLiteral("O registro não pode ser excluído.\rEle está sendo usado.");
const QString kQuestion =
    QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?");
// Two tables share this text: the first and third entries of kTables refuse a blank name with it,
// and only the reasons table has its own wording.
const QString kMissingVaccine = QStringLiteral("Falta digitar o nome da vacina!");

// One table of the editor, in the order of its list; vacina refers to it by a column named as
// its key.
struct AuxTable {
    // choice is both the list entry and the window title expected once chosen; table and key build
    // the SQL in the fixture helpers; missingName is the refusal expected when the name is blank.
    QString choice, table, key, missingName;
};

// The array index is the same number passed to chooseTable and compared with the combo box's
// currentIndex, so the entries must stay in the list's order.
const AuxTable kTables[] = {
    {QStringLiteral("Tipo de Vacina."), QStringLiteral("tipo_vacina"),
     QStringLiteral("Id_tipo_vacina"), kMissingVaccine},
    {QStringLiteral("Motivo da não vacinação."), QStringLiteral("tipo_motivo_nao_vacina"),
     QStringLiteral("Id_tipo_motivo_nao_vacina"),
     QStringLiteral("Falta digitar o nome do motivo da não vacinação!")},
    {QStringLiteral("Intercorrência vacinal."), QStringLiteral("tipo_vacina_ocorrencia"),
     QStringLiteral("Id_tipo_vacina_ocorrencia"), kMissingVaccine},
};

// The ten record commands, without Sair. enabledRecordCommands walks them in this order, so its
// result keeps this order too.
const Config::Command kRecordCommands[] = {
    Config::Append, Config::Edit,  Config::Delete, Config::Refresh, Config::Post,
    Config::Cancel, Config::First, Config::Prior,  Config::Next,    Config::Last};

using test::TransactionWitness;

// Selects by visible text; a status absent from the list makes findText return -1, and
// setCurrentIndex(-1) then clears the selection rather than failing.
void chooseStatus(const QObject& screen, const QString& status) {
    auto* list = find<QComboBox>(screen, "dbcAtiviInativo");
    list->setCurrentIndex(list->findText(status));
}

// Reads every header caption of whatever model the grid holds, so one comparison checks the
// titles, their count and their order.
QStringList gridTitles(const MaintenanceScreen& screen) {
    QStringList out;
    const QAbstractItemModel* model = screen.grid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Separators and hidden actions are skipped, so the result is only the captions a user sees on the
// toolbar.
QStringList toolbarCaptions(const MaintenanceScreen& screen) {
    QStringList out;
    for (QAction* a : find<QToolBar>(screen, "tlbPrincipal")->actions())
        if (!a->isSeparator() && a->isVisible()) out << a->text();
    return out;
}

// Gives object names, not captions; an empty result means that none of the ten record commands is
// enabled.
QStringList enabledRecordCommands(const MaintenanceScreen& screen) {
    QStringList out;
    for (Config::Command c : kRecordCommands)
        if (screen.action(c)->isEnabled()) out << screen.action(c)->objectName();
    return out;
}

// The key column of the screen's current record; toInt yields 0 when that value is null or not a
// number.
int currentKey(TfrmTavrimoPrincipal& screen, int table) {
    return screen.principal().value(kTables[table].key).toInt();
}

}  // namespace

// init gives each test function fresh databases and a fresh witness, and cleanup drops them, so
// rows and triggers made in one test do not reach the next.
class AuxTablesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Collects every message the screen shows, with its kind; tests read it afterwards and fill
    // its answers beforehand when the screen will ask a question.
    std::unique_ptr<TransactionWitness> messages;

    QVariant scalar(const QString& sql) { return db->scalar(sql); }
    // Counts straight from the database, not from the screen, so it checks what was stored rather
    // than what is shown.
    int count(int table) {
        return scalar(QStringLiteral("select count(*) from %1").arg(kTables[table].table)).toInt();
    }
    // The expression over one stored row; the text NULL when it is null or there is no row.
    QVariant stored(int table, int key, const QString& expression) {
        const AuxTable& t = kTables[table];
        // max over the one matching row turns a missing row into null, and coalesce turns that
        // null into the text NULL; for table 0, key 2 and Nome this runs select
        // coalesce(max(Nome), 'NULL') from tipo_vacina where Id_tipo_vacina = 2.
        return scalar(QStringLiteral("select coalesce(max(%1), 'NULL') from %2 where %3 = %4")
                          .arg(expression, t.table, t.key)
                          .arg(key));
    }
    void row(int table, int key, const QString& name) {
        const AuxTable& t = kTables[table];
        // The arg calls fill %1 and %2 with table and key, then %3 with the key, then every %4
        // with the name, so name V10 stores Nome V10 and Descricao SOBRE V10. Each row reads as
        // made by user 3 at a fixed time, which the edit test expects to survive.
        db->exec(QStringLiteral("insert into %1 (%2, Nome, Descricao, Ind_registro_ativo, "
                                "Inserido_por, Inserido_em) values (%3, '%4', 'SOBRE %4', "
                                "'ATIVO', 3, '2020-01-02 10:30:00')")
                     .arg(t.table, t.key)
                     .arg(key)
                     .arg(name));
    }
    // Rows in all three tables, keys apart, so a screen showing the wrong one is seen.
    void fillAll() {
        // Keys 11–12, 21–23 and 31 keep each table in its own tens, so a grid showing another
        // table's keys fails the comparison; the six rows are the total later tests check.
        row(0, 11, QStringLiteral("ANTIRRABICA"));
        row(0, 12, QStringLiteral("V10"));
        row(1, 21, QStringLiteral("ANIMAL BRAVO"));
        row(1, 22, QStringLiteral("ANIMAL DOENTE"));
        row(1, 23, QStringLiteral("RECUSA DO DONO"));
        row(2, 31, QStringLiteral("REACAO ALERGICA"));
    }
    // Adds a vacina row whose given key column holds key, with Id_Animal 1; deletion uses it to
    // put a row in use.
    void vaccination(int id, const QString& column, int key) {
        db->exec(QStringLiteral("insert into vacina (Id_vacina, Id_Animal, %1) values (%2, 1, %3)")
                     .arg(column)
                     .arg(id)
                     .arg(key));
    }
    // "Novo", a name, "Gravar".
    void store(TfrmTavrimoPrincipal& screen, const QString& name) {
        // Goes through trigger on the toolbar commands, the path a user click takes, rather than
        // calling the screen's methods.
        trigger(screen, Config::Append);
        test::type(screen, "dbeNome", name);
        trigger(screen, Config::Post);
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        messages = std::make_unique<TransactionWitness>();
        // The sign-in state is cleared and given user 7, which the insert test expects in
        // Inserido_por; editStampsTheChangeOnly changes it to 8.
        app::signInState() = {};
        app::signInState().user = QStringLiteral("7");
    }
    void cleanup() {
        messages.reset();
        db.reset();
        // Cleared again so a user set by one test is not seen by the next.
        app::signInState() = {};
    }

    // Choosing a table --------------------------------------------------------------------

    void opensWithNoTableChosen() {
        TfrmTavrimoPrincipal screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("Tabelas auxiliares"));
        auto* list = find<QComboBox>(screen, "cbbTabela");
        // -1 means no table chosen, the state the record-command tests start from.
        QCOMPARE(list->currentIndex(), -1);
        QStringList choices;
        for (int i = 0; i < list->count(); ++i) choices << list->itemText(i);
        QCOMPARE(choices, (QStringList{kTables[0].choice, kTables[1].choice, kTables[2].choice}));
        QCOMPARE(toolbarCaptions(screen),
                 (QStringList{"Novo", "Alterar", "Excluir", "Atualizar", "Gravar", "Cancelar",
                              "Primeiro", "Anterior", "Próximo", "Último", "Sair"}));
        QCOMPARE(gridTitles(screen),
                 (QStringList{"Código", "Ativo/Inativo:", "Nome:", "Descição:"}));
        auto* status = find<QComboBox>(screen, "dbcAtiviInativo");
        QCOMPARE(status->count(), 2);
        QCOMPARE(status->itemText(0), QStringLiteral("ATIVO"));
        QCOMPARE(status->itemText(1), QStringLiteral("INATIVO"));
        // The key field cannot be typed into; the insert test shows the key comes from the table's
        // highest key plus one.
        QVERIFY(find<QLineEdit>(screen, "dbeId")->isReadOnly());
    }

    // Two ways to reach no table: never choosing one, and going back to -1 while an insert with
    // typed text is pending.
    void recordCommandsNeedATable_data() {
        QTest::addColumn<bool>("choseBefore");
        QTest::newRow("never chosen") << false;
        QTest::newRow("a table, then none, while inserting") << true;
    }
    void recordCommandsNeedATable() {
        QFETCH(bool, choseBefore);
        fillAll();
        TfrmTavrimoPrincipal screen;
        if (choseBefore) {
            screen.chooseTable(0);
            trigger(screen, Config::Append);
            test::type(screen, "dbeNome", QStringLiteral("NOVA"));
            // Choosing -1 with the insert still open; the checks below show nothing typed is
            // stored and no message appears.
            screen.chooseTable(-1);
            QCOMPARE(find<QComboBox>(screen, "cbbTabela")->currentIndex(), -1);
        }
        // With no table chosen every record command is disabled.
        QCOMPARE(enabledRecordCommands(screen), QStringList());
        // Called directly, past the disabled actions, to show each method does nothing without a
        // table: no record set opens, no message, and the six rows stay.
        screen.append();
        screen.edit();
        screen.post();
        screen.remove();
        screen.refresh();
        QVERIFY(!screen.principal().isOpen());
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(count(0) + count(1) + count(2), 6);
    }

    void choosingATableShowsItsRows_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("name");
        QTest::newRow("vaccine types") << 0 << QStringList{"11", "12"} << "ANTIRRABICA";
        QTest::newRow("reasons") << 1 << QStringList{"21", "22", "23"} << "ANIMAL BRAVO";
        QTest::newRow("occurrences") << 2 << QStringList{"31"} << "REACAO ALERGICA";
    }
    void choosingATableShowsItsRows() {
        QFETCH(int, table);
        QFETCH(QStringList, keys);
        QFETCH(QString, name);
        fillAll();
        TfrmTavrimoPrincipal screen;
        // (table + 1) % 3 is always another table: 0 gives 1, 1 gives 2, 2 gives 0.
        screen.chooseTable((table + 1) % 3);  // another table first: the choice replaces it
        screen.chooseTable(table);
        QCOMPARE(screen.windowTitle(), kTables[table].choice);
        QCOMPARE(find<QComboBox>(screen, "cbbTabela")->currentIndex(), table);
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")), keys);
        QCOMPARE(gridTitles(screen),
                 (QStringList{"Código", "Ativo/Inativo:", "Nome:", "Descição:"}));
        // After choosing, the current record is the first grid row, so the edit fields show its
        // values.
        QCOMPARE(find<QLineEdit>(screen, "dbeId")->text(), keys.first());
        QCOMPARE(find<QLineEdit>(screen, "dbeNome")->text(), name);
        QCOMPARE(find<QComboBox>(screen, "dbcAtiviInativo")->currentText(),
                 QStringLiteral("ATIVO"));
        QCOMPARE(find<QPlainTextEdit>(screen, "dbmDescricao")->toPlainText(),
                 QStringLiteral("SOBRE ") + name);
        // Only the four browse commands are checked; Post and Cancel are not asserted either way.
        for (Config::Command c : {Config::Append, Config::Edit, Config::Delete, Config::Refresh})
            QVERIFY(screen.action(c)->isEnabled());
        QVERIFY(messages->texts().isEmpty());
    }

    void activatingTheListChoosesTheTable() {
        fillAll();
        TfrmTavrimoPrincipal screen;
        // Shown so the key clicks below reach the combo box.
        screen.show();
        auto* list = find<QComboBox>(screen, "cbbTabela");
        list->setFocus();
        // From no selection, Down selects index 0; the key press alone changes the table, with no
        // chooseTable call, and the next Down moves to index 1.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(screen.windowTitle(), kTables[0].choice);
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")), (QStringList{"11", "12"}));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(screen.windowTitle(), kTables[1].choice);
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")), (QStringList{"21", "22", "23"}));
        QCOMPARE(find<QLineEdit>(screen, "dbeId")->text(), QStringLiteral("21"));
        QVERIFY(messages->texts().isEmpty());
    }

    // Whatever was being typed is dropped, in the table left and in the one chosen.
    void switchingTablesDropsTheRowBeingTyped_data() {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("inserting") << true;
        QTest::newRow("editing") << false;
    }
    void switchingTablesDropsTheRowBeingTyped() {
        QFETCH(bool, inserting);
        fillAll();
        TfrmTavrimoPrincipal screen;
        screen.show();
        screen.chooseTable(0);
        // Edit changes ANTIRRABICA in place; Append adds a new unsaved row instead.
        trigger(screen, inserting ? Config::Append : Config::Edit);
        test::type(screen, "dbeNome", QStringLiteral("DIGITADA"));
        auto* list = find<QComboBox>(screen, "cbbTabela");
        // Down from index 0 moves to the reasons table at index 1.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(screen.windowTitle(), kTables[1].choice);
        // Browse state shows the pending insert or edit was cancelled, not posted.
        QCOMPARE(screen.principal().state(), State::Browse);
        QCOMPARE(find<QLineEdit>(screen, "dbeNome")->text(), QStringLiteral("ANIMAL BRAVO"));
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")), (QStringList{"21", "22", "23"}));

        // Back on table 0, ANTIRRABICA is unchanged in the edit case and no DIGITADA row exists in
        // either case.
        screen.chooseTable(0);
        QCOMPARE(gridTexts(screen, QStringLiteral("Nome:")), (QStringList{"ANTIRRABICA", "V10"}));
        QCOMPARE(count(0) + count(1) + count(2), 6);
        QCOMPARE(scalar(QStringLiteral("select count(*) from tipo_vacina where Nome = 'DIGITADA'")),
                 QVariant(0));
        QVERIFY(messages->texts().isEmpty());
    }

    // Storing -----------------------------------------------------------------------------

    void blankNameIsRefused_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("name");
        QTest::newRow("vaccine types, spaces") << 0 << "   ";
        QTest::newRow("reasons, nothing typed") << 1 << "";
        QTest::newRow("occurrences, spaces") << 2 << "  ";
    }
    void blankNameIsRefused() {
        QFETCH(int, table);
        QFETCH(QString, name);
        TfrmTavrimoPrincipal screen;
        screen.show();
        // The window is made active before anything else so the later focus check reflects real
        // keyboard focus.
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        screen.chooseTable(table);
        trigger(screen, Config::Append);
        // Append puts ATIVO both in the record and in the status list before anything is typed.
        QCOMPARE(screen.principal().text(QStringLiteral("Ind_registro_ativo")),
                 QStringLiteral("ATIVO"));
        QCOMPARE(find<QComboBox>(screen, "dbcAtiviInativo")->currentText(),
                 QStringLiteral("ATIVO"));
        test::type(screen, "dbeNome", name);
        // Focus moved away from the name so the check below shows the screen puts it back there.
        find<QPlainTextEdit>(screen, "dbmDescricao")->setFocus();
        trigger(screen, Config::Post);
        // Only spaces counts as blank just as an empty name does; the message for table 2 is the
        // vaccine one.
        QCOMPARE(messages->texts(), QStringList{kTables[table].missingName});
        QCOMPARE(messages->messages[0].kind, QStringLiteral("information"));
        QVERIFY(find<QLineEdit>(screen, "dbeNome")->hasFocus());
        // The insert stays open so the user can correct the name; nothing was stored.
        QCOMPARE(screen.principal().state(), State::Insert);
        QCOMPARE(count(table), 0);
    }

    // newKey is the highest remaining key plus one, or 1 when none remain: {1, 5} gives 6; {1, 3,
    // 9} with 9 deleted leaves 3 as highest, so 4, not 10; {4} deleted gives 1.
    void insertTakesMaxPlusOneAndStampsTheRow_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QList<int>>("keys");     // arranged
        QTest::addColumn<QList<int>>("deleted");  // then deleted
        QTest::addColumn<int>("newKey");
        QTest::newRow("vaccine types, empty") << 0 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("reasons, empty") << 1 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("occurrences, empty") << 2 << QList<int>{} << QList<int>{} << 1;
        QTest::newRow("vaccine types, gaps") << 0 << QList<int>{1, 5} << QList<int>{} << 6;
        QTest::newRow("reasons, highest deleted") << 1 << QList<int>{1, 3, 9} << QList<int>{9} << 4;
        QTest::newRow("occurrences, all deleted") << 2 << QList<int>{4} << QList<int>{4} << 1;
    }
    void insertTakesMaxPlusOneAndStampsTheRow() {
        QFETCH(int, table);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, deleted);
        QFETCH(int, newKey);
        for (int key : keys) row(table, key, QStringLiteral("ANTIGA %1").arg(key));
        for (int key : deleted)
            db->exec(QStringLiteral("delete from %1 where %2 = %3")
                         .arg(kTables[table].table, kTables[table].key)
                         .arg(key));
        TfrmTavrimoPrincipal screen;
        screen.chooseTable(table);
        trigger(screen, Config::Append);
        test::type(screen, "dbeNome", QStringLiteral("Antirrabica Nova"));
        QTest::keyClicks(find<QPlainTextEdit>(screen, "dbmDescricao"),
                         QStringLiteral("Dose anual"));
        // A second of slack on each side because Inserido_em is stored to the second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        // One concatenation checks four columns at once; Inserido_por 7 is the user set in init.
        QCOMPARE(stored(table, newKey,
                        QStringLiteral("Nome || '|' || Descricao || '|' || "
                                       "Ind_registro_ativo || '|' || Inserido_por")),
                 QVariant(QStringLiteral("Antirrabica Nova|Dose anual|ATIVO|7")));
        // coalesce of both columns is null only when both are null, so NULL here means an insert
        // leaves Modificado_por and Modificado_em unset.
        QCOMPARE(stored(table, newKey, QStringLiteral("coalesce(Modificado_por, Modificado_em)")),
                 QVariant(QStringLiteral("NULL")));
        // The format must match how Inserido_em is written; any other text makes fromString give
        // an invalid QDateTime, which fails the range check.
        const QDateTime when =
            QDateTime::fromString(stored(table, newKey, QStringLiteral("Inserido_em")).toString(),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(when >= before && when <= QDateTime::currentDateTime().addSecs(1),
                 qPrintable(when.toString()));
        QCOMPARE(count(table), keys.size() - deleted.size() + 1);

        // The list is read again and the new row is the one shown.
        QCOMPARE(screen.principal().state(), State::Browse);
        // rowCount equal to the stored count shows the record set was read again after posting.
        QCOMPARE(screen.principal().rowCount(), count(table));
        QCOMPARE(currentKey(screen, table), newKey);
        QCOMPARE(find<QLineEdit>(screen, "dbeId")->text(), QString::number(newKey));
    }

    // The new key is the highest, so the server puts it last, or first when read backwards.
    void newRowIsShownWhereverTheServerPutsIt_data() {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<int>("newRow");
        QTest::newRow("stored order") << false << 3;
        QTest::newRow("reverse order") << true << 0;
    }
    void newRowIsShownWhereverTheServerPutsIt() {
        QFETCH(bool, reversed);
        QFETCH(int, newRow);
        row(1, 1, QStringLiteral("A"));
        row(1, 2, QStringLiteral("B"));
        row(1, 3, QStringLiteral("C"));
        // SQLite's reverse_unordered_selects returns rows of a select without order by in reverse,
        // so the new key 4 comes first, row 0, instead of last, row 3.
        if (reversed) db->exec(QStringLiteral("pragma reverse_unordered_selects = on"));
        TfrmTavrimoPrincipal screen;
        screen.chooseTable(1);
        // Last, and First when reversed, move the cursor to the end where the new row will not
        // land, so finding it is not an accident of position.
        trigger(screen, Config::Last);  // away from where the reload would leave it
        if (reversed) trigger(screen, Config::First);
        store(screen, QStringLiteral("D"));
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(screen.principal().rowCount(), 4);
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")).at(newRow), QStringLiteral("4"));
        // The current row equals wherever key 4 ended up, so the screen locates the new row by its
        // key, not by assuming it is last.
        QCOMPARE(screen.principal().currentRow(), newRow);
        QCOMPARE(currentKey(screen, 1), 4);
        QCOMPARE(find<QLineEdit>(screen, "dbeNome")->text(), QStringLiteral("D"));
    }

    void editStampsTheChangeOnly_data() {
        QTest::addColumn<int>("table");
        QTest::newRow("vaccine types") << 0;
        QTest::newRow("reasons") << 1;
        QTest::newRow("occurrences") << 2;
    }
    void editStampsTheChangeOnly() {
        QFETCH(int, table);
        row(table, 1, QStringLiteral("PRIMEIRA"));
        row(table, 2, QStringLiteral("SEGUNDA"));
        // The rows were made by user 3; signing in as 8 before the screen is built separates the
        // inserting user from the modifying one.
        app::signInState().user = QStringLiteral("8");
        TfrmTavrimoPrincipal screen;
        screen.chooseTable(table);
        // Next moves from key 1 to key 2, leaving key 1 untouched for comparison.
        trigger(screen, Config::Next);
        trigger(screen, Config::Edit);
        test::type(screen, "dbeNome", QStringLiteral("Trocada"));
        chooseStatus(screen, QStringLiteral("INATIVO"));
        auto* memo = find<QPlainTextEdit>(screen, "dbmDescricao");
        memo->clear();
        QTest::keyClicks(memo, QStringLiteral("Fora de uso"));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        // Inserido_por 3 and Inserido_em from row() are kept; only Modificado_por takes the
        // signed-in user 8.
        QCOMPARE(stored(table, 2,
                        QStringLiteral("Nome || '|' || Ind_registro_ativo || '|' || Descricao || "
                                       "'|' || Inserido_por || '|' || Inserido_em || '|' || "
                                       "Modificado_por")),
                 QVariant(QStringLiteral("Trocada|INATIVO|Fora de uso|3|2020-01-02 10:30:00|8")));
        // Only checked as set, because its exact time is not fixed.
        QVERIFY(stored(table, 2, QStringLiteral("Modificado_em")) != QVariant("NULL"));
        // Key 1 keeps its name and a null Modificado_por, giving PRIMEIRANULL.
        QCOMPARE(stored(table, 1, QStringLiteral("Nome || coalesce(Modificado_por, 'NULL')")),
                 QVariant(QStringLiteral("PRIMEIRANULL")));
        QCOMPARE(currentKey(screen, table), 2);
        QCOMPARE(screen.principal().state(), State::Browse);
    }

    void failedWriteRollsBackBeforeTheError_data() {
        QTest::addColumn<int>("table");
        QTest::newRow("vaccine types") << 0;
        QTest::newRow("reasons") << 1;
        QTest::newRow("occurrences") << 2;
    }
    void failedWriteRollsBackBeforeTheError() {
        QFETCH(int, table);
        row(table, 1, QStringLiteral("A"));
        // A SQLite trigger aborts every insert into this table with the text nome reservado, so
        // posting fails inside the database.
        db->exec(QStringLiteral("create trigger refuse before insert on %1 "
                                "begin select raise(abort, 'nome reservado'); end")
                     .arg(kTables[table].table));
        TfrmTavrimoPrincipal screen;
        screen.chooseTable(table);
        store(screen, QStringLiteral("Nova"));
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages[0].kind, QStringLiteral("error"));
        QVERIFY(messages->messages[0].text.contains(QStringLiteral("nome reservado")));
        // One message, shown when no transaction was open any more: the write was rolled back
        // before the error appeared.
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(count(table), 1);
        // The insert and the typed name are kept after the failure, so Post can be repeated
        // without retyping.
        QCOMPARE(screen.principal().state(), State::Insert);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("Nova"));
        QCOMPARE(find<QLineEdit>(screen, "dbeNome")->text(), QStringLiteral("Nova"));

        db->exec(QStringLiteral("drop trigger refuse"));
        // With the trigger gone, the kept row is stored under key 2, the highest key 1 plus one,
        // so the failed attempt left no row.
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(stored(table, 2, QStringLiteral("Nome")), QVariant(QStringLiteral("Nova")));
    }

    // Deleting ----------------------------------------------------------------------------

    void deletion_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("usedBy");  // the table whose vacina column holds key 2; -1 none
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("kept");
        // For each table, one case where the row is used by its own vacina column and one where
        // only another table's column holds the same key.
        for (int t = 0; t < 3; ++t) {
            const QByteArray name = kTables[t].table.toLatin1();
            QTest::newRow(name + ": used, refused before the question")
                << t << t << QList<bool>{} << QStringList{kInUse} << true;
            // The same number in another table's column is no use of this row.
            QTest::newRow(name + ": key used by another table, yes")
                << t << (t + 1) % 3 << QList<bool>{true} << QStringList{kQuestion, kDone} << false;
        }
        // The only case answered no, on the first table.
        QTest::newRow("tipo_vacina: not used, answered no")
            << 0 << -1 << QList<bool>{false} << QStringList{kQuestion} << true;
    }
    void deletion() {
        QFETCH(int, table);
        QFETCH(int, usedBy);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected);
        QFETCH(bool, kept);
        row(table, 1, QStringLiteral("A"));
        row(table, 2, QStringLiteral("B"));
        // vacina row 1 holds key 2 in the column of table usedBy; with -1 no vacina row exists.
        if (usedBy >= 0) vaccination(1, kTables[usedBy].key, 2);
        // Answers are queued before the screen asks; an empty list goes with the in-use case,
        // where no question is expected.
        messages->answers = answers;
        TfrmTavrimoPrincipal screen;
        screen.chooseTable(table);
        // Last selects key 2, the row that may be in use.
        trigger(screen, Config::Last);
        trigger(screen, Config::Delete);
        QCOMPARE(messages->texts(), expected);
        // The last message is a confirm when it is the question answered no, and information for
        // the in-use refusal or the done message.
        QCOMPARE(messages->messages.last().kind,
                 QString::fromLatin1(expected.last() == kQuestion ? "confirm" : "information"));
        QCOMPARE(stored(table, 2, QStringLiteral("Nome")),
                 QVariant(kept ? QStringLiteral("B") : QStringLiteral("NULL")));
        QCOMPARE(count(table), kept ? 2 : 1);
        // After a deletion the current record is key 1, the only row left; when kept it stays on
        // key 2.
        QCOMPARE(currentKey(screen, table), kept ? 2 : 1);
        QCOMPARE(gridTexts(screen, QStringLiteral("Código")),
                 (kept ? QStringList{"1", "2"} : QStringList{"1"}));
    }
};

QTEST_MAIN(AuxTablesTest)
#include "tst_auxtables.moc"
