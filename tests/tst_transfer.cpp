// The ownership transfer: the screen's lists and its one-transaction save, the owner search
// that fills it, and the report of every animal's ownership history.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include "app/screenrights.h"
#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/windows.h"
#include "db/recordset.h"
#include "registry/tfrmproprietariopesquisa.h"
#include "registry/tfrmrelanimaistransferidos.h"
#include "registry/tfrmtransferir_animal.h"
#include "report/output.h"
#include "support/driving.h"
#include "support/screenaudit.h"
#include "support/testdatabases.h"

using namespace orbadil;
using registry::TfrmProprietarioPesquisa;
using registry::TfrmTransferir_Animal;
using test::find;

namespace {

// Success text the transfer screen shows; scenarios and other tests compare the last captured
// message against it, so a change in the screen's wording must be made here too.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// Prefix of every refused or failed transfer; the screen appends the reason after it, as in
// kFailed + "falha simulada" when the trigger aborts the insert.
const QString kFailed = QStringLiteral("A transferência não foi realizada: ");

// Owner 4 is inactive and owns REX 4; owner 5 has an alphanumeric CNPJ and an address key
// that names no address. Each animal has its registration row.
const char* const kFixture[] = {
    "insert into endereco (Id_Endereco, TIP_LOGR, NOM_LOGR, NUM_IMOV_LOGR, DES_CMPL_ENDR, "
    "NOM_BAIR, NUM_CEP) values (1, 'RUA', 'DAS FLORES', 120, 'CASA 2', 'CENTRO', '30100-000'), "
    "(2, 'AV', 'BRASIL', 1500, NULL, NULL, NULL), (4, 'RUA', 'DAS FLORES', 9, NULL, NULL, NULL)",
    "insert into proprietario (Id_Proprietario, Nome, Num_CPF_CNPJ, Num_CI, Id_Endereco, "
    "Status_Registro) values (1, 'JOSE DA SILVA', '12345678909', 'MG123', 1, 'ATIVO'), "
    "(2, 'MARIA DE SOUZA', '98765432100', 'SP456', 2, 'ATIVO'), "
    "(3, 'ANA D''AVILA', '11122233344', NULL, NULL, 'ATIVO'), "
    "(4, 'JOSE ANTIGO', '55566677788', NULL, 4, 'INATIVO'), "
    "(5, 'PET LOJA LTDA', '12ABC34501DE35', NULL, 99, 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Num_Microchip, Num_Pedigree) values "
    "(1, 1, 'REX', '985000123', 'P1'), (2, 1, 'MIMI', NULL, NULL), (3, 2, 'TOBY', NULL, NULL), "
    "(4, 4, 'REX', NULL, NULL)",
    "insert into Histo_Muda_Proprietario (Id_Histo_Muda_Proprietario, Id_Animal, "
    "Id_Proprietario, Inserido_Em) values (1, 1, 1, '2020-01-01 10:00:00'), "
    "(2, 2, 1, '2020-01-01 10:00:00'), (3, 3, 2, '2020-01-01 10:00:00'), "
    "(4, 4, 4, '2020-01-01 10:00:00')",
};

}  // namespace

