// Private attendances: the two-digit year, keys across animals, refused rows and deletion,
// over two owners with animals and one without.

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "attendance/tfrmatendimentoparticular.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "db/recordset.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using attendance::TfrmAtendimentoParticular;
using test::find;

namespace {

// Three owners and three animals: REX and MIMI belong to owner 1, TOBY to owner 2, and owner 3 has
// no animal, which lets rowWithoutAnimalOrProcedureIsRefused leave the animal list unchosen. There
// are also two procedure types, keyed 1 and 2.
const char* const kFixture[] = {
    "insert into proprietario (Id_Proprietario, Nome, Status_Registro) values "
    "(1, 'JOSÉ DA SILVA', 'ATIVO'), (2, 'MARIA SOUZA', 'ATIVO'), (3, 'ANA SEM ANIMAL', 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome) values "
    "(1, 1, 'REX'), (2, 1, 'MIMI'), (3, 2, 'TOBY')",
    "insert into tipo_procedimento (Id_Tipo_Procedimento, Nome) values "
    "(1, 'CASTRAÇÃO'), (2, 'VACINA')",
};

// The refusal text that badDateStoresNothing expects; the "\r" separates the two lines of the
// message, and the comparison is exact.
const QString kNotStored = QStringLiteral("Erro ao gravar!\rOperação cancelada.");
const QString kStored = QStringLiteral("operação realizada com sucesso!");

}  // namespace

class PrivateAttendanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShellTestBed> bed;

    // Counts every stored attendance straight from the test bed's database, so a test sees what
    // was written rather than what the screen shows.
    int stored() {
        return bed->db.scalar(QStringLiteral("select count(*) from atendimento_particular"))
            .toInt();
    }

    // Chooses owner, animal and procedure by key, types the date and presses "&Incluir".
    void include(TfrmAtendimentoParticular& screen, int owner, int animal, int procedure,
                 const QString& date) {
        // A zero key skips that list and leaves it as an earlier step left it; tests pass 0 to
        // keep the owner already chosen or to leave an animal or procedure unselected.
        if (owner) test::pickKey(find<QComboBox>(screen, "dblProprietario"), owner);
        if (animal) test::pickKey(find<QComboBox>(screen, "dblAnimal"), animal);
        if (procedure) test::pickKey(find<QComboBox>(screen, "dblTipo_Procedimento"), procedure);
        find<QLineEdit>(screen, "mkeDt_Atendimento")->setText(date);
        test::click(screen, "bmpIncluir");
    }

  private slots:
    // Each test function gets a fresh test bed with only the fixture rows, so counts and keys
    // start again from nothing.
    void init() {
        bed = std::make_unique<test::ShellTestBed>();
        for (const char* sql : kFixture) bed->db.exec(QString::fromUtf8(sql));
        // The signed-in user "5" is what keysAcrossTwoAnimals expects to find in Inserido_Por.
        app::signInState().user = QStringLiteral("5");
    }
    void cleanup() { bed.reset(); }

    // An invalid QDate marks text the parser must refuse. With 2026 as the current year, two-digit
    // years 00 to 26 land in the 2000s and 27 to 99 in the 1900s, so "27" gives 1927.
    void twoDigitYears_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::newRow("this century") << "05/03/24" << QDate(2024, 3, 5);
        QTest::newRow("last century") << "05/03/85" << QDate(1985, 3, 5);
        QTest::newRow("the current year") << "31/12/26" << QDate(2026, 12, 31);
        QTest::newRow("next year's digits are a century back") << "01/01/27" << QDate(1927, 1, 1);
        QTest::newRow("29 February 2000") << "29/02/00" << QDate(2000, 2, 29);
        QTest::newRow("an impossible day") << "31/02/24" << QDate();
        QTest::newRow("an empty mask") << "//" << QDate();
        QTest::newRow("one-digit parts") << "5/3/24" << QDate();
    }
    void twoDigitYears() {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // value_or(QDate()) turns a refused parse (an empty optional) into an invalid date, so
        // refusals compare equal to the invalid rows.
        QCOMPARE(parseShortDate(typed, 2026).value_or(QDate()), date);
    }

    // Keys run across animals; each animal lists its own rows with the procedure's name.
    void keysAcrossTwoAnimals() {
        TfrmAtendimentoParticular screen;
        include(screen, 1, 1, 1, QStringLiteral("05/03/24"));
        // Owner 0 keeps owner 1 from the first include; animal 2 (MIMI) also belongs to that
        // owner.
        include(screen, 0, 2, 2, QStringLiteral("06/03/85"));
        QCOMPARE(bed->messages.texts(), QStringList({kStored, kStored}));
        QCOMPARE(find<QLineEdit>(screen, "dbeCod_Prop")->text(), QStringLiteral("1"));
        QCOMPARE(find<QLineEdit>(screen, "dbeCod_Animal")->text(), QStringLiteral("2"));
        auto* grid = find<DbGrid>(screen, "dbgPrincipal");
        // The grid shows only the current animal's rows: column 0 holds the attendance key and
        // column 2 the procedure's name, not its key.
        QCOMPARE(test::columnTexts(*grid, 0), QStringList{"2"});
        QCOMPARE(test::columnTexts(*grid, 2), QStringList{"VACINA"});
        // Choosing animal 1 again refilters the grid to the first row alone.
        test::pickKey(find<QComboBox>(screen, "dblAnimal"), 1);
        QCOMPARE(test::columnTexts(*grid, 0), QStringList{"1"});
        QCOMPARE(test::columnTexts(*grid, 2), QStringList{"CASTRAÇÃO"});
        // Both rows, in key order, show keys 1 and 2 running in one sequence across the two
        // animals. Dates are stored with a midnight time, "85" is stored as 1985, Inserido_Por is
        // 5, and a null Modificado_Por shows as "-".
        QCOMPARE(bed->db
                     .scalar(QStringLiteral(
                         "select group_concat(Id_Atendimento_Particular || ',' || Id_Animal || "
                         "',' || Id_Tipo_Procedimento || ',' || dt_Atendimento || ',' || "
                         "Inserido_Por || ',' || coalesce(Modificado_Por, '-'), ';') from "
                         "(select * from atendimento_particular order by 1)"))
                     .toString(),
                 QStringLiteral("1,1,1,2024-03-05 00:00:00,5,-;2,2,2,1985-03-06 00:00:00,5,-"));
    }

    // The empty text, an impossible day and month 00 must each be refused before anything is
    // written.
    void badDateStoresNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("impossible") << "31/02/24";
        QTest::newRow("no month") << "12/00/24";
    }
    void badDateStoresNothing() {
        QFETCH(QString, typed);
        TfrmAtendimentoParticular screen;
        include(screen, 1, 1, 1, typed);
        // Exactly one message, the refusal, and no row: a bad date stops the save rather than
        // storing a null date.
        QCOMPARE(bed->messages.texts(), QStringList{kNotStored});
        QCOMPARE(stored(), 0);
    }

    void rowWithoutAnimalOrProcedureIsRefused() {
        TfrmAtendimentoParticular screen;
        // Owner 3 has no animals, so animal 0 leaves that list empty and the first refusal is
        // about the animal.
        include(screen, 3, 0, 1, QStringLiteral("05/03/24"));
        // Clears the procedure chosen by the first include, so the second include, which passes
        // procedure 0, has none selected.
        find<QComboBox>(screen, "dblTipo_Procedimento")->setCurrentIndex(-1);
        include(screen, 1, 1, 0, QStringLiteral("05/03/24"));
        // The order shows each include reports only its own missing choice.
        QCOMPARE(bed->messages.texts(),
                 QStringList({"Falta selecionar o animal.", "Falta selecionar o procedimento."}));
        QCOMPARE(stored(), 0);
    }

    void deletingAsksFirst() {
        TfrmAtendimentoParticular screen;
        // Deleting before any attendance exists reports that nothing was found, without asking.
        test::pickKey(find<QComboBox>(screen, "dblProprietario"), 1);
        test::click(screen, "bmpExcluir");
        QCOMPARE(bed->messages.texts(), QStringList{"Registro não encontrado para exclusão."});
        include(screen, 0, 1, 1, QStringLiteral("05/03/24"));
        // Only the confirmations are counted from here on. The answers are used in order: the
        // first prompt is refused, so one row remains, and the second is accepted.
        bed->messages.messages.clear();
        bed->messages.answers = {false, true};
        test::click(screen, "bmpExcluir");
        QCOMPARE(stored(), 1);
        test::click(screen, "bmpExcluir");
        // One identical prompt per click, including the refused one.
        QCOMPARE(bed->messages.texts(),
                 QStringList(2, "O registro será excluido definitivamente.\rDeseja continuar?"));
        QCOMPARE(stored(), 0);
        // The screen's own list of attendances is emptied too, not just the table.
        QVERIFY(screen.attendances().isEmpty());
    }

    // Enter walks the inputs as Tab does, and the Menu key opens the pop-up where the focus is.
    void theKeyboardReachesEverything() {
        app::TfrmMenuPrincipal window;  // the pop-up holds its procedure-type command
        TfrmAtendimentoParticular screen;
        // Showing the screen and waiting until it is active lets focus and key clicks reach its
        // widgets.
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        find<QWidget>(screen, "dblProprietario")->setFocus();
        QStringList visited;
        // Five Return presses, recording where the focus lands after each; the walk ends on
        // bmpIncluir, where the menu key is then sent.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"dbeCod_Animal", "dblAnimal", "dblTipo_Procedimento",
                                       "mkeDt_Atendimento", "bmpIncluir"}));
        // What the X11 platform sends for the Menu key, to the widget with the focus.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(QApplication::focusWidget(), &menuKey);
        auto* popup = find<QMenu>(screen, "popAtendimentoParticular");
        // QTRY_VERIFY polls because the pop-up may appear only after the event loop runs.
        QTRY_VERIFY(popup->isVisible());
        // The pop-up holds exactly one action, and it is the same QAction object the main window
        // owns.
        QCOMPARE(popup->actions(), {window.command(QStringLiteral("mnuProcedimento"))});
        popup->close();
        screen.close();
    }

    // A free window over the main window, whose "&Incluir" and "&Excluir" row 5 refuses.
    void opensAsAWindowWithTheRightsOfRowFive() {
        // The rights are written for the key "7", which the sign-in state below carries in its
        // second field; the test expects row 5 to hide both "&Incluir" and "&Excluir".
        test::AccessRows rows(bed->db);
        rows.right(7, 5, {"N", "S", "N", "S"});
        app::signInState() = {QStringLiteral("10"),  QStringLiteral("7"),
                              QStringLiteral("2"),   QStringLiteral("ANA"),
                              QStringLiteral("ANA"), QString(),
                              QStringLiteral("Sul"), QStringLiteral("Atendente")};
        app::TfrmMenuPrincipal window;
        // Snapshotting the top-level widgets lets the loop below tell the newly opened screen from
        // windows that already existed.
        const QWidgetList before = QApplication::topLevelWidgets();
        window.command(QStringLiteral("mnuAtendimentoParticular"))->trigger();
        // No MDI sub-window is created, so the screen has to be a top-level window of its own.
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
        TfrmAtendimentoParticular* screen = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<TfrmAtendimentoParticular*>(top);
                opened && !before.contains(top))
                screen = opened;
        QVERIFY(screen);
        // The title carries the screen's number, "008", before its name.
        QCOMPARE(screen->windowTitle(), QStringLiteral("008 - Atendimento particular."));
        QVERIFY(find<QPushButton>(*screen, "bmpIncluir")->isHidden());
        QVERIFY(find<QPushButton>(*screen, "bmpExcluir")->isHidden());
        QVERIFY(!find<QPushButton>(*screen, "bmpSair")->isHidden());
        screen->close();
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need; the .moc include is required because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(PrivateAttendanceTest)
#include "tst_privateattendance.moc"
