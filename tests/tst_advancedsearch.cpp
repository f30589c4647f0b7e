// The advanced search, driven as a user drives it, over a dozen animals that tell its criteria
// apart: the rows each criterion finds, refused criteria, the status bar, sorting, the dBase
// file and its dictionary, and the way into the owner and animal screen.

#include <shapefil.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "registry/animalpage.h"
#include "registry/tfrmpropanimal.h"
#include "support/driving.h"
#include "support/exporting.h"
#include "support/shell.h"
#include "support/testdatabases.h"
#include "utilities/tfrmpesquisaavancado.h"

using namespace orbadil;
using test::find;
using utilities::TfrmPesquisaAvancado;

namespace {

// Owner 2's name holds an apostrophe; owner 3 is a company with letters in its CNPJ; owner 4
// is inactive. Animal 1 moved from address 10 to 13 (only the latter counts); animal 4 has no
// address; chips are stored with and without blanks, empty and null.
const char* const kFixture[] = {
    "insert into especie (Id_Especie, Nome) values (1, 'CANINA'), (2, 'FELINA')",
    "insert into raca (Id_Raca, Nome) values (1, 'VIRA-LATA'), (2, 'SIAMES')",
    "insert into pelo (Id_pelo, Descricao) values (1, 'CURTO'), (2, 'LONGO')",
    "insert into porte (Id_porte, Descricao) values (1, 'PEQUENO'), (2, 'GRANDE')",
    "insert into grupo_animal (Id_Grupo_Animal, Nome) values (1, 'COMUNITARIO'), "
    "(2, 'DOMICILIADO')",
    "insert into distrito (Id_Distrito, Nome) values (1, 'DIS NORTE'), (12, 'DIS SUL')",
    "insert into endereco (Id_Endereco, TIP_LOGR, NOM_LOGR, NUM_IMOV_LOGR, DES_CMPL_ENDR, "
    "NUM_BAIR, NOM_BAIR, Id_Distrito, COD_AREA_ABRN) values "
    "(10, 'RUA', 'VELHA', 1, NULL, 6, 'JARDIM', 12, 7), "
    "(11, 'AV', 'BRASIL', 1500, NULL, 6, 'JARDIM', 12, 8), "
    "(12, 'RUA', 'FLORESTA AMAZONICA', 9, 'FUNDOS CASA', 5, 'CENTRO', 1, 7), "
    "(13, 'RUA', 'DAS FLORES', 120, 'CASA 2', 5, 'CENTRO', 1, 7)",
    "insert into proprietario (Id_Proprietario, Nome, Num_CPF_CNPJ, Num_CI, Tipo_Pessoa, "
    "Status_Registro) values "
    "(1, 'JOSE DA SILVA', '12345678909', 'MG123', 'FÍSICA', 'ATIVO'), "
    "(2, 'D''ÁVILA ANA', '98765432100', 'SP-456', 'FÍSICA', 'ATIVO'), "
    "(3, 'PET LOJA LTDA', '12ABC34501DE35', NULL, 'JURÍDICA', 'ATIVO'), "
    "(4, 'JOSE INATIVO', '55566677788', 'MG999', 'FÍSICA', 'INATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Id_Especie, Id_Raca, Id_Pelo, "
    "Id_Porte, Id_Grupo_Animal, Sexo, Data_Nascimento, Esterilizado, Num_Microchip, Cor, Sinais, "
    "Num_Pedigree) values "
    "(1, 1, 'REX', 1, 1, 1, 1, 1, 'M', '2015-03-10 00:00:00', 'SIM', '985 000 123', 'PRETO', "
    "'MANCHA BRANCA', 'P1'), "
    "(2, 1, 'MIMI', 2, 2, 2, 1, 2, 'F', '2020-06-15 00:00:00', 'NAO', NULL, 'BRANCO', NULL, NULL), "
    "(3, 2, 'TOBY', 1, 1, 1, 2, 1, 'M', '1995-01-01 00:00:00', 'NAO', '', 'PRETO E BRANCO', NULL, "
    "NULL), "
    "(4, 2, 'BOB REX', 1, 1, 2, 2, 1, 'M', '2010-01-01 00:00:00', 'SIM', '111 222', 'CARAMELO', "
    "NULL, NULL), "
    "(5, 4, 'REX', 1, 1, 1, 1, 1, 'M', '2016-01-01 00:00:00', 'SIM', '985 777 000', 'PRETO', NULL, "
    "NULL), "
    "(6, 3, 'LOJINHA', 2, 2, 2, 1, 1, 'F', '2012-01-01 00:00:00', 'NAO', '985000124', 'CINZA', "
    "NULL, NULL), "
    "(7, 3, 'REXONA', 1, 1, 1, 2, 1, 'F', '2011-01-01 00:00:00', 'NAO', NULL, 'MARROM', NULL, "
    "NULL), "
    "(8, 1, 'GATINHO', 2, 2, 2, 1, 2, 'F', '2031-01-01 00:00:00', 'NAO', NULL, 'CINZA', NULL, "
    "'PED-9'), "
    "(9, 2, 'LUNA', 1, 1, 1, 1, 1, 'F', '1989-12-31 00:00:00', 'NAO', NULL, 'AMARELO', "
    "'CEGA DE UM OLHO', NULL), "
    "(10, 3, 'THOR', 1, 1, 1, 2, 1, 'M', '2030-12-31 00:00:00', 'SIM', NULL, 'PRETO', NULL, NULL), "
    "(11, 1, 'NINA', 2, 2, 2, 1, 1, 'F', '2018-01-01 00:00:00', 'NAO', NULL, 'BRANCO', NULL, "
    "NULL), "
    "(12, 2, 'SEM NOME', 1, 1, 1, 1, 1, 'M', NULL, 'NAO', NULL, NULL, NULL, NULL)",
    "insert into endereco_animal (Id_Animal, Id_Endereco) values (1, 10), (1, 13), (2, 11), "
    "(3, 12), (5, 13), (6, 11), (7, 11), (8, 11), (9, 12), (10, 13), (11, 10), (12, 11)",
    "insert into grupo_animal_animal (Id_Grupo_Animal, Id_Animal, Dt_Entrada_Grupo) values "
    "(1, 1, '2015-04-01 00:00:00'), (2, 1, '2019-05-02 00:00:00')",
};

// The neighbourhood and area tables are written into the "DB_Padrao" database, apart from the main
// fixture (see init).
const char* const kAddressBase[] = {
    "insert into bairro (num_bair, nom_Bair) values (5, 'CENTRO'), (6, 'JARDIM')",
    "insert into areaabrang (cod_area_abrn, des_area_abrn) values (7, 'AREA SETE'), "
    "(8, 'AREA OITO')",
};

// Every animal except 5, whose owner 4 is inactive. This is what a search with no criterion
// returns. It includes animal 4, which has no address, and animal 12, which has no birth date.
const QStringList kEveryActive{"1", "2", "3", "4", "6", "7", "8", "9", "10", "11", "12"};

// Records the status bar's colour at each message: yellow while searching, red on failure.
class BarWitness : public test::ScriptedMessages {
  public:
    // open() sets this field. While it is null, or while the bar doesn't fill its background,
    // note() records "normal".
    QStatusBar* bar = nullptr;
    QStringList colours;
    // Records the name of the bar's window colour only while the bar fills its background, which
    // is how the search marks the bar yellow or red.
    void note() {
        colours << (bar && bar->autoFillBackground() ? bar->palette().color(QPalette::Window).name()
                                                     : QStringLiteral("normal"));
    }
    // Records the colour first and then passes the text on, so that texts() and colours stay
    // index-aligned.
    void warning(const QString& text) override {
        note();
        ScriptedMessages::warning(text);
    }
    void error(const QString& text) override {
        note();
        ScriptedMessages::error(text);
    }
};

// The animal keys of the result, sorted as numbers.
QStringList animals(TfrmPesquisaAvancado& w) {
    // Sorts the keys as integers so that 10 comes after 2, not before it as in string order. The
    // expected lists can then ignore the order of the result.
    db::RecordSet& rows = w.rows();
    QList<int> keys;
    for (int r = 0; r < rows.rowCount(); ++r)
        keys << rows.value(r, rows.fieldIndex(QStringLiteral("Id_Animal"))).toInt();
    std::sort(keys.begin(), keys.end());
    QStringList out;
    for (int k : keys) out << QString::number(k);
    return out;
}

// Types into an edit or a list, as the user would.
void enter(TfrmPesquisaAvancado& w, const QString& field, const QString& text) {
    // A combo box gets typed edit text rather than a chosen item, as a user typing into it would.
    // Any other widget is taken to be a line edit.
    QWidget* input = find<QWidget>(w, field.toLatin1().constData());
    if (auto* list = qobject_cast<QComboBox*>(input))
        list->setEditText(text);
    else
        static_cast<QLineEdit*>(input)->setText(text);
}

// Field names in file order, or an empty list if the file won't open. The 12-byte buffer holds a
// dBase name of up to 11 characters plus its terminator.
QStringList fieldNames(const QString& path) {
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) return {};
    QStringList names;
    for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
        char name[12] = {};
        DBFGetFieldInfo(dbf, i, name, nullptr, nullptr);
        names << QString::fromLatin1(name);
    }
    DBFClose(dbf);
    return names;
}

