// The leishmaniasis look-up over a small zoonosis fixture: the criteria, the refused entries,
// the row colours and the order by a title.

#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/dbwidgets.h"
#include "db/recordset.h"
#include "registry/tfrmconsultaleishmaniose.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using registry::TfrmConsultaLeishmaniose;
using test::find;

namespace {

// Connection name under which the fixture rows are inserted and sa001042 is dropped; exec is
// called without it for perfil_form.
const QString kZoonosis = QStringLiteral("DB_KERNO");

// Bulletin 2 holds a sample of another district under the same number: the join must keep
// it with its own bulletin. LUNA's positive result is not confirmed.
const char* const kFixture[] = {
    "insert into sa001041 (numboletim, numdistrito, numinca, catboletim, codlab, dtcoleta, "
    "numproto) values (1, 3, 1, 'IC', 'LAB0001', '2026-02-01 08:00:00', 11), "
    "(2, 3, 1, 'IC', 'LAB0002', '2026-02-10 08:00:00', 12), "
    "(2, 4, 1, 'DE', 'LAB0003', '2026-02-11 08:00:00', 13)",
    "insert into sa001042 (numboletim, numdistrito, numinca, codAmostra, nomecao, caosexo, "
    "nompropri, tipolograd, desclograd, numendprop, resultamostra, confamostra, dtconfamostra, "
    "aptocomprop) values "
    "(2, 3, 1, 'A0001', 'REX', 'M', 'ANA', 'RUA', 'DAS FLORES', 88, 'PO', 'OK', "
    "'2026-03-01 00:00:00', ''), "
    "(1, 3, 1, 'A0002', 'REXINHO', 'M', 'BIA', 'RUA', 'FLORIANO SANTANA', 15, 'NR', 'OK', "
    "'2026-03-01 00:00:00', ''), "
    "(2, 3, 1, 'A0003', 'BOREX', 'M', 'CAIO', 'RUA', 'SÃO JORGE', 88, 'RE', 'OK', "
    "'2026-03-01 00:00:00', ''), "
    "(1, 3, 1, 'A0004', 'D''ARTAGNAN', 'M', 'DORA', 'RUA', 'D''ÁVILA', 7, 'IN', 'OK', "
    "'2026-03-02 00:00:00', 'FUNDOS'), "
    "(2, 4, 1, 'A0005', 'LUNA', 'F', 'EVA', 'AV', 'DAS FLORES', 90, 'PO', 'PE', NULL, ''), "
    "(1, 3, 1, 'A''0006', 'MEL', 'F', 'FABIO', 'RUA', 'BOA VISTA', 1, 'MO', 'OK', "
    "'2026-03-03 00:00:00', '')",
};

// Sorts a copy, so criteria tests compare sets of samples whatever order the grid shows them in.
QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

// Index of the first grid column with that title, or -1 when none has it, so tests find columns by
// title and not by position.
int titled(const DbGrid& grid, const QString& title) {
    for (int i = 0; i < grid.columns().size(); ++i)
        if (grid.columns().at(i).title == title) return i;
    return -1;
}

}  // namespace

