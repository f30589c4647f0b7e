// The address blocks of owners and animals and the address search, driven as a user drives
// them, over the demo address base and a few rows of its own.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "registry/addressblock.h"
#include "registry/tfrmenderecopesquisa.h"
#include "support/driving.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace orbadil::registry;
using Kind = AddressBlock::Kind;
using SearchField = AddressBlock::SearchField;
using test::find;

// Declaring both enums as metatypes lets QTest data columns carry them inside QVariant;
// initTestCase registers them to match.
Q_DECLARE_METATYPE(AddressBlock::Kind)
Q_DECLARE_METATYPE(AddressBlock::SearchField)

namespace {

// Name of the connection that takes the address rows. init sends there each row whose SQL lacks
// the lowercase word "distrito", and the postcode test adds its own row there.
const QString kAddressBase = QStringLiteral("DB_Padrao");
// The question the scripted messages expect when a postcode is found; the carriage return splits
// it into two lines, and it is compared whole against messages->texts().
const QString kFill =
    QStringLiteral("Endereço do CEP correspondente localizado.\rDeseja preencher os campos?");
// The message expected when a numeric search criterion or a stored postcode holds anything but
// digits.
const QString kDigits = QStringLiteral("Informe somente números.");

// Rows the demo town lacks: a street with an apostrophe, a code with two first names, a street
// crossing only a neighbourhood of class "O", a postcode of no street, a tenth district.
const QStringList kAddressRows = {
    "insert into logradouro (num_logr, nom_logr) values (101020, 'D''AVILA')",
    "insert into logradouroNome values (101020, 1, 'RUA', 'D''AVILA')",
    "insert into pesquisalograd values (101020, 1, 'RUA', 'D''AVILA', 6, 'BOA ESPERANÇA', "
    "'BAIRRO', 'P', 'N')",
    "insert into BairroLogradouro values (6, 101020)",
    "insert into pesquisalograd values (101004, 1, 'RUA', 'DAS FLORES ANTIGA', 5, "
    "'PARQUE DAS FLORES', 'PARQUE', 'P', 'N')",
    "insert into logradouro (num_logr, nom_logr) values (101030, 'DO PORTO')",
    "insert into pesquisalograd values (101030, 1, 'RUA', 'DO PORTO', 13, "
    "'DISTRITO INDUSTRIAL', 'BAIRRO', 'O', 'N')",
    "insert into BairroLogradouro values (13, 101030)",
    "insert into ceplogradouro values (999999, 39998888, 'I', '1', '99')",
    "insert into areaabrang values (10101, 'C.S. DEZ', 10, 'A')",
};

// The street type and name a postcode test expects once a found postcode has filled the street.
struct Street {
    QString type, name;
};

// Reads a field as trimmed text, so padded character columns compare equal to plain literals; a
// null value reads as an empty string, which the tests use for "not filled".
QString textOf(const db::RecordSet& set, const char* field) {
    return set.value(QLatin1String(field)).toString().trimmed();
}

// Shown texts of every item in a combo box, in list order.
QStringList listTexts(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// Item data of every item as text, which for the area list is the area code, such as "3101".
QStringList listKeys(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemData(i).toString();
    return out;
}

// Returns the first visible search dialog among the top-level widgets, or nullptr when there is
// none; tests use the nullptr to prove that a lookup filled the row directly instead of opening
// the search.
TfrmEnderecoPesquisa* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TfrmEnderecoPesquisa*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Reads column c of the search grid's model as text, row by row; the tests read street names from
// column 2 and street codes from column 0.
QStringList column(TfrmEnderecoPesquisa& dialog, int c) {
    const QAbstractItemModel* model = find<DbGrid>(dialog, "dbgPrincipal")->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, c).data().toString();
    return out;
}

// Text of the status label named pnlStatus plus the panel number; panel 0 holds the row count and
// panel 1 the criterion, as the tests expect them.
QString status(TfrmEnderecoPesquisa& dialog, int panel) {
    return dialog.findChild<QLabel*>(QStringLiteral("pnlStatus%1").arg(panel))->text();
}

}  // namespace

