// The owner-and-animal search, driven as a user drives it, over a small fixture of owners,
// animals and addresses.

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "registry/tfrmconsultaproprietario.h"
#include "support/driving.h"
#include "support/testdatabases.h"

using namespace orbadil;
using registry::TfrmConsultaProprietario;
using test::find;

namespace {

// The trailing space is part of the message and is compared as is.
const QString kMissing = QStringLiteral("Falta selecionar o campo ou o texto para a pesquisa. ");
const QString kDigitsOnly = QStringLiteral("Informe somente números.");
const QString kNoRow = QStringLiteral("Nenhum registro localizado!");

// Owner 3 has no animals; owner 4 is inactive; owner 5 has an alphanumeric CNPJ.
const char* const kFixture[] = {
    "insert into endereco (Id_Endereco, TIP_LOGR, NOM_LOGR, NUM_IMOV_LOGR, DES_CMPL_ENDR) values "
    "(1, 'RUA', 'DAS FLORES', 120, 'CASA 2'), (2, 'AV', 'BRASIL', 1500, NULL), "
    "(3, 'RUA', 'DO SOL', 45, NULL), (4, 'RUA', 'DAS FLORES', 9, NULL), "
    "(5, 'AV', 'PAULISTA', 900, 'SALA 1')",
    "insert into proprietario (Id_Proprietario, Nome, Telefone_Residencial, Num_CPF_CNPJ, Num_CI, "
    "Id_Endereco, Status_Registro) values "
    "(1, 'JOSE DA SILVA', '(11)3333-4444', '12345678909', 'MG123', 1, 'ATIVO'), "
    "(2, 'MARIA DE SOUZA', NULL, '98765432100', 'SP456', 2, 'ATIVO'), "
    "(3, 'ANA D''AVILA', NULL, '11122233344', 'RJ789', 3, 'ATIVO'), "
    "(4, 'JOSE ANTIGO', NULL, '55566677788', 'MG999', 4, 'INATIVO'), "
    "(5, 'PET LOJA LTDA', NULL, '12ABC34501DE35', NULL, 5, 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Num_Microchip) values "
    "(1, 1, 'REX', '985 000 123'), (2, 1, 'MIMI', '985000456'), (3, 2, 'TOBY', NULL), "
    "(4, 2, 'BOB REX', '111 222'), (5, 4, 'REX', '985 777 000'), (6, 5, 'LOJINHA', NULL)",
};

// What the search hands over, in order.
struct Handed {
    // The search's hand-overs, in the order they arrive: "open:" with the statement lines joined
    // by '|', or "animal:" with the key.
    QStringList calls;
    // The lambdas capture this. Since handed is a member of the test object, it outlives every
    // window built from the target, and init's reset keeps the same address.
    registry::OwnerSearchTarget target() {
        return {.openOwner = [this](const QStringList& s) { calls << "open:" + s.join(u'|'); },
                .setAnimalToLocate = [this](int a) { calls << "animal:" + QString::number(a); }};
    }
};

// The three statement lines that open the chosen owner, limited to an active owner. The leading
// space comes from the first line joined after "open:".
QString openCall(int owner) {
    return QStringLiteral(
               "open: select * from proprietario| where Id_Proprietario = %1| and "
               "status_registro = 'ATIVO'")
        .arg(owner);
}

DbGrid* grid(const QWidget& w) {
    return find<DbGrid>(w, "dbgPrincipal");
}

// Looks a column up by its header title. qFatal stops the run when a title is missing, instead of
// reading a column that does not exist.
int column(const QWidget& w, const QString& title) {
    const QAbstractItemModel* model = grid(w)->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title) return c;
    qFatal("no column %s", qPrintable(title));
}

// Every row's text in one column, in the grid's current order.
QStringList texts(const QWidget& w, const QString& title) {
    const QAbstractItemModel* model = grid(w)->model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, column(w, title)).data().toString();
    return out;
}