// Each test gets new test databases filled with the fixture and a new ScriptedMessages that
// records the message boxes shown, read back through messages and texts(). cleanup drops the
// messages before the databases.
class LeishmaniasisTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ScriptedMessages> messages;

    // Writes the four search entries as given, blanks included; an empty string clears an entry.
    void fill(TfrmConsultaLeishmaniose& screen, const QString& sample, const QString& dog,
              const QString& street, const QString& house) {
        find<QLineEdit>(screen, "edtCodAmostra")->setText(sample);
        find<QLineEdit>(screen, "edtNomeAnimal")->setText(dog);
        find<QLineEdit>(screen, "edtLogradouro")->setText(street);
        find<QLineEdit>(screen, "edtNumero")->setText(house);
    }

    // Sample codes in grid order, read from the column titled Cód. Amostra.
    QStringList samplesShown(TfrmConsultaLeishmaniose& screen) {
        return test::columnTexts(screen.grid(),
                                 titled(screen.grid(), QStringLiteral("Cód. Amostra")));
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>();
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql), kZoonosis);
        messages = std::make_unique<test::ScriptedMessages>();
    }
    void cleanup() {
        messages.reset();
        db.reset();
    }

    void criteriaFindTheirSamples_data() {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("dog");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("house");
        QTest::addColumn<QStringList>("found");
        // REX matches REX and REXINHO but not BOREX, so the name is a prefix match. FLOR matches
        // DAS FLORES and FLORIANO SANTANA, so the street is a contains match.
        QTest::newRow("name begins, not contains") << ""
                                                   << "REX"
                                                   << ""
                                                   << "" << QStringList{"A0001", "A0002"};
        QTest::newRow("street contains") << ""
                                         << ""
                                         << "FLOR"
                                         << "" << QStringList{"A0001", "A0002", "A0005"};
        // The house number alone matches 88 on two different streets. The sample code A000 finds
        // nothing, because the code must be equal, not a prefix.
        QTest::newRow("house alone, any street") << ""
                                                 << ""
                                                 << ""
                                                 << "88" << QStringList{"A0001", "A0003"};
        QTest::newRow("sample code is exact") << "A000"
                                              << ""
                                              << ""
                                              << "" << QStringList{};
        // An apostrophe in any entry matches only the rows that hold one, and a lone apostrophe as
        // the name matches nothing.
        QTest::newRow("sample with an apostrophe") << "A'0006"
                                                   << ""
                                                   << ""
                                                   << "" << QStringList{"A'0006"};
        QTest::newRow("name with an apostrophe") << ""
                                                 << "D'ART"
                                                 << ""
                                                 << "" << QStringList{"A0004"};
        QTest::newRow("street with an apostrophe") << ""
                                                   << ""
                                                   << "'ÁV"
                                                   << "" << QStringList{"A0004"};
        QTest::newRow("apostrophe matches nothing else") << ""
                                                         << "'"
                                                         << ""
                                                         << "" << QStringList{};
        // Criteria are joined with and: REX with FLORES leaves A0001, since REXINHO lives on
        // FLORIANO SANTANA. One wrong entry among four empties the result.
        QTest::newRow("name and street") << ""
                                         << "REX"
                                         << "FLORES"
                                         << "" << QStringList{"A0001"};
        QTest::newRow("street and house") << ""
                                          << ""
                                          << "DAS FLORES"
                                          << "90" << QStringList{"A0005"};
        QTest::newRow("all four") << "A0001"
                                  << "REX"
                                  << "FLORES"
                                  << "88" << QStringList{"A0001"};
        QTest::newRow("all four, one wrong") << "A0001"
                                             << "REX"
                                             << "FLORES"
                                             << "89" << QStringList{};
        // Entries are trimmed: a blank sample code counts as no criterion, and BOREX with 88 finds
        // A0003.
        QTest::newRow("blanks around") << "  "
                                       << " BOREX "
                                       << ""
                                       << " 88 " << QStringList{"A0003"};
    }
    void criteriaFindTheirSamples() {
        QFETCH(QString, sample);
        QFETCH(QString, dog);
        QFETCH(QString, street);
        QFETCH(QString, house);
        QFETCH(QStringList, found);
        TfrmConsultaLeishmaniose screen;
        fill(screen, sample, dog, street, house);
        screen.search();
        QVERIFY(messages->messages.isEmpty());
        QCOMPARE(sorted(samplesShown(screen)), found);
        // Status slot 2 shows the count, and after a plain search the saved statement equals the
        // query's lines.
        QCOMPARE(screen.statusText(2),
                 QString::number(found.size()) + QStringLiteral(" registros encontrados."));
        QCOMPARE(screen.savedStatement(), screen.rows().lines());
    }

    // Each entry adds its own condition line, the typed text quoted as a whole.
    void conditionsAreLinesOfTheirOwn() {
        // The sample is trimmed and its apostrophe doubled, the name becomes a prefix LIKE, the
        // street is wrapped in % on both sides as typed, and the house goes in unquoted. The
        // condition lines follow the seven fixed lines, which is why mid(7) starts there.
        const QStringList lines = registry::leishmaniasisStatement(
            {.sample = " X'1 ", .dog = "O'", .street = "%'--", .house = "12"});
        QCOMPARE(lines.mid(7),
                 (QStringList{" and b.codAmostra = 'X''1'", " and b.nomecao LIKE 'O''%'",
                              "  and b.desclograd LIKE '%%''--%'", " and b.numendprop =  12"}));
        // With no criteria only the seven fixed lines remain.
        QCOMPARE(registry::leishmaniasisStatement({}).size(), 7);
    }

    void coloursByResultAndConfirmation_data() {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QColor>("colour");
        const QColor none;
        // Only a confirmation of exactly OK colours a row: PO and RE are red, IN and MO dark
        // green, and NR blue. A pending or empty confirmation, lower-case letters in either field,
        // or an unknown or empty result each give an invalid QColor, meaning no colour.
        QTest::newRow("PO confirmed") << "PO"
                                      << "OK" << QColor(Qt::red);
        QTest::newRow("RE confirmed") << "RE"
                                      << "OK" << QColor(Qt::red);
        QTest::newRow("IN confirmed") << "IN"
                                      << "OK" << QColor(Qt::darkGreen);
        QTest::newRow("MO confirmed") << "MO"
                                      << "OK" << QColor(Qt::darkGreen);
        QTest::newRow("NR confirmed") << "NR"
                                      << "OK" << QColor(Qt::blue);
        QTest::newRow("PO not confirmed") << "PO"
                                          << "PE" << none;
        QTest::newRow("PO without confirmation") << "PO"
                                                 << "" << none;
        QTest::newRow("NR in small letters") << "NR"
                                             << "ok" << none;
        QTest::newRow("other result") << "NA"
                                      << "OK" << none;
        QTest::newRow("small-letter result") << "po"
                                             << "OK" << none;
        QTest::newRow("no result") << ""
                                   << "OK" << none;
    }
    void coloursByResultAndConfirmation() {
        QFETCH(QString, result);
        QFETCH(QString, confirmation);
        QFETCH(QColor, colour);
        QCOMPARE(registry::leishmaniasisColour(result, confirmation), colour);
    }

    // The grid draws each row in its result's colour.
    void gridRowsTakeTheirColour() {
        TfrmConsultaLeishmaniose screen;
        fill(screen, "", "", "FLORES", "");
        screen.search();
        QAbstractItemModel* model = screen.grid().model();
        QHash<QString, QVariant> bySample;
        const int code = titled(screen.grid(), QStringLiteral("Cód. Amostra"));
        for (int row = 0; row < model->rowCount(); ++row)
            bySample.insert(model->index(row, code).data().toString(),
                            model->index(row, 0).data(Qt::ForegroundRole));
        QCOMPARE(bySample.value("A0001").value<QColor>(), QColor(Qt::red));
        // A0005 is positive but pending, so its row has no foreground value at all.
        QVERIFY(!bySample.value("A0005").isValid());
    }

    void blankEntriesAreRefused() {
        TfrmConsultaLeishmaniose screen;
        // A first search gives results that the refused search must leave in the grid.
        fill(screen, "", "REX", "", "");
        screen.search();
        const QStringList before = samplesShown(screen);
        // Only blanks in every entry count as nothing typed: one message, focus moved to the
        // sample code entry, and the grid unchanged.
        fill(screen, "  ", " ", "", "   ");
        screen.search();
        QCOMPARE(messages->texts(), QStringList{"Falta preencher o texto para a pesquisa!"});
        QCOMPARE(screen.focusWidget(), find<QLineEdit>(screen, "edtCodAmostra"));
        QCOMPARE(samplesShown(screen), before);
    }

    void houseNumberTakesDigitsOnly_data() {
        QTest::addColumn<QString>("house");
        // Letters, an inner blank, a minus sign, an added condition and a number too large for an
        // int are each refused.
        QTest::newRow("letters") << "12A";
        QTest::newRow("inner blank") << "1 2";
        QTest::newRow("minus") << "-5";
        QTest::newRow("statement") << "1 or 1=1";
        QTest::newRow("beyond an integer") << "99999999999";
    }
    void houseNumberTakesDigitsOnly() {
        QFETCH(QString, house);
        TfrmConsultaLeishmaniose screen;
        fill(screen, "", "REX", "", "");
        screen.search();
        const QStringList saved = screen.savedStatement();
        const QStringList before = samplesShown(screen);
        fill(screen, "", "", "", house);
        screen.search();
        QCOMPARE(messages->texts(), QStringList{"O número do imóvel deve conter somente dígitos."});
        QCOMPARE(screen.focusWidget(), find<QLineEdit>(screen, "edtNumero"));
        // The entry keeps the text upper-cased, e.g. 1 or 1=1 becomes 1 OR 1=1. The earlier REX
        // search's rows, statement and count of two stay.
        QCOMPARE(find<QLineEdit>(screen, "edtNumero")->text(), house.toUpper());
        QCOMPARE(samplesShown(screen), before);
        QCOMPARE(screen.savedStatement(), saved);
        QCOMPARE(screen.statusText(2), QStringLiteral("2 registros encontrados."));
    }

    // A failing search shows the database's message and keeps the last one's statement and count.
    void aFailedSearchKeepsTheLastOne() {
        TfrmConsultaLeishmaniose screen;
        fill(screen, "", "REX", "", "");
        screen.search();
        const QStringList saved = screen.savedStatement();
        // Dropping the samples table makes the next search fail in the database.
        db->exec(QStringLiteral("drop table sa001042"), kZoonosis);
        fill(screen, "", "MEL", "", "");
        test::click(screen, "btnConsultar");
        QCOMPARE(messages->messages.size(), 1);
        // Exactly one message, of the error kind, while the statement and count still belong to
        // the REX search.
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        QCOMPARE(screen.savedStatement(), saved);
        QCOMPARE(screen.statusText(2), QStringLiteral("2 registros encontrados."));
    }

    // A second title orders by its column alone, over the search's own statement, and only
    // that column is tinted.
    void aTitleOrdersByItsColumnAlone() {
        TfrmConsultaLeishmaniose screen;
        DbGrid& grid = screen.grid();
        fill(screen, "", "", "", "");
        // The street A finds six rows, the count the status reports at the end.
        find<QLineEdit>(screen, "edtLogradouro")->setText("A");
        screen.search();
        const QStringList saved = screen.savedStatement();
        const int animal = titled(grid, QStringLiteral("Animal"));
        const int bulletin = titled(grid, QStringLiteral("Boletim"));
        // The first click orders by Animal, and the grid then reads the names in alphabetical
        // order.
        emit grid.titleClicked(animal);
        QCOMPARE(test::columnTexts(grid, animal),
                 (QStringList{"BOREX", "D'ARTAGNAN", "LUNA", "MEL", "REX", "REXINHO"}));
        emit grid.titleClicked(bulletin);
        // The second click appends one order line for the bulletin to the saved statement. The
        // animal order is dropped, and the saved statement itself stays unchanged.
        QCOMPARE(screen.rows().lines(), saved + QStringList{" order by b.numboletim"});
        QCOMPARE(screen.savedStatement(), saved);
        QCOMPARE(test::columnTexts(grid, bulletin), (QStringList{"1", "1", "1", "2", "2", "2"}));
        const auto background = [&](int column) {
            return grid.model()->index(0, column).data(Qt::BackgroundRole).value<QColor>();
        };
        // Only the ordered column's cells take the tool-tip base colour; every other column takes
        // the button colour.
        QCOMPARE(background(bulletin), QPalette().color(QPalette::ToolTipBase));
        for (int column = 0; column < grid.columns().size(); ++column)
            if (column != bulletin)
                QCOMPARE(background(column), QPalette().color(QPalette::Button));
        QCOMPARE(screen.statusText(2), QStringLiteral("6 registros encontrados."));
        QVERIFY(messages->messages.isEmpty());
    }

    // Every column orders by its own table's field: the district and the laboratory are the
    // bulletin's.
    void everyTitleOrders() {
        TfrmConsultaLeishmaniose screen;
        // House 88 gives two rows, and clicking every title in turn must keep both, so no column's
        // order line breaks the statement. The last column orders by the bulletin table's
        // laboratory code.
        fill(screen, "", "", "", "88");
        screen.search();
        for (int column = 0; column < screen.grid().columns().size(); ++column) {
            emit screen.grid().titleClicked(column);
            QCOMPARE(screen.rows().rowCount(), 2);
        }
        QCOMPARE(screen.rows().lines().last(), QStringLiteral(" order by a.codlab"));
        QVERIFY(messages->messages.isEmpty());
    }

    void aTitleBeforeAnySearchDoesNothing() {
        TfrmConsultaLeishmaniose screen;
        // With no search there is no statement to order: the query stays closed and the grid has
        // no rows.
        emit screen.grid().titleClicked(0);
        QVERIFY(!screen.rows().isOpen());
        QVERIFY(messages->messages.isEmpty());
        QVERIFY(!screen.grid().model()->index(0, 0).isValid());
    }

    void tabOrderEndsWithTheSampleCode() {
        TfrmConsultaLeishmaniose screen;
        QStringList order;
        QWidget* widget = find<QLineEdit>(screen, "edtNomeAnimal");
        // Walks the focus chain from the animal name, skipping widgets that do not take Tab focus,
        // and records five stops; the sample code entry comes after the button.
        for (int i = 0; i < 5; ++i) {
            order << widget->objectName();
            do widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(order, (QStringList{"edtNomeAnimal", "edtLogradouro", "edtNumero", "btnConsultar",
                                     "edtCodAmostra"}));
    }

    // From the menu under any profile, with no rights read: a failing rights table says nothing.
    void opensFromTheMenuWithoutRights() {
        test::ShellFixture shell;
        // With a profile that has no rights rows and the rights table dropped, the command still
        // opens the titled screen, with no message.
        app::signInState().profile = QStringLiteral("7");
        db->exec(QStringLiteral("drop table perfil_form"));
        app::TfrmMenuPrincipal window;
        QWidget* screen = window.openCommand(QStringLiteral("mnuConsultaLeishmaniose"));
        QVERIFY(qobject_cast<TfrmConsultaLeishmaniose*>(screen));
        QCOMPARE(screen->windowTitle(),
                 QStringLiteral("045 - Consulta resultado de Leishmaniose Visceral Canina."));
        QVERIFY(messages->messages.isEmpty());
    }
};

QTEST_MAIN(LeishmaniasisTest)
#include "tst_leishmaniasis.moc"