// Each test gets new databases, scripted messages and a new host window from init, and cleanup
// tears them down, so no test sees another's rows, dialogs or focus.
class AddressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Queued answers for questions go in answers, and the texts of every message shown are read
    // back through texts().
    std::unique_ptr<test::ScriptedMessages> messages;
    // Parent of both blocks, the parking edit and both record sets, so resetting it deletes them
    // all.
    std::unique_ptr<QWidget> host;
    db::RecordSet* ownerSet = nullptr;
    db::RecordSet* animalSet = nullptr;
    AddressBlock* owner = nullptr;
    AddressBlock* animal = nullptr;
    // Owned by host and valid only between init and cleanup.
    QLineEdit* parking = nullptr;  // where the focus goes when a field is left

    db::RecordSet* newAddress() {
        // The set is parented to host, so it dies with the window in cleanup.
        auto* set = new db::RecordSet(db::Connections::mainConnection(), host.get());
        // A condition that never holds gives the table's columns with no rows, so the set can
        // append a new row without loading any.
        set->add(QStringLiteral(" select * from endereco where 1=2 "));
        set->setTable(QStringLiteral("endereco"), QStringLiteral("Id_Endereco"), true);
        set->open();
        // Leaves the set in insert mode, which lookups and copying need before they write
        // anything.
        set->append();
        return set;
    }

    // The row written and shown: no longer being inserted.
    void browse(db::RecordSet& set) {
        // Gives the row a value so the post writes something, then checks that the set has left
        // insert mode.
        set.setValue("DES_CMPL_ENDR", "CASA");
        set.post();
        QCOMPARE(set.state(), db::RecordSet::State::Browse);
    }

    // Any kind but Owner maps to the animal block.
    AddressBlock* block(Kind kind) { return kind == Kind::Owner ? owner : animal; }
    // Goes through the block's own address() rather than ownerSet or animalSet, so the test
    // follows whatever set the block writes to.
    db::RecordSet& setOf(Kind kind) { return *block(kind)->address(); }
    template <typename T = QWidget>
    T* widget(Kind kind, const char* name) {
        // Looks the child up by object name inside that block only, so both blocks can use the
        // same names.
        return find<T>(*block(kind), name);
    }

    void activate() {
        // Focus only lands in an active window; when it is already active there is nothing to wait
        // for.
        if (host->isActiveWindow()) return;
        QApplication::setActiveWindow(host.get());
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }
    void focus(QWidget* w) {
        activate();
        w->setFocus(Qt::OtherFocusReason);
        // Fails at once when the widget refused the focus, since every later key press would
        // otherwise go elsewhere.
        QCOMPARE(QApplication::focusWidget(), w);
    }
    void typeInto(QWidget* w, const QString& text) {
        focus(w);
        auto* edit = qobject_cast<QLineEdit*>(w);
        // Selecting first makes the typed text replace what the field held, not add to it.
        edit->selectAll();
        // An empty text cannot be typed, so a Backspace deletes the selection instead. The cast
        // assumes the widget is a QLineEdit.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    // Moves the focus out of the field it is in, as a click elsewhere does.
    void leave() {
        activate();
        // Taking the focus into the spare edit makes the field that had it run its handling for
        // being left.
        parking->setFocus(Qt::OtherFocusReason);
    }
    void pick(QComboBox* list, int key) {
        focus(list);
        // The item is chosen by its key, not by its position or text.
        test::pickKey(list, key);
    }

  private slots:
    void initTestCase() {
        // Done once for the whole run, before any data function puts these enums in a QVariant.
        qRegisterMetaType<AddressBlock::Kind>();
        qRegisterMetaType<AddressBlock::SearchField>();
    }

    void init() {
        // Databases come first, since the rows, the record sets and the blocks' lists all read
        // from them.
        db = std::make_unique<test::TestDatabases>(true);
        // contains is case-sensitive, so the upper-case "DISTRITO INDUSTRIAL" does not count as a
        // match and its row goes to the address base too.
        for (const QString& sql : kAddressRows)
            db->exec(sql,
                     sql.contains(u"distrito") ? db::Connections::mainConnection() : kAddressBase);
        db->exec(
            QStringLiteral("insert into distrito (Id_Distrito, Nome, ind_status) values (10, "
                           "'D.S.DEZ', 'ATIVO')"));
        messages = std::make_unique<test::ScriptedMessages>();
        host = std::make_unique<QWidget>();
        // Both sets must exist before the blocks, which take them in their constructors; the
        // animal block also gets the owner's set to copy from.
        ownerSet = newAddress();
        animalSet = newAddress();
        auto* layout = new QVBoxLayout(host.get());
        owner = new AddressBlock(Kind::Owner, ownerSet, nullptr, host.get());
        animal = new AddressBlock(Kind::Animal, animalSet, ownerSet, host.get());
        parking = new QLineEdit(host.get());
        layout->addWidget(owner);
        layout->addWidget(animal);
        layout->addWidget(parking);
        // The lists are filled before the window is shown, so the counts that listsAreTheBlocksOwn
        // checks are in place from the start.
        owner->openLists();
        animal->openLists();
        host->show();
        QApplication::setActiveWindow(host.get());
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // Every test starts with the focus in the spare edit, so the first field it enters gets a
        // clean focus change.
        leave();
    }

    void cleanup() {
        // Search dialogs are top-level windows outside host, so they are deleted on their own.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmEnderecoPesquisa*>(w)) delete w;
        host.reset();
        // Runs queued deleteLater calls while the scripted messages and databases still exist, so
        // objects being deleted never find them already gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.reset();
        db.reset();
    }

    // The blocks ----------------------------------------------------------------------------

    void blocksAreNamedAndCaptioned() {
        // The owner's block has the official-address check box and no same-as-owner box; the
        // animal's block has it the other way round.
        QCOMPARE(owner->objectName(), QStringLiteral("grpEnderecoProprietario"));
        QCOMPARE(owner->title(), QStringLiteral("Endereço"));
        QCOMPARE(animal->objectName(), QStringLiteral("grpEnderecoAnimal"));
        QCOMPARE(animal->title(), QStringLiteral("Endereço do animal"));
        QVERIFY(owner->findChild<QCheckBox*>(QStringLiteral("chkEnderecoOficial")));
        QVERIFY(!owner->sameAsOwner());
        QCOMPARE(animal->sameAsOwner()->text(), QStringLiteral("End. mesmo do propietário."));
        QVERIFY(!animal->findChild<QCheckBox*>(QStringLiteral("chkEnderecoOficial")));
        QCOMPARE(widget<QPushButton>(Kind::Owner, "bmpLocalizarLogradouro")->toolTip(),
                 QStringLiteral("Localizar logradouro."));
        // Each field must exist, and some label that has a buddy must carry the caption. This ties
        // each caption to a field, but not to a particular one.
        const QList<std::pair<AddressBlock::Field, QString>> captions = {
            {AddressBlock::Field::StreetCode, "Cód. Lograd."},
            {AddressBlock::Field::StreetType, "Tipo:"},
            {AddressBlock::Field::StreetName, "Logradouro:"},
            {AddressBlock::Field::HouseNumber, "Número:"},
            {AddressBlock::Field::Complement, "Complemento:"},
            {AddressBlock::Field::Neighbourhood, "Bairro:"},
            {AddressBlock::Field::Postcode, "CEP:"},
            {AddressBlock::Field::Sequence, "Seq.:"},
            {AddressBlock::Field::District, "Distrito:"},
            {AddressBlock::Field::AreaCode, "Área:"},
            {AddressBlock::Field::Area, "Desc.:área:"},
        };
        // Both blocks have to show every caption.
        for (AddressBlock* b : {owner, animal}) {
            QStringList buddies;
            for (const QLabel* label : b->findChildren<QLabel*>())
                if (label->buddy()) buddies << label->text();
            for (const auto& [f, caption] : captions) {
                QVERIFY(b->field(f));
                QVERIFY2(buddies.contains(caption), qPrintable(caption));
            }
        }
    }

    void listsAreTheBlocksOwn() {
        for (Kind kind : {Kind::Owner, Kind::Animal}) {
            // The counts come from the demo base plus the rows init adds; the ten districts
            // include the one inserted into distrito.
            QCOMPARE(widget<QComboBox>(kind, "dblTIP_LOGR")->count(), 7);
            QCOMPARE(widget<QComboBox>(kind, "dblNUM_BAIR")->count(), 13);
            QCOMPARE(widget<QComboBox>(kind, "dblId_Distrito")->count(), 10);
            QCOMPARE(widget<QComboBox>(kind, "dblCOD_AREA_ABRN")->count(), 14);
        }
        // The owner's list shows the area's code too.
        QVERIFY(listTexts(widget<QComboBox>(Kind::Owner, "dblCOD_AREA_ABRN"))
                    .contains(QStringLiteral("3101 - C.S. PARQUE DAS FLORES")));
        QVERIFY(listTexts(widget<QComboBox>(Kind::Animal, "dblCOD_AREA_ABRN"))
                    .contains(QStringLiteral("C.S. PARQUE DAS FLORES")));
        // Narrowing one block's list leaves the other's alone.
        ownerSet->setValue("NUM_LOGR", 101002);
        // Street 101002 crosses two neighbourhoods, so only the owner's list shrinks, to 2; the
        // animal's keeps all 13, which shows that each block holds its own list.
        QCOMPARE(widget<QComboBox>(Kind::Owner, "dblNUM_BAIR")->count(), 2);
        QCOMPARE(widget<QComboBox>(Kind::Animal, "dblNUM_BAIR")->count(), 13);
    }

    void typedTextsAreUpperCaseAndNumbersDigitsOnly() {
        // Lower-case text is stored upper-case, and digit fields drop other characters: "12a3"
        // becomes 123 and "x31" becomes 31.
        typeInto(widget(Kind::Animal, "dbeNOM_LOGR"), "rua nova");
        typeInto(widget(Kind::Animal, "dbeDES_CMPL_ENDR"), "fundos");
        typeInto(widget(Kind::Animal, "dbeNUM_IMOV_LOGR"), "12a3");
        typeInto(widget(Kind::Animal, "dbeCOD_AREA_ABRN"), "x31");
        QCOMPARE(textOf(*animalSet, "NOM_LOGR"), QStringLiteral("RUA NOVA"));
        QCOMPARE(textOf(*animalSet, "DES_CMPL_ENDR"), QStringLiteral("FUNDOS"));
        QCOMPARE(textOf(*animalSet, "NUM_IMOV_LOGR"), QStringLiteral("123"));
        QCOMPARE(textOf(*animalSet, "COD_AREA_ABRN"), QStringLiteral("31"));
        // The sequence is expected to come only from a lookup, never from typing.
        QVERIFY(widget<QLineEdit>(Kind::Animal, "dbeNUM_SEQU_LOGR")->isReadOnly());
    }

    void enterMovesTheFocusOn() {
        auto* complement = widget(Kind::Owner, "dbeDES_CMPL_ENDR");
        focus(complement);
        // Enter moves the focus from the complement to the neighbourhood list, and a second Enter
        // moves it from the list to the postcode.
        QTest::keyClick(complement, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), widget(Kind::Owner, "dblNUM_BAIR"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), widget(Kind::Owner, "dbeNUM_CEP"));
    }

    // Street by code ------------------------------------------------------------------------

    void streetByCode_data() {
        // One row per lookup; a non-empty name means the lookup filled the row directly, and an
        // empty name means the search opened with the given number of rows.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");  // empty: the search opens
        QTest::addColumn<int>("found");     // rows the search shows
        QTest::addColumn<QString>("focused");
        // Only in this owner row does the focus go on to the street name; every other row expects
        // the street type list.
        QTest::newRow("owner: one street, the focus goes to its name")
            << Kind::Owner << "101003"
            << "SÃO JORGE" << 0 << "dbeNOM_LOGR";
        // Street 101006 has two names; a lookup by code takes sequence 1, "DO CORVELO", and not
        // sequence 2, "PROJETADA DOZE", which okWritesIntoTheTarget reaches through the search.
        QTest::newRow("animal: the first name of a renamed street")
            << Kind::Animal << "101006"
            << "DO CORVELO" << 0 << "dblTIP_LOGR";
        // With no street for the code, the search still opens, showing 0 rows.
        QTest::newRow("owner: no street") << Kind::Owner << "999"
                                          << "" << 0 << "dblTIP_LOGR";
        // init gives 101004 a second name with sequence 1, "DAS FLORES ANTIGA", so the code is
        // ambiguous and the search shows both rows.
        QTest::newRow("animal: two first names") << Kind::Animal << "101004"
                                                 << "" << 2 << "dblTIP_LOGR";
    }
    void streetByCode() {
        QFETCH(Kind, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, found);
        QFETCH(QString, focused);
        auto* edit = widget(kind, "dbeNUM_LOGR");
        typeInto(edit, code);
        // Enter on the code field is what starts the lookup.
        QTest::keyClick(edit, Qt::Key_Return);
        const db::RecordSet& set = setOf(kind);
        TfrmEnderecoPesquisa* dialog = openDialog();
        // The focus moved on in the block, also when the search took it.
        QCOMPARE(host->focusWidget(), widget(kind, focused.toLatin1().constData()));
        if (!name.isEmpty()) {
            QVERIFY(!dialog);
            QCOMPARE(textOf(set, "NUM_LOGR"), code);
            QCOMPARE(textOf(set, "NUM_SEQU_LOGR"), QStringLiteral("1"));
            QCOMPARE(textOf(set, "NOM_LOGR"), name);
            return;
        }
        // Otherwise the dialog opened for this block, searching by street code with the typed code
        // filled in, and the status panel shows the same count as the model.
        QVERIFY(dialog);
        QCOMPARE(dialog->target(), kind);
        QCOMPARE(find<QComboBox>(*dialog, "cbbCampo")->currentText(),
                 QStringLiteral("Núm lograd."));
        QCOMPARE(find<QLineEdit>(*dialog, "edtTexto")->text(), code);
        QCOMPARE(dialog->rows().rowCount(), found);
        QCOMPARE(status(*dialog, 0), QStringLiteral("Qt. registro: %1").arg(found));
    }

    void lookUpsActOnlyWhileEditing() {
        // Once posted, the row is only browsed, so neither Enter on the code nor leaving the field
        // may open the search or show a message.
        browse(*ownerSet);
        auto* edit = widget(Kind::Owner, "dbeNUM_LOGR");
        focus(edit);
        QTest::keyClick(edit, Qt::Key_Return);
        leave();
        QVERIFY(!openDialog());
        QVERIFY(messages->texts().isEmpty());
    }

    // Street by name ------------------------------------------------------------------------

    void streetByName_data() {
        // An empty code means the search opens and its grid shows the typed name found times.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");  // empty: the search opens
        QTest::addColumn<QString>("neighbourhood");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("found");
        // One street of that name: the code, the sequence 1, the neighbourhood and the type are
        // all filled.
        QTest::newRow("owner: one street") << Kind::Owner << "CENTRAL"
                                           << "101002"
                                           << "3"
                                           << "AVE" << 0;
        QTest::newRow("animal: one street") << Kind::Animal << "DAS FLORES"
                                            << "101004"
                                            << "5"
                                            << "RUA" << 0;
        // The doubled quote in init's SQL stores the name D'AVILA, which reaches street 101020 in
        // neighbourhood 6.
        QTest::newRow("an apostrophe in the name") << Kind::Owner << "D'AVILA"
                                                   << "101020"
                                                   << "6"
                                                   << "RUA" << 0;
        // Three rows share this name, so the search opens instead of filling.
        QTest::newRow("a name two streets share") << Kind::Animal << "DAS PALMEIRAS"
                                                  << ""
                                                  << ""
                                                  << "" << 3;
        // A name held as sequence 2 opens the search even though it matches a single row.
        QTest::newRow("a former name") << Kind::Owner << "PROJETADA DOZE"
                                       << ""
                                       << ""
                                       << "" << 1;
        // With no match the search still opens, empty, and no message is shown.
        QTest::newRow("no such street") << Kind::Animal << "NENHUMA"
                                        << ""
                                        << ""
                                        << "" << 0;
    }
    void streetByName() {
        QFETCH(Kind, kind);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, neighbourhood);
        QFETCH(QString, type);
        QFETCH(int, found);
        typeInto(widget(kind, "dbeNOM_LOGR"), name);
        // The name lookup runs on leaving the field, and no case shows a message.
        leave();
        QVERIFY(messages->texts().isEmpty());
        const db::RecordSet& set = setOf(kind);
        TfrmEnderecoPesquisa* dialog = openDialog();
        if (!code.isEmpty()) {
            QVERIFY(!dialog);
            QCOMPARE(textOf(set, "NUM_LOGR"), code);
            QCOMPARE(textOf(set, "NUM_SEQU_LOGR"), QStringLiteral("1"));
            QCOMPARE(textOf(set, "NUM_BAIR"), neighbourhood);
            QCOMPARE(textOf(set, "TIP_LOGR"), type);
            return;
        }
        QVERIFY(dialog);
        QCOMPARE(find<QComboBox>(*dialog, "cbbCampo")->currentText(), QStringLiteral("Logradouro"));
        QCOMPARE(find<QLineEdit>(*dialog, "edtTexto")->text(), name);
        // QStringList(found, name) builds found copies of the name; with found 0 it is empty,
        // matching an empty grid.
        QCOMPARE(column(*dialog, 2), QStringList(found, name));
    }

    // The owner's typed name is not taken for the street its code still names.
    void typingNameResetsOnlyTheOwnersStreet_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("code");
        // The owner's code and sequence both drop to 0 when a new name is typed, while the animal
        // keeps 101001 with sequence 1.
        QTest::newRow("owner") << Kind::Owner << "0";
        QTest::newRow("animal") << Kind::Animal << "101001";
    }
    void typingNameResetsOnlyTheOwnersStreet() {
        QFETCH(Kind, kind);
        QFETCH(QString, code);
        db::RecordSet& set = setOf(kind);
        // Sets a code first so there is a street for the typed name to keep or reset.
        set.setValue("NUM_LOGR", 101001);
        set.setValue("NUM_SEQU_LOGR", 1);
        typeInto(widget(kind, "dbeNOM_LOGR"), "OUTRA");
        QCOMPARE(textOf(set, "NUM_LOGR"), code);
        // For the owner both fields read "0"; for the animal the sequence stays "1".
        QCOMPARE(textOf(set, "NUM_SEQU_LOGR"), code == u"0" ? code : QStringLiteral("1"));
    }

    void findButtonOpensTheSearchUnsearched() {
        // The name is set in the record, not typed, so no lookup runs on leaving the field before
        // the button is clicked.
        ownerSet->setValue("NOM_LOGR", "DAS");
        QTest::mouseClick(widget(Kind::Owner, "bmpLocalizarLogradouro"), Qt::LeftButton);
        TfrmEnderecoPesquisa* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->target(), Kind::Owner);
        QCOMPARE(dialog->field(), SearchField::StreetName);
        QCOMPARE(find<QLineEdit>(*dialog, "edtTexto")->text(), QStringLiteral("DAS"));
        // The dialog opens on the street name with that text filled in, but runs no query until a
        // search is asked for.
        QVERIFY(!dialog->rows().isOpen());
    }

    // Postcode ------------------------------------------------------------------------------

    void postcode_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QStringList>("said");
        // postcode is the value stored afterwards, and street the code filled in; an empty street
        // means no street was filled.
        QTest::addColumn<QString>("postcode");  // stored afterwards
        QTest::addColumn<QString>("street");
        // The message for an unknown postcode shows it with the dash, as 39999-999.
        const QString notFound = QStringLiteral("CEP não encontrado: 39999-999");
        for (Kind kind : {Kind::Owner, Kind::Animal}) {
            const QByteArray who = kind == Kind::Owner ? "owner: " : "animal: ";
            // A found postcode asks kFill; answering yes fills street 101001.
            QTest::newRow(who + "found, filled")
                << kind << "39990101" << true << QStringList{kFill} << "39990101"
                << "101001";
            // Typed with its dash, the postcode is stored as eight digits, 39990301, and fills
            // street 101003.
            QTest::newRow(who + "typed with its dash")
                << kind << "39990-301" << true << QStringList{kFill} << "39990301"
                << "101003";
            // Answering no keeps the postcode but fills no street.
            QTest::newRow(who + "found, not filled")
                << kind << "39990101" << false << QStringList{kFill} << "39990101"
                << "";
            // Seven digits give the invalid-postcode message and stay stored as typed, so the
            // answer queued for the question goes unused.
            QTest::newRow(who + "seven digits")
                << kind << "3999010" << true << QStringList{"CEP invalido!"} << "3999010"
                << "";
            // An unknown postcode is cleared after its message.
            QTest::newRow(who + "not found, cleared")
                << kind << "39999999" << true << QStringList{notFound} << ""
                << "";
            // init points 39998888 at street 999999, which has no street row, so kFill is asked
            // and then the street-not-found message follows.
            QTest::newRow(who + "no street of that postcode")
                << kind << "39998888" << true
                << QStringList{kFill, QStringLiteral("Logradouro não encontrado!")} << "39998888"
                << "";
        }
    }
    void postcode() {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(bool, fill);
        QFETCH(QStringList, said);
        QFETCH(QString, postcode);
        QFETCH(QString, street);
        // The one answer is taken by the fill question when it is asked.
        messages->answers = {fill};
        auto* edit = widget(kind, "dbeNUM_CEP");
        typeInto(edit, typed);
        // The owner's is looked up on Enter, the animal's on leaving it.
        if (kind == Kind::Owner)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            leave();
        QCOMPARE(messages->texts(), said);
        const db::RecordSet& set = setOf(kind);
        QCOMPARE(textOf(set, "NUM_CEP"), postcode);
        QCOMPARE(textOf(set, "NUM_LOGR"), street);
        if (street.isEmpty()) return;
        // Only streets 101001 and 101003 are ever filled by these rows, so the second branch
        // stands for 101003.
        const Street expected =
            street == u"101001" ? Street{"RUA", "DAS ACÁCIAS"} : Street{"RUA", "SÃO JORGE"};
        QCOMPARE(textOf(set, "TIP_LOGR"), expected.type);
        QCOMPARE(textOf(set, "NOM_LOGR"), expected.name);
        QCOMPARE(textOf(set, "NUM_SEQU_LOGR"), QStringLiteral("1"));
        // The type list shows the filled type, not only the record.
        QCOMPARE(widget<QComboBox>(kind, "dblTIP_LOGR")->currentText(), QStringLiteral("RUA"));
    }

    // Postcodes stored by other means: the animal's with a dash, or with letters.
    void storedPostcode_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("said");
        // A dash already in the stored value is accepted and the postcode is found; the queued no
        // fills nothing.
        QTest::newRow("animal: with its dash") << Kind::Animal << "39990-101" << kFill;
        QTest::newRow("animal: a letter") << Kind::Animal << "3999A-101" << kDigits;
        // A letter gives kDigits and sends the focus back to the postcode field.
        QTest::newRow("owner: a letter") << Kind::Owner << "3999A101" << kDigits;
    }
    void storedPostcode() {
        QFETCH(Kind, kind);
        QFETCH(QString, stored);
        QFETCH(QString, said);
        messages->answers = {false};
        // Stored directly, as other code would store it, without passing through the field's digit
        // filter.
        setOf(kind).setValue("NUM_CEP", stored);
        auto* edit = widget(kind, "dbeNUM_CEP");
        // Focus and then Enter or leaving, with nothing typed, so only the stored value is
        // checked.
        focus(edit);
        if (kind == Kind::Owner)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            leave();
        QCOMPARE(messages->texts(), QStringList{said});
        // Back to the postcode to mend it.
        if (said == kDigits) QCOMPARE(host->focusWidget(), edit);
    }

    // House number to postcode --------------------------------------------------------------

    void postcodeOfHouse_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("street");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("postcode");
        // Street 101001 has stretches on both sides. The owner takes the first stretch covering
        // 120, which is 39990101, whatever the side.
        QTest::newRow("owner: the first stretch covering it") << Kind::Owner << 101001 << "120"
                                                              << "39990101";
        // The animal also matches on side: 120 is even and gets 39990102, while 121 is odd and
        // gets 39990101.
        QTest::newRow("animal: even number, even side") << Kind::Animal << 101001 << "120"
                                                        << "39990102";
        QTest::newRow("animal: odd number, odd side") << Kind::Animal << 101001 << "121"
                                                      << "39990101";
        // Compared as text, 1241 would fall between 1 and 999.
        QTest::newRow("animal: the second stretch of a long street")
            << Kind::Animal << 101002 << "1241"
            << "39990203";
        // No stretch covers 5000, so the postcode is cleared.
        QTest::newRow("owner: beyond every stretch clears it") << Kind::Owner << 101001 << "5000"
                                                               << "";
    }
    void postcodeOfHouse() {
        QFETCH(Kind, kind);
        QFETCH(int, street);
        QFETCH(QString, number);
        QFETCH(QString, postcode);
        db::RecordSet& set = setOf(kind);
        set.setValue("NUM_LOGR", street);
        // Starts from a postcode no stretch gives, so any change or clearing can be seen.
        set.setValue("NUM_CEP", "11111111");
        typeInto(widget(kind, "dbeNUM_IMOV_LOGR"), number);
        // The postcode is derived when the house number field is left, with no message.
        leave();
        QCOMPARE(textOf(set, "NUM_CEP"), postcode);
        QVERIFY(messages->texts().isEmpty());
    }

    void postcodeKeepsItsLeadingZero() {
        // Adds a stretch for street 101040 whose postcode is the seven-digit number 1310100.
        db->exec("insert into ceplogradouro values (101040, 1310100, 'P', '2', '100')",
                 kAddressBase);
        animalSet->setValue("NUM_LOGR", 101040);
        typeInto(widget(Kind::Animal, "dbeNUM_IMOV_LOGR"), "10");
        leave();
        // Stored padded to eight digits, 01310100, and shown with the dash after five digits,
        // 01310-100.
        QCOMPARE(textOf(*animalSet, "NUM_CEP"), QStringLiteral("01310100"));
        QCOMPARE(widget<QLineEdit>(Kind::Animal, "dbeNUM_CEP")->text(),
                 QStringLiteral("01310-100"));
    }

    // District, areas -----------------------------------------------------------------------

    void areasOfDistrict_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("district");
        QTest::addColumn<QStringList>("areas");
        // District 3 offers only its active areas, 3101 and 3102.
        QTest::newRow("owner: active areas only")
            << Kind::Owner << 3 << QStringList{"3101", "3102"};
        // District 1 must not take area 10101 of district 10, even though its code also starts
        // with 1.
        QTest::newRow("animal: not those of district 10")
            << Kind::Animal << 1 << QStringList{"1101", "1102"};
        // District 10 offers area 10101, the one init adds to areaabrang.
        QTest::newRow("animal: district 10") << Kind::Animal << 10 << QStringList{"10101"};
    }
    void areasOfDistrict() {
        QFETCH(Kind, kind);
        QFETCH(int, district);
        QFETCH(QStringList, areas);
        auto* list = widget<QComboBox>(kind, "dblCOD_AREA_ABRN");
        pick(widget<QComboBox>(kind, "dblId_Distrito"), district);
        // Picking a district does not narrow the area list yet; it narrows only once the focus
        // leaves the district list.
        QCOMPARE(list->count(), 14);  // until the district is left
        leave();
        QCOMPARE(listKeys(list), areas);
        // showAllAreas brings back all 14 areas.
        block(kind)->showAllAreas();
        QCOMPARE(list->count(), 14);
    }

    void areaCodeCheck_data() {
        QTest::addColumn<Kind>("kind");
        // 0 means no district is picked, so the area is checked against every area.
        QTest::addColumn<int>("district");  // 0: none chosen
        QTest::addColumn<QString>("area");
        QTest::addColumn<QStringList>("said");
        const QString missing = QStringLiteral("Área não encontrada!");
        // A known area and no district gives no message.
        QTest::newRow("known area") << Kind::Owner << 0 << "3101" << QStringList{};
        QTest::newRow("unknown area") << Kind::Owner << 0 << "9999" << QStringList{missing};
        // Area 3101 belongs to district 3, so with district 1 picked the missing-area message
        // gains a second line.
        QTest::newRow("area of another district")
            << Kind::Owner << 1 << "3101"
            << QStringList{missing + "\rVerifica o a regional selecionada contem esta área."};
        QTest::newRow("area of the district") << Kind::Owner << 1 << "1102" << QStringList{};
        // The animal's area code is never checked, so 9999 passes without a message.
        QTest::newRow("the animal's is not checked")
            << Kind::Animal << 0 << "9999" << QStringList{};
    }
    void areaCodeCheck() {
        QFETCH(Kind, kind);
        QFETCH(int, district);
        QFETCH(QString, area);
        QFETCH(QStringList, said);
        if (district) pick(widget<QComboBox>(kind, "dblId_Distrito"), district);
        typeInto(widget(kind, "dbeCOD_AREA_ABRN"), area);
        // The area check runs on leaving the field.
        leave();
        QCOMPARE(messages->texts(), said);
    }

    // Neighbourhoods ------------------------------------------------------------------------

    void neighbourhoods_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("street");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QStringList>("names");  // checked when not empty
        const QStringList central = {"CENTRO", "JARDIM DAS ACÁCIAS"};
        // Street 101002 offers its two class P neighbourhoods.
        QTest::newRow("owner: the street's class P neighbourhoods")
            << Kind::Owner << 101002 << 2 << central;
        // The animal's list narrows only once the focus enters it.
        QTest::newRow("animal: the same, once the list is entered")
            << Kind::Animal << 101002 << 2 << central;
        // Every class P neighbourhood some street crosses.
        QTest::newRow("owner: no class P neighbourhood")
            << Kind::Owner << 101030 << 12 << QStringList{};
        QTest::newRow("animal: no class P neighbourhood")
            << Kind::Animal << 101030 << 12 << QStringList{};
    }
    void neighbourhoods() {
        QFETCH(Kind, kind);
        QFETCH(int, street);
        QFETCH(int, offered);
        QFETCH(QStringList, names);
        auto* list = widget<QComboBox>(kind, "dblNUM_BAIR");
        setOf(kind).setValue("NUM_LOGR", street);
        if (kind == Kind::Animal) {
            // Before the list is entered it still holds all 13 neighbourhoods.
            QCOMPARE(list->count(), 13);
            focus(list);
        }
        QCOMPARE(list->count(), offered);
        if (!names.isEmpty()) QCOMPARE(listTexts(list), names);
        // The chosen name is expected to come from the offered list: 4 is in it and gives its
        // name, while 13 is not offered and gives an empty name.
        setOf(kind).setValue("NUM_BAIR", 4);
        QCOMPARE(block(kind)->chosenNeighbourhoodName(), QStringLiteral("JARDIM DAS ACÁCIAS"));
        setOf(kind).setValue("NUM_BAIR", 13);  // class "O": not offered
        QVERIFY(block(kind)->chosenNeighbourhoodName().isEmpty());
    }

    // The owner's list follows the owner's street, also when an owner's address is loaded.
    void ownersListFollowsLoadedAddress() {
        db->exec(
            "insert into endereco (NUM_LOGR, NUM_BAIR, NOM_LOGR) values (101002, 3, 'CENTRAL')");
        // Drops the appended row and reloads the set from a query that finds the row just
        // inserted.
        ownerSet->cancel();
        ownerSet->clear();
        ownerSet->add(" select * from endereco where NUM_LOGR = 101002 ");
        ownerSet->open();
        // The loaded street 101002 narrows the owner's list to 2, and NUM_BAIR 3 names CENTRO.
        QCOMPARE(widget<QComboBox>(Kind::Owner, "dblNUM_BAIR")->count(), 2);
        QCOMPARE(owner->chosenNeighbourhoodName(), QStringLiteral("CENTRO"));
    }

    // "End. mesmo do propietário." -----------------------------------------------------------

    void fillOwner() {
        // Every field gets a value, so a copy can be seen field by field, and NUM_IMOV_LOGR is
        // filled because copying needs it, as noCopyWithoutOwnersHouseNumber shows.
        const QVariantMap values = {
            {"Id_Distrito", 2},        {"COD_AREA_ABRN", 2101},   {"NUM_LOGR", 101002},
            {"NUM_SEQU_LOGR", 1},      {"TIP_LOGR", "AVE"},       {"NOM_LOGR", "CENTRAL"},
            {"NUM_IMOV_LOGR", 1240},   {"DES_CMPL_ENDR", "AP 3"}, {"NUM_BAIR", 3},
            {"NOM_BAIR", "CENTRO"},    {"NUM_CEP", "39990204"},   {"num_locl", 1},
            {"nom_locl", "VALMAROSA"}, {"End_X", 611420.5},       {"End_Y", 7796140.25},
        };
        // A QVariantMap iterates in key order, so the fields are set in that order.
        for (auto it = values.begin(); it != values.end(); ++it)
            ownerSet->setValue(it.key(), it.value());
    }

    void copyOwnerAddress() {
        fillOwner();
        // The animal's own value, which the copy must leave alone.
        animalSet->setValue("Ind_Endereco_Informado", "NAO");
        QCheckBox* same = animal->sameAsOwner();
        // A real click, as a user gives, ticks the box.
        QTest::mouseClick(same, Qt::LeftButton);
        QVERIFY(same->isChecked());
        // Compared as text, every field except Ind_Endereco_Informado and those whose names start
        // with Id_Endereco, Inserido, Modificado or data must match the owner's.
        for (const QString& f : ownerSet->fieldNames()) {
            const bool copied = f != u"Ind_Endereco_Informado" && !f.startsWith(u"Id_Endereco") &&
                                !f.startsWith(u"Inserido") && !f.startsWith(u"Modificado") &&
                                !f.startsWith(u"data");
            if (copied) QCOMPARE(animalSet->value(f).toString(), ownerSet->value(f).toString());
        }
        // The animal keeps its own row and values it was not given.
        QCOMPARE(textOf(*animalSet, "Ind_Endereco_Informado"), QStringLiteral("NAO"));
        // The animal's row is still a new one, with no id.
        QVERIFY(animalSet->value("Id_Endereco").isNull());
        // A copy of values: the owner's later change is not the animal's.
        ownerSet->setValue("NUM_IMOV_LOGR", 1250);
        QCOMPARE(textOf(*animalSet, "NUM_IMOV_LOGR"), QStringLiteral("1240"));

        // While the box is ticked the copied address cannot be edited or searched, but the box
        // itself stays usable so it can be unticked.
        QVERIFY(!animal->field(AddressBlock::Field::StreetName)->isEnabled());
        QVERIFY(!widget(Kind::Animal, "bmpLocalizarLogradouro")->isEnabled());
        QVERIFY(same->isEnabled());
        // The animal's neighbourhood list follows the copied street, 101002, at once.
        QCOMPARE(widget<QComboBox>(Kind::Animal, "dblNUM_BAIR")->count(), 2);
        QCOMPARE(animal->chosenNeighbourhoodName(), QStringLiteral("CENTRO"));

        // Unticking makes the fields editable again and keeps the copied values.
        QTest::mouseClick(same, Qt::LeftButton);
        QVERIFY(!same->isChecked());
        QVERIFY(animal->field(AddressBlock::Field::StreetName)->isEnabled());
        QCOMPARE(textOf(*animalSet, "NOM_LOGR"), QStringLiteral("CENTRAL"));
    }

    void noCopyWithoutOwnersHouseNumber() {
        fillOwner();
        // The owner lacks a house number, so ticking the box copies nothing and leaves the
        // animal's own name and empty code.
        ownerSet->setValue("NUM_IMOV_LOGR", QVariant());
        animalSet->setValue("NOM_LOGR", "PROPRIA");
        // Ticked in code, without a click.
        animal->sameAsOwner()->setChecked(true);
        QCOMPARE(textOf(*animalSet, "NOM_LOGR"), QStringLiteral("PROPRIA"));
        QVERIFY(textOf(*animalSet, "NUM_LOGR").isEmpty());
        QVERIFY(animal->field(AddressBlock::Field::StreetName)->isEnabled());
    }

    void noCopyWhileBrowsing() {
        fillOwner();
        browse(*animalSet);
        // The animal's row is posted, so ticking copies nothing and the fields stay editable.
        animal->sameAsOwner()->setChecked(true);
        QVERIFY(textOf(*animalSet, "NOM_LOGR").isEmpty());
        QVERIFY(animal->field(AddressBlock::Field::StreetName)->isEnabled());
    }

    // The address search --------------------------------------------------------------------

    TfrmEnderecoPesquisa* searchDialog(Kind kind, SearchField f, const QString& text) {
        // Opens the dialog through the block, so it targets that block.
        TfrmEnderecoPesquisa* dialog = block(kind)->openSearch(f, {}, false);
        // The combo's index is taken as the enum's value, so the combo lists the fields in the
        // enum's order.
        find<QComboBox>(*dialog, "cbbCampo")->setCurrentIndex(int(f));
        auto* edit = find<QLineEdit>(*dialog, "edtTexto");
        // Clears any text openSearch filled in before typing the criterion.
        edit->clear();
        QTest::keyClicks(edit, text);
        // The search runs only on this click.
        test::click(*dialog, "bmpPesquisar");
        return dialog;
    }

    void search_data() {
        QTest::addColumn<SearchField>("field");
        QTest::addColumn<QString>("text");
        // Street names are listed in name order; shown is the text of panel 1.
        QTest::addColumn<QStringList>("streets");  // ordered by name
        QTest::addColumn<QString>("shown");        // the second panel
        // Street 101002 has three rows, all named CENTRAL.
        QTest::newRow("street code")
            << SearchField::StreetCode << "101002" << QStringList{"CENTRAL", "CENTRAL", "CENTRAL"}
            << "Núm lograd. - 101002";
        // Lower-case text matches from the start of the name and is shown upper-case in the panel.
        QTest::newRow("street name, by its beginning")
            << SearchField::StreetName << "das p"
            << QStringList{"DAS PALMEIRAS", "DAS PALMEIRAS", "DAS PALMEIRAS"}
            << "Logradouro - DAS P";
        // A word in the middle of a name matches nothing.
        QTest::newRow("not inside a name")
            << SearchField::StreetName << "PALMEIRAS" << QStringList{} << "Logradouro - PALMEIRAS";
        // The apostrophe is searched as part of the name and finds init's D'AVILA.
        QTest::newRow("an apostrophe")
            << SearchField::StreetName << "D'AV" << QStringList{"D'AVILA"} << "Logradouro - D'AV";
        // Neighbourhood 5 includes init's "DAS FLORES ANTIGA", placed by name between the other
        // two.
        QTest::newRow("neighbourhood code")
            << SearchField::NeighbourhoodCode << "5"
            << QStringList{"DAS FLORES", "DAS FLORES ANTIGA", "FLORIANO SANTANA"}
            << "Núm. bairro - 5";
        // Searching by neighbourhood name lists the streets, not the neighbourhoods.
        QTest::newRow("neighbourhood name")
            << SearchField::NeighbourhoodName << "VILA" << QStringList{"ORNEDA VELHA", "SÃO JORGE"}
            << "Bairro - VILA";
    }
    void search() {
        QFETCH(SearchField, field);
        QFETCH(QString, text);
        QFETCH(QStringList, streets);
        QFETCH(QString, shown);
        // Always the owner's block; the target does not change what the search finds.
        TfrmEnderecoPesquisa* dialog = searchDialog(Kind::Owner, field, text);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pesquisa endereço."));
        QVERIFY(messages->texts().isEmpty());
        QCOMPARE(column(*dialog, 2), streets);
        QCOMPARE(status(*dialog, 0), QStringLiteral("Qt. registro: %1").arg(streets.size()));
        QCOMPARE(status(*dialog, 1), shown);
    }

    void numericCriteriaTakeDigitsOnly_data() {
        QTest::addColumn<SearchField>("field");
        QTest::addColumn<QString>("text");
        // Text after the digits, an extra character or nothing at all must each give kDigits.
        QTest::newRow("street code") << SearchField::StreetCode << "1010 OR 1=1";
        QTest::newRow("neighbourhood code") << SearchField::NeighbourhoodCode << "5;";
        QTest::newRow("nothing typed") << SearchField::StreetCode << "";
    }
    void numericCriteriaTakeDigitsOnly() {
        QFETCH(SearchField, field);
        QFETCH(QString, text);
        TfrmEnderecoPesquisa* dialog = searchDialog(Kind::Animal, field, text);
        // kDigits is shown once and no query runs.
        QCOMPARE(messages->texts(), QStringList{kDigits});
        QVERIFY(!dialog->rows().isOpen());
    }

    void titleSorts() {
        // "DAS" finds six streets, listed by name with DAS ACÁCIAS first.
        TfrmEnderecoPesquisa* dialog = searchDialog(Kind::Owner, SearchField::StreetName, "DAS");
        QCOMPARE(column(*dialog, 2).first(), QStringLiteral("DAS ACÁCIAS"));
        auto* grid = find<DbGrid>(*dialog, "dbgPrincipal");
        QHeaderView* header = grid->horizontalHeader();
        // Clicks 5 pixels into the first section's title, inside column 0.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        // The codes now come out in ascending order; all of them have six digits, so text order
        // matches number order.
        const QStringList codes = column(*dialog, 0);
        QStringList sorted = codes;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(codes, sorted);
        QCOMPARE(codes.size(), 6);
        const QModelIndex first = grid->model()->index(0, 0);
        // Column 0's cells are expected on the tooltip background, and column 2's on the normal
        // base colour.
        QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>(),
                 QPalette().color(QPalette::ToolTipBase));
        QCOMPARE(first.siblingAtColumn(2).data(Qt::BackgroundRole).value<QColor>(),
                 QPalette().color(QPalette::Base));
        // Column 4, the sequence, is in the model but hidden.
        QVERIFY(grid->isColumnHidden(4));
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Seq. lograd."));
    }

    void okWritesIntoTheTarget_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("byEnter");
        // OK in the owner's dialog and Enter in the animal's grid must write the same row.
        QTest::newRow("owner, OK") << Kind::Owner << false;
        QTest::newRow("animal, Enter in the grid") << Kind::Animal << true;
    }
    void okWritesIntoTheTarget() {
        QFETCH(Kind, kind);
        QFETCH(bool, byEnter);
        const db::RecordSet& set = setOf(kind);
        // A QPointer empties once the dialog is deleted, which the end of the test checks.
        QPointer<TfrmEnderecoPesquisa> dialog =
            searchDialog(kind, SearchField::StreetName, "PROJETADA");
        // "PROJETADA" matches only the former name of street 101006.
        QCOMPARE(dialog->rows().rowCount(), 1);
        if (byEnter)
            QTest::keyClick(find<DbGrid>(*dialog, "dbgPrincipal"), Qt::Key_Return);
        else
            test::click(*dialog, "bmpOK");
        // The sequence is 2, from the search row, not the 1 a lookup by code would give.
        QCOMPARE(textOf(set, "NUM_LOGR"), QStringLiteral("101006"));
        QCOMPARE(textOf(set, "NUM_SEQU_LOGR"), QStringLiteral("2"));
        QCOMPARE(textOf(set, "NOM_LOGR"), QStringLiteral("PROJETADA DOZE"));
        QCOMPARE(textOf(set, "TIP_LOGR"), QStringLiteral("ALA"));
        QCOMPARE(textOf(set, "NUM_BAIR"), QStringLiteral("1"));
        QCOMPARE(textOf(set, "NOM_BAIR"), QStringLiteral("ALTO DO CORVELO"));
        // The pointer only empties once the queued deletions run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }

    void okWritesNothingWhileBrowsing() {
        // The owner's row is posted, so OK must still close the dialog without writing the code.
        browse(*ownerSet);
        QPointer<TfrmEnderecoPesquisa> dialog =
            searchDialog(Kind::Owner, SearchField::StreetName, "CENTRAL");
        test::click(*dialog, "bmpOK");
        QVERIFY(textOf(*ownerSet, "NUM_LOGR").isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
    }
};

// Creates the QApplication the widgets need and runs every private slot as a test.
QTEST_MAIN(AddressTest)
#include "tst_address.moc"
