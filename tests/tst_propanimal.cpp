// Screen 006 driven as a clerk drives it, over the demo data: owners with their web accounts,
// animals with their history rows, vaccinations, and saves that fail half-way.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/screenrights.h"
#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/dbwidgets.h"
#include "common/password.h"
#include "registry/addressblock.h"
#include "registry/animalpage.h"
#include "registry/tfrmconsultaproprietario.h"
#include "registry/tfrmpropanimal.h"
#include "registry/vaccinationpage.h"
#include "support/driving.h"
#include "support/screenaudit.h"
#include "support/testdatabases.h"

using namespace orbadil;
using registry::AddressBlock;
using registry::TfrmPropAnimal;
using C = RecordCommand;
using test::find;

namespace {

// Drives screen 006 end to end through QtTest. Before each test, init builds fresh test databases
// seeded with the kOwnerRows owner, signs in as user 1 with profile 1000 at unit 1, and opens a
// new TfrmPropAnimal that is shown and active so key clicks reach it. Helpers type into fields by
// real keystrokes and trigger the screen's record commands only when they are enabled.
// ScriptedMessages captures the message boxes the screen shows and supplies queued answers to its
// questions. Each test then compares the captured texts and row counts read back through scalar
// SQL, and cleanup tears everything down again, including the global booking hand-over.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// Expected once after a new owner is saved. The \r separates its two sentences, as in the other
// two-part texts compared below.
const QString kOwnerSaved =
    QStringLiteral("Proprietário cadastrado com sucesso.\rCadastre o(s) animal(s).");
// The only text expected when an animal save fails part-way; failedAnimalInsertLeavesNoRows forces
// that failure with a trigger.
const QString kAnimalFailed =
    QStringLiteral("Erro ao tentar gravar registro, saia e faça novamente o login.");

// A stored owner of the tests' own, with one dog (animal 9001) at its own address.
const char* const kOwnerRows[] = {
    "insert into endereco (Id_Endereco, Id_Distrito, TIP_LOGR, NUM_LOGR, NUM_SEQU_LOGR, NOM_LOGR, "
    "NUM_IMOV_LOGR, NUM_BAIR, NOM_BAIR) values (9001, 1, 'RUA', 101001, 1, 'RUA TESTE', 10, 1, "
    "'ALTO DO CORVELO'), (9002, 1, 'RUA', 101001, 1, 'RUA TESTE', 10, 1, 'ALTO DO CORVELO'), "
    "(9003, 1, 'RUA', 101001, 1, 'RUA TESTE', 20, 1, 'ALTO DO CORVELO')",
    "insert into proprietario (Id_Proprietario, Nome, Telefone_Residencial, Num_CPF_CNPJ, "
    "Tipo_Pessoa, Id_Endereco, id_Unidade_Trabalho, Email_Proprietario, Status_Registro) values "
    "(9001, 'JOAO TESTE', '(11)32345678', '11144477735', 'FÍSICA', 9001, 1, "
    "'joao@teste.com.br', 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Id_Especie, Id_Grupo_Animal) values "
    "(9001, 9001, 'BIDU', 1, 1), (9002, 9001, 'FLOR', 1, 1)",
    "insert into endereco_animal (Id_Animal, Id_Endereco) values (9001, 9002), (9001, 9003)",
    "insert into grupo_animal_animal (Id_Grupo_Animal, Id_Animal) values (1, 9001)",
    "insert into histo_muda_proprietario (Id_Histo_Muda_Proprietario, Id_Animal, Id_Proprietario) "
    "values (9001, 9001, 9001)",
};

}  // namespace