// "owner/animal" for each row found, sorted; the animal is empty for an owner without any.
QStringList found(const QWidget& w) {
    QStringList out;
    const QStringList owners = texts(w, QStringLiteral("Cód. Prop."));
    const QStringList animals = texts(w, QStringLiteral("Cód. Animal"));
    for (int r = 0; r < owners.size(); ++r) out << owners[r] + u'/' + animals[r];
    // Sorting makes the comparison independent of the order in which the query returns rows.
    out.sort();
    return out;
}

// The status label holds the "N registros encontrado." count.
QString status(const QWidget& w) {
    return find<QLabel>(w, "pnlStatus0")->text();
}

// The field is chosen by its exact item text; an empty text finds the blank ninth item. If a text
// is not found, the QVERIFY fails the test and leaves this helper before anything is typed.
void search(TfrmConsultaProprietario& w, const QString& field, const QString& text) {
    auto* fields = find<QComboBox>(w, "cbbCampo");
    fields->setCurrentIndex(fields->findText(field));
    QVERIFY(fields->currentText() == field);
    test::type(w, "edtTexto", text);
    test::click(w, "bmpLocalizar");
}

// Clicks 5 pixels into the title's section, at the header's mid-height.
void clickTitle(QWidget& w, const QString& title) {
    QHeaderView* header = grid(w)->horizontalHeader();
    const int c = column(w, title);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
}

// The sorted column's cells are painted in the palette's tooltip-base colour, checked in row 0.
bool marked(const QWidget& w, const QString& title) {
    const QModelIndex cell = grid(w)->model()->index(0, column(w, title));
    return cell.data(Qt::BackgroundRole) == QVariant(QPalette().color(QPalette::ToolTipBase));
}

}  // namespace

