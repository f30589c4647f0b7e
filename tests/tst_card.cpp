// The identification card and the age calculator: the age rule, the calculator handing its
// date to the animal of the window that opened it, the card search, both card layouts and
// the emblems read from files the test writes.

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/signinstate.h"
#include "common/settings.h"
#include "db/keys.h"
#include "registry/animalpage.h"
#include "registry/card.h"
#include "registry/documents.h"
#include "registry/tfrmcalculaidade.h"
#include "registry/tfrmpropanimal.h"
#include "registry/tfrmselrelcarteirinha.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/screenaudit.h"
#include "support/settingsfile.h"
#include "support/testdatabases.h"

using namespace orbadil;
using registry::TfrmCalcula_Idade;
using registry::TfrmPropAnimal;
using report::Orientation;
using test::find;

namespace {

// Owner 9001 lives at an address and has only a mobile phone; owner 9002 has no address and
// no animal; "JOANA D'ARC" has a residential phone.
const char* const kRows[] = {
    "insert into endereco (Id_Endereco, Id_Distrito, TIP_LOGR, NUM_LOGR, NUM_SEQU_LOGR, NOM_LOGR, "
    "NUM_IMOV_LOGR, DES_CMPL_ENDR, NUM_BAIR, NOM_BAIR) values (9001, 1, 'RUA', 101001, 1, "
    "'RUA TESTE', 10, 'CASA 2', 1, 'ALTO DO CORVELO')",
    "insert into proprietario (Id_Proprietario, Nome, Telefone_Residencial, Telefone_Celular, "
    "Telefone_Recado, Num_CPF_CNPJ, Num_CI, Tipo_Pessoa, Id_Endereco, id_Unidade_Trabalho, "
    "Status_Registro) values "
    "(9001, 'JOAO CARTEIRA', '(  )    -    ', '(11)98765-4321', '(11)3333-4444', '11144477735', "
    "NULL, 'FÍSICA', 9001, 1, 'ATIVO'), "
    "(9002, 'JOANA D''ARC', '(11)3234-5678', NULL, NULL, '52998224725', 'MG123', 'FÍSICA', NULL, "
    "1, 'ATIVO'), "
    "(9003, 'JOAO SEM BICHO', NULL, NULL, NULL, NULL, NULL, 'FÍSICA', NULL, 1, 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Id_Especie, Id_Grupo_Animal, Sexo, "
    "Data_Nascimento, Esterilizado, Num_Microchip, Cor) values "
    "(9001, 9001, 'BIDU', 1, 1, 'M', '2020-03-01 00:00:00', NULL, NULL, 'CARAMELO'), "
    "(9002, 9001, 'FLOR', 1, 1, 'F', NULL, 'SIM', '985000000000001', NULL), "
    "(9003, 9002, 'REX', 1, 1, 'M', NULL, 'NAO', '985000000000002', 'PRETO')",
    "insert into histo_muda_proprietario (Id_Histo_Muda_Proprietario, Id_Animal, Id_Proprietario) "
    "values (9001, 9001, 9001), (9002, 9002, 9001), (9003, 9003, 9002)",
};

// Formats a date as day, month and four-digit year, the form the portrait card's expedition date
// is compared in.
QString dmy(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Collects the image items of the document's first page in the order the page holds them; later
// pages are not read, so this covers one-page cards only, and the emblem test relies on the front
// image coming before the back one.
QList<report::ImageItem> pictures(const report::Document& document) {
    QList<report::ImageItem> found;
    const report::Page page = document.page(0);
    for (const report::Item& item : page.items)
        if (const auto* image = std::get_if<report::ImageItem>(&item)) found << *image;
    return found;
}

// True only when the file opens for writing and every byte lands; an empty array writes zero bytes
// and still counts as success, which the zero-byte emblem case needs.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds an in-memory JPEG of one solid colour at quality 90; the emblem test uses a 3000×2000
// green one to see that the card decodes it at printed size and still finds green at its centre.
QByteArray jpegOf(const QColor& colour, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

}  // namespace

// Each slot runs between init and cleanup on a fresh seeded database and a fresh message recorder;
// windows opened by the code under test are found again by scanning the application's top-level
// widgets for visible ones of the wanted type.
class CardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Records the messages the code under test shows; tests compare texts() with the expected
    // list, empty when nothing may be shown.
    std::unique_ptr<test::ScriptedMessages> messages;

    // Reads the value saved in the table, unlike shownBirth, so comparing the two tells whether a
    // date reached the database or stayed in the window.
    QDateTime birthOf(int animal) {
        return db::toDateTime(db->scalar(
            QStringLiteral("select Data_Nascimento from animal where Id_Animal = %1").arg(animal)));
    }
    // The birth date of the animal on show, as the window holds it until it is saved.
    static QDateTime shownBirth(TfrmPropAnimal& screen) {
        return db::toDateTime(screen.animals().animal().value(QStringLiteral("Data_Nascimento")));
    }
    // Opens the owner by passing the select and its where clause as two parts; the window is shown
    // first so its children count as visible in later checks.
    std::unique_ptr<TfrmPropAnimal> screenOn(int owner) {
        auto screen = std::make_unique<TfrmPropAnimal>();
        screen->show();
        screen->openOwner({QStringLiteral(" select * from proprietario"),
                           QStringLiteral(" where Id_Proprietario = %1").arg(owner)});
        return screen;
    }
    // The calculator the "..." beside the birth date opened.
    TfrmCalcula_Idade* openCalculator(TfrmPropAnimal& screen) {
        find<QPushButton>(screen.animals(), "btnCalculaIdade")->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmCalcula_Idade*>(w); c && c->isVisible()) return c;
        return nullptr;
    }
    // Joins the printed lines with newlines so a whole line such as "RGA 9001-9001" can be found
    // with contains.
    static QString lines(const report::Document& document) {
        return test::printedLines(document).join(u'\n');
    }
    // Visible previews only, so a preview that was closed but not yet deleted is not counted.
    QList<report::Preview*> previews() {
        QList<report::Preview*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::Preview*>(w); p && p->isVisible()) found << p;
        return found;
    }

  private slots:
    // The sign-in state is cleared before being filled, so nothing from an earlier test survives;
    // user "1" and name "ADMINISTRADOR" are what the card prints as "1-ADMINISTRADOR".
    void init() {
        db = std::make_unique<test::TestDatabases>(true);
        for (const char* sql : kRows) db->exec(QString::fromUtf8(sql));
        app::signInState() = {};
        app::signInState().user = QStringLiteral("1");
        app::signInState().userName = QStringLiteral("ADMINISTRADOR");
        app::signInState().profile = QStringLiteral("1000");
        app::signInState().workUnit = QStringLiteral("1");
        messages = std::make_unique<test::ScriptedMessages>();
    }
    // Guarded pointers are collected first and deleted afterwards, because deleting one window can
    // delete another; a pointer already nulled deletes nothing. Messages go before the database
    // they may refer to.
    void cleanup() {
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCalcula_Idade*>(w) || qobject_cast<report::Preview*>(w) ||
                qobject_cast<registry::TfrmSelRelCarteirinha*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left) delete w.data();
        messages.reset();
        db.reset();
    }

    // The age rule.
    void birthDateFromAge_data() {
        // Rows give today, the months and years typed, and the birth date expected; a day missing
        // from the target month falls to that month's last day.
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<QDate>("birth");
        // 31/08/2025 less 1 year and 6 months is 18 months back, in February 2024; that month has
        // 29 days, so day 31 becomes 29.
        QTest::newRow("31/08 - 1 y 6 m: leap February")
            << QDate(2025, 8, 31) << 6 << 1 << QDate(2024, 2, 29);
        // From the leap day, 12 months back is February 2023, which ends on the 28th.
        QTest::newRow("29/02 - 12 m: 28/02") << QDate(2024, 2, 29) << 12 << 0 << QDate(2023, 2, 28);
        QTest::newRow("31/03 - 1 m") << QDate(2025, 3, 31) << 1 << 0 << QDate(2025, 2, 28);
        QTest::newRow("blanks: today") << QDate(2025, 3, 31) << 0 << 0 << QDate(2025, 3, 31);
        // 25 months plus 1 year is 37 months; from 15/01/2025 that is 15/12/2021, so months above
        // 12 carry into years.
        QTest::newRow("months beyond a year")
            << QDate(2025, 1, 15) << 25 << 1 << QDate(2021, 12, 15);
        // 99 years 11 months is the oldest age ageTooOld lets through; from 13/12/2026 it gives
        // 13/01/1927.
        QTest::newRow("99 y 11 m") << QDate(2026, 12, 13) << 11 << 99 << QDate(1927, 1, 13);
    }
    void birthDateFromAge() {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(QDate, birth);
        QCOMPARE(registry::birthDateFromAge(today, months, years), birth);
    }

    // The refusal starts at 1200 months in all: 99 y 11 m is 1199 and passes, while 99 y 12 m and
    // 1200 months with no years both reach 1200.
    void ageTooOld_data() {
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("years");
        QTest::addColumn<bool>("refused");
        QTest::newRow("100 years") << 0 << 100 << true;
        QTest::newRow("99 y 11 m") << 11 << 99 << false;
        QTest::newRow("99 y 12 m") << 12 << 99 << true;
        QTest::newRow("1200 months") << 1200 << 0 << true;
        QTest::newRow("blanks") << 0 << 0 << false;
        // 9999 in both edits, the largest the test types, is refused too.
        QTest::newRow("largest edit") << 9999 << 9999 << true;
    }
    void ageTooOld() {
        QFETCH(int, months);
        QFETCH(int, years);
        QFETCH(bool, refused);
        QCOMPARE(registry::ageTooOld(months, years), refused);
    }

    // The calculator.
    void calculatorTakesDigitsOnly() {
        // A calculator with no parent is not tied to any screen, so OK has no animal to hand a
        // date to.
        TfrmCalcula_Idade calculator(nullptr);
        calculator.show();
        // The edits keep digits only, so "-2a" leaves "2" and "1x" leaves "1".
        test::type(calculator, "edtMeses", QStringLiteral("-2a"));
        test::type(calculator, "edtAno", QStringLiteral("1x"));
        QCOMPARE(find<QLineEdit>(calculator, "edtMeses")->text(), QStringLiteral("2"));
        QCOMPARE(find<QLineEdit>(calculator, "edtAno")->text(), QStringLiteral("1"));
        test::click(calculator, "btnCalcular");
        // The expected date comes from the same rule applied to the database clock's date, and the
        // edit shows it with a two-digit year.
        const QDate expected = registry::birthDateFromAge(db::serverNow().date(), 2, 1);
        QCOMPARE(find<QLineEdit>(calculator, "mskDataNascimento")->text(),
                 expected.toString(QStringLiteral("dd/MM/yy")));
        QVERIFY(messages->texts().isEmpty());
    }

    void calculatorRefusesAHundredYears() {
        TfrmCalcula_Idade calculator(nullptr);
        calculator.show();
        // The date is typed before the refused age; after the refusal the edit still holds it,
        // shown through the mask as 01/01/20.
        test::type(calculator, "mskDataNascimento", QStringLiteral("010120"));
        test::type(calculator, "edtAno", QStringLiteral("100"));
        test::click(calculator, "btnCalcular");
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Informe uma idade menor que 100 anos.")});
        QCOMPARE(find<QLineEdit>(calculator, "mskDataNascimento")->text(),
                 QStringLiteral("01/01/20"));
    }

    // "&OK" with what the birth date edit holds, on an animal being edited.
    void okWithTypedDate_data() {
        // The embedded database's clock is this machine's.
        const QDate today = QDate::currentDate();
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDateTime>("stored");  // invalid: the date as it was
        QTest::newRow("blank") << QString() << QString() << QDateTime();
        // 310224 reads as 31/02/24, a day February never has.
        QTest::newRow("impossible")
            << QStringLiteral("310224") << QStringLiteral("Data de nascimento inválida.")
            << QDateTime();
        // A two-digit year never reads as a later year, so only a later day of this year is
        // in the future; on 31 December there is none.
        const QDate lastDay(today.year(), 12, 31);
        if (today < lastDay)
            QTest::newRow("future")
                << lastDay.toString(QStringLiteral("ddMMyy"))
                << QStringLiteral("A data de nascimento não pode ser posterior à data atual.")
                << QDateTime();
        // 150619 reads as 15 June 2019 and is held with a midnight time.
        QTest::newRow("typed") << QStringLiteral("150619") << QString()
                               << QDateTime(QDate(2019, 6, 15), QTime(0, 0));
    }
    void okWithTypedDate() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QDateTime, stored);
        // The saved date is read before the window opens; it is what the window must still show
        // when OK takes nothing.
        const QDateTime before = birthOf(9001);
        auto screen = screenOn(9001);
        screen->animals().locate(9001);
        // Editing mode is what lets OK write the date into the animal.
        screen->animals().edit();
        QVERIFY(screen->animals().editing());
        TfrmCalcula_Idade* calculator = openCalculator(*screen);
        QVERIFY(calculator);
        if (!typed.isEmpty()) test::type(*calculator, "mskDataNascimento", typed);
        // Closing may delete the calculator, so a guarded pointer is kept that turns null instead
        // of dangling.
        QPointer<TfrmCalcula_Idade> alive(calculator);
        test::click(*calculator, "btnOK");
        // Lets a pending close or deletion happen before the window's state is checked.
        QApplication::processEvents();
        // On success there is no message and the calculator is gone or hidden; on a refusal the
        // message is shown and the calculator stays open for a correction.
        if (message.isEmpty()) {
            QVERIFY(messages->texts().isEmpty());
            QVERIFY(!alive || !alive->isVisible());
        } else {
            QCOMPARE(messages->texts(), QStringList{message});
            QVERIFY(alive && alive->isVisible());
        }
        // The value the window holds is compared, not the table's, since nothing has been saved
        // yet.
        QCOMPARE(shownBirth(*screen), stored.isValid() ? stored : before);
    }

    // The calculated date goes in whole, not through its two-digit year.
    void okHandsOverTheCalculatedDate() {
        auto screen = screenOn(9001);
        screen->animals().locate(9001);
        screen->animals().edit();
        TfrmCalcula_Idade* calculator = openCalculator(*screen);
        QVERIFY(calculator);
        test::type(*calculator, "edtAno", QStringLiteral("99"));
        test::type(*calculator, "edtMeses", QStringLiteral("11"));
        test::click(*calculator, "btnCalcular");
        test::click(*calculator, "btnOK");
        // With 99 years 11 months the date lies about a century back, so only a date handed over
        // whole, not re-read from the edit's two-digit year, matches.
        const QDate expected = registry::birthDateFromAge(db::serverNow().date(), 11, 99);
        QCOMPARE(shownBirth(*screen), QDateTime(expected, QTime(0, 0)));
        QVERIFY(messages->texts().isEmpty());
    }

    // The animal is only browsed, never put in editing.
    void okWhileBrowsingChangesNothing() {
        const QDateTime before = birthOf(9001);
        auto screen = screenOn(9001);
        screen->animals().locate(9001);
        TfrmCalcula_Idade* calculator = openCalculator(*screen);
        QVERIFY(calculator);
        test::type(*calculator, "edtAno", QStringLiteral("3"));
        test::click(*calculator, "btnCalcular");
        test::click(*calculator, "btnOK");
        // OK while browsing starts no edit and leaves the date unchanged in the window and in the
        // table.
        QVERIFY(!screen->animals().editing());
        QCOMPARE(screen->animals().animal().value(QStringLiteral("Data_Nascimento")).toDateTime(),
                 before);
        QCOMPARE(birthOf(9001), before);
    }

    // Two windows of screen 006 on the same animal: only the opener's animal takes the date.
    void onlyTheOpenerChanges() {
        // Both windows show the same animal and both are editing, so only which window opened the
        // calculator tells them apart.
        auto first = screenOn(9001);
        auto second = screenOn(9001);
        for (TfrmPropAnimal* s : {first.get(), second.get()}) {
            s->animals().locate(9001);
            s->animals().edit();
        }
        const QVariant before = first->animals().animal().value(QStringLiteral("Data_Nascimento"));
        TfrmCalcula_Idade* calculator = openCalculator(*second);
        QVERIFY(calculator);
        test::type(*calculator, "mskDataNascimento", QStringLiteral("020318"));
        test::click(*calculator, "btnOK");
        QCOMPARE(second->animals().animal().value(QStringLiteral("Data_Nascimento")).toDateTime(),
                 QDateTime(QDate(2018, 3, 2), QTime(0, 0)));
        // The other window's value is compared as the raw variant, so even a change of type would
        // be caught.
        QCOMPARE(first->animals().animal().value(QStringLiteral("Data_Nascimento")), before);
    }

    void openerClosedFirst() {
        auto screen = screenOn(9001);
        screen->animals().locate(9001);
        screen->animals().edit();
        // A guarded pointer, because the calculator may be deleted once its opener is gone.
        QPointer<TfrmCalcula_Idade> calculator = openCalculator(*screen);
        QVERIFY(calculator);
        // Destroys the opener while its calculator is still open.
        screen.reset();
        test::type(*calculator, "mskDataNascimento", QStringLiteral("020318"));
        test::click(*calculator, "btnOK");
        QApplication::processEvents();
        // OK with no opener left shows no message and still closes the calculator.
        QVERIFY(!calculator || !calculator->isVisible());
        QVERIFY(messages->texts().isEmpty());
    }

    // Focus, names, widths and mnemonics, as a new user meets both windows.
    void windowsOpenReady() {
        auto screen = screenOn(9001);
        // Tab leads from the birth date to its "...".
        auto* birth = find<QLineEdit>(screen->animals(), "dbeData_Nascimento");
        // Walks the focus chain past widgets that take no Tab focus, so the next stop is the one a
        // user reaches with Tab.
        QWidget* next = birth->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        QCOMPARE(next, find<QPushButton>(screen->animals(), "btnCalculaIdade"));
        TfrmCalcula_Idade* calculator = openCalculator(*screen);
        QVERIFY(calculator);
        // The calculator is made active and waited for, so the focus widget read below is the
        // calculator's own.
        QApplication::setActiveWindow(calculator);
        QVERIFY(QTest::qWaitForWindowActive(calculator));
        // The audit returns an empty list when it finds nothing to report on the window.
        QCOMPARE(test::auditWindow(*calculator), QStringList());
        // The months edit takes focus first when the calculator opens.
        QCOMPARE(QApplication::focusWidget(), find<QLineEdit>(*calculator, "edtMeses"));
    }

    // The card search.
    void search_data() {
        QTest::addColumn<int>("field");  // 0 name, 1 code, -1 none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("animals");
        QTest::addColumn<QString>("message");
        const QString notFound = QStringLiteral("Proprietário não encontrado!");
        // A prefix of the name finds JOAO CARTEIRA's two animals but not JOAO SEM BICHO, whose
        // name starts differently after "JOAO ".
        QTest::newRow("name prefix")
            << 0 << QStringLiteral("JOAO CART") << QStringList{"BIDU", "FLOR"} << QString();
        // An apostrophe in the typed text still matches the stored name.
        QTest::newRow("apostrophe")
            << 0 << QStringLiteral("JOANA D'A") << QStringList{"REX"} << QString();
        QTest::newRow("code") << 1 << QStringLiteral("9002") << QStringList{"REX"} << QString();
        // An owner with no animal still gives one row, whose animal name is empty.
        QTest::newRow("owner without animals")
            << 1 << QStringLiteral("9003") << QStringList{""} << QString();
        // A code with anything but digits finds no owner, with the same message as an unknown
        // name.
        QTest::newRow("letters in a code")
            << 1 << QStringLiteral("9001 or 1=1") << QStringList{} << notFound;
        QTest::newRow("unknown name")
            << 0 << QStringLiteral("NINGUEM AQUI") << QStringList{} << notFound;
        QTest::newRow("no text") << 0 << QString() << QStringList{}
                                 << QStringLiteral("Falta digitar o texto a ser consultado!");
        QTest::newRow("no field") << -1 << QStringLiteral("JOAO") << QStringList{}
                                  << QStringLiteral("Falta selecionar o tipo de consulta!");
    }
    void search() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, animals);
        QFETCH(QString, message);
        registry::TfrmSelRelCarteirinha window;
        window.show();
        // Index -1 leaves no field chosen.
        find<QComboBox>(window, "cbbCampo")->setCurrentIndex(field);
        find<QLineEdit>(window, "edtTexto")->setText(text);
        test::click(window, "bmpLocalizar");
        QCOMPARE(messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QStringList found;
        // Every result row is visited and its animal name taken; the names are sorted because row
        // order is not checked.
        for (int row = 0; row < window.rows().rowCount(); ++row) {
            window.rows().moveTo(row);
            found << window.rows().text(QStringLiteral("Nome_animal"));
        }
        found.sort();
        QCOMPARE(found, animals);
        // In every row, including those ending in a message, the edit holds the text upper-cased
        // after the search.
        QCOMPARE(find<QLineEdit>(window, "edtTexto")->text(), text.toUpper());
    }

    void printWithoutAnimal() {
        // Made on the heap as a top-level window, so cleanup deletes it.
        auto* window = new registry::TfrmSelRelCarteirinha;
        window->show();
        find<QComboBox>(*window, "cbbCampo")->setCurrentIndex(1);
        find<QLineEdit>(*window, "edtTexto")->setText(QStringLiteral("9003"));
        test::click(*window, "bmpLocalizar");
        // Owner 9003's only row has no animal, so printing shows the message, keeps the window
        // open and opens no preview.
        test::click(*window, "bmpHorizontal");
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Animal não encontrado.")});
        QVERIFY(window->isVisible());
        QVERIFY(previews().isEmpty());
    }

    // The preview keeps its owner's name after the search window has closed.
    void printOpensThePreviewAndCloses() {
        // Deleted on close, so the guarded pointer may read null once events are processed.
        QPointer<registry::TfrmSelRelCarteirinha> window = new registry::TfrmSelRelCarteirinha;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        find<QComboBox>(*window, "cbbCampo")->setCurrentIndex(1);
        find<QLineEdit>(*window, "edtTexto")->setText(QStringLiteral("9002"));
        test::click(*window, "bmpLocalizar");
        test::click(*window, "bmpVertical");
        QApplication::processEvents();
        QVERIFY(!window || !window->isVisible());
        const QList<report::Preview*> shown = previews();
        QCOMPARE(shown.size(), 1);
        // The button named bmpVertical produces a landscape document.
        QCOMPARE(shown.first()->document().orientation, Orientation::Landscape);
        // The owner's name is still in the preview after the search window is gone.
        QVERIFY(
            lines(shown.first()->document()).contains(QStringLiteral("Proprietário JOANA D'ARC")));
    }

    // The card's text.
    void cardPhone_data() {
        QTest::addColumn<QString>("residential");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("printed");
        // A residential number with digits is printed alone, even when a mobile number exists.
        QTest::newRow("residential") << "(11)3234-5678"
                                     << "(11)98765-4321"
                                     << ""
                                     << "(11)3234-5678";
        // A residential mask with no digits counts as blank, so the mobile and message numbers are
        // joined with " / ".
        QTest::newRow("mask without digits") << "(  )    -    "
                                             << "(11)98765-4321"
                                             << "(11)3333-4444"
                                             << "(11)98765-4321 / (11)3333-4444";
        // A mobile mask spaced differently from the residential one still counts as blank, so only
        // the message number prints.
        QTest::newRow("message only") << ""
                                      << "(  )     -    "
                                      << "(11)3333-4444"
                                      << "(11)3333-4444";
        // With no number at all the phone text is empty.
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << "";
    }
    void cardPhone() {
        QFETCH(QString, residential);
        QFETCH(QString, mobile);
        QFETCH(QString, message);
        QFETCH(QString, printed);
        QCOMPARE(registry::cardPhone(residential, mobile, message), printed);
    }

    void portraitCard() {
        // The key is the animal's code; the empty settings leave both emblems at their defaults.
        const report::Document card =
            registry::cardDocument(QStringLiteral("9001"), Orientation::Portrait, {});
        QCOMPARE(card.orientation, Orientation::Portrait);
        QCOMPARE(card.pageCount(), 1);
        const QString text = lines(card);
        // The species name is read from the database so the check does not depend on how it is
        // spelt there.
        const QString species =
            db->scalar(QStringLiteral("select nome from especie where id_especie = 1")).toString();
        // Animal 9001 has no sterilisation, microchip or coat, and its owner no RG, so each prints
        // "---"; the address is built from the street type, name, number, complement and district
        // of the endereco row.
        for (const QString& expected : {
                 QStringLiteral("PREFEITURA MUNICIPAL DE VALMAROSA"),
                 QStringLiteral("SECRETÁRIA MUNICIPAL DE SAÚDE"),
                 QStringLiteral("UNIDADE DE CONTROLE DE ZOONOSES"),
                 QStringLiteral("RGA 9001-9001"),
                 QStringLiteral("Nome do Animal BIDU"),
                 QStringLiteral("Espécie ") + species,
                 QStringLiteral("Pêlo ---"),
                 QStringLiteral("Cor CARAMELO"),
                 QStringLiteral("Data de Nascimento 01/03/2020"),
                 QStringLiteral("Esterilizado ---"),
                 QStringLiteral("Microchip ---"),
                 QStringLiteral("Proprietário JOAO CARTEIRA"),
                 QStringLiteral("RG ---"),
                 QStringLiteral("CPF/CNPJ 11144477735"),
                 QStringLiteral("Telefone (11)98765-4321 / (11)3333-4444"),
                 QStringLiteral("Emitido por: 1-ADMINISTRADOR"),
                 QStringLiteral("Data da Expedição ") + dmy(db::serverNow().date()),
                 QStringLiteral("Endereço RUA: RUA TESTE, 10; CASA 2; B:ALTO DO CORVELO"),
             })
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
        // The header prints twice and the card carries two pictures, the front and back emblems.
        QCOMPARE(text.count(QStringLiteral("PREFEITURA MUNICIPAL DE VALMAROSA")), 2);
        QCOMPARE(pictures(card).size(), 2);
        QVERIFY(messages->texts().isEmpty());
    }

    // The landscape card prints empty fields as they are, and an owner without an address
    // prints an empty "Endereço".
    void landscapeCard() {
        // Animal 9003 belongs to JOANA D'ARC, who has a residential phone, an RG and no address.
        const report::Document card =
            registry::cardDocument(QStringLiteral("9003"), Orientation::Landscape, {});
        QCOMPARE(card.orientation, Orientation::Landscape);
        const QStringList printed = test::printedLines(card);
        // The landscape layout prints no "---" for empty fields.
        QVERIFY(!printed.join(u'\n').contains(QStringLiteral("---")));
        QVERIFY(printed.contains(QStringLiteral("RGA 9003-9003")));
        QVERIFY(printed.contains(QStringLiteral("RG MG123")));
        QVERIFY(printed.contains(QStringLiteral("Telefone (11)3234-5678")));
        // The labels of empty fields stand alone as whole lines, with nothing after them.
        QVERIFY(printed.contains(QStringLiteral("Endereço")));
        QVERIFY(printed.contains(QStringLiteral("Pêlo")));
        QCOMPARE(printed.count(QStringLiteral("UNIDADE DE CONTROLE DE ZOONOSES")), 2);
    }

    void cardOfAMissingAnimal() {
        // An unknown numeric key and a key with letters both raise the same "Animal não
        // encontrado." error instead of returning a document.
        for (const QString& key : {QStringLiteral("987654"), QStringLiteral("1 or 1=1")}) {
            try {
                registry::cardDocument(key, Orientation::Portrait, {});
                QFAIL("no error");
            } catch (const Error& e) {
                QCOMPARE(e.message(), QStringLiteral("Animal não encontrado."));
            }
        }
    }

    // Emblems.
    void emblem_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");  // empty: the file's own emblem prints
        QTest::newRow("valid") << "valid" << QString();
        QTest::newRow("missing") << "missing" << QStringLiteral("arquivo não encontrado");
        QTest::newRow("zero bytes") << "empty" << QStringLiteral("arquivo vazio");
        QTest::newRow("truncated") << "truncated" << QStringLiteral("arquivo incompleto");
        QTest::newRow("not a JPEG") << "png" << QStringLiteral("não é uma imagem JPEG");
        QTest::newRow("a folder") << "folder" << QStringLiteral("arquivo ilegível");
    }
    void emblem() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Each kind gets its own file name in the test database's folder, so rows never see
        // another row's file.
        const QString file = QDir(db->folder()).filePath(QStringLiteral("frente-") + kind + ".jpg");
        const QByteArray green = jpegOf(Qt::green, QSize(3000, 2000));
        if (kind == u"valid") QVERIFY(writeFile(file, green));
        if (kind == u"empty") QVERIFY(writeFile(file, {}));
        // The first half of a valid JPEG, cut mid-stream.
        if (kind == u"truncated") QVERIFY(writeFile(file, green.left(green.size() / 2)));
        // A directory is made at the path the emblem names.
        if (kind == u"folder") QVERIFY(QDir().mkpath(file));
        if (kind == u"png") {
            // A real PNG saved under a .jpg name.
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(file, "PNG"));
        }
        // Only the front emblem is set; the back one stays at the shipped emblem.
        CardSettings emblems;
        emblems.frontEmblem = file;
        const report::Document card =
            registry::cardDocument(QStringLiteral("9001"), Orientation::Portrait, emblems);
        const QList<report::ImageItem> images = pictures(card);
        QCOMPARE(images.size(), 2);
        const QImage& front = images.at(0).image;
        const QImage& back = images.at(1).image;  // the shipped emblem
        QVERIFY(!back.isNull());
        if (reason.isEmpty()) {
            QVERIFY(messages->texts().isEmpty());
            // The thresholds leave room for JPEG colour loss around pure green.
            const QColor centre = front.pixelColor(front.width() / 2, front.height() / 2);
            QVERIFY(centre.green() > 200 && centre.red() < 60 && centre.blue() < 60);
            // Decoded at the printed size, not the photo's.
            QVERIFY2(front.width() <= 300, qPrintable(QString::number(front.width())));
        } else {
            // A file that cannot be used gives one message with its path and reason, and the front
            // falls back to the same shipped image as the back.
            QCOMPARE(messages->texts(),
                     QStringList{QStringLiteral("Não foi possível ler o emblema da carteira: %1 "
                                                "(%2). Será usado o emblema padrão.")
                                     .arg(file, reason)});
            QCOMPARE(front, back);
        }
        // Whatever happens to the emblem, the card's text still prints.
        QVERIFY(lines(card).contains(QStringLiteral("RGA 9001-9001")));
    }

    // The settings file names the emblems relative to itself; a bad path is no start-up error.
    void emblemSettings() {
        // The front emblem is given relative to the settings file, the back one as an absolute
        // path to a file that does not exist.
        const QString file = test::writeSettingsFile(
            db->folder(), QStringLiteral("\n[Card]\nFrontEmblem=emblemas/frente.jpg\n"
                                         "BackEmblem=/nao/existe/verso.jpg\n"));
        const Settings settings = loadSettings(file);
        // The relative name resolves against the settings file's folder; the absolute one is kept
        // as written, and loading does not fail on it.
        QCOMPARE(settings.card.frontEmblem,
                 QDir(db->folder()).filePath(QStringLiteral("emblemas/frente.jpg")));
        QCOMPARE(settings.card.backEmblem, QStringLiteral("/nao/existe/verso.jpg"));
        // A settings file with no card section leaves both emblem paths empty.
        const Settings bare = loadSettings(test::writeSettingsFile(db->folder()));
        QVERIFY(bare.card.frontEmblem.isEmpty() && bare.card.backEmblem.isEmpty());
    }

    void shippedEmblemIsAJpegInTheProgram() {
        // The emblem built into the program's resources is read as a JPEG, and shippedEmblem
        // returns it at exactly the size asked for.
        QCOMPARE(QImageReader::imageFormat(QStringLiteral(":/card/emblem.jpg")),
                 QByteArray("jpeg"));
        const QImage emblem = registry::shippedEmblem(QSize(200, 200));
        QCOMPARE(emblem.size(), QSize(200, 200));
    }
};

QTEST_MAIN(CardTest)
#include "tst_card.moc"