// A field's type and width as the file declares them: "C100", "N11", "D8".
QString fieldShape(const QString& path, const char* field) {
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) return {};
    int width = 0;
    const DBFFieldType type =
        DBFGetFieldInfo(dbf, DBFGetFieldIndex(dbf, field), nullptr, &width, nullptr);
    const char kind = DBFGetNativeFieldType(dbf, DBFGetFieldIndex(dbf, field));
    DBFClose(dbf);
    return type == FTInvalid ? QString() : QLatin1Char(kind) + QString::number(width);
}

// Returns -1 when the file can't be opened, which keeps that case apart from a file with 0
// records.
int recordCount(const QString& path) {
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) return -1;
    const int count = DBFGetRecordCount(dbf);
    DBFClose(dbf);
    return count;
}

// Reads one record's field as text and decodes it as Latin-1.
QString textField(const QString& path, int record, const char* field) {
    DBFHandle dbf = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf) return {};
    const QString value =
        QString::fromLatin1(DBFReadStringAttribute(dbf, record, DBFGetFieldIndex(dbf, field)));
    DBFClose(dbf);
    return value;
}

}  // namespace

// Each test gets databases filled with the fixture, a shell fixture and a message witness. The
// window is held by a QPointer so cleanup can delete it whether open() or the menu created it, and
// it reads as null once destroyed.
class AdvancedSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ShellFixture> shell;
    std::unique_ptr<BarWitness> messages;
    QPointer<TfrmPesquisaAvancado> window;

    // Showing the window loads its lists (see listsAreReadWhenShown). The witness is then pointed
    // at this window's status bar so colours can be recorded during searches.
    TfrmPesquisaAvancado& open() {
        window = new TfrmPesquisaAvancado;
        window->show();
        messages->bar = find<QStatusBar>(*window, "stbPrincipal");
        return *window;
    }

    void search(TfrmPesquisaAvancado& w) { test::click(w, "bmpPesquisar"); }

  private slots:
    // The fixture rows must be in place before the window is opened, since showing the window
    // reads its lists from them.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        for (const char* sql : kAddressBase)
            db->exec(QString::fromUtf8(sql), QStringLiteral("DB_Padrao"));
        shell = std::make_unique<test::ShellFixture>();
        messages = std::make_unique<BarWitness>();
    }
    // The window is deleted first, while the messages, shell and databases it may still touch are
    // alive. Deleting a null QPointer does nothing.
    void cleanup() {
        delete window;
        messages.reset();
        shell.reset();
        db.reset();
    }

    // Each row puts one text into one field. The expected keys are numerically sorted, to match
    // animals().
    void criteria_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("no criterion: every active owner's animal") << "edtNomeAnimal"
                                                                   << "" << kEveryActive;
        // Only names that start with the text count. REXONA (7) matches, BOB REX (4) doesn't, and
        // REX (5) is dropped because of its inactive owner.
        QTest::newRow("animal name is a prefix") << "edtNomeAnimal"
                                                 << "REX" << QStringList{"1", "7"};
        QTest::newRow("animal code") << "edtCodigoAnimal"
                                     << "4" << QStringList{"4"};
        QTest::newRow("animal of an inactive owner") << "edtCodigoAnimal"
                                                     << "5" << none;
        QTest::newRow("street prefix, latest address") << "edtLogradouro"
                                                       << "DAS FL" << QStringList{"1", "10"};
        // "DAS FLORES" contains FLORES but doesn't start with it. Only address 12, FLORESTA
        // AMAZONICA, matches, giving animals 3 and 9.
        QTest::newRow("street prefix, not within") << "edtLogradouro"
                                                   << "FLORES" << QStringList{"3", "9"};
        // Animal 1 also has address 10 but has moved on to address 13, so only animal 11 remains.
        QTest::newRow("an older address does not count") << "edtLogradouro"
                                                         << "VELHA" << QStringList{"11"};
        QTest::newRow("house number") << "edtNumero"
                                      << "120" << QStringList{"1", "10"};
        QTest::newRow("complement anywhere") << "edtComplemento"
                                             << "CASA" << QStringList{"1", "3", "9", "10"};
        QTest::newRow("neighbourhood item") << "cbbBairro"
                                            << "5 - CENTRO" << QStringList{"1", "3", "9", "10"};
        // Only the key before " - " is used: the item's name NORTE differs from the stored name
        // DIS NORTE. District 1 holds addresses 12 and 13.
        QTest::newRow("district, no address dropped")
            << "cbbDistrito"
            << "1 - NORTE" << QStringList{"1", "3", "9", "10"};
        // Key 12 covers addresses 10 and 11. Animal 1 is left out because its latest address is
        // 13.
        QTest::newRow("district key of two digits")
            << "cbbDistrito"
            << "12 - SUL" << QStringList{"2", "6", "7", "8", "11", "12"};
        QTest::newRow("area typed as a key") << "cbbArea"
                                             << "8" << QStringList{"2", "6", "7", "8", "12"};
        QTest::newRow("group") << "cbbGrupo"
                               << "2 - DOMICILIADO" << QStringList{"2", "8"};
        QTest::newRow("species") << "cbbEspecie"
                                 << "2 - FELINA" << QStringList{"2", "6", "8", "11"};
        QTest::newRow("breed") << "cbbRaca"
                               << "2" << QStringList{"2", "6", "8", "11"};
        QTest::newRow("size") << "cbbPorte"
                              << "2 - GRANDE" << QStringList{"3", "4", "7", "10"};
        // Blanks around the key are accepted.
        QTest::newRow("coat") << "cbbPelo"
                              << " 2 " << QStringList{"2", "4", "6", "8", "11"};
        QTest::newRow("colour is a prefix") << "edtCor"
                                            << "PRETO" << QStringList{"1", "3", "10"};
        // BRANCO matches "BRANCO" but not "PRETO E BRANCO", so TOBY (3) is left out.
        QTest::newRow("colour, not within") << "edtCor"
                                            << "BRANCO" << QStringList{"2", "11"};
        QTest::newRow("sex") << "cbbSexo"
                             << "F" << QStringList{"2", "6", "7", "8", "9", "11"};
        QTest::newRow("pedigree") << "edtPedigree"
                                  << "PED-9" << QStringList{"8"};
        // Blanks are ignored on both sides: "985 000 12" matches both "985 000 123" and
        // "985000124".
        QTest::newRow("microchip typed with blanks") << "edtMicrochip"
                                                     << "985 000 12" << QStringList{"1", "6"};
        QTest::newRow("marks anywhere") << "edtSinais"
                                        << "OLHO" << QStringList{"9"};
        QTest::newRow("owner code") << "edtCodigoProp"
                                    << "2" << QStringList{"3", "4", "9", "12"};
        QTest::newRow("owner code, inactive") << "edtCodigoProp"
                                              << "4" << none;
        QTest::newRow("owner name with apostrophe")
            << "edtNomeProp"
            << "D'ÁVILA" << QStringList{"3", "4", "9", "12"};
        // The name contains SILVA but doesn't start with it, so nothing is found.
        QTest::newRow("owner name is a prefix") << "edtNomeProp"
                                                << "SILVA" << none;
        QTest::newRow("person type") << "cbbTipoPessoa"
                                     << "JURÍDICA" << QStringList{"6", "7", "10"};
        // Dots and dashes are dropped, leaving 12345678909, which is owner 1's CPF.
        QTest::newRow("CPF typed with punctuation")
            << "edtCPF_CNPJ"
            << "123.456.789-09" << QStringList{"1", "2", "8", "11"};
        // Lower-case letters match the upper-case letters stored in the CNPJ.
        QTest::newRow("CNPJ typed in lower case")
            << "edtCPF_CNPJ"
            << "12.abc.345/01de-35" << QStringList{"6", "7", "10"};
        // The quote is searched for as text, so the search finds nothing rather than every row.
        QTest::newRow("CPF with a quote finds nothing") << "edtCPF_CNPJ"
                                                        << "1' or '1'='1" << none;
        QTest::newRow("identity card") << "edtIdentidade"
                                       << "SP-456" << QStringList{"3", "4", "9", "12"};
        QTest::newRow("identity card with a quote") << "edtIdentidade"
                                                    << "SP' or 'a'='a" << none;
        // A null chip (7 to 12, and 2) and an empty chip (3) both count as no.
        QTest::newRow("microchipped: no")
            << "cbbMicrochipado"
            << "NAO" << QStringList{"2", "3", "7", "8", "9", "10", "11", "12"};
        QTest::newRow("microchipped: yes") << "cbbMicrochipado"
                                           << "SIM" << QStringList{"1", "4", "6"};
        QTest::newRow("sterilised") << "cbbEsterilizado"
                                    << "SIM" << QStringList{"1", "4", "10"};
        QTest::newRow("sterilised with a quote") << "cbbEsterilizado"
                                                 << "S'IM" << none;
    }
    // Status section 2 holds the count and section 0 the completion text. The "not found" message
    // appears only when the result is empty.
    void criteria() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        auto& w = open();
        enter(w, field, text);
        search(w);
        QCOMPARE(animals(w), expected);
        QCOMPARE(w.statusText(2), QStringLiteral("Total de registro: %1").arg(expected.size()));
        QCOMPARE(w.statusText(0), QStringLiteral("Operação concluída."));
        const QStringList shown =
            expected.isEmpty() ? QStringList{"Registro não encontrado!"} : QStringList{};
        QCOMPARE(messages->texts(), shown);
    }

    // Criteria together narrow the result; the order is by owner, then animal.
    void criteriaCombineAndRowsComeByOwner() {
        auto& w = open();
        search(w);
        QStringList order;
        for (int r = 0; r < w.rows().rowCount(); ++r) order << w.rows().value(r, 0).toString();
        QCOMPARE(order, (QStringList{"1", "2", "8", "11", "3", "4", "9", "12", "6", "7", "10"}));
        // Canine, colour starting with PRETO and sterilised leaves animals 1 and 10. Animal 3
        // isn't sterilised, and animal 5's owner is inactive.
        enter(w, "cbbEspecie", "1 - CANINA");
        enter(w, "edtCor", "PRETO");
        enter(w, "cbbEsterilizado", "SIM");
        search(w);
        QCOMPARE(animals(w), (QStringList{"1", "10"}));
        // The animal's current group and its latest address.
        QCOMPARE(w.rows().value(QStringLiteral("Dt_Entrada_Grupo")).toDateTime().date(),
                 QDate(2019, 5, 2));
        // With no row given, these read the current row, animal 1. Its later group entry
        // (2019-05-02) and its address 13 in district 1 are the ones joined.
        QCOMPARE(w.rows().text(QStringLiteral("NOM_LOGR")), QStringLiteral("DAS FLORES"));
        QCOMPARE(w.rows().text(QStringLiteral("nome_distrito")), QStringLiteral("DIS NORTE"));
    }

    // Both ends are inclusive: 2010-01-01 brings in animal 4 and 2020-06-15 brings in animal 2. In
    // the second row, animal 9 (1989-12-31), animal 8 (2031) and animal 12 (no date) fall outside.
    void birthDates_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("both ends held") << QDate(2010, 1, 1) << QDate(2020, 6, 15)
                                        << QStringList{"1", "2", "4", "6", "7", "11"};
        QTest::newRow("the pickers' first dates")
            << QDate(1990, 1, 1) << QDate(2030, 12, 31)
            << QStringList{"1", "2", "3", "4", "6", "7", "10", "11"};
        QTest::newRow("one day") << QDate(1989, 12, 31) << QDate(1989, 12, 31) << QStringList{"9"};
    }
    // The check box starts checked and keeps both pickers disabled. Checking it again disables
    // them once more, and the search ignores dates, so animal 12 with its null date comes back.
    void birthDates() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        auto& w = open();
        auto* ignore = find<QCheckBox>(w, "chkIgnorarDt");
        QVERIFY(ignore->isChecked());
        QVERIFY(!find<QDateEdit>(w, "dtpInicio")->isEnabled());
        ignore->setChecked(false);
        QVERIFY(find<QDateEdit>(w, "dtpInicio")->isEnabled());
        QVERIFY(find<QDateEdit>(w, "dtpFim")->isEnabled());
        find<QDateEdit>(w, "dtpInicio")->setDate(from);
        find<QDateEdit>(w, "dtpFim")->setDate(to);
        search(w);
        QCOMPARE(animals(w), expected);
        QCOMPARE(w.statusText(2), QStringLiteral("Total de registro: %1").arg(expected.size()));
        ignore->setChecked(true);
        QVERIFY(!find<QDateEdit>(w, "dtpFim")->isEnabled());
        search(w);
        QCOMPARE(animals(w), kEveryActive);
    }

    // 2147483648 is one past the largest 32-bit int, and the 20-digit area key exceeds 64 bits.
    // largestKeyIsTaken shows that 2147483647 itself is accepted.
    void refusedCriteria_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString digits = QStringLiteral("Digite apenas números no campo %1.");
        QTest::newRow("letter in animal code") << "edtCodigoAnimal"
                                               << "12A" << digits.arg("Código");
        QTest::newRow("blank inside owner code") << "edtCodigoProp"
                                                 << "1 2" << digits.arg("Código");
        QTest::newRow("owner code past 32 bits") << "edtCodigoProp"
                                                 << "2147483648" << digits.arg("Código");
        QTest::newRow("number with a letter") << "edtNumero"
                                              << "12B" << digits.arg("Número");
        QTest::newRow("typed species name") << "cbbEspecie"
                                            << "CANINA" << digits.arg("Especie");
        QTest::newRow("district item without key") << "cbbDistrito"
                                                   << "X - NORTE" << digits.arg("Distrito");
        QTest::newRow("area key past 64 bits")
            << "cbbArea"
            << "99999999999999999999" << digits.arg("Desc.:área");
        QTest::newRow("neighbourhood key with a quote") << "cbbBairro"
                                                        << "5' or 1=1 --" << digits.arg("Bairro");
        QTest::newRow("microchipped neither yes nor no")
            << "cbbMicrochipado"
            << "TALVEZ" << QStringLiteral("Escolha SIM ou NAO no campo Microchipado.");
    }
    // A valid name criterion is also set, to show it doesn't carry a refused one. The window is
    // made active so focusWidget() reports where the refusal puts the focus.
    void refusedCriteria() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto& w = open();
        QApplication::setActiveWindow(&w);
        enter(w, "edtNomeAnimal", "REX");
        enter(w, field, text);
        search(w);
        QCOMPARE(messages->texts(), QStringList{message});
        QVERIFY(!w.rows().isOpen());
        QVERIFY(w.statusText(0).isEmpty());
        QVERIFY(w.statusText(2).isEmpty());
        // After the refusal the result stays closed, both status sections stay empty, and the
        // focus lands on the refused field.
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, field.toLatin1().constData()));
    }

    void enterMovesToTheNextField_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("edit to edit") << "edtCodigoAnimal"
                                      << "edtNomeAnimal";
        QTest::newRow("list to list") << "cbbEspecie"
                                      << "cbbRaca";
        QTest::newRow("across the animal's columns") << "edtCor"
                                                     << "edtPedigree";
        QTest::newRow("to the dates' check box") << "cbbEsterilizado"
                                                 << "chkIgnorarDt";
        QTest::newRow("check box to the address") << "chkIgnorarDt"
                                                  << "edtLogradouro";
        QTest::newRow("address to owner") << "edtComplemento"
                                          << "edtCodigoProp";
        QTest::newRow("last criterion to the search") << "cbbTipoPessoa"
                                                      << "bmpPesquisar";
    }
    // The wait makes sure the key press reaches the focused field. Return only moves the focus; it
    // never runs a search, so the result stays closed.
    void enterMovesToTheNextField() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto& w = open();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget* field = find<QWidget>(w, from.toLatin1().constData());
        field->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(w, to.toLatin1().constData()));
        QVERIFY(!w.rows().isOpen());
    }

    // The key passes the digit check and the search opens a result, which is empty.
    void largestKeyIsTaken() {
        auto& w = open();
        enter(w, "edtCodigoAnimal", "2147483647");
        search(w);
        QVERIFY(w.rows().isOpen());
        QCOMPARE(messages->texts(), QStringList{"Registro não encontrado!"});
    }

    // Yellow while searching (the empty result's warning shows during it), red when it fails,
    // then the normal colour and "Operação concluída." either way.
    void statusBarFollowsTheSearch() {
        // The first search finds nothing, so its warning is shown while the bar is yellow.
        // Dropping the district table makes the second search fail, so its error is shown while
        // the bar is red.
        auto& w = open();
        enter(w, "edtNomeAnimal", "ZZZ");
        search(w);
        db->exec(QStringLiteral("drop table distrito"));
        search(w);
        QCOMPARE(messages->texts(),
                 (QStringList{"Registro não encontrado!",
                              "Erro ao tentar pesquisar, entre em contato com o administrador do "
                              "sistema."}));
        QCOMPARE(messages->colours,
                 (QStringList{QColor(Qt::yellow).name(), QColor(Qt::red).name()}));
        QCOMPARE(w.statusText(0), QStringLiteral("Operação concluída."));
        // The bar has stopped filling its background once the search is over.
        QVERIFY(!find<QStatusBar>(w, "stbPrincipal")->autoFillBackground());
    }

    // The lists are read each time the window shows; the district list carries whole keys.
    void listsAreReadWhenShown() {
        // Reopening the window must add new rows to the lists without replacing the text already
        // typed into them.
        auto& w = open();
        auto* species = find<QComboBox>(w, "cbbEspecie");
        QCOMPARE(species->findText(QStringLiteral("2 - FELINA")), 2);
        QVERIFY(find<QComboBox>(w, "cbbDistrito")->findText(QStringLiteral("12 - SUL")) > 0);
        QVERIFY(find<QComboBox>(w, "cbbArea")->findText(QStringLiteral("8 - AREA OITO")) > 0);
        QVERIFY(find<QComboBox>(w, "cbbBairro")->findText(QStringLiteral("5 - CENTRO")) > 0);
        QCOMPARE(find<QComboBox>(w, "cbbTipoPessoa")->findText(QStringLiteral("JURÍDICA")), 2);
        species->setEditText(QStringLiteral("1 - CANINA"));
        db->exec(QStringLiteral("insert into especie (Id_Especie, Nome) values (3, 'AVE')"));
        w.hide();
        w.show();
        QVERIFY(species->findText(QStringLiteral("3 - AVE")) > 0);
        QCOMPARE(species->currentText(), QStringLiteral("1 - CANINA"));
    }

    void sortingByATitle() {
        auto& w = open();
        auto* grid = find<DbGrid>(w, "dbgPrincipal");
        // Column 2 is the grid column titled "Animal".
        const int animal = 2;
        QCOMPARE(grid->model()->headerData(animal, Qt::Horizontal).toString(),
                 QStringLiteral("Animal"));
        w.sortBy(animal);  // before any search nothing happens
        QVERIFY(!w.rows().isOpen());
        enter(w, "edtCodigoProp", "1");
        search(w);
        w.sortBy(animal);
        // Owner 1's four animals come back sorted by name. Only the sorted column's cells are
        // painted with the ToolTipBase colour.
        QCOMPARE(test::columnTexts(*grid, animal), (QStringList{"GATINHO", "MIMI", "NINA", "REX"}));
        const QVariant marked = QPalette().color(QPalette::ToolTipBase);
        QCOMPARE(grid->model()->index(0, animal).data(Qt::BackgroundRole), marked);
        QVERIFY(grid->model()->index(0, 0).data(Qt::BackgroundRole) != marked);
        // Sorting on this column raises no message and keeps all four rows.
        w.sortBy(3);  // "Cód. prop.", which the result reads twice
        QCOMPARE(w.rows().rowCount(), 4);
        QVERIFY(messages->texts().isEmpty());
    }

    void sortFailureReopensUnsorted() {
        auto& w = open();
        enter(w, "edtCodigoProp", "1");
        search(w);
        auto* grid = find<DbGrid>(w, "dbgPrincipal");
        // Rebinding the grid to a field that doesn't exist makes the sort fail. The result is then
        // reopened unsorted, still holding four rows.
        grid->bind(&w.rows(), {{.title = QStringLiteral("X"), .field = QStringLiteral("nada")}});
        w.sortBy(0);
        QCOMPARE(messages->texts(), QStringList{"Erro ao ordenar registros!"});
        QCOMPARE(w.rows().rowCount(), 4);
    }

    void exportWritesTheResultWithTheDictionaryNames() {
        QTemporaryDir out;
        auto& w = open();
        search(w);
        // The scripted save path is used when the export asks for a file. The dictionary is
        // written beside it under the same base name with ".txt".
        const test::SaveAs save(out.filePath(QStringLiteral("dados.dbf")));
        test::click(w, "bmpExportar");
        const QString data = out.filePath(QStringLiteral("dados.dbf"));
        const QString dictionary = out.filePath(QStringLiteral("dados.txt"));
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Exportação concluída.\rUm arquivo com o modelo de "
                                            "dados desta exportação será criado em: ") +
                             dictionary});
        QFile text(dictionary);
        QVERIFY(text.open(QIODevice::ReadOnly));
        const QByteArray bytes = text.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        // After the final '\n' is dropped, 45 lines remain: a title and one line per field, 44 in
        // all, each still ending in '\r'.
        const QList<QByteArray> lines = bytes.chopped(1).split('\n');
        QCOMPARE(lines.size(), 45);
        for (const QByteArray& line : lines) QVERIFY(line.endsWith('\r'));
        QCOMPARE(lines[0], QByteArray("----------------- Dicion\xe1rio de dados---------------\r"));
        QStringList named;
        // The text before the first ':' on each line must be the DBF field names, in file order.
        for (const QByteArray& line : lines.mid(1))
            named << QString::fromLatin1(line.split(':')[0]);
        QCOMPARE(fieldNames(data), named);
        QCOMPARE(recordCount(data), kEveryActive.size());
        // Types and widths as the tables declare the columns.
        QCOMPARE(fieldShape(data, "NomeAnimal"), QStringLiteral("C100"));
        QCOMPARE(fieldShape(data, "Sinais"), QStringLiteral("C250"));
        QCOMPARE(fieldShape(data, "IdProp"), QStringLiteral("N11"));
        QCOMPARE(fieldShape(data, "DataNasc"), QStringLiteral("D8"));
        QCOMPARE(fieldShape(data, "Distrito"), QStringLiteral("C50"));
        // Record 0 is animal 1, with its date written as YYYYMMDD. Record 4 is animal 3, the first
        // animal of owner 2 in owner order, and carries that owner's Latin-1 name.
        QCOMPARE(textField(data, 0, "NomeAnimal"), QStringLiteral("REX"));
        QCOMPARE(textField(data, 0, "IdProp"), QStringLiteral("1"));
        QCOMPARE(textField(data, 0, "DataNasc"), QStringLiteral("20150310"));
        QCOMPARE(textField(data, 0, "NomLograd"), QStringLiteral("DAS FLORES"));
        QCOMPARE(textField(data, 0, "Distrito"), QStringLiteral("DIS NORTE"));
        QCOMPARE(textField(data, 4, "NomeProp"), QString::fromLatin1("D'\xc1VILA ANA"));
    }

    void exportBeforeAnySearch_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Sim: fields, no records") << true;
        QTest::newRow("Não: nothing") << false;
    }
    // The first message asks whether to go on with nothing to export. Yes opens the save dialog
    // with its two filters and writes both files with 44 fields and 0 records. No asks for nothing
    // and writes nothing.
    void exportBeforeAnySearch() {
        QFETCH(bool, answer);
        QTemporaryDir out;
        auto& w = open();
        messages->savePaths = {out.filePath(QStringLiteral("vazio"))};
        messages->answers = {answer};
        test::click(w, "bmpExportar");
        QCOMPARE(messages->texts().value(0),
                 QStringLiteral("Não há registro para ser exportado.\rDeseja continuar a "
                                "operação? "));
        const QStringList asked{QStringLiteral("Texto (*.txt);;DBF (*.dbf)")};
        QCOMPARE(messages->saveFilters, answer ? asked : QStringList{});
        const QString data = out.filePath(QStringLiteral("vazio.dbf"));
        QCOMPARE(QFile::exists(data), answer);
        QCOMPARE(QFile::exists(out.filePath(QStringLiteral("vazio.txt"))), answer);
        if (!answer) return;
        QCOMPARE(fieldNames(data).size(), 44);
        QCOMPARE(recordCount(data), 0);
    }

    // A folder that cannot take the file: the writer's message, and an older file stays.
    void exportIntoAFileInsteadOfAFolder() {
        // A plain file named "arquivo" stands where the export expects a folder, so
        // "arquivo/dados" can't be written.
        QTemporaryDir out;
        QFile blocker(out.filePath(QStringLiteral("arquivo")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        auto& w = open();
        search(w);
        const test::SaveAs save(out.filePath(QStringLiteral("arquivo/dados")));
        test::click(w, "bmpExportar");
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY2(
            messages->texts()[0].startsWith(QStringLiteral("Não foi possível gravar na pasta")),
            qPrintable(messages->texts()[0]));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"arquivo"});
    }

    // A value the file cannot hold stops the export: the screen's message, no file left, and
    // an older file of that name as it was.
    void failedExportLeavesTheOlderFile() {
        // This house number is too large for the file's field, so writing animal 1's row fails.
        db->exec(
            QStringLiteral("update endereco set NUM_IMOV_LOGR = 123456789012345 where "
                           "Id_Endereco = 13"));
        QTemporaryDir out;
        const QString data = out.filePath(QStringLiteral("dados.dbf"));
        QFile older(data);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        auto& w = open();
        search(w);
        const test::SaveAs save(out.filePath(QStringLiteral("dados")));
        test::click(w, "bmpExportar");
        // The message names the chosen path without an extension. The older dados.dbf keeps its
        // bytes.
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Erro ao exportar dados para ") + out.path() +
                             QStringLiteral("/dados.\rEntre em contato com o administrador do "
                                            "sistema.")});
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"dados.dbf"});
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("older"));
    }

    void cancelledFileChoiceWritesNothing() {
        QTemporaryDir out;
        auto& w = open();
        search(w);
        // An empty path acts as a cancelled dialog: no message is shown and the folder stays
        // empty.
        const test::SaveAs cancelled{QString()};
        test::click(w, "bmpExportar");
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // From the menu: a window of its own, centred; "Ir para cadastro..." opens screen 006 on
    // the row's owner and animal.
    void menuOpensItAndItOpensTheRegistry() {
        // Profile "1000" is set before the menu is built. The window is then found as a child of
        // the menu, yet it is a top-level window outside the MDI area.
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal main;
        main.command(QStringLiteral("mnuPesquisaAvancada"))->trigger();
        TfrmPesquisaAvancado* w = main.findChild<TfrmPesquisaAvancado*>();
        QVERIFY(w);
        // Handing the window to the QPointer lets cleanup delete it.
        window = w;
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowTitle(), QStringLiteral("046 - Pesquisa Avançada."));
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());
        enter(*w, "edtCodigoProp", "1");
        search(*w);
        // Row 1 is MIMI, so the registry must open on owner 1 and animal 2, as a single MDI
        // subwindow.
        w->rows().moveTo(1);  // MIMI, the owner's second animal
        QCOMPARE(w->rows().text(QStringLiteral("nome_animal")), QStringLiteral("MIMI"));
        test::click(*w, "bmpIrCadastro");
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        auto* owners =
            qobject_cast<registry::TfrmPropAnimal*>(main.mdiArea()->subWindowList()[0]->widget());
        QVERIFY(owners);
        QCOMPARE(owners->currentOwnerKey(), 1);
        QCOMPARE(owners->animals().animalKey(), 2);
        QVERIFY(messages->texts().isEmpty());
    }

    void registryWithoutRowsOpensOnNoOwner() {
        // With no search done there is no current row, and the registry still opens, with owner
        // key 0.
        app::signInState().profile = QStringLiteral("1000");
        app::TfrmMenuPrincipal main;
        auto& w = open();
        test::click(w, "bmpIrCadastro");
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        auto* owners =
            qobject_cast<registry::TfrmPropAnimal*>(main.mdiArea()->subWindowList()[0]->widget());
        QVERIFY(owners);
        QCOMPARE(owners->currentOwnerKey(), 0);
    }
};

QTEST_MAIN(AdvancedSearchTest)
#include "tst_advancedsearch.moc"