// The window is created with new and watched through a QPointer, because closing frees it. cleanup
// deletes it only if it is still alive, since deleting a null QPointer does nothing.
class OwnerSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ScriptedMessages> messages;
    Handed handed;
    QPointer<TfrmConsultaProprietario> window;

    TfrmConsultaProprietario& open() {
        window = new TfrmConsultaProprietario(handed.target());
        window->show();
        return *window;
    }
    // Runs pending deferred deletions, so a window freed by deleteLater is actually gone and the
    // pointer reads null.
    bool closed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        messages = std::make_unique<test::ScriptedMessages>();
        handed = {};
    }
    // The window goes first, while the messages and the database it may still use are alive.
    void cleanup() {
        delete window;
        messages.reset();
        db.reset();
    }

    // The field list has 9 items, the last one blank, and the grid has 11 columns. Escape in the
    // text field closes and frees the window without handing anything over.
    void windowStaysOnTopAndIsFreedOnClose() {
        auto& w = open();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta proprietário."));
        QVERIFY(w.isWindow());
        QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
        auto* fields = find<QComboBox>(w, "cbbCampo");
        QCOMPARE(fields->count(), 9);
        QVERIFY(fields->itemText(8).isEmpty());
        QCOMPARE(grid(w)->model()->columnCount(), 11);
        find<QLineEdit>(w, "edtTexto")->setFocus();
        QTest::keyClick(find<QLineEdit>(w, "edtTexto"), Qt::Key_Escape);
        QVERIFY(closed());
        QVERIFY(handed.calls.isEmpty());
    }

    // Owner names match by prefix only, and owner 4 is inactive and always left out. Punctuation
    // is stripped from documents: "12" matches 12345678909 and 12ABC34501DE35. Owner 3 has no
    // animals and is found only through owner code, name and document.
    void criteria_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        const QStringList ana{"3/"};
        QTest::newRow("owner code") << "Código prop."
                                    << "1" << QStringList{"1/1", "1/2"};
        QTest::newRow("owner code, no animals") << "Código prop."
                                                << "3" << ana;
        QTest::newRow("owner code, inactive") << "Código prop."
                                              << "4" << none;
        QTest::newRow("owner name prefix") << "Nome prop."
                                           << "MARIA" << QStringList{"2/3", "2/4"};
        QTest::newRow("owner name only contains") << "Nome prop."
                                                  << "SOUZA" << none;
        QTest::newRow("owner name, inactive left out") << "Nome prop."
                                                       << "JOSE" << QStringList{"1/1", "1/2"};
        QTest::newRow("owner name with apostrophe") << "Nome prop."
                                                    << "ANA D'AV" << ana;
        QTest::newRow("CPF with dots and dash") << "CPF / CNPJ"
                                                << "123.456.789-09" << QStringList{"1/1", "1/2"};
        QTest::newRow("CPF, no animals") << "CPF / CNPJ"
                                         << "111.222" << ana;
        QTest::newRow("CPF prefix, CNPJ with letters too")
            << "CPF / CNPJ"
            << "12" << QStringList{"1/1", "1/2", "5/6"};
        QTest::newRow("alphanumeric CNPJ") << "CPF / CNPJ"
                                           << "12.abc.345/01de-35" << QStringList{"5/6"};
        QTest::newRow("identity card") << "C. Identidade"
                                       << "MG" << QStringList{"1/1", "1/2"};
        QTest::newRow("identity card, no animals") << "C. Identidade"
                                                   << "RJ789" << none;
        QTest::newRow("street") << "Logradouro"
                                << "DAS FL" << QStringList{"1/1", "1/2"};
        QTest::newRow("street, no animals") << "Logradouro"
                                            << "DO SOL" << none;
        QTest::newRow("animal code") << "Cód. Animal"
                                     << "3" << QStringList{"2/3"};
        QTest::newRow("animal code, inactive owner") << "Cód. Animal"
                                                     << "5" << none;
        // BOB REX does not start with REX, and the other REX belongs to inactive owner 4, so only
        // animal 1 is found.
        QTest::newRow("animal name prefix") << "Nome Animal"
                                            << "REX" << QStringList{"1/1"};
        QTest::newRow("animal name only contains") << "Nome Animal"
                                                   << "REX" << QStringList{"1/1"};
        QTest::newRow("animal name, apostrophe") << "Nome Animal"
                                                 << "D'AV" << none;
        // Spaces are removed from both sides before matching: "000 12" becomes "00012", which sits
        // inside 985000123.
        QTest::newRow("microchip anywhere, across its spaces") << "Microchip"
                                                               << "000 12" << QStringList{"1/1"};
        QTest::newRow("microchip in the middle") << "Microchip"
                                                 << "0004" << QStringList{"1/2"};
        QTest::newRow("microchip, inactive owner") << "Microchip"
                                                   << "777" << none;
        // Searches containing an apostrophe find nothing and raise no error message.
        QTest::newRow("microchip with apostrophe") << "Microchip"
                                                   << "1'2" << none;
    }
    // A search that is accepted shows no message, and the status line gives the count of rows
    // found.
    void criteria() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        auto& w = open();
        search(w, field, text);
        QCOMPARE(messages->texts(), QStringList{});
        QCOMPARE(found(w), expected);
        QCOMPARE(status(w), QString::number(expected.size()) + " registros encontrado.");
    }

    // Owner fields keep owners without animals (right joins); the others need an animal.
    void statementsAsTheServerReadsThem_data() {
        // first is the select's opening line, join is the keyword before both joined tables, and
        // condition is the final line.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("join");
        QTest::addColumn<QString>("condition");
        const QString select = QStringLiteral(
            " select b.Id_Proprietario, b.nome, b.Telefone_Residencial, b.Telefone_Celular, ");
        // The apostrophe is doubled inside the SQL literal, and % makes the name a prefix match.
        QTest::newRow("owner name") << "Nome prop."
                                    << "ANA D'AVILA" << select << " right join "
                                    << " and b.nome like 'ANA D''AVILA%'";
        // " 12 " is trimmed to the number 12.
        QTest::newRow("owner code") << "Código prop."
                                    << " 12 " << select << " right join "
                                    << " and b.id_proprietario = 12";
        QTest::newRow("animal code") << "Cód. Animal"
                                     << "7" << select << " left join "
                                     << " and a.id_animal = 7";
        // The microchip statement opens with "select  b", with two spaces. "98 5" loses its space
        // and is searched anywhere in the chip.
        QTest::newRow("microchip")
            << "Microchip"
            << "98 5" << QString(select).replace("select b", "select  b") << " left join "
            << " and REPLACE(a.num_microchip, ' ','') like '%985%'";
    }
    // statement() returns the lines of the last search, which are compared line by line.
    void statementsAsTheServerReadsThem() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, join);
        QFETCH(QString, condition);
        auto& w = open();
        search(w, field, text);
        const QStringList expected{
            first,
            " b.Telefone_Recado, b.Num_CPF_CNPJ, b.Num_CI, a.Id_Animal, a.nome as nome_animal, ",
            " b.Num_CPF_CNPJ, a.num_microchip, c.Id_Endereco, c.TIP_LOGR, c.NOM_LOGR, "
            "c.NUM_IMOV_LOGR, ",
            " c.DES_CMPL_ENDR, c.NOM_BAIR ",
            " from animal a ",
            join + "proprietario b on (a.id_proprietario = b.id_proprietario) ",
            join + "endereco c on (b.id_endereco = c.id_endereco) ",
            " where b.status_registro = 'ATIVO'",
            condition};
        QCOMPARE(w.statement(), expected);
    }

    // The edit is left holding the document without punctuation, with its letters kept as typed.
    void documentEditShowsWhatWasSearched_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CPF") << "123.456.789-09"
                             << "12345678909";
        QTest::newRow("CNPJ with letters") << "12.ABC.345/01DE-35"
                                           << "12ABC34501DE35";
    }
    void documentEditShowsWhatWasSearched() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto& w = open();
        search(w, "CPF / CNPJ", typed);
        QCOMPARE(find<QLineEdit>(w, "edtTexto")->text(), shown);
    }

    // The address is type, street and number, then two spaces and the complement, which is empty
    // when null. Each of MARIA's two animals repeats her address.
    void addressColumn() {
        auto& w = open();
        search(w, "Nome prop.", "MARIA");
        QCOMPARE(texts(w, "Endereco prop.:"),
                 (QStringList{"AV BRASIL 1500  ", "AV BRASIL 1500  "}));
        search(w, "Código prop.", "3");
        QCOMPARE(texts(w, "Endereco prop.:"), QStringList{"RUA DO SOL 45  "});
        search(w, "Cód. Animal", "1");
        QCOMPARE(texts(w, "Endereco prop.:"), QStringList{"RUA DAS FLORES 120  CASA 2"});
    }

    // A refused search shows why and leaves the rows found before as they were.
    void refusedSearches_data() {
        // Each refused row is tried after a successful search for MARIA.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no field") << ""
                                  << "JOSE" << kMissing;
        QTest::newRow("no text") << "Nome prop."
                                 << "" << kMissing;
        QTest::newRow("blanks only") << "Nome Animal"
                                     << "   " << kMissing;
        QTest::newRow("document of punctuation only") << "CPF / CNPJ"
                                                      << ".-/" << kMissing;
        QTest::newRow("microchip of spaces only") << "Microchip"
                                                  << "  " << kMissing;
        // "-1" and "1 OR 1=1" are refused as not being digits, before any statement is built.
        QTest::newRow("owner code with letters") << "Código prop."
                                                 << "1A" << kDigitsOnly;
        QTest::newRow("owner code negative") << "Código prop."
                                             << "-1" << kDigitsOnly;
        QTest::newRow("owner code with injection") << "Código prop."
                                                   << "1 OR 1=1" << kDigitsOnly;
        QTest::newRow("animal code with letters") << "Cód. Animal"
                                                  << "X" << kDigitsOnly;
    }
    // The statement, the rows and the count all remain those of the MARIA search.
    void refusedSearches() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto& w = open();
        search(w, "Nome prop.", "MARIA");
        const QStringList before = w.statement();
        search(w, field, text);
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(w.statement(), before);
        QCOMPARE(found(w), (QStringList{"2/3", "2/4"}));
        QCOMPARE(status(w), QStringLiteral("2 registros encontrado."));
    }

    // The CPF search for "1" finds four rows: REX and MIMI of owner 1, owner 3 without an animal,
    // and LOJINHA of owner 5. The empty animal sorts first. Clicking another title replaces the
    // order by rather than adding one.
    void sortingByTitle() {
        auto& w = open();
        search(w, "CPF / CNPJ", "1");
        clickTitle(w, "Animal");
        QCOMPARE(texts(w, "Animal"), (QStringList{"", "LOJINHA", "MIMI", "REX"}));
        QVERIFY(marked(w, "Animal"));
        QVERIFY(!marked(w, "Proprietario"));
        clickTitle(w, "Proprietario");
        QCOMPARE(w.statement().filter("order by").size(), 1);
        QCOMPARE(w.statement().last(), QStringLiteral(" order by b.nome"));
        QCOMPARE(texts(w, "Proprietario"),
                 (QStringList{"ANA D'AVILA", "JOSE DA SILVA", "JOSE DA SILVA", "PET LOJA LTDA"}));
        QVERIFY(marked(w, "Proprietario"));
        QVERIFY(!marked(w, "Animal"));
        clickTitle(w, "Cód. Prop.");
        QCOMPARE(texts(w, "Cód. Prop."), (QStringList{"1", "1", "3", "5"}));
        clickTitle(w, "Microchip");
        // "985000456" has no spaces, so it sorts after "985 000 123".
        QCOMPARE(texts(w, "Microchip").last(), QStringLiteral("985000456"));
        QCOMPARE(status(w), QStringLiteral("4 registros encontrado."));
        // A new search drops the previous order and its colour mark.
        search(w, "Nome prop.", "MARIA");
        QVERIFY(!marked(w, "Microchip"));
        QCOMPARE(w.statement().filter("order by").size(), 0);
        QCOMPARE(messages->texts(), QStringList{});
    }

    // The address is computed, and the document is selected twice, so neither can be used to order
    // by.
    void titlesThatDoNotSort_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("computed address") << "Endereco prop.:";
        QTest::newRow("document twice in the select") << "CPF/CNPJ";
    }
    // Clicking such a title keeps the statement, the rows and the Animal mark exactly as they
    // were.
    void titlesThatDoNotSort() {
        QFETCH(QString, title);
        auto& w = open();
        search(w, "CPF / CNPJ", "1");
        clickTitle(w, "Animal");
        const QStringList statement = w.statement();
        const QStringList rows = texts(w, "Animal");
        clickTitle(w, title);
        QCOMPARE(w.statement(), statement);
        QCOMPARE(texts(w, "Animal"), rows);
        QVERIFY(marked(w, "Animal"));
        QVERIFY(!marked(w, title));
        QCOMPARE(messages->texts(), QStringList{});
    }

    void sortingBeforeAnySearchDoesNothing() {
        auto& w = open();
        clickTitle(w, "Animal");
        QVERIFY(w.statement().isEmpty());
        QCOMPARE(messages->texts(), QStringList{});
    }

    // The chosen row's animal, then its owner, and the window goes.
    void choosing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK") << "ok";
        QTest::newRow("double click") << "double click";
        QTest::newRow("Enter in the grid") << "enter";
        QTest::newRow("letter typed in the grid") << "letter";
        QTest::newRow("space typed in the grid") << "space";
    }
    // Sorting JOSE's rows by animal gives MIMI then REX, so Down lands on REX. That is why animal
    // 1 is handed first, then owner 1. A double click is preceded by a single click on row 1.
    void choosing() {
        QFETCH(QString, way);
        auto& w = open();
        search(w, "Nome prop.", "JOSE");
        clickTitle(w, "Animal");  // MIMI, REX
        DbGrid* g = grid(w);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(w.rows().currentRow(), 1);
        if (way == "ok") test::click(w, "bmpOK");
        if (way == "double click") {
            const QRect cell = g->visualRect(g->model()->index(1, 1));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        }
        if (way == "enter") QTest::keyClick(g, Qt::Key_Return);
        if (way == "letter") QTest::keyClick(g, Qt::Key_A);
        if (way == "space") QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(handed.calls, (QStringList{"animal:1", openCall(1)}));
        QCOMPARE(messages->texts(), QStringList{});
        QVERIFY(closed());
    }

    // An owner without animals hands over animal 0 before the owner.
    void choosingAnOwnerWithoutAnimals() {
        auto& w = open();
        search(w, "Código prop.", "3");
        w.choose();
        QCOMPARE(handed.calls, (QStringList{"animal:0", openCall(3)}));
        QVERIFY(closed());
    }

    void choosingWithoutARow_data() {
        QTest::addColumn<bool>("searched");
        QTest::newRow("nothing found") << true;
        QTest::newRow("no search yet") << false;
    }
    // Even with no row to choose, the window shows kNoRow and closes, handing nothing over.
    void choosingWithoutARow() {
        QFETCH(bool, searched);
        auto& w = open();
        if (searched) search(w, "Nome prop.", "NINGUEM");
        test::click(w, "bmpOK");
        QCOMPARE(messages->texts(), QStringList{kNoRow});
        QVERIFY(handed.calls.isEmpty());
        QVERIFY(closed());
    }

    // The list stays usable from the keyboard: moving in it chooses nothing.
    void navigationKeysMoveInTheGrid() {
        auto& w = open();
        search(w, "CPF / CNPJ", "1");
        DbGrid* g = grid(w);
        g->setFocus();
        // The sequence ends on PageUp, back at the top, so the single Down below leaves row 1
        // current.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageUp})
            QTest::keyClick(g, key);
        QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(w.rows().currentRow(), 1);
        // Shift alone and Ctrl+C choose nothing, unlike a typed letter or a space.
        QTest::keyClick(g, Qt::Key_Shift);
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(handed.calls.isEmpty());
        QVERIFY(!closed());
    }

    // Only microchip searches hand over an animal: 1 when a chip is found, 0 when none is. A
    // search by animal name adds nothing.
    void microchipSearchSetsTheAnimalToLocate() {
        auto& w = open();
        search(w, "Microchip", "000 123");
        QCOMPARE(handed.calls, QStringList{"animal:1"});
        search(w, "Microchip", "999999");
        QCOMPARE(handed.calls, (QStringList{"animal:1", "animal:0"}));
        search(w, "Nome Animal", "MIMI");
        QCOMPARE(handed.calls.size(), 2);
    }

    // Enter in the field list moves on to the text. Enter in the text searches: with no rows found
    // the focus stays in the text, and once rows are found it goes to the grid. Lower-case "maria"
    // still finds MARIA's rows.
    void enterMovesOnAndSearches() {
        auto& w = open();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* fields = find<QComboBox>(w, "cbbCampo");
        auto* text = find<QLineEdit>(w, "edtTexto");
        fields->setFocus();
        fields->setCurrentIndex(fields->findText("Nome prop."));
        QTest::keyClick(fields, Qt::Key_Return);
        QVERIFY(text->hasFocus());
        QTest::keyClicks(text, "ninguem");
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(status(w), QStringLiteral("0 registros encontrado."));
        QVERIFY(text->hasFocus());
        text->clear();
        QTest::keyClicks(text, "maria");
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(found(w), (QStringList{"2/3", "2/4"}));
        QVERIFY(grid(w)->hasFocus());
        QVERIFY(handed.calls.isEmpty());
    }
};

// QTEST_MAIN builds a QApplication, which the windows and the focus checks need.
QTEST_MAIN(OwnerSearchTest)
#include "tst_ownersearch.moc"