// A QtTest object whose private slots are the tests. init and cleanup wrap every one of them, and
// each slot with a matching _data slot runs once per row of that table.
class PropAnimalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Collects what the screen reports, read through texts() or through messages with their kind,
    // and holds the answers given to its questions. Tests clear messages whenever earlier reports
    // must not count.
    std::unique_ptr<test::ScriptedMessages> messages;
    // Rebuilt by init for every test, so a row left in edit on one test's screen cannot block the
    // next test.
    std::unique_ptr<TfrmPropAnimal> screen;

    // Counts rows through a scalar query. The default 1=1 makes count(table) count the whole
    // table. Both table and where are pasted into the SQL as they are, so callers pass literal SQL
    // fragments such as "Id_Animal = 9001".
    int count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return db->scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where))
            .toInt();
    }
    // Fails with the action's object name when the command is disabled. QVERIFY2 only returns from
    // this helper, so the calling test goes on, already marked as failed, without the trigger.
    void run(C command) {
        QAction* a = screen->action(command);
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        a->trigger();
    }
    // Same as run, but for the commands of the animal page, which has its own set of record
    // actions.
    void runAnimal(C command) {
        QAction* a = screen->animals().action(command);
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        a->trigger();
    }
    QWidget* addressField(AddressBlock& block, AddressBlock::Field f) { return block.field(f); }
    // Moves the focus on from the field, as Tab does.
    void leave(QWidget* field) {
        // Focus is given first so that the Tab is a real focus-out. The per-field lookups tested
        // below, for the document number and the same name, react to that focus-out.
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Replaces a line edit's text by keystrokes instead of setText, so input masks, length limits
    // and edit handlers see the typing the way a clerk's typing would reach them. Select-all plus
    // Backspace empties the field, and the cursor is set back to 0 so a mask fills from its first
    // position. passwordStopsAtTenCharacters depends on this char-by-char typing.
    void typeInto(QWidget* parent, const char* name, const QString& text) {
        auto* edit = find<QLineEdit>(*parent, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
    }
    // Loads one stored owner by its key, passing the select and the where clause to openOwner as
    // two separate parts.
    void showOwner(int key) {
        screen->openOwner({QStringLiteral(" select * from proprietario"),
                           QStringLiteral(" where Id_Proprietario = %1").arg(key)});
    }

    // A complete new owner, typed into the owner page; the address comes from its postcode.
    void typeOwner(const QString& cpf = QStringLiteral("52998224725")) {
        // Append comes first, because the owner fields only take typing while a new row is being
        // inserted.
        run(C::Append);
        // Unit key 1, the same unit the sign-in state gives.
        test::pickKey(find<QComboBox>(*screen, "dblUnidade"), 1);
        typeInto(screen.get(), "dbeNome", QStringLiteral("MARIA DA SILVA"));
        // Typed as ten bare digits. ownerInsertWritesAddressOwnerAndAccount expects the stored
        // phone as (11)32345678 and the account's DDD and number as 11 and 32345678.
        typeInto(screen.get(), "dbeTelefone_Residencial", QStringLiteral("1132345678"));
        // The default CPF has valid check digits. The CPF check-digit row of
        // validationStopsAtFirstFailure changes its last digit from 5 to 4 to get the refusal.
        typeInto(screen.get(), "dbeNum_CPF_CNPJ", cpf);
        typeInto(screen.get(), "dbeEmail_Proprietario", QStringLiteral("maria@exemplo.com.br"));
        // Exactly ten characters, the length the password check requires; the nine-character value
        // in the validation data is refused as too short.
        typeInto(screen.get(), "mkeSenha", QStringLiteral("senha12345"));
        AddressBlock& block = screen->ownerAddressBlock();
        typeInto(&block, "dbeNUM_CEP", QStringLiteral("39990101"));
        // Return in the postcode field runs the postcode lookup that fills the street fields and
        // the neighbourhood list. The lookup also asks a question, which is cleared from messages
        // at the end.
        QTest::keyClick(find<QLineEdit>(block, "dbeNUM_CEP"), Qt::Key_Return);
        typeInto(&block, "dbeNUM_IMOV_LOGR", QStringLiteral("120"));
        auto* neighbourhoods = find<QComboBox>(block, "dblNUM_BAIR");
        // An empty neighbourhood list means the lookup filled nothing, and the owner could not be
        // saved; the helper checks this before choosing the first entry.
        QVERIFY(neighbourhoods->count() > 0);
        neighbourhoods->setCurrentIndex(0);
        test::pickKey(find<QComboBox>(block, "dblId_Distrito"), 1);
        // Leaves only the save's own messages for the calling test to compare.
        messages->messages.clear();  // the postcode's question
    }
    // A new dog for the owner on show, with the owner's address.
    void typeAnimal(const QString& name = QStringLiteral("TOTO")) {
        // Needs an owner on show; newAnimalNeedsAnOwner shows that the same command is refused
        // otherwise.
        runAnimal(C::Append);
        QWidget* page = &screen->animals();
        typeInto(page, "dbeAnimalNome", name);
        // Six digits: day, month and two-digit year, as the stored birth date checked in
        // newAnimalWritesOneRowOfEachHistory shows.
        typeInto(page, "dbeData_Nascimento", QStringLiteral("010320"));
        find<QComboBox>(*page, "cbbSexo")->setCurrentIndex(0);
        // Sex takes the first entry and sterilised the second. Group, species, breed, size and
        // coat keep the defaults Append gives, which newAnimalTakesItsDefaultsAndTheOwnersAddress
        // lists.
        find<QComboBox>(*page, "cbbEsterilizado")->setCurrentIndex(1);
    }

    // A vaccine given, with no reason against and no incident.
    void chooseAVaccineOnly() {
        QWidget* page = &screen->vaccinations();
        auto* vaccine = find<QComboBox>(*page, "cbbVacina");
        // Picks a real vaccine: index 1 when the not-applicable entry is first in the list, index
        // 0 otherwise.
        vaccine->setCurrentIndex(vaccine->findText(QStringLiteral("Não se aplica")) == 0 ? 1 : 0);
        // Both other lists are set to their not-applicable entry, which leaves the vaccine as the
        // single choice vaccinationNeedsExactlyOneChoice accepts.
        for (const char* name : {"cbbMotivoNaoVacina", "cbbIntercorrencia"}) {
            auto* list = find<QComboBox>(*page, name);
            list->setCurrentIndex(list->findText(QStringLiteral("Não se aplica")));
        }
    }

  private slots:
    // Runs before every test, so each test starts from the same data, sign-in and a newly opened
    // screen.
    void init() {
        // A fresh database per test, so rows written and triggers created by one test are gone by
        // the next.
        db = std::make_unique<test::TestDatabases>(true);
        // Seeds owner 9001 with BIDU (9001) and FLOR (9002). Only BIDU has address links, to 9002
        // and 9003 (houses 10 and 20), and a group link. The single history row takes key 9001, so
        // a new animal's history row is expected to take 9002.
        for (const char* sql : kOwnerRows) db->exec(QString::fromUtf8(sql));
        // Reset to defaults before the fields are set, so profiles such as 77 and 7, set by the
        // rights tests, do not carry over.
        app::signInState() = {};
        app::signInState().user = QStringLiteral("1");
        app::signInState().profile = QStringLiteral("1000");
        app::signInState().workUnit = QStringLiteral("1");
        messages = std::make_unique<test::ScriptedMessages>();
        screen = std::make_unique<TfrmPropAnimal>();
        // Shown and made active so that keyboard focus and key clicks reach the widgets. The
        // QVERIFY stops the test if the window never becomes active.
        screen->show();
        QApplication::setActiveWindow(screen.get());
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    }
    // Tears down in reverse order of creation: the screen before the message capture and before
    // the database it reads. The booking hand-over is global state, set by
    // bookingHandsTheAnimalOver, so it is reset here as well.
    void cleanup() {
        screen.reset();
        messages.reset();
        db.reset();
        app::bookingHandOver() = {};
    }

    // On opening, the screen has three tabs in this order and title 006. It holds no owner row,
    // Post is disabled, and nothing is reported.
    void opensEmptyOnThreePages() {
        auto* pages = find<QTabWidget>(*screen, "pgcPrincipal");
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Proprietário"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Animal"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Vacinas"));
        QCOMPARE(screen->windowTitle(), QStringLiteral("006 - Cadastro de proprietário e animal."));
        QVERIFY(screen->owner().isEmpty());
        QVERIFY(!screen->action(C::Post)->isEnabled());
        QVERIFY(messages->texts().isEmpty());
    }

    void openedFromTheMenu() {
        app::TfrmMenuPrincipal window;
        // The menu is configured before its command for screen 006 is looked up by name and
        // triggered.
        window.actConfiguraMenu()->trigger();
        window.command(QStringLiteral("mnuPropAnimal"))->trigger();
        // The screen just opened is the last subwindow of the MDI area.
        QMdiSubWindow* frame = window.mdiArea()->subWindowList().last();
        QVERIFY(qobject_cast<TfrmPropAnimal*>(frame->widget()));
        QCOMPARE(frame->widget()->windowTitle(),
                 QStringLiteral("006 - Cadastro de proprietário e animal."));
        // A row being typed keeps the window open.
        auto* opened = static_cast<TfrmPropAnimal*>(frame->widget());
        // While a row is being appended, close() is refused and the frame stays in the MDI area's
        // list.
        opened->action(C::Append)->trigger();
        frame->close();
        QVERIFY(window.mdiArea()->subWindowList().contains(frame));
        // After Cancel the close goes through. The frame is only deleted later, so the deferred
        // deletes are delivered before the list is checked to be empty.
        opened->action(C::Cancel)->trigger();
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
    }

    // At the size the window opens with, every field shows the whole of its value: the street
    // code, the postcode, and the owner's name beside the animal commands.
    void valuesShowWholeAtTheOpeningSize() {
        // Gives a postcode to the owner's address (9001) and to BIDU's shown address (9003), so
        // both address blocks have a value whose width can be checked.
        db->exec("update endereco set NUM_CEP = '39990101' where Id_Endereco in (9001, 9003)");
        app::TfrmMenuPrincipal window;
        // Shown, unlike in openedFromTheMenu, so the subwindow gets its real opening size before
        // the widths are measured.
        window.show();
        window.actConfiguraMenu()->trigger();
        window.command(QStringLiteral("mnuPropAnimal"))->trigger();
        auto* opened =
            static_cast<TfrmPropAnimal*>(window.mdiArea()->subWindowList().last()->widget());
        opened->openOwner({QStringLiteral(" select * from proprietario"),
                           QStringLiteral(" where Id_Proprietario = 9001")});
        // Row 0 is BIDU, whose address block shows row 9003. Its postcode is displayed masked:
        // 39990101 appears as 39990-101.
        opened->animals().animal().moveTo(0);
        QCOMPARE(find<QLineEdit>(opened->animals(), "dbeNUM_CEP")->displayText(),
                 QStringLiteral("39990-101"));
        // Any width finding fails the test, and all findings are joined one per line as the
        // failure message.
        const QStringList findings = test::widthFindings(*opened);
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
    }

    void ownerInsertWritesAddressOwnerAndAccount() {
        typeOwner();
        // Counted after typing and before the post, so the +1 is the save's own row.
        const int owners = count("proprietario");
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kOwnerSaved});
        QCOMPARE(count("proprietario"), owners + 1);
        // The new owner's key, above the seeded 9001.
        const int key = screen->currentOwnerKey();
        QVERIFY(key > 9001);
        // Reads one column of the new owner, with %1 replaced by its key.
        const auto value = [&](const QString& sql) { return db->scalar(sql.arg(key)).toString(); };
        QCOMPARE(value("select Num_CPF_CNPJ from proprietario where Id_Proprietario = %1"),
                 QStringLiteral("52998224725"));
        QCOMPARE(value("select Tipo_Pessoa from proprietario where Id_Proprietario = %1"),
                 QStringLiteral("FÍSICA"));
        // The ten digits typed as 1132345678 are stored formatted with the area code in brackets.
        QCOMPARE(value("select Telefone_Residencial from proprietario where Id_Proprietario = %1"),
                 QStringLiteral("(11)32345678"));
        // Inserido_Por holds the signed-in user, "1".
        QCOMPARE(value("select Inserido_Por from proprietario where Id_Proprietario = %1"),
                 QStringLiteral("1"));
        // The address is the owner's own, found by its postcode; the tick is not stored.
        const QString address =
            value("select Id_Endereco from proprietario where Id_Proprietario = %1");
        // The new address row carries the typed postcode and a neighbourhood name filled by the
        // lookup.
        QCOMPARE(
            db->scalar("select NUM_CEP from endereco where Id_Endereco = " + address).toString(),
            QStringLiteral("39990101"));
        QVERIFY(!db->scalar("select NOM_BAIR from endereco where Id_Endereco = " + address)
                     .toString()
                     .isEmpty());
        QVERIFY(
            db->scalar("select Ind_Endereco_Informado from endereco where Id_Endereco = " + address)
                .isNull());
        // The web account, linked both ways.
        const QString account = value(
            "select id_usu_web from proprietario where "
            "Id_Proprietario = %1");
        // The account found through usuario.id_proprietario must be the same one that
        // proprietario.id_usu_web names.
        QCOMPARE(value("select Id_Usuario from usuario where id_proprietario = %1"), account);
        // Read one at a time and compared as one ordered list, so a failure shows the whole
        // account row at once.
        const QStringList fields{"Id_Unidade_Trabalho",
                                 "Id_Perfil",
                                 "Nome",
                                 "Login",
                                 "senha_crip",
                                 "Bloqueado",
                                 "Inativo",
                                 "DDD_TEL_USU",
                                 "Telefone_usu",
                                 "Num_CPF_CNPJ",
                                 "Ind_solicitacao_nova_senha",
                                 "Email_usu",
                                 "Inserido_Por"};
        QStringList stored;
        for (const QString& f : fields)
            stored << db->scalar(QStringLiteral("select %1 from usuario where Id_Usuario = %2")
                                     .arg(f, account))
                          .toString();
        // Login and Num_CPF_CNPJ both hold the CPF, and senha_crip holds passwordDigest of the
        // typed password. Bloqueado and Inativo use different spellings of no, with and without
        // the tilde. The phone is split into DDD 11 and number 32345678.
        QCOMPARE(stored,
                 (QStringList{"1", "1000", "MARIA DA SILVA", "52998224725",
                              passwordDigest(QStringLiteral("senha12345")), "NÃO", "NAO", "11",
                              "32345678", "52998224725", "N", "maria@exemplo.com.br", "1"}));
        // After the save the screen moves to page 1, Animal, as the saved message asks, and the
        // password field becomes read-only.
        QCOMPARE(find<QTabWidget>(*screen, "pgcPrincipal")->currentIndex(), 1);
        QVERIFY(find<QLineEdit>(*screen, "mkeSenha")->isReadOnly());
    }

    // The day's work of a clerk: a new owner, two animals, a vaccination, an animal deleted.
    void newOwnerWithTwoAnimals() {
        typeOwner();
        run(C::Post);
        // Kept so the counts below can select this owner's rows.
        const int owner = screen->currentOwnerKey();
        typeAnimal(QStringLiteral("TOTO"));
        runAnimal(C::Post);
        // TOTO's key, taken right after its save, for the vaccination and the delete below.
        const int first = screen->animals().animalKey();
        typeAnimal(QStringLiteral("MIMI"));
        runAnimal(C::Post);
        // One owner message, then one done message per animal saved.
        QCOMPARE(messages->texts(), (QStringList{kOwnerSaved, kDone, kDone}));
        QCOMPARE(count("animal", QStringLiteral("Id_Proprietario = %1").arg(owner)), 2);
        // Each animal save writes one ownership history row for the new owner.
        QCOMPARE(
            count("histo_muda_proprietario", QStringLiteral("Id_Proprietario = %1").arg(owner)), 2);
        QCOMPARE(screen->animals().animal().rowCount(), 2);
        // After the second save, the current row is MIMI, the animal saved last.
        QCOMPARE(screen->animals().animal().text("Nome"), QStringLiteral("MIMI"));

        // Makes TOTO current again, because the vaccination page works on the current animal.
        screen->animals().locate(first);
        QWidget* page = &screen->vaccinations();
        chooseAVaccineOnly();
        // The vaccination is inserted with the page's own button instead of a record command.
        QTest::mouseClick(find<QPushButton>(*page, "bmpInserir"), Qt::LeftButton);
        QCOMPARE(count("vacina", QStringLiteral("Id_Animal = %1").arg(first)), 1);

        // Deletes the current animal, TOTO. The two counts after it show that its vaccination row
        // goes with it.
        runAnimal(C::Delete);
        QCOMPARE(count("animal", QStringLiteral("Id_Proprietario = %1").arg(owner)), 1);
        QCOMPARE(count("vacina", QStringLiteral("Id_Animal = %1").arg(first)), 0);
        QCOMPARE(messages->texts().last(), kDone);
    }

    // One owner field spoilt at a time: the save stops at its check and writes nothing.
    void validationStopsAtFirstFailure_data() {
        // Each row spoils one field of an otherwise valid typed owner and names the one message
        // the save must show. How field is used is decided in validationStopsAtFirstFailure.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("unit") << "unit"
                              << ""
                              << "Falta preencher campo unidade.";
        QTest::newRow("name") << "Nome"
                              << ""
                              << "Falta preencher campo nome do proprietário.";
        // A single word passes the name-present check but fails the surname check.
        QTest::newRow("surname") << "Nome"
                                 << "MARIA"
                                 << "Falta informar o sobre nome do proprietário.";
        QTest::newRow("phone") << "Telefone_Residencial"
                               << ""
                               << "Falta informar o número o telefone.";
        // The type rows act on the person-type list: an empty value clears it, any other selects
        // index 1.
        QTest::newRow("person type") << "type"
                                     << ""
                                     << "Falta selecionar o campo CPF/CNPJ.";
        QTest::newRow("e-mail") << "Email_Proprietario"
                                << ""
                                << "Falta informar o e-mail. ";
        // This e-mail is refused by the form check, while the one typed by typeOwner passes it.
        QTest::newRow("e-mail form") << "Email_Proprietario"
                                     << "maria@x.com"
                                     << "E-mail invalido.";
        QTest::newRow("password") << "password"
                                  << ""
                                  << "Falta informa a senha.";
        // Nine characters, one short of the ten the check requires.
        QTest::newRow("short password") << "password"
                                        << "senha1234"
                                        << "A senha deve ter 10 caracteres.";
        QTest::newRow("district") << "Id_Distrito"
                                  << ""
                                  << "Falta preencher campo distrito.";
        QTest::newRow("street type") << "TIP_LOGR"
                                     << ""
                                     << "Falta preencher o tipo de logradouro.";
        QTest::newRow("street code") << "NUM_LOGR"
                                     << ""
                                     << "Falta preencher o código do logradouro.";
        QTest::newRow("sequence") << "NUM_SEQU_LOGR"
                                  << ""
                                  << "Falta preencher o campo Seq. Reveja o endereço do "
                                     "proprietário.";
        QTest::newRow("street") << "NOM_LOGR"
                                << ""
                                << "Falta preencher o campo logradouro.";
        QTest::newRow("house") << "NUM_IMOV_LOGR"
                               << ""
                               << "Falta preencher o número do imóvel.";
        QTest::newRow("neighbourhood") << "NUM_BAIR"
                                       << ""
                                       << "Falta preencher o bairro do proprietário.";
        // typeOwner's CPF with its last check digit changed from 5 to 4.
        QTest::newRow("CPF check digit") << "Num_CPF_CNPJ"
                                         << "52998224724"
                                         << "CPF Inválido.";
        // A valid CPF typed while the person type is set to index 1 is checked as a CNPJ and
        // refused.
        QTest::newRow("CPF of a company") << "type"
                                          << "JURÍDICA"
                                          << "CNPJ invalido!";
        // The taken rows change the database instead of the form. The value says which document,
        // the CPF or the e-mail, another record already holds.
        QTest::newRow("CPF taken") << "taken"
                                   << "CPF"
                                   << "CPF/CNPJ já cadastrado.";
        QTest::newRow("e-mail taken") << "taken"
                                      << "e-mail"
                                      << "E-mail já cadastrado na base de dados.";
    }
    void validationStopsAtFirstFailure() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        typeOwner();
        db::RecordSet& owner = screen->owner();
        db::RecordSet& address = screen->ownerAddress();
        // Dispatches on field: the named widgets for unit, type and password, SQL for taken, and
        // otherwise a record-set value. That value goes to the owner set when it has the field,
        // and to the address set otherwise; Id_Endereco always goes to the address set. An empty
        // value is written as a null QVariant.
        if (field == "unit")
            find<QComboBox>(*screen, "dblUnidade")->setCurrentIndex(-1);
        else if (field == "type")
            find<QComboBox>(*screen, "cbbTipo_Pessoa")->setCurrentIndex(value.isEmpty() ? -1 : 1);
        else if (field == "password")
            find<QLineEdit>(*screen, "mkeSenha")->setText(value);
        else if (field == "taken" && value == "CPF")
            db->exec(
                "update proprietario set Num_CPF_CNPJ = '52998224725' where "
                "Id_Proprietario = 9001");
        else if (field == "taken")
            db->exec(
                "update usuario set Email_usu = 'maria@exemplo.com.br', Status_Registro = "
                "'ATIVO' where Id_Usuario = 1");
        else if (owner.hasField(field) && field != "Id_Endereco")
            owner.setValue(field, value.isEmpty() ? QVariant() : QVariant(value));
        else
            address.setValue(field, value.isEmpty() ? QVariant() : QVariant(value));
        // Counted before the post; equal counts afterwards show that no owner or address row was
        // written.
        const int owners = count("proprietario"), addresses = count("endereco");
        // Drops anything reported while arranging, so exactly the save's message is compared.
        messages->messages.clear();
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{message});
        // The row stays in insert state, so the clerk can correct the field and save again.
        QCOMPARE(owner.state(), db::RecordSet::State::Insert);
        QCOMPARE(count("proprietario"), owners);
        QCOMPARE(count("endereco"), addresses);
    }

    // Ten characters, then only the few signs old passwords may end with.
    void passwordStopsAtTenCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Eleven letters keep only the first ten.
        QTest::newRow("eleven letters") << "abcdefghijk"
                                        << "abcdefghij";
        // After ten characters, the signs %, &, ', ( and . are still accepted, 15 characters in
        // all.
        QTest::newRow("signs after ten") << "abcdefghij%&'(."
                                         << "abcdefghij%&'(.";
        // A letter after a sign is dropped: twelve characters are typed and eleven are kept.
        QTest::newRow("a letter after the signs") << "abcdefghij%x"
                                                  << "abcdefghij%";
    }
    void passwordStopsAtTenCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // Append makes the password field editable.
        run(C::Append);
        typeInto(screen.get(), "mkeSenha", typed);
        QCOMPARE(find<QLineEdit>(*screen, "mkeSenha")->text(), kept);
    }

    void failedCheckPaintsTheFieldUntilLeft() {
        typeOwner();
        // A one-word name, which fails the surname check when the row is posted.
        screen->owner().setValue("Nome", QStringLiteral("MARIA"));
        run(C::Post);
        auto* name = find<QLineEdit>(*screen, "dbeNome");
        // The failing field takes the focus and its base colour is painted yellow.
        QVERIFY(name->hasFocus());
        QCOMPARE(name->palette().color(QPalette::Base), QColor(Qt::yellow));
        leave(name);
        // Leaving the field clears the yellow.
        QVERIFY(name->palette().color(QPalette::Base) != QColor(Qt::yellow));
    }

    void documentBaseMatchShowsTheStoredOwner_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("jumps");
        // Same nine-digit base, 111444777, with other check digits: the stored owner is found.
        QTest::newRow("CPF, other check digits") << "11144477735"
                                                 << "11144477700" << true;
        // A different base: no match and no message.
        QTest::newRow("CPF, other base") << "11144477735"
                                         << "52998224725" << false;
        // A CNPJ matches on its base 11222333 and branch 0001, whatever its two check digits.
        QTest::newRow("CNPJ base and branch") << "11222333000181"
                                              << "11222333000100" << true;
    }
    void documentBaseMatchShowsTheStoredOwner() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, jumps);
        // Gives owner 9001 the stored document of this row.
        db->exec("update proprietario set Num_CPF_CNPJ = '" + stored +
                 "' where Id_Proprietario = 9001");
        run(C::Append);
        // A 14-digit document needs the person type at index 1 before it is typed.
        if (typed.size() == 14) find<QComboBox>(*screen, "cbbTipo_Pessoa")->setCurrentIndex(1);
        typeInto(screen.get(), "dbeNum_CPF_CNPJ", typed);
        leave(find<QLineEdit>(*screen, "dbeNum_CPF_CNPJ"));
        QCOMPARE(messages->texts(),
                 jumps ? QStringList{QStringLiteral("Usuário já cadastrado!")} : QStringList{});
        // A match leaves insert mode and shows owner 9001. With no match, the new row is still
        // being edited.
        QCOMPARE(screen->owner().isEditing(), !jumps);
        if (jumps) QCOMPARE(screen->currentOwnerKey(), 9001);
    }

    void sameNameQuestionLoadsTheStoredOwner() {
        // Answers yes to the question that leaving the name field raises.
        messages->answers = {true};
        run(C::Append);
        typeInto(screen.get(), "dbeNome", QStringLiteral("JOAO TESTE"));
        leave(find<QLineEdit>(*screen, "dbeNome"));
        // Exactly one question is asked.
        QCOMPARE(messages->messages.size(), 1);
        QVERIFY(messages->texts().first().startsWith(
            QStringLiteral("Um Proprietário com o mesmo nome foi localizado.")));
        // The question includes the stored owner's street and house number.
        QVERIFY(messages->texts().first().contains(QStringLiteral("Endereço: RUA:RUA TESTE,10 ")));
        // The yes answer drops the new row and loads the stored owner.
        QVERIFY(!screen->owner().isEditing());
        QCOMPARE(screen->currentOwnerKey(), 9001);
    }

    // A failure part-way through a save writes nothing, and the row can still be saved.
    void failedOwnerInsertLeavesNoRows() {
        // While it exists, the trigger aborts every insert into usuario, so the account write of
        // the save fails.
        db->exec(
            "create trigger falha before insert on usuario begin select raise(abort, "
            "'falha simulada'); end");
        typeOwner();
        const int owners = count("proprietario"), addresses = count("endereco"),
                  users = count("usuario");
        run(C::Post);
        // The failure is reported once, as a message of kind error.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        // All three counts are unchanged: the owner and address writes do not survive the failure
        // of the account write.
        QCOMPARE(count("proprietario"), owners);
        QCOMPARE(count("endereco"), addresses);
        QCOMPARE(count("usuario"), users);
        QCOMPARE(screen->owner().state(), db::RecordSet::State::Insert);
        // The key taken during the failed try is cleared, and the row stays in insert state, so
        // the second Post inserts it afresh.
        QVERIFY(screen->owner().value("Id_Proprietario").isNull());
        // With the trigger gone, the same typed row saves and adds one owner, one address and one
        // account.
        db->exec("drop trigger falha");
        run(C::Post);
        QCOMPARE(messages->texts().last(), kOwnerSaved);
        QCOMPARE(count("proprietario"), owners + 1);
        QCOMPARE(count("endereco"), addresses + 1);
        QCOMPARE(
            count("usuario", "id_proprietario = " + QString::number(screen->currentOwnerKey())), 1);
    }

    void failedOwnerEditLeavesTheRowsAsStored() {
        // Aborts every update of proprietario, so the edit's owner write fails.
        db->exec(
            "create trigger falha before update on proprietario begin select raise(abort, "
            "'falha simulada'); end");
        showOwner(9001);
        run(C::Edit);
        screen->owner().setValue("Nome", QStringLiteral("JOAO MUDADO"));
        // The address is changed too, to show that the address update does not survive the failure
        // either.
        screen->ownerAddress().setValue("DES_CMPL_ENDR", QStringLiteral("FUNDOS"));
        // A ten-character password is typed, because owner 9001 has no account here.
        find<QLineEdit>(*screen, "mkeSenha")->setText(QStringLiteral("senha12345"));
        run(C::Post);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Um erro ocorreu ao tentar alterar o registro.")});
        // Both the name and the address complement read back as stored before the edit.
        QCOMPARE(
            db->scalar("select Nome from proprietario where Id_Proprietario = 9001").toString(),
            QStringLiteral("JOAO TESTE"));
        QVERIFY(db->scalar("select DES_CMPL_ENDR from endereco where Id_Endereco = 9001").isNull());
        // Both record sets stay in edit, so the changes can be saved again.
        QCOMPARE(screen->owner().state(), db::RecordSet::State::Edit);
        QCOMPARE(screen->ownerAddress().state(), db::RecordSet::State::Edit);
    }

    void ownerEditUpdatesTheAccount() {
        // Account 9001 for owner 9001, with a stored digest x and Bloqueado NAO.
        db->exec(
            "insert into usuario (Id_Usuario, Id_Unidade_Trabalho, Nome, Login, Bloqueado, "
            "id_proprietario, senha_crip, Status_Registro) values (9001, 15, 'JOAO TESTE', "
            "'11144477735', 'NAO', 9001, 'x', 'ATIVO')");
        db->exec("update proprietario set id_usu_web = 9001 where Id_Proprietario = 9001");
        showOwner(9001);
        run(C::Edit);
        // The account already has a digest: no password is asked for.
        QVERIFY(!find<QLineEdit>(*screen, "mkeSenha")->isEnabled());
        // A name with an apostrophe, which the account must store as typed.
        screen->owner().setValue("Nome", QStringLiteral("JOAO D'AVILA"));
        // Ticking the block makes the account's Bloqueado read SIM after the save.
        find<QCheckBox>(*screen, "chkBloqueado")->setChecked(true);
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(db->scalar("select Nome from usuario where Id_Usuario = 9001").toString(),
                 QStringLiteral("JOAO D'AVILA"));
        QCOMPARE(db->scalar("select Bloqueado from usuario where Id_Usuario = 9001").toString(),
                 QStringLiteral("SIM"));
        // The digest is untouched, because no password was typed.
        QCOMPARE(db->scalar("select senha_crip from usuario where Id_Usuario = 9001").toString(),
                 QStringLiteral("x"));
    }

    void portalBlockIsKeptWhenAsked() {
        // This account's Bloqueado is WEB instead of NAO.
        db->exec(
            "insert into usuario (Id_Usuario, Id_Unidade_Trabalho, Nome, Login, Bloqueado, "
            "id_proprietario, senha_crip, Status_Registro) values (9001, 15, 'JOAO TESTE', "
            "'11144477735', 'WEB', 9001, 'x', 'ATIVO')");
        db->exec("update proprietario set id_usu_web = 9001 where Id_Proprietario = 9001");
        showOwner(9001);
        auto* blocked = find<QCheckBox>(*screen, "chkBloqueado");
        // A WEB block shows as a ticked box whose label names it.
        QCOMPARE(blocked->text(), QStringLiteral("Bloquear acesso.(Esta bloqueado pela WEB)"));
        QVERIFY(blocked->isChecked());
        // Queues two yes answers for the questions the edit and the save may ask.
        messages->answers = {true, true};
        run(C::Edit);
        // Unticking and saving still leaves WEB stored.
        blocked->setChecked(false);
        run(C::Post);
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(db->scalar("select Bloqueado from usuario where Id_Usuario = 9001").toString(),
                 QStringLiteral("WEB"));
    }

    void refreshListsTheActiveOwners() {
        // Owner 1 becomes inactive, so Refresh must leave it out.
        db->exec("update proprietario set Status_Registro = 'INATIVO' where Id_Proprietario = 1");
        run(C::Refresh);
        const db::RecordSet& owners = screen->owner();
        // Refresh lists as many owners as are active, more than one of them, and none of them is
        // owner 1.
        QCOMPARE(owners.rowCount(), count("proprietario", "Status_Registro = 'ATIVO'"));
        QVERIFY(owners.rowCount() > 1);
        for (int row = 0; row < owners.rowCount(); ++row)
            QVERIFY(owners.value(row, owners.fieldIndex("Id_Proprietario")).toInt() != 1);
        QVERIFY(screen->action(C::Next)->isEnabled());
        // Next moves to row 1, and the animal set is reloaded with that owner's animals.
        run(C::Next);
        QCOMPARE(screen->owner().currentRow(), 1);
        QCOMPARE(screen->animals().animal().rowCount(),
                 count("animal", "Id_Proprietario = " + screen->owner().text("Id_Proprietario")));
    }

    // Editing, an e-mail another owner's account already has is refused.
    void editedEmailMustBeUnused() {
        // Owner 1's e-mail from the demo data.
        const QString taken =
            db->scalar("select Email_Proprietario from proprietario where Id_Proprietario = 1")
                .toString();
        showOwner(9001);
        run(C::Edit);
        // The e-mail is set on the record set directly, as validationStopsAtFirstFailure does.
        screen->owner().setValue("Email_Proprietario", taken);
        find<QLineEdit>(*screen, "mkeSenha")->setText(QStringLiteral("senha12345"));
        run(C::Post);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("E-mail já cadastrado na base de dados.")});
        // Owner 9001's stored e-mail is unchanged.
        QCOMPARE(db->scalar("select Email_Proprietario from proprietario where Id_Proprietario = "
                            "9001")
                     .toString(),
                 QStringLiteral("joao@teste.com.br"));
    }

    void ownerDeleteChecksAnimalsFirst() {
        showOwner(9001);
        // Refused, because owner 9001 has animals.
        run(C::Delete);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Consta registro de animal(s) para este proprietário!"
                                            "\rO registro não pode ser excluído.")});
        // Both the animals and their history rows are removed before the second try.
        db->exec("delete from animal where Id_Proprietario = 9001");
        db->exec("delete from histo_muda_proprietario where Id_Proprietario = 9001");
        // Reloaded, so the screen sees the owner without animals.
        showOwner(9001);
        // Drops the refusal, so only the delete's own message is checked.
        messages->messages.clear();
        run(C::Delete);
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(count("proprietario", "Id_Proprietario = 9001"), 0);
        // The owner's address row 9001 goes with it.
        QCOMPARE(count("endereco", "Id_Endereco = 9001"), 0);
    }

    void leavingWhileEditingIsRefused() {
        run(C::Append);
        // close() returns false while the owner row is being appended.
        QVERIFY(!screen->close());
        auto* pages = find<QTabWidget>(*screen, "pgcPrincipal");
        // Switching to the Animal page snaps back to page 0. The two refusals, for closing and for
        // going on, are reported in that order.
        pages->setCurrentIndex(1);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("Você deve gravar ou cancelar a operação em andamento "
                                             "no cadastro do proprietário antes de fechar o "
                                             "formulário!"),
                              QStringLiteral("Você deve gravar ou cancelar a operação em andamento "
                                             "no cadastro do proprietário antes de prosseguir!")}));
        // Cancel frees the owner, so the animal page's own editing state is what the second close
        // meets.
        run(C::Cancel);
        showOwner(9001);
        runAnimal(C::Edit);
        // The close is refused again, this time with the animal page's message.
        QVERIFY(!screen->close());
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("Você deve gravar ou cancelar a operação em andamento no cadastro "
                                "do animal antes de fechar o formulário!"));
    }

    void searchLoadsTheOwnerOnTheChosenAnimal() {
        // Set before the owner loads, so the load positions on FLOR instead of the first animal.
        screen->setAnimalToLocate(9002);
        showOwner(9001);
        QCOMPARE(screen->animals().animalKey(), 9002);
        // The title counts the owner's two animals.
        QCOMPARE(screen->windowTitle(),
                 QStringLiteral("Prop.: JOAO TESTE ele tem \"2\" animal(s) em seu nome."));
        // The animal's current address is its newest link.
        QCOMPARE(screen->animals().address().value("Id_Endereco").toInt(), 0);
        // FLOR has no address link, so the key read above is 0. BIDU has links to 9002 and 9003,
        // and the one shown is 9003.
        screen->animals().animal().moveTo(0);
        QCOMPARE(screen->animals().animalKey(), 9001);
        QCOMPARE(screen->animals().address().value("Id_Endereco").toInt(), 9003);
    }

    // "Pesquisar" finds the owner by an animal and shows that animal.
    void searchFromTheScreen() {
        // Search opens the search window as a top-level widget, and the loop below keeps the last
        // one found.
        run(C::Search);
        registry::TfrmConsultaProprietario* search = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<registry::TfrmConsultaProprietario*>(w)) search = found;
        QVERIFY(search);
        auto* field = find<QComboBox>(*search, "cbbCampo");
        // Searches by animal name, so choosing the result must load FLOR's owner and show FLOR.
        field->setCurrentIndex(field->findText(QStringLiteral("Nome Animal")));
        find<QLineEdit>(*search, "edtTexto")->setText(QStringLiteral("FLOR"));
        search->search();
        search->choose();
        QCOMPARE(screen->currentOwnerKey(), 9001);
        QCOMPARE(screen->animals().animalKey(), 9002);
        // Nothing is reported along the way.
        QVERIFY(messages->texts().isEmpty());
    }

    // A profile that may neither insert nor delete loses both pages' commands for it.
    void rightsHideBothPagesCommands() {
        // Rights of profile 77 on form 6: viewing, editing and printing are allowed, inserting and
        // deleting are not.
        db->exec(
            "insert into perfil_form (Id_Perfil, Id_Form, Visualizar, Incluir, Alterar, "
            "Excluir, Imprimir) values (77, 6, 'S', 'N', 'S', 'N', 'S')");
        app::signInState().profile = QStringLiteral("77");
        // Applied explicitly, with the layout that covers both the owner page and the animal page.
        app::applyScreenRights(screen.get(), 6, app::RightsLayout::OwnerAnimal);
        QVERIFY(!screen->action(C::Append)->isVisible());
        QVERIFY(!screen->action(C::Delete)->isVisible());
        QVERIFY(!screen->animals().action(C::Append)->isVisible());
        QVERIFY(!screen->animals().action(C::Delete)->isVisible());
        QVERIFY(screen->action(C::Edit)->isVisible());
        QVERIFY(screen->animals().action(C::Edit)->isVisible());
        QVERIFY(screen->action(C::Print)->isVisible());
    }

    // Animals --------------------------------------------------------------------------------

    void newAnimalNeedsAnOwner() {
        // No owner is on show.
        runAnimal(C::Append);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral(
                     "Você deve localizar o proprietário para inserir um novo animal!")});
        // The refused Append leaves the animal page out of edit.
        QVERIFY(!screen->animals().editing());
    }

    void newAnimalTakesItsDefaultsAndTheOwnersAddress() {
        showOwner(9001);
        runAnimal(C::Append);
        const db::RecordSet& a = screen->animals().animal();
        // Reads column from table for the row whose key equals the animal's field. For example,
        // the raca call with Id_Especie checks that the default breed belongs to species 1.
        const auto name = [&](const char* table, const char* key, const char* field,
                              const char* column) {
            return db
                ->scalar(QStringLiteral("select %1 from %2 where %3 = %4")
                             .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key),
                                  a.text(QLatin1String(field))))
                .toString();
        };
        QCOMPARE(name("grupo_animal", "Id_Grupo_Animal", "Id_Grupo_Animal", "Nome"),
                 QStringLiteral("DOMICILIADO"));
        QCOMPARE(name("especie", "Id_Especie", "Id_Especie", "Nome"), QStringLiteral("CANINA"));
        QCOMPARE(name("raca", "Id_Raca", "Id_Raca", "Nome"),
                 QStringLiteral("SEM RAÇA DEFINIDA - SRD"));
        QCOMPARE(name("raca", "Id_Raca", "Id_Raca", "Id_Especie"), QStringLiteral("1"));
        QCOMPARE(name("porte", "Id_porte", "Id_Porte", "Descricao"), QStringLiteral("PEQUENO"));
        QCOMPARE(name("pelo", "Id_pelo", "Id_Pelo", "Descricao"), QStringLiteral("CURTO"));
        // The new animal's address is copied from the owner's (house 10). It has no key yet,
        // because its row is only written on save.
        const db::RecordSet& e = screen->animals().address();
        QCOMPARE(e.text("NOM_LOGR"), QStringLiteral("RUA TESTE"));
        QCOMPARE(e.value("NUM_IMOV_LOGR").toInt(), 10);
        QVERIFY(e.value("Id_Endereco").isNull());
    }

    // The breeds offered are the species' active ones; a breed brings its size and coat.
    void breedBringsItsSizeAndCoat() {
        // Clears breed 3's size in the table before the breed list is built.
        db->exec("update raca set Id_Porte = null where Id_Raca = 3");
        showOwner(9001);
        runAnimal(C::Append);
        auto* breeds = find<QComboBox>(screen->animals(), "dblRaca");
        QStringList offered;
        for (int i = 0; i < breeds->count(); ++i) offered << breeds->itemText(i);
        // POODLE is offered. SIAMÊS, of another species, is not, and neither is FILA BRASILEIRO.
        QVERIFY(offered.contains(QStringLiteral("POODLE")));
        QVERIFY(!offered.contains(QStringLiteral("SIAMÊS")));
        QVERIFY(!offered.contains(QStringLiteral("FILA BRASILEIRO")));
        // Emits activated by hand, since setCurrentIndex alone does not emit it, and the size and
        // coat follow the breed only on activation.
        const auto choose = [&](const QString& name) {
            const int index = breeds->findText(name);
            breeds->setCurrentIndex(index);
            emit breeds->activated(index);
        };
        db::RecordSet& animal = screen->animals().animal();
        choose(QStringLiteral("POODLE"));
        // POODLE brings size 1 and coat 2.
        QCOMPARE(animal.value("Id_Porte").toInt(), 1);
        QCOMPARE(animal.value("Id_Pelo").toInt(), 2);
        // After the size is set to 2 by hand, choosing LABRADOR RETRIEVER leaves it at 2 and sets
        // the coat to 1.
        animal.setValue("Id_Porte", 2);
        choose(QStringLiteral("LABRADOR RETRIEVER"));
        QCOMPARE(animal.value("Id_Porte").toInt(), 2);
        QCOMPARE(animal.value("Id_Pelo").toInt(), 1);
    }

    // Whatever species was typed before, an animal on show finds its own breed on the list,
    // even one no longer offered for new animals.
    void aShownAnimalShowsItsBreed_data() {
        QTest::addColumn<QString>("typedSpecies");
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("breed");
        // Each row types the species of the other animal, so that animal's breed would not be on a
        // list built for the typed species.
        QTest::newRow("feline typed, dog shown") << "FELINA" << 9001 << "POODLE";
        QTest::newRow("canine typed, cat shown") << "CANINA" << 9002 << "SIAMÊS";
    }
    void aShownAnimalShowsItsBreed() {
        QFETCH(QString, typedSpecies);
        QFETCH(int, animal);
        QFETCH(QString, breed);
        // POODLE becomes inactive, so it is no longer offered for new animals.
        db->exec("update raca set Ind_Status = 'INATIVO' where Nome = 'POODLE'");
        db->exec(
            "update animal set Id_Raca = (select Id_Raca from raca where Nome = 'POODLE') "
            "where Id_Animal = 9001");
        // FLOR becomes species 2 with the breed SIAMÊS.
        db->exec(
            "update animal set Id_Especie = 2, Id_Raca = (select Id_Raca from raca where "
            "Nome = 'SIAMÊS') where Id_Animal = 9002");
        showOwner(9001);
        // An Append with the typed species activated rebuilds the breed list for that species, and
        // Cancel then drops the new row.
        runAnimal(C::Append);
        auto* species = find<QComboBox>(screen->animals(), "dblEspecie");
        const int typed = species->findText(typedSpecies);
        species->setCurrentIndex(typed);
        emit species->activated(typed);
        runAnimal(C::Cancel);
        // As the owner search loads an owner on the chosen animal.
        screen->setAnimalToLocate(animal);
        showOwner(9001);
        // The chosen animal is current, and its own breed shows even though it is inactive or of
        // the other species.
        QCOMPARE(screen->animals().animalKey(), animal);
        QCOMPARE(find<QComboBox>(screen->animals(), "dblRaca")->currentText(), breed);
        // Showing the breed raises no message.
        QVERIFY(messages->texts().isEmpty());
    }

    void animalValidationStopsAtFirstFailure_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("name") << "Nome"
                              << "Falta digitar o nome do animal.";
        QTest::newRow("group") << "Id_Grupo_Animal"
                               << "Selecione o grupo de animal.";
        QTest::newRow("species") << "Id_Especie"
                                 << "Selecione a espécie do animal.";
        QTest::newRow("breed") << "Id_Raca"
                               << "Selecione a raça do animal.";
        QTest::newRow("size") << "Id_Porte"
                              << "Selecione o porte do animal.";
        QTest::newRow("coat") << "Id_Pelo"
                              << "Falta selecionar a pelagem do animal.";
        QTest::newRow("birth") << "Data_Nascimento"
                               << "Falta informar a data de nascimento do animal.";
        QTest::newRow("sex") << "Sexo"
                             << "Falta informar o sexo do animal.";
        QTest::newRow("sterilised") << "Esterilizado"
                                    << "Falta informar se o animal foi esterilizado.";
        QTest::newRow("district") << "address:Id_Distrito"
                                  << "Selecione o distrito onde o animal reside.";
        QTest::newRow("neighbourhood") << "address:NUM_BAIR"
                                       << "Falta informar o bairro onde o animal reside.";
        QTest::newRow("street type") << "address:TIP_LOGR"
                                     << "Falta informar o tipo de logradouro.";
        QTest::newRow("street") << "address:NOM_LOGR"
                                << "Falta informar o logradouro.";
        QTest::newRow("house") << "address:NUM_IMOV_LOGR"
                               << "Falta informar o número do imóvel.";
    }
    void animalValidationStopsAtFirstFailure() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        showOwner(9001);
        typeAnimal();
        // Rows prefixed address: clear a field of the animal's address set; mid(8) drops that
        // eight-character prefix.
        if (field.startsWith(u"address:"))
            screen->animals().address().setValue(field.mid(8), {});
        else
            screen->animals().animal().setValue(field, {});
        // Counted before the post; the equal count afterwards shows no animal was written.
        const int animals = count("animal");
        runAnimal(C::Post);
        QCOMPARE(messages->texts(), QStringList{message});
        // The animal page stays in edit, so the clerk can fill the field and save again.
        QVERIFY(screen->animals().editing());
        QCOMPARE(count("animal"), animals);
    }

    void newAnimalWritesOneRowOfEachHistory() {
        showOwner(9001);
        typeAnimal();
        // Counted before the save, so the new address row of the animal shows as +1.
        const int addresses = count("endereco");
        runAnimal(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        const int key = screen->animals().animalKey();
        // The new key is above the seeded 9001 and 9002.
        QVERIFY(key > 9002);
        QCOMPARE(screen->animals().animal().text("Nome"), QStringLiteral("TOTO"));
        // The title now counts three animals for the owner.
        QCOMPARE(screen->windowTitle(),
                 QStringLiteral("Prop.: JOAO TESTE ele tem \"3\" animal(s) em seu nome."));
        // The copy of the owner's address ends with the row: the next edit types its own.
        QVERIFY(!screen->animals().addressBlock().sameAsOwner()->isChecked());
        // The street field is enabled again, as the copy of the owner's address is unticked after
        // the save.
        QVERIFY(
            screen->animals().addressBlock().field(AddressBlock::Field::StreetName)->isEnabled());
        const QString animal = "Id_Animal = " + QString::number(key);
        QCOMPARE(count("endereco_animal", animal), 1);
        QCOMPARE(count("grupo_animal_animal", animal), 1);
        QCOMPARE(count("histo_muda_proprietario", animal), 1);
        // The history row has no previous owner, owner 9001, and key 9002, the next one after the
        // seeded 9001.
        QCOMPARE(count("histo_muda_proprietario",
                       animal + " and Id_Anterior_Proprietario is null and Id_Proprietario = 9001 "
                                "and Id_Histo_Muda_Proprietario = 9002"),
                 1);
        // The saved animal has weight band 1.
        QCOMPARE(
            count("animal", animal + " and Id_Proprietario = 9001 and Id_faixa_peso_animal = 1"),
            1);
        // The typed 010320 is stored as a date, day first, with a four-digit year.
        QCOMPARE(
            db->scalar("select Data_Nascimento from animal where " + animal).toDateTime().date(),
            QDate(2020, 3, 1));
        // Its own address row, a copy of the owner's without the coordinates.
        QCOMPARE(count("endereco"), addresses + 1);
        const QString link =
            db->scalar("select Id_Endereco from endereco_animal where " + animal).toString();
        // The animal's address link is its own row, not the owner's row 9001.
        QVERIFY(link != QLatin1String("9001"));
        // The copied row keeps the street but leaves End_X null.
        QCOMPARE(count("endereco",
                       "Id_Endereco = " + link + " and NOM_LOGR = 'RUA TESTE' and End_X is null"),
                 1);
    }

    void failedAnimalInsertLeavesNoRows() {
        // Aborts every history insert, so the animal save fails part-way.
        db->exec(
            "create trigger falha before insert on histo_muda_proprietario begin select "
            "raise(abort, 'falha simulada'); end");
        showOwner(9001);
        typeAnimal();
        // The other tables the animal save writes; none of them may keep a row after the failure.
        const QStringList tables{"animal", "endereco", "endereco_animal", "grupo_animal_animal"};
        QList<int> before;
        for (const QString& t : tables) before << count(t);
        runAnimal(C::Post);
        QCOMPARE(messages->texts(), QStringList{kAnimalFailed});
        QList<int> after;
        for (const QString& t : tables) after << count(t);
        QCOMPARE(after, before);
        // The page stays in edit and the key is cleared, so the same row can be saved again.
        QVERIFY(screen->animals().editing());
        QVERIFY(screen->animals().animal().value("Id_Animal").isNull());
    }

    void editWarningNoKeepsTheTypedChanges() {
        showOwner(9001);
        runAnimal(C::Edit);
        // Changes enough of BIDU for the save to pass its checks, including a colour that is not
        // yet stored.
        screen->animals().animal().setValue("Cor", QStringLiteral("PRETO"));
        screen->animals().animal().setValue("Sexo", QStringLiteral("M"));
        screen->animals().animal().setValue("Esterilizado", QStringLiteral("NAO"));
        screen->animals().animal().setValue("Id_Raca", 1);
        screen->animals().animal().setValue("Id_Porte", 1);
        screen->animals().animal().setValue("Id_Pelo", 1);
        screen->animals().animal().setValue("Data_Nascimento", QDateTime(QDate(2020, 1, 1), {}));
        // No to the question Post asks stops the save.
        messages->answers = {false};
        runAnimal(C::Post);
        // The typed colour stays in the record set, while the table still holds null.
        QVERIFY(screen->animals().editing());
        QCOMPARE(screen->animals().animal().text("Cor"), QStringLiteral("PRETO"));
        QVERIFY(db->scalar("select Cor from animal where Id_Animal = 9001").isNull());
        // Yes to the same question lets the save through.
        messages->answers = {true};
        runAnimal(C::Post);
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(db->scalar("select Cor from animal where Id_Animal = 9001").toString(),
                 QStringLiteral("PRETO"));
    }

    void animalDeleteChecksItsHistory_data() {
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QString>("refusal");
        // Only the seeded first-owner history: the delete is allowed.
        QTest::newRow("first owner only") << ""
                                          << "";
        // A history row with owner 1 as the previous owner refuses the delete.
        QTest::newRow("a previous owner")
            << "insert into histo_muda_proprietario (Id_Histo_Muda_Proprietario, Id_Animal, "
               "Id_Anterior_Proprietario, Id_Proprietario) values (9002, 9001, 1, 9001)"
            << "Animal com histórico de dono anterior.\rRegistro não pode ser excluído!";
        QTest::newRow("a private attendance")
            << "insert into atendimento_particular (Id_Atendimento_Particular, Id_Animal) values "
               "(9001, 9001)"
            << "Animal com registro de atendimento particular.\rRegistro não pode ser excluído!";
        QTest::newRow("an attendance")
            << "insert into atendimento (Id_Proprietario, Id_Animal) values (9001, 9001)"
            << "Animal com registro de atendimento.\rRegistro não pode ser excluído!";
    }
    void animalDeleteChecksItsHistory() {
        QFETCH(QString, arrange);
        QFETCH(QString, refusal);
        if (!arrange.isEmpty()) db->exec(arrange);
        // Every row adds a vaccination for BIDU, so the allowed case can show that it goes with
        // the animal.
        db->exec("insert into vacina (Id_vacina, Id_Animal) values (9001, 9001)");
        showOwner(9001);
        runAnimal(C::Delete);
        const QString animal = QStringLiteral("Id_Animal = 9001");
        // A refusal is the only message, and the animal is kept.
        if (!refusal.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList{refusal});
            QCOMPARE(count("animal", animal), 1);
            return;
        }
        // A confirmation that mentions the animal's whole history, then the done message.
        QCOMPARE(messages->texts().size(), 2);
        QVERIFY(messages->texts().first().contains(QStringLiteral("todo histórico do animal")));
        QCOMPARE(messages->texts().last(), kDone);
        for (const char* table : {"animal", "endereco_animal", "grupo_animal_animal",
                                  "histo_muda_proprietario", "vacina"})
            QCOMPARE(count(QLatin1String(table), animal), 0);
        // Both of its addresses go, and nothing else.
        QCOMPARE(count("endereco", "Id_Endereco in (9002, 9003)"), 0);
        // The owner's address 9001 is kept.
        QCOMPARE(count("endereco", "Id_Endereco = 9001"), 1);
        // FLOR is left on the page.
        QCOMPARE(screen->animals().animal().rowCount(), 1);
    }

    void informationNamesWhoInsertedTheAnimal() {
        // Records user 1 and a timestamp as BIDU's inserter.
        db->exec(
            "update animal set Inserido_Por = 1, Inserido_Em = '2026-01-02 10:00:00' where "
            "Id_Animal = 9001");
        showOwner(9001);
        find<QAction>(screen->animals(), "actAnimalInformacao")->trigger();
        // User 1's name, as stored in the demo data.
        const QString name = db->scalar("select Nome from usuario where Id_Usuario = 1").toString();
        // Each label runs straight into its value with no space. The timestamp shows day, month,
        // year and time, and the text ends in \r.
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Usuário que inseriu o registro:") + name +
                             QStringLiteral("Data da inserção:02/01/2026 10:00:00\r")});
    }

    void bookingHandsTheAnimalOver() {
        showOwner(9001);
        // Makes FLOR current before booking.
        screen->animals().locate(9002);
        find<QAction>(screen->animals(), "actMarcaAtendimento")->trigger();
        // The trigger only fills the global hand-over, which cleanup clears. The mode is a new
        // attendance, and the keys are held as strings.
        const app::BookingHandOver& handOver = app::bookingHandOver();
        QCOMPARE(handOver.mode, app::BookingHandOver::kNewAttendance);
        QCOMPARE(handOver.ownerKey, QStringLiteral("9001"));
        QCOMPARE(handOver.animalKey, QStringLiteral("9002"));
    }

    // "Ocorrencias..." opens screen 22 with its own rights row on this owner and animal, even
    // for a profile whose menu lacks the screen.
    void occurrencesOpenOnTheAnimal() {
        // Rights of profile 7 on form 22: everything but deleting is allowed.
        db->exec(
            "insert into perfil_form (Id_Perfil, Id_Form, Visualizar, Incluir, Alterar, "
            "Excluir, Imprimir) values (7, 22, 'S', 'S', 'S', 'N', 'S')");
        app::signInState().profile = QStringLiteral("7");
        // The main window is built but not shown. The occurrences screen opens as its only
        // subwindow.
        app::TfrmMenuPrincipal window;
        showOwner(9001);
        screen->animals().locate(9002);
        find<QAction>(screen->animals(), "actOcorrencias")->trigger();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QWidget* opened = window.mdiArea()->subWindowList().last()->widget();
        QCOMPARE(opened->objectName(), QStringLiteral("TfrmRegistroOcorrencia"));
        auto* owners = find<QComboBox>(*opened, "dblProprietario");
        // The owner list holds owner 9001 alone, and the animal list has FLOR current.
        QCOMPARE(owners->count(), 1);
        QCOMPARE(owners->currentData().toInt(), 9001);
        QCOMPARE(find<QComboBox>(*opened, "dblAnimal")->currentData().toInt(), 9002);
        // The delete button is hidden by the missing delete right, while the include button stays
        // visible.
        QVERIFY(find<QPushButton>(*opened, "bmpExcluir")->isHidden());
        QVERIFY(!find<QPushButton>(*opened, "bmpIncluir")->isHidden());
    }

    // Vaccinations ---------------------------------------------------------------------------

    void vaccinationNeedsExactlyOneChoice_data() {
        // In these rows, * stands for the first real entry, an empty string for no selection, and
        // any other text for the entry with that text.
        QTest::addColumn<QString>("vaccine");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("incident");
        QTest::addColumn<QString>("message");
        const QString na = QStringLiteral("Não se aplica");
        const QString inconsistent = QStringLiteral("Inconsistência nas opções selecionadas.");
        // Exactly one real choice, a vaccine or a reason, saves. Two real choices, or none at all,
        // are inconsistent.
        QTest::newRow("a vaccine") << "*" << na << na << kDone;
        QTest::newRow("a reason only") << na << "*" << na << kDone;
        QTest::newRow("a vaccine and a reason") << "*"
                                                << "*" << na << inconsistent;
        QTest::newRow("nothing applies") << na << na << na << inconsistent;
        QTest::newRow("no vaccine")
            << "" << na << na << QStringLiteral("Falta selecionar a vacina.");
    }
    void vaccinationNeedsExactlyOneChoice() {
        QFETCH(QString, vaccine);
        QFETCH(QString, reason);
        QFETCH(QString, incident);
        QFETCH(QString, message);
        showOwner(9001);
        QWidget* page = &screen->vaccinations();
        // Empty sets index -1, * picks the first entry other than the not-applicable one, and any
        // other choice is found by its text. The void calls are returned so each case ends on its
        // own line.
        const auto choose = [&](const char* name, const QString& choice) {
            auto* list = find<QComboBox>(*page, name);
            if (choice.isEmpty()) return list->setCurrentIndex(-1);
            if (choice != QLatin1String("*")) return list->setCurrentIndex(list->findText(choice));
            for (int i = 0; i < list->count(); ++i)
                if (list->itemText(i) != QStringLiteral("Não se aplica"))
                    return list->setCurrentIndex(i);
        };
        choose("cbbVacina", vaccine);
        choose("cbbMotivoNaoVacina", reason);
        choose("cbbIntercorrencia", incident);
        const int before = count("vacina");
        QTest::mouseClick(find<QPushButton>(*page, "bmpInserir"), Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{message});
        // A saved row belongs to BIDU, adds one to the whole table, and appears on the page's
        // list; a refused one adds nothing anywhere.
        QCOMPARE(count("vacina", "Id_Animal = 9001"), message == kDone ? 1 : 0);
        QCOMPARE(count("vacina"), before + (message == kDone ? 1 : 0));
        QCOMPARE(screen->vaccinations().list().rowCount(), message == kDone ? 1 : 0);
    }

    void vaccinationNeedsAnAnimal() {
        // No owner is loaded, so there is no animal to vaccinate.
        QTest::mouseClick(find<QPushButton>(screen->vaccinations(), "bmpInserir"), Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Falta selecionar o animal.")});
        QCOMPARE(screen->vaccinations().list().rowCount(), 0);
    }

    void duplicateVaccinationAsksFirst() {
        showOwner(9001);
        QWidget* page = &screen->vaccinations();
        chooseAVaccineOnly();
        auto* insert = find<QPushButton>(*page, "bmpInserir");
        // The first insert saves without a question.
        QTest::mouseClick(insert, Qt::LeftButton);
        // No to the duplicate question: the cancellation is reported after the question, and
        // mid(1) skips the first done message.
        messages->answers = {false};
        QTest::mouseClick(insert, Qt::LeftButton);
        QCOMPARE(messages->texts().mid(1),
                 (QStringList{QStringLiteral("Um registro idêntico já foi encontrado, deseja "
                                             "gravar um segundo registro?"),
                              QStringLiteral("Operação cancelada pelo usuário.")}));
        QCOMPARE(count("vacina", "Id_Animal = 9001"), 1);
        // Yes to the same question stores the duplicate.
        messages->answers = {true};
        QTest::mouseClick(insert, Qt::LeftButton);
        QCOMPARE(count("vacina", "Id_Animal = 9001"), 2);
        // Listed by date, then key.
        find<QDateEdit>(*page, "dtpData")->setDate(QDate(2020, 5, 1));
        // The list now holds three rows, and the row with the earlier date set above comes first.
        // Column 2 shows its date as day/month/year.
        QTest::mouseClick(insert, Qt::LeftButton);
        QCOMPARE(screen->vaccinations().list().rowCount(), 3);
        QCOMPARE(screen->vaccinations().list().value(0, 2).toString(),
                 QStringLiteral("01/05/2020"));
    }
};

// Creates the QApplication the widgets need and runs every test slot of PropAnimalTest.
QTEST_MAIN(PropAnimalTest)
#include "tst_propanimal.moc"
