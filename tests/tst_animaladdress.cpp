// The animal address change: house coordinates from the address base, the address and its
// link written together, deletion from the chosen animal's history, the animal search and
// the export of the registry's animals, read back through shapelib.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "app/screenrights.h"
#include "app/signinstate.h"
#include "db/recordset.h"
#include "export/dbf.h"
#include "registry/animaladdress.h"
#include "registry/tfrmendereco_animal.h"
#include "registry/tfrmendereco_animalpesquisa.h"
#include "support/dbfread.h"
#include "support/driving.h"
#include "support/progresscancel.h"
#include "support/shell.h"

using namespace orbadil;
using registry::MapPoint;
using registry::NearbyHouse;
using registry::TfrmEndereco_Animal;
using Search = registry::TfrmEndereco_AnimalPesquisa;
using test::find;

// Registers MapPoint with Qt's meta-type system so it can serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(MapPoint)

namespace {

// REX has two addresses, MIMI one, BIDU none; TOBY has no owner. D'ARTAGNAN's name has an
// apostrophe and JOSÉ an accent, so quoting and the code page both show.
const char* const kFixture[] = {
    "insert into raca (Id_Raca, Nome) values (1, 'VIRA-LATA')",
    "insert into proprietario (Id_Proprietario, Nome, Num_CPF_CNPJ, Telefone_Residencial, "
    "Telefone_Recado, Status_Registro) values (1, 'JOSÉ DA SILVA', '12345678909', "
    "'(31)3333-4444', '(31)99999-8888', 'ATIVO'), (2, 'ANA', null, null, null, 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Sexo, Id_Raca, Num_Microchip) values "
    "(1, 1, 'REX', 'M', 1, '985000123'), (2, 1, 'MIMI', 'F', null, null), "
    "(3, 2, 'D''ARTAGNAN', 'M', 1, '111 222'), (4, null, 'TOBY', 'M', null, null), "
    "(5, 2, 'BIDU', 'M', null, null)",
    "insert into endereco (Id_Endereco, NUM_LOGR, NOM_LOGR, NUM_IMOV_LOGR) values "
    "(10, 10, 'RUA VELHA', 5), (11, 10, 'RUA NOVA', 12), (12, 20, 'RUA DA MIMI', 7)",
    "insert into endereco_animal (Id_Animal, Id_Endereco) values (1, 10), (1, 11), (2, 12)",
};

// Street 10: 55 and 61 on the odd side, and 101, which text order puts first. Street 20: 51
// and 61. Street 30: only even houses. Street 40: only a lower one. Street 50: none near.
const char* const kHouses =
    "insert into logradouroimovel (Num_Logr, Num_Imov, Val_Cood_X, Val_Cood_Y) values "
    "(10, '55', 55.5, 5.5), (10, '61', 61.5, 6.5), (10, '101', 101.5, 10.5), "
    "(20, '51', 51.5, 5.1), (20, '61', 61.25, 6.1), (30, '60', 60.5, 6.0), "
    "(40, '31', 31.5, 3.1), (50, '301', 301.5, 30.1)";

// The message expected after every save or deletion that succeeds.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");

}  // namespace

class AnimalAddressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

    // Returns the first column of the first row from the main database, as an int.
    int scalar(const QString& sql) { return bed->db.scalar(sql).toInt(); }
    // The fixture starts with three addresses and three links, so tests compare against 3, or 4
    // after an insert.
    int addresses() { return scalar(QStringLiteral("select count(*) from endereco")); }
    int links() { return scalar(QStringLiteral("select count(*) from endereco_animal")); }

    // A new address for the animal, typed into the screen and saved.
    void typeAddress(TfrmEndereco_Animal& screen, const QVariant& street, const QVariant& house,
                     const QString& date) {
        // The street name is always the same, and the date is typed as text into the date edit.
        // Nothing is posted here; each test calls post() itself. An invalid QVariant leaves its
        // field empty for the save checks.
        screen.address().setValue(QStringLiteral("NUM_LOGR"), street);
        screen.address().setValue(QStringLiteral("NOM_LOGR"), QStringLiteral("RUA NOVA"));
        screen.address().setValue(QStringLiteral("NUM_IMOV_LOGR"), house);
        screen.dateEdit()->setText(date);
    }

  private slots:
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
        // The house coordinates go into the "DB_Padrao" connection, apart from the registry's
        // tables.
        bed->db.exec(QString::fromUtf8(kHouses), QStringLiteral("DB_Padrao"));
        // Signed-in user 5 is the value expected in Inserido_Por and Modificado_Por.
        app::signInState().user = QStringLiteral("5");
    }
    void cleanup() { bed.reset(); }

    void coordinates_data() {
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("house");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<MapPoint>("expected");
        // Street 10 has house 55 itself, so its point is used unchanged.
        QTest::newRow("the exact house") << "10"
                                         << "55" << false << MapPoint{55.5, 5.5};
        // On street 20, house 57 is 6 from 51 and 4 from 61, so 61's point (61.25, 6.1) is chosen.
        QTest::newRow("57 between 51 and 61: 61 is nearer")
            << "20"
            << "57" << false << MapPoint{61.25, 6.1};
        // On street 10, 55 is 2 away while 61 is 4 away. House 101, which text order puts first,
        // is 44 away.
        QTest::newRow("57 between 55 and 61: 55 is nearer") << "10"
                                                            << "57" << false << MapPoint{55.5, 5.5};
        // Street 30 holds only even house 60, which is 3 away and still accepted.
        QTest::newRow("only the other side within 100") << "30"
                                                        << "57" << false << MapPoint{60.5, 6.0};
        QTest::newRow("only a lower neighbour") << "40"
                                                << "57" << false << MapPoint{31.5, 3.1};
        // Street 50's only house, 301, is 244 away, beyond the 100 limit, so the default point is
        // expected.
        QTest::newRow("no neighbour within 100") << "50"
                                                 << "57" << false << MapPoint{};
        QTest::newRow("a street unknown") << "99"
                                          << "57" << false << MapPoint{};
        // With the coordinates table dropped, the lookup must return the default point instead of
        // failing the test.
        QTest::newRow("a database error") << "10"
                                          << "57" << true << MapPoint{};
        // A house number that is not purely numeric gives the default point.
        QTest::newRow("letters in the number") << "10"
                                               << "5A" << false << MapPoint{};
    }
    void coordinates() {
        QFETCH(QString, street);
        QFETCH(QString, house);
        QFETCH(bool, broken);
        QFETCH(MapPoint, expected);
        // Dropping the table in "DB_Padrao" makes the coordinate query fail for this row only;
        // init() rebuilds everything for the next one.
        if (broken) bed->db.exec(QStringLiteral("drop table logradouroimovel"), "DB_Padrao");
        const MapPoint point = registry::housePoint(street, house);
        QCOMPARE(point.x, expected.x);
        QCOMPARE(point.y, expected.y);
    }

    // The choice over the rows read, whatever order they come in.
    void nearestNeighbour_data() {
        // Each candidate's x is its own house number, so the x returned shows which house was
        // chosen, and 0 means none was.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("house");
        QTest::addColumn<double>("x");
        // 55 and 59 are both 2 from 57; the expected 59 shows that a tie is settled upward.
        QTest::newRow("a tie goes to the upper one") << QStringList{"55", "59"} << 57 << 59.0;
        QTest::newRow("text order does not hide the nearer")
            << QStringList{"101", "55", "61"} << 57 << 55.0;
        // For house 150, house 1 is 149 away and is rejected, while 160 is 10 away and accepted.
        QTest::newRow("the lower one beyond 100, the upper within")
            << QStringList{"1", "160"} << 150 << 160.0;
        // For house 200, house 1 is 199 away and house 400 is 200 away; both exceed 100, so x
        // stays 0.
        QTest::newRow("both beyond 100") << QStringList{"1", "400"} << 200 << 0.0;
        // "00058B" is read from its first five characters, giving 58, which is 1 from 57.
        QTest::newRow("five digits, then a suffix") << QStringList{"00058B"} << 57 << 58.0;
        // One unreadable number makes the whole choice fail with x 0, even though 55 is near.
        QTest::newRow("an unreadable number") << QStringList{"55", "X"} << 57 << 0.0;
        QTest::newRow("no rows") << QStringList{} << 57 << 0.0;
    }
    void nearestNeighbour() {
        QFETCH(QStringList, numbers);
        QFETCH(int, house);
        QFETCH(double, x);
        QList<NearbyHouse> houses;
        // left(5) keeps the first five characters, so "00058B" becomes 58. "X" parses to 0.
        for (const QString& n : numbers) houses.append({n, n.left(5).trimmed().toDouble(), 1});
        QCOMPARE(registry::nearestNeighbour(houses, house).x, x);
    }

    void newAddressIsStoredWithItsLinkAndDate() {
        TfrmEndereco_Animal screen;
        // Owner 1, animal 2 (MIMI), which has one address (12). Loading leaves the screen editing
        // a new address.
        screen.loadOwner(1, 2);
        QCOMPARE(screen.animalKey(), 2);
        QVERIFY(screen.address().isEditing());
        // Street 10, house 57 resolves to house 55, so End_X must be 55.5. The date is
        // day/month/year, giving 2024-03-05.
        typeAddress(screen, 10, 57, QStringLiteral("05/03/2024"));
        screen.post();
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        const int key = scalar(QStringLiteral("select max(Id_Endereco) from endereco"));
        // The fixture's highest address key is 12, so a new row must be above it.
        QVERIFY(key > 12);
        QCOMPARE(screen.address().value(QStringLiteral("Id_Endereco")).toInt(), key);
        QCOMPARE(bed->db
                     .scalar(QStringLiteral("select data_inicial_end || '|' || End_X || '|' || "
                                            "Inserido_Por from endereco where Id_Endereco = ") +
                             QString::number(key))
                     .toString(),
                 QStringLiteral("2024-03-05 00:00:00|55.5|5"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from endereco_animal where id_animal = 2 "
                                       "and id_endereco = ") +
                        QString::number(key)),
                 1);
        // One new address and one new link, on top of the fixture's three of each.
        QCOMPARE(addresses(), 4);
        QCOMPARE(links(), 4);
        // MIMI's history now holds address 12 and the new one, with the new one on the first row.
        QCOMPARE(screen.history().rowCount(), 2);
        screen.history().first();
        QCOMPARE(screen.history().value(QStringLiteral("Id_Endereco")).toInt(), key);
    }

    void blankDateStaysEmpty() {
        TfrmEndereco_Animal screen;
        screen.loadOwner(1, 2);
        // A null date string leaves the date edit empty.
        typeAddress(screen, 10, 57, QString());
        screen.post();
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        // An empty date is stored as null, not as a default date.
        QCOMPARE(scalar(QStringLiteral("select count(*) from endereco where Id_Endereco > 12 and "
                                       "data_inicial_end is null")),
                 1);
    }

    // A change keeps the address's key and link; the point and the date follow what was typed.
    void changedAddressIsRewritten() {
        TfrmEndereco_Animal screen;
        // REX has addresses 10 and 11. cancel() leaves the new-address editing that loading
        // starts, so edit() acts on the row shown, address 11.
        screen.loadOwner(1, 1);
        screen.cancel();
        screen.edit();
        // House 61 on street 10 has its own coordinates, so End_X becomes 61.5.
        screen.address().setValue(QStringLiteral("NUM_IMOV_LOGR"), 61);
        screen.dateEdit()->setText(QStringLiteral("01/02/2023"));
        screen.post();
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        QCOMPARE(bed->db
                     .scalar(QStringLiteral("select End_X || '|' || data_inicial_end || '|' || "
                                            "Modificado_Por from endereco where Id_Endereco = 11"))
                     .toString(),
                 QStringLiteral("61.5|2023-02-01 00:00:00|5"));
        // Rewriting must not add an address or a link.
        QCOMPARE(addresses(), 3);
        QCOMPARE(links(), 3);
    }

    // One entry per type and name, with the lowest code, named by both; a choice stores the
    // name alone.
    void neighbourhoodsShowTypeAndName() {
        // The neighbourhoods live in "DB_Padrao". CENTRO with type B appears twice (codes 5 and
        // 8), which tests the lowest-code rule. The expected list leaves out row 7, whose class is
        // 'x'.
        bed->db.exec(QStringLiteral(
                         "insert into bairro (num_bair, nom_Bair, tip_bair, tip_clss_bair) values "
                         "(5, 'CENTRO', 'B', 'P'), (6, 'CENTRO', 'JD', 'o'), (7, 'CENTRO', 'VL', "
                         "'x'), (8, 'CENTRO', 'B', 'p'), (9, 'AURORA', 'VL', 'P')"),
                     QStringLiteral("DB_Padrao"));
        TfrmEndereco_Animal screen;
        auto* list = find<QComboBox>(screen, "dblNUM_BAIR");
        QStringList shown;
        QList<int> keys;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->itemText(i);
            keys << list->itemData(i).toInt();
        }
        // AURORA comes first, then the CENTRO entries by type. The data holds the code of each
        // entry, so 5 stands for B CENTRO instead of 8.
        QCOMPARE(shown, (QStringList{"VL AURORA", "B CENTRO", "JD CENTRO"}));
        QCOMPARE(keys, (QList<int>{9, 5, 6}));
        // The name chosen is stored without its type.
        screen.loadOwner(1, 2);
        typeAddress(screen, 10, 57, QString());
        // Neighbourhood 6 is shown as "JD CENTRO", but only its name, CENTRO, is stored in
        // NOM_BAIR.
        screen.address().setValue(QStringLiteral("NUM_BAIR"), 6);
        screen.post();
        QCOMPARE(bed->messages.texts(), QStringList{kDone});
        QCOMPARE(bed->db.scalar(QStringLiteral("select NOM_BAIR from endereco where NUM_BAIR = 6"))
                     .toString(),
                 QStringLiteral("CENTRO"));
    }

    void failedLinkLeavesNeitherRow() {
        // The trigger aborts any insert into the link table, so the address row written before it
        // must be rolled back too.
        bed->db.exec(
            QStringLiteral("create trigger no_link before insert on endereco_animal begin "
                           "select raise(abort, 'sem vínculo'); end"));
        TfrmEndereco_Animal screen;
        screen.loadOwner(1, 2);
        typeAddress(screen, 10, 57, QStringLiteral("05/03/2024"));
        screen.post();
        QCOMPARE(bed->messages.messages.size(), 1);
        QCOMPARE(bed->messages.messages.first().kind, QStringLiteral("error"));
        QVERIFY(bed->messages.messages.first().text.startsWith("O endereço não foi gravado: "));
        // Neither the address nor the link survives the failure.
        QCOMPARE(addresses(), 3);
        QCOMPARE(links(), 3);
        QVERIFY(screen.address().isEditing());  // what was typed is still there to save again
        QCOMPARE(screen.address().text(QStringLiteral("NUM_IMOV_LOGR")), QStringLiteral("57"));
    }

    void saveChecks_data() {
        QTest::addColumn<bool>("animal");
        QTest::addColumn<QVariant>("street");
        QTest::addColumn<QVariant>("house");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // Each row leaves out or spoils exactly one input and expects only its own message.
        QTest::newRow("no animal")
            << false << QVariant(10) << QVariant(57) << QString() << "Falta localizar o animal!";
        QTest::newRow("no street code") << true << QVariant() << QVariant(57) << QString()
                                        << "Falta preencher o código do logradouro.";
        QTest::newRow("no house number") << true << QVariant(10) << QVariant() << QString()
                                         << "Falta preencher o número do imóvel.";
        QTest::newRow("an impossible date") << true << QVariant(10) << QVariant(57) << "31/02/2024"
                                            << "Data do endereço inválida.";
        // "31/02/2024" is not a real date, and "05/03/" lacks its year; both get the same message.
        QTest::newRow("a half-typed date") << true << QVariant(10) << QVariant(57) << "05/03/"
                                           << "Data do endereço inválida.";
    }
    void saveChecks() {
        QFETCH(bool, animal);
        QFETCH(QVariant, street);
        QFETCH(QVariant, house);
        QFETCH(QString, date);
        QFETCH(QString, message);
        TfrmEndereco_Animal screen;
        // append() starts a new address without any animal loaded.
        if (animal)
            screen.loadOwner(1, 2);
        else
            screen.append();
        typeAddress(screen, street, house, date);
        screen.post();
        QCOMPARE(bed->messages.texts(), QStringList{message});
        // After a refusal the screen is still editing, and nothing was written.
        QVERIFY(screen.address().isEditing());
        QCOMPARE(addresses(), 3);
        QCOMPARE(links(), 3);
    }

    void deletion_data() {
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("animal");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("addressesLeft");
        // BIDU (owner 2, animal 5) has no address, and MIMI has only one. Both are refused before
        // any confirmation is asked.
        QTest::newRow("no address") << 2 << 5 << QStringList{"Não há registro de endereço."} << 3;
        QTest::newRow("the only address")
            << 1 << 2 << QStringList{"O animal só tem um endereço e este não pode ser excluído!"}
            << 3;
        // REX has two addresses. The confirmation question, with its "\r" line break, is recorded
        // before the success message, and one address goes.
        QTest::newRow("one of two")
            << 1 << 1
            << QStringList{"Você esta preste a deletar o endereço do REX\rDeseje continuar?", kDone}
            << 2;
    }
    void deletion() {
        QFETCH(int, owner);
        QFETCH(int, animal);
        QFETCH(QStringList, messages);
        QFETCH(int, addressesLeft);
        TfrmEndereco_Animal screen;
        screen.loadOwner(owner, animal);
        // cancel() leaves the new-address editing, so remove() acts on a stored address.
        screen.cancel();
        screen.remove();
        QCOMPARE(bed->messages.texts(), messages);
        QCOMPARE(addresses(), addressesLeft);
        // No link is left pointing at nothing, nor an address without its link.
        QCOMPARE(links(), addressesLeft);
        // Counts links whose address row no longer exists; there must be none.
        QCOMPARE(scalar(QStringLiteral("select count(*) from endereco_animal a left join "
                                       "endereco b on a.id_endereco = b.id_endereco where "
                                       "b.id_endereco is null")),
                 0);
    }

    // The newest address is on show after loading; the chooser's move brings the other
    // animal's history, and "Excluir" acts on that animal.
    void deletionFollowsTheChooser() {
        // MIMI gets a second address, 13, so that deleting one of hers is allowed.
        bed->db.exec(
            QStringLiteral("insert into endereco (Id_Endereco, NUM_LOGR) values (13, 20)"));
        bed->db.exec(QStringLiteral("insert into endereco_animal values (2, 13)"));
        TfrmEndereco_Animal screen;
        screen.loadOwner(1, 1);
        screen.cancel();
        // REX's newest address, 11, is on show after loading.
        QCOMPARE(screen.address().value(QStringLiteral("Id_Endereco")).toInt(), 11);
        QComboBox* chooser = screen.animalChooser();
        chooser->setCurrentIndex(chooser->findText(QStringLiteral("MIMI")));
        // Moving the chooser to MIMI reloads the history with her addresses 12 and 13, with the
        // newest, 13, shown.
        QCOMPARE(screen.history().rowCount(), 2);
        QCOMPARE(screen.address().value(QStringLiteral("Id_Endereco")).toInt(), 13);
        screen.remove();
        QCOMPARE(bed->messages.texts(),
                 (QStringList{"Você esta preste a deletar o endereço do MIMI\rDeseje continuar?",
                              kDone}));
        // REX keeps both links; only address 13 and its link are gone.
        QCOMPARE(scalar(QStringLiteral("select count(*) from endereco_animal where id_animal = 1")),
                 2);
        QCOMPARE(scalar(QStringLiteral("select count(*) from endereco where id_endereco = 13")), 0);
        QCOMPARE(screen.history().rowCount(), 1);
    }

    // Newest first; a title orders by its column, and the block follows the row on top.
    void historySortsByTitle() {
        TfrmEndereco_Animal screen;
        screen.loadOwner(1, 1);
        screen.cancel();
        const auto keys = [&] {
            QList<int> out;
            const int column = screen.history().fieldIndex(QStringLiteral("Id_Endereco"));
            for (int row = 0; row < screen.history().rowCount(); ++row)
                out << screen.history().value(row, column).toInt();
            return out;
        };
        // Newest first: 11 before 10.
        QCOMPARE(keys(), (QList<int>{11, 10}));
        // Sorting by column 1 gives ascending address keys, and the shown address becomes the new
        // top row, 10.
        screen.sortHistory(1);  // "Código"
        QCOMPARE(keys(), (QList<int>{10, 11}));
        QCOMPARE(screen.address().value(QStringLiteral("Id_Endereco")).toInt(), 10);
        QVERIFY(bed->messages.texts().isEmpty());
    }

    void refreshCountsTheHistory() {
        TfrmEndereco_Animal screen;
        screen.loadOwner(1, 1);
        screen.cancel();
        screen.refresh();
        // REX's two addresses are counted in the status line.
        QCOMPARE(screen.statusText(), QStringLiteral("REX já teve 2 endereço."));
    }

    // Row 24 of the profile hides the refused commands; "Atualizar" keeps its key.
    void rightsHideRefusedCommands() {
        // Profile 77 on form 24 refuses inserting and deleting but allows viewing, changing and
        // printing.
        bed->db.exec(QStringLiteral(
            "insert into perfil_form (Id_Perfil, Id_Form, Visualizar, Incluir, Alterar, "
            "Excluir, Imprimir) values (77, 24, 'S', 'N', 'S', 'N', 'S')"));
        app::signInState().profile = QStringLiteral("77");
        TfrmEndereco_Animal screen;
        app::applyScreenRights(&screen, 24, app::RightsLayout::Standard);
        // Refused commands are hidden, while "Alterar" stays visible.
        QVERIFY(!find<QAction>(screen, "actAppend")->isVisible());
        QVERIFY(!find<QAction>(screen, "actDelete")->isVisible());
        QVERIFY(find<QAction>(screen, "actEdit")->isVisible());
        QAction* refresh = find<QAction>(screen, "actRefresh");
        QVERIFY(refresh->isVisible());
        // The rights pass must not clear the refresh shortcut.
        QCOMPARE(refresh->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    }

    void searchCriteria_data() {
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("animals");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QString refused = QStringLiteral(
            "Erro ao realizar a pesquisa, reveja os texto se esta digitado corretamente.");
        // Lowercase "im" matches MIMI, so the name search ignores case and matches anywhere in the
        // name.
        QTest::newRow("name anywhere")
            << int(Search::Criterion::AnimalName) << "im" << QStringList{"MIMI"} << none;
        // The typed apostrophe must reach the query as part of the text and match D'ARTAGNAN.
        QTest::newRow("name with an apostrophe")
            << int(Search::Criterion::AnimalName) << "D'ART" << QStringList{"D'ARTAGNAN"} << none;
        // Owner 2 (ANA) owns D'ARTAGNAN and BIDU. TOBY has no owner and never appears.
        QTest::newRow("owner name") << int(Search::Criterion::OwnerName) << "ANA"
                                    << QStringList{"D'ARTAGNAN", "BIDU"} << none;
        // "000 12" matches REX's chip "985000123" once the typed spaces are removed.
        QTest::newRow("microchip with spaces")
            << int(Search::Criterion::Microchip) << "000 12" << QStringList{"REX"} << none;
        // Spaces in the stored chip "111 222" are ignored as well, so "1222" matches.
        QTest::newRow("stored microchip with spaces")
            << int(Search::Criterion::Microchip) << "1222" << QStringList{"D'ARTAGNAN"} << none;
        // Spaces around a numeric code are trimmed before searching.
        QTest::newRow("animal code")
            << int(Search::Criterion::AnimalCode) << " 2 " << QStringList{"MIMI"} << none;
        // Anything other than digits in a code is refused with a message and no rows, instead of
        // being added to the query.
        QTest::newRow("letters in the animal code")
            << int(Search::Criterion::AnimalCode) << "2 or 1=1" << none << QStringList{refused};
        QTest::newRow("letters in the owner code")
            << int(Search::Criterion::OwnerCode) << "1'" << none << QStringList{refused};
    }
    void searchCriteria() {
        QFETCH(int, criterion);
        QFETCH(QString, text);
        QFETCH(QStringList, animals);
        QFETCH(QStringList, messages);
        // The search is built with an empty choice callback, since nothing is chosen here.
        Search search({});
        search.setCriterion(Search::Criterion(criterion));
        search.setText(text);
        search.search();
        QCOMPARE(bed->messages.texts(), messages);
        QStringList found;
        for (int row = 0; row < search.rows().rowCount(); ++row)
            found << search.rows()
                         .value(row, search.rows().fieldIndex(QStringLiteral("nome_animal")))
                         .toString();
        QCOMPARE(found, animals);
        QCOMPARE(find<QLineEdit>(search, "edtTexto")->text(), text);  // kept to be mended
    }

    void searchSortsAndChooses() {
        // The callback records the owner and animal chosen and loads them into the address screen,
        // as a real chooser would.
        int owner = 0, animal = 0;
        TfrmEndereco_Animal screen;
        Search search([&](int o, int a) {
            owner = o;
            animal = a;
            screen.loadOwner(o, a);
        });
        // Sorting before any search finds nothing to sort and only warns.
        search.sortBy(0);
        QCOMPARE(bed->messages.texts(), QStringList{"Não há registro a ser ordenado!"});
        search.setCriterion(Search::Criterion::OwnerName);
        // Owner 1's name contains SILVA, so REX and MIMI are found.
        search.setText(QStringLiteral("SILVA"));
        search.search();
        search.sortBy(1);  // "Animal": MIMI before REX
        QCOMPARE(search.statusText(), QStringLiteral("Registro(os) encontrados: 2"));
        QCOMPARE(search.rows().value(QStringLiteral("nome_animal")).toString(), "MIMI");
        // choose() passes owner 1 and MIMI's key 2 from the top row to the callback.
        search.choose();
        QCOMPARE(owner, 1);
        QCOMPARE(animal, 2);
        QCOMPARE(screen.animalKey(), 2);
        QCOMPARE(screen.animalChooser()->currentText(), QStringLiteral("MIMI"));
        QCOMPARE(find<QLineEdit>(screen, "edtNome")->text(), QStringLiteral("JOSÉ DA SILVA"));
        // The loaded screen is ready for a new address.
        QVERIFY(screen.address().isEditing());
    }

    void exportReadsBack() {
        QTemporaryDir dir;
        TfrmEndereco_Animal screen;
        // The file name given has no extension; the export writes "animais.dbf" beside it.
        bed->messages.savePaths = {dir.filePath("animais")};
        find<QAction>(screen, "actExportacao")->trigger();
        QCOMPARE(bed->messages.texts(), QStringList{"Exportação concluída."});
        const QString path = dir.filePath("animais.dbf");
        const test::DbfTable table = test::readDbf(path);
        QVERIFY(table.opened);
        // Five animals exist, but TOBY has no owner, so four records are written.
        QCOMPARE(table.records.size(), 4);  // TOBY has no owner
        const QStringList names = table.names();
        // All 16 field names must be distinct, which matters because dBASE caps field names at 10
        // characters.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 16);
        // The residential phone's field name appears cut to 10 characters.
        QVERIFY(names.contains("Telefone_R"));
        // The expected width of each of the 16 fields, in order.
        const QList<int> widths{11, 60, 100, 1, 3, 20, 100, 250, 50, 11, 50, 15, 15, 15, 15, 15};
        QList<int> read;
        for (const auto& f : table.fields) read << f.width;
        QCOMPARE(read, widths);
        // Finds the record whose first field, the animal key, is "1" (REX).
        const QStringList rex = table.recordWhere(names.first(), "1");
        QCOMPARE(rex.value(10), QStringLiteral("JOSÉ DA SILVA"));  // Windows-1252 read as Latin-1
        QCOMPARE(rex.value(11), QStringLiteral("(31)3333-4444"));
        QCOMPARE(rex.value(13), QStringLiteral("(31)99999-8888"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Offset 29 of the 32-byte dBASE header is the language driver byte. It must hold the
        // value the writer sets for the code page.
        QCOMPARE(quint8(file.read(32).at(29)), quint8(0x57));
    }

    void exportNotWrittenKeepsTheOlderFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        // Each row stops the export a different way. In every case, the file already there must
        // survive untouched.
        QTest::newRow("a folder that cannot take a file") << "folder" << QStringList{"folder"};
        QTest::newRow("a failing statement")
            << "statement"
            << QStringList{"Erro ao exportar dados, entre em contato com o a MERVOLAN."};
        QTest::newRow("cancelled half-way")
            << "box" << QStringList{"Exportação cancelada. Nenhum arquivo foi gravado."};
        QTest::newRow("the dialog cancelled") << "dialog" << QStringList{};
    }
    void exportNotWrittenKeepsTheOlderFile() {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QByteArray older("arquivo anterior");
        {
            QFile file(dir.filePath("animais.dbf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        TfrmEndereco_Animal screen;
        // About three hundred thousand extra animals keep the export running long enough to be
        // cancelled part of the way through.
        if (how == u"box")
            bed->db.exec(QStringLiteral(
                "with recursive n(i) as (select 10 union all select i + 1 from n where i < "
                "300000) insert into animal (Id_Animal, Id_Proprietario, Nome) select i, 1, "
                "'ANIMAL ' || i from n"));
        else if (how == u"statement")
            bed->db.exec(QStringLiteral("drop table raca"));
        // For the "folder" row, the chosen folder is the existing file itself, so nothing can be
        // written inside it.
        const QString folder = how == u"folder" ? dir.filePath("animais.dbf") : dir.path();
        // With no save path queued, the file dialog returns nothing, as if it were cancelled, and
        // no message is expected.
        if (how != u"dialog") bed->messages.savePaths = {folder + "/animais"};
        // The folder message contains the runtime path in native separators, so it can only be
        // built here.
        if (!expected.isEmpty() && expected.first() == u"folder")
            expected = QStringList{"Não foi possível gravar na pasta " +
                                   QDir::toNativeSeparators(folder) + ".\rEscolha outra pasta."};
        // Held across the trigger; the "box" row expects its export to end cancelled.
        const test::CancelProgressBox cancel;
        find<QAction>(screen, "actExportacao")->trigger();
        QCOMPARE(bed->messages.texts(), expected);
        QFile kept(dir.filePath("animais.dbf"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), older);
        // No partial or temporary file may be left beside the older one.
        QCOMPARE(test::filesIn(dir.path()), QStringList{"animais.dbf"});
    }
};

QTEST_MAIN(AnimalAddressTest)
#include "tst_animaladdress.moc"