// Each test starts from a fresh database loaded with kFixture, a fresh message capture and a shown
// transfer window, all built in init and torn down in cleanup.
class TransferTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Captures the texts the screens would show in message boxes; tests read only the last one, or
    // an empty string when nothing was shown.
    std::unique_ptr<test::ScriptedMessages> messages;
    // A QPointer becomes null once the window is destroyed, so cleanup's delete does nothing after
    // transferWindowClosedFirst has already deleted it.
    QPointer<TfrmTransferir_Animal> window;

    // The key is pasted straight into the query text, so callers pass plain numeric keys such as
    // "1", which is what run takes from steps like "L1".
    QString ownerName(const QString& code) {
        return db->scalar("select nome from proprietario where id_proprietario = " + code)
            .toString();
    }

    // Steps, separated by spaces: "L1"/"R2" choose a side's owner, ">0"/"<1" move the list's
    // row, ">"/"<" move with none selected, ">>"/"<<" move all, "T" transfers, "X" runs the
    // scenario's statements ("|" between them) as another station would.
    void run(const QString& steps, const QString& elsewhere) {
        // SkipEmptyParts drops empty pieces, so extra spaces between steps produce no empty step
        // that would fall into the last branch.
        for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
            // "L" sets side 1 and "R" sets side 2; the key is the text after the letter and the
            // name is read from the database, with an empty braced value as the last argument.
            if (step.startsWith(u'L') || step.startsWith(u'R'))
                window->setOwner(step.startsWith(u'L') ? 1 : 2, step.mid(1), ownerName(step.mid(1)),
                                 {});
            else if (step == u">>")
                window->moveAll();
            else if (step == u"<<")
                window->backAll();
            else if (step == u"T")
                window->transfer();
            else if (step == u"X")
                for (const QString& sql : elsewhere.split(u'|')) db->exec(sql);
            else if (step.size() > 1) {
                // The ">>" and "<<" checks must come before this branch; otherwise ">>" would be
                // read as select row toInt(">") = 0 and move it. Example: ">0" selects row 0 of
                // list 1 and moves it, "<1" selects row 1 of list 2 and moves it back.
                window->selectAnimal(step.startsWith(u'>') ? 1 : 2, step.mid(1).toInt());
                // The conditional expression is used only for its side effect, choosing the move
                // direction from the step's first character.
                step.startsWith(u'>') ? window->moveSelected() : window->backSelected();
            } else
                step == u">" ? window->moveSelected() : window->backSelected();
        }
    }

    // "animal:owner" for every animal, by key; empty for one deleted.
    QString owners() {
        // Builds text like "1:1 2:1 3:2 4:4", the fixture's starting owners, which scenarios_data
        // calls start.
        QStringList out;
        // The bound 4 matches the four animals in kFixture; adding animals to the fixture needs
        // this loop and checkInvariant's loop widened.
        for (int a = 1; a <= 4; ++a)
            out << QString::number(a) + u':' +
                       db->scalar(QString("select coalesce((%1), '')").arg(ownerOf(a))).toString();
        return out.join(u' ');
    }

    // Returns SQL text, not a value, so the other helpers can nest it as a subquery.
    static QString ownerOf(int animal) {
        return "select id_proprietario from animal where id_animal = " + QString::number(animal);
    }
    // "Newest" means the highest history key, not the latest date; columns is spliced in as raw
    // SQL, so it may be an expression.
    static QString newestRow(int animal, const QString& columns) {
        return "select " + columns +
               " from Histo_Muda_Proprietario where id_animal = " + QString::number(animal) +
               " order by Id_Histo_Muda_Proprietario desc limit 1";
    }

    // Every animal's owner is the one its newest history row names.
    void checkInvariant() {
        // Both sides are coalesced to 0, so an animal deleted together with its history compares 0
        // = 0 and passes. After "L1 R2 >0 T", animal 1 has owner 2 and its row 5 names 2, so it
        // holds too.
        for (int a = 1; a <= 4; ++a)
            QVERIFY2(db->scalar(QString("select coalesce((%1), 0) = coalesce((%2), 0)")
                                    .arg(ownerOf(a), newestRow(a, "id_proprietario")))
                         .toBool(),
                     qPrintable(QString("animal %1").arg(a)));
    }

    // Yields "previous>new"; the fixture's registration rows have no previous owner, so REX starts
    // as ">1", and a missing animal yields ''.
    QString newestOf(int animal) {
        return db
            ->scalar(QString("select coalesce((%1), '')")
                         .arg(newestRow(animal,
                                        "coalesce(id_anterior_proprietario, '') || '>' "
                                        "|| id_proprietario")))
            .toString();
    }

  private slots:
    // The fixture is loaded and messages are captured before the window exists, so the window sees
    // the fixture rows and any message it shows while being built is recorded.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        messages = std::make_unique<test::ScriptedMessages>();
        window = new TfrmTransferir_Animal;
        window->show();
    }
    // Torn down in the reverse order of init: the window goes first, then the message capture,
    // then the databases it was built over.
    void cleanup() {
        delete window;
        messages.reset();
        db.reset();
    }

    // No screen rights are applied here, so "&Transferir" is visible by default, while the report
    // button stays hidden on this screen.
    void opensOnTodayWithTransferHiddenOnlyByRights() {
        QCOMPARE(find<QDateEdit>(*window, "dtpTransferencia")->date(), QDate::currentDate());
        // isVisible is only true because init showed the window; on a hidden parent it would be
        // false whatever the rights said.
        QVERIFY(find<QPushButton>(*window, "bmpTransferir")->isVisible());
        QVERIFY(!find<QPushButton>(*window, "bmpRelatorio")->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("021 - Transferir animal."));
    }

    // Row 20 of the profile, not 21, and either refusal hides "&Transferir".
    void rightsHideTransfer_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("visible");
        QTest::newRow("no row") << "" << true;
        QTest::newRow("all granted") << "(7, 20, 'S', 'S', 'S', 'S', 'S')" << true;
        QTest::newRow("no insert") << "(7, 20, 'S', 'N', 'S', 'S', 'S')" << false;
        QTest::newRow("no change") << "(7, 20, 'S', 'S', 'N', 'S', 'S')" << false;
        QTest::newRow("row 21 is not read") << "(7, 21, 'N', 'N', 'N', 'N', 'N')" << true;
    }

    // The profile is set to "7" to match the inserted rows, then the previous sign-in state is
    // restored right after, so later tests do not run under profile 7.
    void rightsHideTransfer() {
        QFETCH(QString, row);
        QFETCH(bool, visible);
        // The insert has no column list, so it depends on perfil_form's column order matching the
        // tuples in the data rows.
        if (!row.isEmpty()) db->exec("insert into perfil_form values " + row);
        const app::SignInState before = app::signInState();
        app::signInState().profile = "7";
        app::applyScreenRights(window, 20, app::RightsLayout::TransferButton);
        app::signInState() = before;
        QCOMPARE(find<QPushButton>(*window, "bmpTransferir")->isVisible(), visible);
    }

    // The columns are the steps, the other station's SQL, the owners afterwards, the history row
    // count, the last message, REX's newest history row and the two lists written as "left |
    // right".
    void scenarios_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("owners");
        QTest::addColumn<int>("history");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rex");  // REX 1's newest history row, previous>new
        QTest::addColumn<QString>("lists");

        // The fixture's starting owners; rows that expect nothing written compare against it and
        // against 4 history rows.
        const QString start = "1:1 2:1 3:2 4:4";
        // One transfer adds one row, giving 4 + 1 = 5; REX is appended after TOBY in the
        // receiver's list.
        QTest::newRow("one animal across") << "L1 R2 >0 T"
                                           << ""
                                           << "1:2 2:1 3:2 4:4" << 5 << kDone << "1>2"
                                           << "2 - MIMI | 3 - TOBY, 1 - REX";
        // The return writes a second row, giving 6, and REX's newest row reads "2>1"; REX now sits
        // after MIMI on the left.
        QTest::newRow("and back") << "L1 R2 >0 T <1 T"
                                  << "" << start << 6 << kDone << "2>1"
                                  << "2 - MIMI, 1 - REX | 3 - TOBY";
        // ">>" moves the left list from its last row up, so MIMI lands before REX; two rows are
        // written, giving 6.
        QTest::newRow("all, from the last") << "L1 R2 >> T"
                                            << ""
                                            << "1:2 2:2 3:2 4:4" << 6 << kDone << "1>2"
                                            << " | 3 - TOBY, 2 - MIMI, 1 - REX";
        // The second press finds nothing left to move, so the count stays at 5.
        QTest::newRow("pressed twice writes once") << "L1 R2 >0 T T"
                                                   << ""
                                                   << "1:2 2:1 3:2 4:4" << 5 << kDone << "1>2"
                                                   << "2 - MIMI | 3 - TOBY, 1 - REX";
        // A move undone before saving writes no row, yet the success message is still shown.
        QTest::newRow("moved and moved back writes nothing") << "L1 R2 >0 <1 T"
                                                             << "" << start << 4 << kDone << ">1"
                                                             << "2 - MIMI, 1 - REX | 3 - TOBY";
        // A move with no row selected shows an error, and both lists keep the fixture order.
        QTest::newRow("none selected") << "L1 R2 >"
                                       << "" << start << 4 << "Erro ao tentar transferir."
                                       << ">1"
                                       << "1 - REX, 2 - MIMI | 3 - TOBY";
        // With owner 1 on both sides, the right list is empty because it leaves out animals
        // already shown on the left.
        QTest::newRow("same owner both sides")
            << "L1 R1 T"
            << "" << start << 4 << "O primeiro e o segundo proprietário selecionado são os mesmos."
            << ">1"
            << "1 - REX, 2 - MIMI | ";
        // A move is allowed before the second owner is chosen; only the save is refused.
        QTest::newRow("no next owner")
            << "L1 >0 T"
            << "" << start << 4 << "Falta selecionar o segundo proprietário!"
            << ">1"
            << "2 - MIMI | 1 - REX";
        // The save is refused even though the right list already holds owner 2's animal.
        QTest::newRow("no current owner")
            << "R2 T"
            << "" << start << 4 << "Falta selecionar o primeiro proprietário!"
            << ">1"
            << " | 3 - TOBY";
        // Choosing owner 3 on the left after the move empties the left list, yet REX still goes
        // from 1 to 2: the previous owner recorded is the animal's own owner, not the owner shown
        // now.
        QTest::newRow("current owner chosen again after moving")
            << "L1 R2 >0 L3 T"
            << ""
            << "1:2 2:1 3:2 4:4" << 5 << kDone << "1>2"
            << " | 3 - TOBY, 1 - REX";
        // Choosing owner 1 again does not bring REX back to the left, because it is already listed
        // on the right; nothing is shown.
        QTest::newRow("an owner's list leaves out the other side's animals")
            << "L1 R2 >0 L1"
            << "" << start << 4 << ""
            << ">1"
            << "2 - MIMI | 3 - TOBY, 1 - REX";
        // The 5 rows come from the other station's insert, not from the transfer, which was
        // refused whole; that is why REX's newest row reads "1>3".
        QTest::newRow("owner changed at another station")
            << "L1 R2 >0 X T"
            << "update animal set id_proprietario = 3 where id_animal = 1|"
               "insert into Histo_Muda_Proprietario (Id_Histo_Muda_Proprietario, Id_Animal, "
               "Id_Anterior_Proprietario, Id_Proprietario) values (5, 1, 1, 3)"
            << "1:3 2:1 3:2 4:4" << 5
            << kFailed +
                   "O animal 1 - REX mudou de proprietário. Localize os proprietários novamente."
            << "1>3"
            << "2 - MIMI | 3 - TOBY, 1 - REX";
        // The count drops to 3 with MIMI's deleted row, and REX stays with owner 1 although only
        // MIMI was missing, since nothing is written when one animal fails.
        QTest::newRow("animal deleted at another station")
            << "L1 R2 >0 X T"
            << "delete from Histo_Muda_Proprietario where id_animal = 2|"
               "delete from animal where id_animal = 2"
            << "1:1 2: 3:2 4:4" << 3
            << kFailed +
                   "O animal 2 - MIMI mudou de proprietário. Localize os proprietários novamente."
            << ">1"
            << "2 - MIMI | 3 - TOBY, 1 - REX";
        // The left list shows owner 4's "4 - REX" because the fixture gives that animal to the
        // inactive owner 4.
        QTest::newRow("inactive receiver")
            << "L1 R4 >0 T"
            << "" << start << 4
            << kFailed + "O proprietário 4 - JOSE ANTIGO está inativo e não pode receber animais."
            << ">1"
            << "2 - MIMI | 4 - REX, 1 - REX";
        // Only receiving is refused for inactive owners: REX 4 moves to owner 2, while REX 1's
        // newest row stays ">1".
        QTest::newRow("inactive owner gives his animals away")
            << "L4 R2 >0 T"
            << ""
            << "1:1 2:1 3:2 4:2" << 5 << kDone << ">1"
            << " | 3 - TOBY, 4 - REX";
        // The reason names the receiver with its apostrophe kept, as it is stored.
        QTest::newRow("receiver deleted at another station")
            << "L1 R3 >0 X T"
            << "delete from proprietario where id_proprietario = 3" << start << 4
            << kFailed +
                   "O proprietário 3 - ANA D'AVILA não foi encontrado. Localize os proprietários "
                   "novamente."
            << ">1"
            << "2 - MIMI | 1 - REX";
        // ">>" puts MIMI before REX, so REX's history row is the second written.
        QTest::newRow("failure on the second animal's history row")
            << "X L1 R2 >> T"
            << "create trigger falha before insert on Histo_Muda_Proprietario when "
               "new.id_animal = 1 begin select raise(abort, 'falha simulada'); end"
            << start << 4 << kFailed + "falha simulada"
            << ">1"
            << " | 3 - TOBY, 2 - MIMI, 1 - REX";
    }

    // The invariant check runs last, after the other comparisons, so a transfer that wrote an
    // owner without its history row, or the reverse, fails here even if the counts happen to
    // match.
    void scenarios() {
        QFETCH(QString, steps);
        QFETCH(QString, elsewhere);
        QFETCH(QString, owners);
        QFETCH(int, history);
        QFETCH(QString, message);
        QFETCH(QString, rex);
        QFETCH(QString, lists);

        run(steps, elsewhere);
        QCOMPARE(this->owners(), owners);
        QCOMPARE(db->scalar("select count(*) from Histo_Muda_Proprietario").toInt(), history);
        // Only the last message is compared, so earlier messages during a scenario are not
        // checked.
        QCOMPARE(messages->texts().isEmpty() ? QString() : messages->texts().last(), message);
        QCOMPARE(newestOf(1), rex);
        QCOMPARE(window->animals(1).join(", ") + " | " + window->animals(2).join(", "), lists);
        checkInvariant();
    }

    // The pop-up menu may not exist until a context menu is first requested, so the detail view's
    // request signal is emitted to create it.
    void listViewsFromThePopUpMenu() {
        auto* list = find<QStackedWidget>(*window, "lvwAnimalAtual");
        auto* menu = list->findChild<QMenu*>();
        if (!menu) {
            auto* view = find<QTreeView>(*window, "lvwAnimalAtualDetalhe");
            emit view->customContextMenuRequested({1, 1});
            menu = list->findChild<QMenu*>();
        }
        QVERIFY(menu);
        QStringList captions;
        for (QAction* a : menu->actions()) captions << a->text();
        QCOMPARE(captions, (QStringList{"Detalhe", "Lista", "Icone", "Lado a lado"}));
        // The menu is closed before its actions are triggered directly, so no open pop-up is left
        // behind.
        menu->close();
        auto* icons = find<QListView>(*window, "lvwAnimalAtualIcone");
        // Action 2 ("Icone") switches to the icon page in icon mode; action 1 ("Lista") then
        // reuses that same view in list mode, and action 0 returns to the detail tree.
        menu->actions().at(2)->trigger();
        QCOMPARE(list->currentWidget(), icons);
        QCOMPARE(icons->viewMode(), QListView::IconMode);
        menu->actions().at(1)->trigger();
        QCOMPARE(icons->viewMode(), QListView::ListMode);
        menu->actions().at(0)->trigger();
        QCOMPARE(list->currentWidget()->objectName(), QStringLiteral("lvwAnimalAtualDetalhe"));
    }

    // A leap day is used as the chosen date; the new row's key is 5 because the fixture's history
    // keys end at 4.
    void historyRowCarriesDateUserAndTime() {
        find<QDateEdit>(*window, "dtpTransferencia")->setDate(QDate(2024, 2, 29));
        run("L1 R2 >0 T", {});
        // Only the first 10 characters are compared, so whether a time part is stored does not
        // matter.
        QCOMPARE(db->scalar("select Dt_Muda_Proprietario from Histo_Muda_Proprietario where "
                            "Id_Histo_Muda_Proprietario = 5")
                     .toString()
                     .left(10),
                 QStringLiteral("2024-02-29"));
        // The insertion timestamp must be filled even though the test sets only the transfer date.
        QVERIFY(!db->scalar("select Inserido_Em from Histo_Muda_Proprietario where "
                            "Id_Histo_Muda_Proprietario = 5")
                     .isNull());
    }

    // The search: what each criterion finds, inactive owners included.
    void searchCriteria_data() {
        // Criterion is the combo index: 0 code, 1 name prefix, 2 CPF/CNPJ, 3 street prefix, and -1
        // for nothing chosen.
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        QTest::newRow("code") << 0 << "2" << QStringList{"2"} << "";
        // Non-digit text in a code search is refused with a message and no rows, before any query
        // can use it.
        QTest::newRow("code with letters")
            << 0 << "2 OR 1=1" << QStringList{} << "O código deve conter somente números.";
        QTest::newRow("name prefix, inactive too") << 1 << "JOSE" << QStringList{"1", "4"} << "";
        QTest::newRow("name with apostrophe") << 1 << "ANA D'AV" << QStringList{"3"} << "";
        // Punctuation in the typed document is ignored, so "123.456.789-09" finds the stored
        // "12345678909"; the lower-case CNPJ row shows that letters match regardless of case.
        QTest::newRow("punctuated CPF") << 2 << "123.456.789-09" << QStringList{"1"} << "";
        QTest::newRow("alphanumeric CNPJ") << 2 << "12.abc.345/01de-35" << QStringList{"5"} << "";
        // The document is compared whole, so the prefix "123" finds nobody.
        QTest::newRow("CPF is compared whole") << 2 << "123" << QStringList{} << "";
        QTest::newRow("street prefix") << 3 << "DAS FL" << QStringList{"1", "4"} << "";
        QTest::newRow("street with apostrophe") << 3 << "D'OESTE" << QStringList{} << "";
        QTest::newRow("no field") << -1 << "JOSE" << QStringList{}
                                  << "Selecione o campo a ser pesquisado.";
        QTest::newRow("no text") << 1 << "  " << QStringList{}
                                 << "Digite o texto à ser pesquisado.";
    }

    // Keys are sorted before comparing because the search's row order is not part of what is
    // checked.
    void searchCriteria() {
        QFETCH(int, criterion);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        auto* search = new TfrmProprietarioPesquisa(2, window);
        search->show();
        find<QComboBox>(*search, "cbbCampo")->setCurrentIndex(criterion);
        find<QLineEdit>(*search, "edtTexto")->setText(text);
        test::click(*search, "bmpPesquisar");
        QStringList keys;
        for (int r = 0; r < search->rows().rowCount(); ++r)
            keys << search->rows().value(r, 0).toString();
        keys.sort();
        QCOMPARE(keys, found);
        QCOMPARE(messages->texts().isEmpty() ? QString() : messages->texts().last(), message);
        delete search;
    }

    void addressText_data() {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("text");
        QTest::newRow("all") << QStringList{"RUA", "DAS FLORES", "120", "CASA 2", "CENTRO"}
                             << "RUA DAS FLORES nº 120; CASA 2Bairro: CENTRO";
        QTest::newRow("no complement, no district")
            << QStringList{"AV", "BRASIL", "1500", "", ""} << "AV BRASIL nº 1500; ";
        // Without a number, neither "nº" nor "; " appears, so the street runs straight into
        // "Bairro:".
        QTest::newRow("no number")
            << QStringList{"RUA", "DO SOL", "", "", "SUL"} << "RUA DO SOLBairro: SUL";
        // Parts holding only blanks are treated as empty, leaving just "LARGO".
        QTest::newRow("blanks count as empty")
            << QStringList{" ", "LARGO", " ", " ", " "} << "LARGO";
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "";
    }

    void addressText() {
        QFETCH(QStringList, parts);
        QFETCH(QString, text);
        QCOMPARE(registry::transferAddressText(parts[0], parts[1], parts[2], parts[3], parts[4]),
                 text);
    }

    // Owner 5's address key 99 names no address, so column 3 shows the not-found text; "P" is a
    // name prefix only PET LOJA LTDA matches.
    void gridShowsAddressOrItsAbsence() {
        auto* search = new TfrmProprietarioPesquisa(2, window);
        search->show();
        find<QComboBox>(*search, "cbbCampo")->setCurrentIndex(1);
        find<QLineEdit>(*search, "edtTexto")->setText("P");
        test::click(*search, "bmpPesquisar");
        QCOMPARE(test::columnTexts(*find<DbGrid>(*search, "dbgPrincipal"), 3),
                 QStringList{"Endereço não encontrado."});
        find<QLineEdit>(*search, "edtTexto")->setText("JOSE DA");
        test::click(*search, "bmpPesquisar");
        QCOMPARE(test::columnTexts(*find<DbGrid>(*search, "dbgPrincipal"), 3),
                 QStringList{"RUA DAS FLORES nº 120; CASA 2Bairro: CENTRO"});
        delete search;
    }

    // On side 1 the current owner follows the grid's current row as soon as it changes, with no OK
    // needed; the two JOSE rows may come back in either order, so the test moves to whichever one
    // was not first.
    void currentOwnerFollowsTheGrid() {
        QPointer search = new TfrmProprietarioPesquisa(1, window);
        search->show();
        find<QComboBox>(*search, "cbbCampo")->setCurrentIndex(1);
        find<QLineEdit>(*search, "edtTexto")->setText("JOSE");
        test::click(*search, "bmpPesquisar");
        auto* code = find<QLineEdit>(*window, "edtCodigoAtual");
        const QString first = code->text();
        QVERIFY(first == "1" || first == "4");
        auto* grid = find<DbGrid>(*search, "dbgPrincipal");
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QCOMPARE(code->text(), first == "1" ? QStringLiteral("4") : QStringLiteral("1"));
        QVERIFY(find<QLineEdit>(*window, "edtCodigoProximo")->text().isEmpty());
        QVERIFY(!window->animals(1).isEmpty());
        delete search;
    }

    void nextOwnerOnlyWhenChosen_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("double click") << "double";
    }

    // On side 2 nothing is filled until a choice is made by OK, Enter or double click; the search
    // then closes through a deferred delete, which sendPostedEvents processes so the QPointer
    // turns null.
    void nextOwnerOnlyWhenChosen() {
        QFETCH(QString, how);
        QPointer search = new TfrmProprietarioPesquisa(2, window);
        search->show();
        find<QComboBox>(*search, "cbbCampo")->setCurrentIndex(0);
        find<QLineEdit>(*search, "edtTexto")->setText("2");
        test::click(*search, "bmpPesquisar");
        auto* code = find<QLineEdit>(*window, "edtCodigoProximo");
        QVERIFY(code->text().isEmpty());
        auto* grid = find<DbGrid>(*search, "dbgPrincipal");
        if (how == "ok") {
            test::click(*search, "bmpOK");
        } else if (how == "enter") {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            const QRect cell = grid->visualRect(grid->model()->index(0, 1));
            // The single click makes the cell current before the double click selects it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(code->text(), QStringLiteral("2"));
        QCOMPARE(find<QLineEdit>(*window, "edtNomeProximo")->text(),
                 QStringLiteral("MARIA DE SOUZA"));
        QCOMPARE(find<QLineEdit>(*window, "edtEnderecoProximo")->text(),
                 QStringLiteral("AV BRASIL nº 1500; "));
        QCOMPARE(window->animals(2), QStringList{"3 - TOBY"});
        QVERIFY(find<QLineEdit>(*window, "edtCodigoAtual")->text().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(search.isNull());
    }

    // After the window is shown as a child window and activated, auditWindow must report no
    // findings about its keyboard readiness.
    void searchWindowIsReadyForTheKeyboard() {
        QPointer search = new TfrmProprietarioPesquisa(1, window);
        showChildWindow(search);
        QApplication::setActiveWindow(search);
        QVERIFY(QTest::qWaitForWindowActive(search));
        const QStringList findings = test::auditWindow(*search);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
        delete search;
    }

    // The transfer window is deleted while its search is still open; the search must keep working,
    // and OK must still close it.
    void transferWindowClosedFirst() {
        QPointer search = new TfrmProprietarioPesquisa(1, window);
        search->show();
        delete window;
        find<QComboBox>(*search, "cbbCampo")->setCurrentIndex(0);
        find<QLineEdit>(*search, "edtTexto")->setText("1");
        test::click(*search, "bmpPesquisar");
        QCOMPARE(search->rows().rowCount(), 1);
        test::click(*search, "bmpOK");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(search.isNull());
    }

    // Each animal one group, its registration line first; the previous and new owners in
    // their places.
    void reportGroupsEveryAnimal() {
        // One transfer on the fixture gives four animal groups and five "Transferido de" lines:
        // four registration rows plus one move. Registration lines have no previous owner, hence
        // the double space in "de  para".
        run("L1 R2 >0 T", {});
        const QString text = report::toText(registry::TfrmRelAnimaisTransferidos::document());
        QVERIFY(text.contains("REL043"));
        QVERIFY(text.contains("REL037"));
        QCOMPARE(text.count("Nome do Animal :"), 4);
        const qsizetype rex = text.indexOf("REX");
        const qsizetype registered = text.indexOf(" - Transferido de  para JOSE DA SILVA");
        const qsizetype moved = text.indexOf(" - Transferido de JOSE DA SILVA para MARIA DE SOUZA");
        QVERIFY(rex >= 0 && registered > rex && moved > registered);
        QVERIFY(moved < text.indexOf("MIMI"));
        // The group shows the owner the animal has now, and the owner's address.
        QVERIFY(text.indexOf("Proprietário : MARIA DE SOUZA") > rex);
        // The report's address layout differs from the transfer screen's: no "nº", and the
        // district and postcode are joined by dashes.
        QVERIFY(text.contains("RUA DAS FLORES 120 - CENTRO  -  30100-000"));
        QCOMPARE(text.count(" - Transferido de "), 5);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init before each and
// cleanup after it.
QTEST_MAIN(TransferTest)
#include "tst_transfer.moc"
