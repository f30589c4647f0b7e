// The attendance record with its e-mail notice and prescriptions, and the surgery authorisation
// form.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/screenrights.h"
#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "attendance/maincommands.h"
#include "attendance/notice.h"
#include "attendance/tfrmagendanovoatendimento.h"
#include "attendance/tfrmautorizacirurgia.h"
#include "attendance/tfrmreceituariopadrao.h"
#include "attendance/tfrmrelreceituario.h"
#include "common/dbwidgets.h"
#include "registry/animalpage.h"
#include "registry/tfrmpropanimal.h"
#include "report/output.h"
#include "support/driving.h"
#include "support/smtprelay.h"
#include "support/testdatabases.h"

using namespace orbadil;
using attendance::TfrmAgendaNovoAtendimento;
using attendance::TfrmAutorizaCirurgia;
using C = RecordCommand;
using test::find;

namespace {

// The success text shown after a save; a save that succeeds yields exactly this one message.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// The refusal shown when the hour field is empty or holds a time outside 00:00 to 23:59.
const QString kHour = QStringLiteral("Falta preencher a hora do atendimento ou hora invalida!");

// Owner 9001 has an address, both phones, a CPF and work unit 4; its name carries an apostrophe,
// written doubled in SQL, and accents. Owner 9002 has no address, no residential phone and no CPF.
// Animal 9002 has neither a size nor a coat.
const char* const kRows[] = {
    "insert into endereco (Id_Endereco, Id_Distrito, TIP_LOGR, NUM_LOGR, NUM_SEQU_LOGR, NOM_LOGR, "
    "NUM_IMOV_LOGR, NUM_BAIR, NOM_BAIR, NUM_CEP) values (9001, 1, 'RUA', 101001, 1, 'DAS FLORES', "
    "10, 1, 'ALTO DO CORVELO', '39990101')",
    "insert into proprietario (Id_Proprietario, Nome, Telefone_Residencial, Telefone_Celular, "
    "Num_CPF_CNPJ, Tipo_Pessoa, Id_Endereco, id_Unidade_Trabalho, Status_Registro) values "
    "(9001, 'João D''Ávila', '(11)3234-5678', '(11)99876-5432', '11144477735', 'FÍSICA', 9001, 4, "
    "'ATIVO'), (9002, 'SEM ENDEREÇO', '', '(11)99876-5432', '', 'FÍSICA', null, 1, 'ATIVO')",
    "insert into animal (Id_Animal, Id_Proprietario, Nome, Id_Especie, Id_Grupo_Animal, Id_Raca, "
    "Id_Porte, id_pelo, Sexo, Cor, Sinais, Esterilizado) values "
    "(9001, 9001, 'Pé-de-Moleque', 1, 1, 1, 1, 1, 'MACHO', 'CARAMELO', '', 'NAO'), "
    "(9002, 9002, 'SEM PORTE', 1, 1, 1, null, null, 'FÊMEA', '', '', 'NAO')",
};

}  // namespace

// init() rebuilds the database, empties the attendance and detail tables, loads kRows and signs in
// user 1, profile 1000, unit 1; book() and openOn() then build the window under test, and
// cleanup() drops it and clears the booking hand-over.
class AttendanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Holds the messages shown during a test, the yes/no answers queued for questions, and
    // openAtMessage, one flag per message that the failure tests expect to be false.
    std::unique_ptr<test::TransactionWitness> messages;
    // The attendance window under test; book() and openOn() replace it, destroying any earlier
    // one.
    std::unique_ptr<TfrmAgendaNovoAtendimento> screen;
    // Lives as long as the test object and holds the attachment file that imageFile() writes.
    QTemporaryDir dir;

    // Counts the rows of a table under a condition; the default 1=1 counts every row.
    int count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return db->scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where))
            .toInt();
    }
    // Triggers the window's action for a command; a disabled action records a failure naming the
    // action and returns without triggering, so the failing step is named.
    void run(C command) {
        QAction* a = screen->action(command);
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        a->trigger();
    }
    // The hand-over is filled before the window is built, so the window opens a new attendance for
    // that owner and animal with unit as the scheduled unit; the defaults book animal 9001 of
    // owner 9001 at unit 2.
    void book(int owner = 9001, int animal = 9001, const QString& unit = QStringLiteral("2")) {
        app::bookingHandOver() = {app::BookingHandOver::kNewAttendance, QString::number(owner),
                                  QString::number(animal), unit};
        screen = std::make_unique<TfrmAgendaNovoAtendimento>();
        screen->show();
    }
    // Types the hour as text and picks the status by its key, which is how the Post checks below
    // see them.
    void fill(const QString& hour, int status) {
        find<QLineEdit>(*screen, "mkeHora")->setText(hour);
        test::pickKey(find<QComboBox>(*screen, "dblStatusAtendimento"), status);
    }
    // A new attendance booked from screen 006 and saved.
    void saveNew(int status = 1) {
        book();
        fill(QStringLiteral("09:30"), status);
        run(C::Post);
    }
    // The highest attendance key; with no rows the null result reads as 0.
    int newest() { return db->scalar("select max(Id_Atendimento) from atendimento").toInt(); }
    // Writes the attachment file afresh on each call; its length, 14, is passed explicitly as four
    // escaped bytes plus ten letters. If the write fails the path is still returned.
    QString imageFile() {
        const QString path = dir.filePath(QStringLiteral("brasao.jpg"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray("\xff\xd8\xff\xe0JFIF-teste", 14));
        return path;
    }
    // Points the notice at a relay on this machine's port; noticeReachesTheMailbox expects the
    // from name to be the booked or changed text, so senderName must not reach the message.
    MailSettings relay(int port) {
        MailSettings m;
        m.host = QStringLiteral("127.0.0.1");
        m.port = port;
        m.clientId = QStringLiteral("estacao-07.truv.local");
        m.sender = QStringLiteral("agenda@truv.example");
        m.mailbox = QStringLiteral("programa@truv.example");
        m.senderName = QStringLiteral("NÃO USADO");
        m.attachment = imageFile();
        return m;
    }
    // Stores an attendance directly in SQL, bypassing the window: scheduled unit 2, status 1,
    // surgery authorised, 2026-03-10 08:00 by default. It returns the new key as the highest one.
    int insertAttendance(int animal = 9001, int owner = 9001,
                         const QString& when = QStringLiteral("2026-03-10 08:00:00")) {
        db->exec(QStringLiteral(
                     "insert into atendimento (Id_Proprietario, Id_Animal, Id_Unidade_Trabalho, "
                     "Id_Unidade_Agendada, Data_Hora_Atendimento, Id_Atendimento_Status, "
                     "Inserido_Por, Inserido_Em, Ind_Autoriza_Cirurgia) values (%1, %2, 1, 2, "
                     "'%3', 1, 1, '2026-03-01 10:00:00', 'SIM')")
                     .arg(owner)
                     .arg(animal)
                     .arg(when));
        return newest();
    }
    // Clears the hand-over first so the window opens for browsing instead of as a new booking; a
    // key of 0 lists every attendance, as movingReloadsTheDetails relies on.
    void openOn(int key) {
        app::bookingHandOver() = {};
        screen = std::make_unique<TfrmAgendaNovoAtendimento>();
        screen->show();
        screen->openAttendance(key, QDate(2026, 3, 10));
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>(true);
        // The detail tables are emptied before atendimento, so no detail row is left pointing at a
        // removed attendance; it also makes new prescription and medication keys start from 1.
        for (const char* table : {"procedimento", "atendimento_profissional", "medicamento_gasto",
                                  "receituario", "atendimento"})
            db->exec(QStringLiteral("delete from ") + QLatin1String(table));
        for (const char* sql : kRows) db->exec(QString::fromUtf8(sql));
        // The sign-in state is reset before being filled; its unit 1 becomes the work unit of each
        // new attendance, while the scheduled unit comes from the hand-over.
        app::signInState() = {};
        app::signInState().user = QStringLiteral("1");
        app::signInState().profile = QStringLiteral("1000");
        app::signInState().workUnit = QStringLiteral("1");
        messages = std::make_unique<test::TransactionWitness>();
    }
    // The window goes first, then the messages and the database, and the hand-over is cleared so
    // the next test's windows do not pick up a pending booking.
    void cleanup() {
        screen.reset();
        messages.reset();
        db.reset();
        app::bookingHandOver() = {};
    }

    // Step S -------------------------------------------------------------------------------

    void hourCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // 23:59 and 00:00 are the accepted bounds; 24:00 and 12:60 fall just outside them.
        QTest::newRow("23:59") << "23:59" << true;
        QTest::newRow("00:00") << "00:00" << true;
        QTest::newRow("24:00") << "24:00" << false;
        QTest::newRow("12:60") << "12:60" << false;
        QTest::newRow("empty") << "" << false;
        // The blank mask, letters, and a one-digit hour such as "9:30" are all refused.
        QTest::newRow("empty mask") << " :  " << false;
        QTest::newRow("letters") << "ab:cd" << false;
        QTest::newRow("one digit") << "9:30" << false;
    }
    void hourCheck() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // hourOf returns an empty optional for any refused text.
        QCOMPARE(TfrmAgendaNovoAtendimento::hourOf(text).has_value(), accepted);
    }

    void refusedHoursWriteNothing_data() {
        QTest::addColumn<QString>("hour");
        QTest::newRow("24:00") << "24:00";
        QTest::newRow("12:60") << "12:60";
        QTest::newRow("empty") << "";
    }
    void refusedHoursWriteNothing() {
        QFETCH(QString, hour);
        book();
        fill(hour, 1);
        run(C::Post);
        // Each refused hour gives only the hour message, stores nothing and leaves the record in
        // Insert, so the user can correct the hour and post again.
        QCOMPARE(messages->texts(), QStringList{kHour});
        QCOMPARE(count("atendimento"), 0);
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Insert);
    }

    void aNewAttendanceIsStoredWithItsFlag() {
        book();
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Insert);
        // A new booking's date starts at today's date.
        QCOMPARE(find<QDateEdit>(*screen, "dtpData")->date(), QDate::currentDate());
        fill(QStringLiteral("23:59"), 1);
        // The sterilised choice sits on the attendance window but is stored on the animal, as
        // checked below.
        find<QComboBox>(*screen, "dbcEsterilizado")->setCurrentText(QStringLiteral("SIM"));
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(count("atendimento"), 1);
        const int key = newest();
        // Reads one column from atendimento; the table holds a single row here, so the scalar is
        // that row's value.
        const auto column = [&](const char* name) {
            return db->scalar(
                QStringLiteral("select %1 from atendimento").arg(QLatin1String(name)));
        };
        // The work unit (1) comes from the sign-in and the scheduled unit (2) from the hand-over.
        QCOMPARE(column("Id_Unidade_Trabalho").toInt(), 1);
        QCOMPARE(column("Id_Unidade_Agendada").toInt(), 2);
        QCOMPARE(column("Id_Proprietario").toInt(), 9001);
        QCOMPARE(column("Id_Animal").toInt(), 9001);
        // The date and the typed hour are stored together as yyyy-MM-dd hh:mm:ss, with zero
        // seconds.
        QCOMPARE(column("Data_Hora_Atendimento").toString(),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 23:59:00");
        QCOMPARE(column("Ind_Autoriza_Cirurgia").toString(), QStringLiteral("SIM"));
        QCOMPARE(column("Inserido_Por").toInt(), 1);
        QCOMPARE(db->scalar("select Esterilizado from animal where Id_Animal = 9001").toString(),
                 QStringLiteral("SIM"));
        // On its own key, among the animal's attendances, browsing.
        QCOMPARE(screen->attendance().value("Id_Atendimento").toInt(), key);
        // After saving, the window sits on the new key, browsing, with no transaction left open.
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Browse);
        QVERIFY(!db::Connections::current().inTransaction());
    }

    void twoAttendancesMayShareUnitDateAndTime() {
        // Two saves with the same unit, date and hour both succeed: nothing refuses the duplicate
        // slot.
        saveNew();
        saveNew();
        QCOMPARE(count("atendimento"), 2);
        QCOMPARE(screen->attendance().value("Id_Atendimento").toInt(), newest());
        // The window now lists both of the animal's attendances and sits on the newer one.
        QCOMPARE(screen->attendance().rowCount(), 2);
    }

    void notAuthorisedIsStoredAsShown() {
        book();
        // A new booking starts with the surgery authorised.
        QVERIFY(find<QRadioButton>(*screen, "rbtAutorCirurgiaSim")->isChecked());
        fill(QStringLiteral("10:00"), 1);
        find<QRadioButton>(*screen, "rbtAutorCirurgiaNao")->setChecked(true);
        run(C::Post);
        // The refusal is stored as "NAO", and the Não button stays checked once the saved record
        // is shown again.
        QCOMPARE(db->scalar("select Ind_Autoriza_Cirurgia from atendimento").toString(),
                 QStringLiteral("NAO"));
        QVERIFY(find<QRadioButton>(*screen, "rbtAutorCirurgiaNao")->isChecked());
    }

    void missingChoicesAreRefused_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row blanks one required field, and gives the message expected and the widget that
        // should receive the focus.
        QTest::newRow("status") << "Id_Atendimento_Status"
                                << "Falta selecionar o status."
                                << "dblStatusAtendimento";
        QTest::newRow("unit") << "Id_Unidade_Agendada"
                              << "Falta selecionar a unidade de trabalho."
                              << "dblUnidadeTrabalho";
        QTest::newRow("owner") << "Id_Proprietario"
                               << "Falta selecionar o proprietário."
                               << "dblNomeProp";
        QTest::newRow("animal") << "Id_Animal"
                                << "Falta selecionar o animal."
                                << "cbbAnimal";
    }
    void missingChoicesAreRefused() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        book();
        // The window is made active so that moving the focus to the offending field takes effect
        // and focusWidget() can report it.
        QApplication::setActiveWindow(screen.get());
        fill(QStringLiteral("10:00"), 1);
        // The field is cleared after fill(), so it is the only one missing when Post runs.
        screen->attendance().setValue(missing, QVariant());
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(count("atendimento"), 0);
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Insert);
        QCOMPARE(screen->focusWidget() ? screen->focusWidget()->objectName() : QString(), focus);
    }

    void aFailedUpdateLeavesTheFlag() {
        const int key = insertAttendance();
        // The trigger makes every update of atendimento fail with a known text, which the error
        // message must carry.
        db->exec(
            "create trigger falha before update on atendimento begin select "
            "raise(abort, 'falha no atendimento'); end");
        openOn(key);
        run(C::Edit);
        find<QComboBox>(*screen, "dbcEsterilizado")->setCurrentText(QStringLiteral("SIM"));
        run(C::Post);
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        QVERIFY(messages->texts().first().contains(QLatin1String("falha no atendimento")));
        // The transaction was already closed when the error was shown, and the animal's sterilised
        // flag was undone along with the failed attendance update.
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(db->scalar("select Esterilizado from animal where Id_Animal = 9001").toString(),
                 QStringLiteral("NAO"));
        // The record stays in Edit, so the user's changes are still on screen.
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Edit);
    }

    void aFailedInsertLeavesTheFlag() {
        // The same failure on insert: the flag change is undone and the record stays in Insert.
        db->exec(
            "create trigger falha before insert on atendimento begin select "
            "raise(abort, 'falha no atendimento'); end");
        book();
        fill(QStringLiteral("10:00"), 1);
        find<QComboBox>(*screen, "dbcEsterilizado")->setCurrentText(QStringLiteral("SIM"));
        run(C::Post);
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(db->scalar("select Esterilizado from animal where Id_Animal = 9001").toString(),
                 QStringLiteral("NAO"));
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Insert);
        // Once the trigger is gone, the same unsaved record posts normally, which shows that the
        // failed attempt left nothing open.
        db->exec("drop trigger falha");
        messages->messages.clear();
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(count("atendimento"), 1);
    }

    // Booking hand-over ----------------------------------------------------------------------

    void screen006OpensANewAttendance() {
        // The main window supplies the MDI area that the booking action opens the attendance
        // window in.
        app::TfrmMenuPrincipal window;
        window.show();
        // The owner window is created with new and deleted at the end of the test.
        auto* owners = new registry::TfrmPropAnimal;
        owners->show();
        // The owner window opens from a select and a where piece, narrowed here to owner 9001.
        owners->openOwner({QStringLiteral(" select * from proprietario"),
                           QStringLiteral(" where Id_Proprietario = 9001")});
        owners->animals().locate(9001);
        // Booking from the animal page fills the hand-over and opens the attendance window without
        // any message.
        find<QAction>(owners->animals(), "actMarcaAtendimento")->trigger();
        QCOMPARE(messages->texts(), QStringList());
        TfrmAgendaNovoAtendimento* record = nullptr;
        // The attendance window is found among the MDI subwindows by its type.
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
            if (auto* r = qobject_cast<TfrmAgendaNovoAtendimento*>(sub->widget())) record = r;
        QVERIFY(record);
        QCOMPARE(record->windowTitle(), QStringLiteral("Novo atendimento."));
        QCOMPARE(record->attendance().state(), db::RecordSet::State::Insert);
        QCOMPARE(record->attendance().value("Id_Proprietario").toInt(), 9001);
        QCOMPARE(record->attendance().value("Id_Animal").toInt(), 9001);
        // The scheduled unit is 4, owner 9001's work unit from kRows, and not the signed-in unit.
        QCOMPARE(record->attendance().value("Id_Unidade_Agendada").toInt(), 4);
        // The owner list holds only the booked owner.
        QCOMPARE(find<QComboBox>(*record, "dblNomeProp")->count(), 1);
        QCOMPARE(find<QComboBox>(*record, "cbbAnimal")->currentText(),
                 QStringLiteral("Pé-de-Moleque"));
        QCOMPARE(find<QDateEdit>(*record, "dtpData")->date(), QDate::currentDate());
        // Closing clears the keys.
        QVERIFY(app::bookingHandOver().ownerKey == u"9001");
        record->parentWidget()->close();
        QTRY_VERIFY(app::bookingHandOver().ownerKey.isEmpty());
        QVERIFY(app::bookingHandOver().animalKey.isEmpty());
        delete owners;
    }

    void eachWindowTakesTheHandOverOnce() {
        book();
        QCOMPARE(screen->attendance().state(), db::RecordSet::State::Insert);
        // A second window opened while the booking is pending, as the agenda opens it: the
        // agenda clears the hand-over first, and the window lists every active owner.
        app::bookingHandOver() = {};
        TfrmAgendaNovoAtendimento second;
        QVERIFY(!second.attendance().isEditing());
        // Built with an empty hand-over, the second window reports mode 0 and is not editing.
        QCOMPARE(second.handOver().mode, 0);
        second.openAttendance(0, QDate(2026, 3, 10));
        // Opened by the agenda with key 0, it lists every active owner.
        QVERIFY(find<QComboBox>(second, "dblNomeProp")->count() > 1);
        // The first keeps its owner list of one.
        QCOMPARE(find<QComboBox>(*screen, "dblNomeProp")->count(), 1);
    }

    // Detail tabs ----------------------------------------------------------------------------

    void detailsRefuseDuplicates() {
        const int key = insertAttendance();
        openOn(key);
        auto* pages = find<QTabWidget>(*screen, "pgcPrincipal");
        // Switches to the second tab, where the detail buttons are.
        pages->setCurrentIndex(1);
        test::pickKey(find<QComboBox>(*screen, "dblProfissional"), 1);
        // The second click on the same professional is refused with a message, and only one row is
        // stored.
        test::click(*screen, "bmpIncluirProfissional");
        test::click(*screen, "bmpIncluirProfissional");
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Este profissional já foi incluído.")});
        QCOMPARE(count("atendimento_profissional"), 1);
        QCOMPARE(screen->professionals().rowCount(), 1);
        messages->messages.clear();
        // Procedure type 4 is added twice; the second is refused.
        test::pickKey(find<QComboBox>(*screen, "dblProcedimento"), 4);
        test::click(*screen, "bmpIncluirProcedimento");
        test::click(*screen, "bmpIncluirProcedimento");
        QCOMPARE(
            messages->texts(),
            QStringList{QStringLiteral("Este procedimento já foi incluído neste atendimento.")});
        QCOMPARE(count("procedimento"), 1);
        messages->messages.clear();
        test::pickKey(find<QComboBox>(*screen, "dblMedicamento"), 1);
        // The quantity is typed with a decimal comma and stored as 2.5.
        find<QLineEdit>(*screen, "mkeQuandidade")->setText(QStringLiteral("2,5"));
        test::click(*screen, "bmpIncluirMedicamento");
        test::click(*screen, "bmpIncluirMedicamento");
        QCOMPARE(
            messages->texts(),
            QStringList{QStringLiteral("Este medicamento já foi incluído neste atendimento.")});
        QCOMPARE(count("medicamento_gasto"), 1);
        QCOMPARE(db->scalar("select Quantidade from medicamento_gasto").toDouble(), 2.5);
        // The first medication row gets key 1, because init() emptied the table.
        QCOMPARE(db->scalar("select Id_Medicamento_Gasto from medicamento_gasto").toInt(), 1);
        // No transaction is left open after the detail writes and refusals.
        QVERIFY(!db::Connections::current().inTransaction());
    }

    void badQuantitiesAndEmptyChoices_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        // Letters, zero and negative numbers give the invalid-quantity message, and a blank
        // quantity asks for one.
        QTest::newRow("letters") << "bmpIncluirMedicamento"
                                 << "abc"
                                 << "Quantidade invalida!";
        QTest::newRow("zero") << "bmpIncluirMedicamento"
                              << "0"
                              << "Quantidade invalida!";
        QTest::newRow("negative") << "bmpIncluirMedicamento"
                                  << "-1"
                                  << "Quantidade invalida!";
        QTest::newRow("blank") << "bmpIncluirMedicamento"
                               << ""
                               << "Informe a quantidade do medicamento a ser usado!";
        // With nothing picked, the professional and procedure buttons name the missing choice.
        QTest::newRow("no professional") << "bmpIncluirProfissional"
                                         << ""
                                         << "Falta selecionar o profissional.";
        QTest::newRow("no procedure") << "bmpIncluirProcedimento"
                                      << ""
                                      << "Falta selecionar o procedimento.";
    }
    void badQuantitiesAndEmptyChoices() {
        QFETCH(QString, button);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        openOn(insertAttendance());
        // Only the medication rows pick a medication, so their check reaches the quantity; the
        // other rows leave their choice empty.
        if (button == u"bmpIncluirMedicamento")
            test::pickKey(find<QComboBox>(*screen, "dblMedicamento"), 1);
        find<QLineEdit>(*screen, "mkeQuandidade")->setText(quantity);
        test::click(*screen, qPrintable(button));
        QCOMPARE(messages->texts(), QStringList{message});
        // Not one row is stored in any of the three detail tables.
        QCOMPARE(
            count("medicamento_gasto") + count("procedimento") + count("atendimento_profissional"),
            0);
    }

    // While the attendance is still unsaved, the detail buttons store nothing and show no message.
    void unsavedAttendanceDetailsDoNothing() {
        book();
        test::pickKey(find<QComboBox>(*screen, "dblProcedimento"), 4);
        test::click(*screen, "bmpIncluirProcedimento");
        test::click(*screen, "bmpIncluirProfissional");
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(count("procedimento"), 0);
    }

    void deletingAsksFirst() {
        const int key = insertAttendance();
        db->exec(QStringLiteral("insert into procedimento (Id_Tipo_Procedimento, Id_Atendimento) "
                                "values (4, %1)")
                     .arg(key));
        openOn(key);
        QCOMPARE(screen->procedures().rowCount(), 1);
        // One refusal is queued: the first delete is declined and the row stays; the second click,
        // with the queue used up, deletes it.
        messages->answers = {false};
        test::click(*screen, "bmpExcluirProcedimento");
        QCOMPARE(count("procedimento"), 1);
        test::click(*screen, "bmpExcluirProcedimento");
        QCOMPARE(count("procedimento"), 0);
        QCOMPARE(screen->procedures().rowCount(), 0);
    }

    // Two procedures on one attendance give one summary row.
    void summaryJoinsTheProcedures() {
        const int key = insertAttendance();
        db->exec(QStringLiteral("insert into procedimento (Id_Tipo_Procedimento, Id_Atendimento) "
                                "values (4, %1), (1, %1)")
                     .arg(key));
        openOn(key);
        test::click(*screen, "bmpAtualizarResumo");
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(screen->summary().rowCount(), 1);
        auto* grid = find<DbGrid>(*screen, "dbgResumo");
        // Column 3 joins the procedure names with commas in the order the rows were inserted, 4
        // then 1, and column 2 shows the status name.
        QCOMPARE(grid->model()->data(grid->model()->index(0, 3)).toString(),
                 QStringLiteral("OVARIOSALPINGO-HISTERECTOMIA,CONSULTA CLÍNICA"));
        QCOMPARE(grid->model()->data(grid->model()->index(0, 2)).toString(),
                 QStringLiteral("AGENDADO"));
    }

    // Notice ---------------------------------------------------------------------------------

    void orientationMarkers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sent");
        // Each "<br>" becomes " - ", and one blank straight after it is absorbed, so "Jejum.<br>
        // Traga" and "Jejum.<br>Traga" both read "Jejum. - Traga".
        QTest::newRow("marker and a blank") << "Jejum.<br> Traga a guia."
                                            << "Jejum. - Traga a guia.";
        QTest::newRow("marker and a letter") << "Jejum.<br>Traga."
                                             << "Jejum. - Traga.";
        QTest::newRow("two markers") << "a<br>b<br> c"
                                     << "a - b - c";
        // A marker at the end leaves a trailing " - "; text with no marker passes through
        // unchanged.
        QTest::newRow("marker at the end") << "fim<br>"
                                           << "fim - ";
        QTest::newRow("none") << "nada"
                              << "nada";
    }
    void orientationMarkers() {
        QFETCH(QString, stored);
        QFETCH(QString, sent);
        QCOMPARE(attendance::orientationText(stored), sent);
    }

    void noticeReachesTheMailbox_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lastLine");
        const QString booked = QStringLiteral("Procedimento cirurgico agendado para seu animal.");
        const QString changed =
            QStringLiteral("Alteração no procedimento cirurgico agendado para seu animal.");
        // Status 1 (AGENDADO) gives the booked text as the from name, and any other status the
        // changed text.
        QTest::newRow("AGENDADO") << 1 << "Jejum.<br> Traga a guia." << booked
                                  << "Jejum. - Traga a guia.";
        QTest::newRow("another status") << 2 << "Jejum.<br>Traga." << changed << "Jejum. - Traga.";
        // 3990 x's, "ção.", a marker and "Z" make 3999 characters; the marker becomes " - " and
        // the accented letters near the end must survive.
        const QString longText = QString(3990, u'x') + QStringLiteral("ção.<br>Z");
        QTest::newRow("4000 characters")
            << 1 << longText << booked << QString(3990, u'x') + QStringLiteral("ção. - Z");
        // A body line beginning with a dot must reach the mailbox unchanged.
        QTest::newRow("a line starting with a dot")
            << 1 << ".Ponto inicial." << booked << ".Ponto inicial.";
    }
    void noticeReachesTheMailbox() {
        QFETCH(int, status);
        QFETCH(QString, orientation);
        QFETCH(QString, name);
        QFETCH(QString, lastLine);
        // The standard orientation table is emptied and refilled with one row; quotes are doubled
        // and the text wrapped in single quotes for the SQL.
        db->exec("delete from Orientacao_Padrao_Atend");
        db->exec(QStringLiteral("insert into Orientacao_Padrao_Atend values (%1)")
                     .arg(QString(orientation).replace(u'\'', QStringLiteral("''")).prepend(u'\'') +
                          u'\''));
        test::SmtpRelay server;
        // The relay must start before anything is saved; if it cannot, its error text is shown.
        QVERIFY2(server.start(), qPrintable(server.error()));
        const MailSettings settings = relay(server.port());
        db->connections().setMailSettings(settings);
        // The notice is sent as part of saving a new attendance, and the success message still
        // follows.
        saveNew(status);
        QCOMPARE(messages->texts(), QStringList{kDone});
        const QList<QJsonObject> received = server.messages();
        QCOMPARE(received.size(), 1);
        const QJsonObject r = received.first();
        // The EHLO name, the sender and the single recipient all come from the mail settings.
        QCOMPARE(r[u"ehlo"].toString(), settings.clientId);
        QCOMPARE(r[u"mail_from"].toString(), settings.sender);
        QCOMPARE(r[u"rcpt_to"].toArray().size(), 1);
        QCOMPARE(r[u"rcpt_to"].toArray().first().toString(), settings.mailbox);
        QCOMPARE(r[u"from_name"].toString(), name);
        QCOMPARE(r[u"subject"].toString(), attendance::kNoticeSubject);
        QCOMPARE(r[u"charset"].toString(), QStringLiteral("utf-8"));
        // Carriage returns are removed before splitting on newlines, and a trailing empty line is
        // dropped, so the lines compare whatever line ends the relay keeps.
        QStringList lines = r[u"body"].toString().remove(u'\r').split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        // saveNew() books today at 09:30, which the Data/hora line shows in dd/MM/yyyy hh:mm:ss
        // form.
        const QDateTime when(QDate::currentDate(), QTime(9, 30));
        // Status 1 shows AGENDADO and status 2 shows CONFIRMADO in the body.
        const QString statusName =
            status == 1 ? QStringLiteral("AGENDADO") : QStringLiteral("CONFIRMADO");
        // The place is the description of unit 2, the scheduled unit.
        const QString place =
            db->scalar("select descricao from unidade_trabalho where Id_Unidade_Trabalho = 2")
                .toString();
        // The body is greeting, intro, animal, status, procedure, species, date and place, then a
        // blank line and the converted orientation as the last line.
        QCOMPARE(
            lines,
            (QStringList{QStringLiteral("==> Óla João D'Ávila"),
                         QStringLiteral("Um procedimento foi agendado para seu animal, veja os "
                                        "dados abaixo e a instrução que deve ser seguida."),
                         QStringLiteral("Nome do animal: Pé-de-Moleque"),
                         QStringLiteral("Status do atendimento: ") + statusName,
                         QStringLiteral("Procedimento: A definir."),
                         QStringLiteral("Espécie do animal: ") +
                             db->scalar("select nome from especie where id_especie = 1").toString(),
                         QStringLiteral("Data/hora : ") +
                             when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                         QStringLiteral("Local: ") + place, QString(), lastLine}));
        // The single attachment is base64 in the relay's record; once decoded it must equal the
        // file's bytes.
        const QJsonArray attachments = r[u"attachments"].toArray();
        QCOMPARE(attachments.size(), 1);
        QFile image(settings.attachment);
        QVERIFY(image.open(QIODevice::ReadOnly));
        QCOMPARE(
            QByteArray::fromBase64(attachments.first().toObject()[u"data"].toString().toLatin1()),
            image.readAll());
    }

    void noticeFailuresKeepTheAttendance_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        // The auth rows check login; their empty reason matches any text.
        QTest::newRow("right password") << "auth-ok"
                                        << "";
        QTest::newRow("wrong password") << "auth-wrong"
                                        << "";
        // The other rows give a piece of text the error must contain: the connection error, the
        // refusal code, or the missing file's name.
        QTest::newRow("nothing listening") << "closed"
                                           << "Erro de conexão";
        QTest::newRow("refused recipient") << "refused"
                                           << "550";
        QTest::newRow("missing attachment") << "attachment"
                                            << "nada.jpg";
    }
    void noticeFailuresKeepTheAttendance() {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        test::SmtpRelay server;
        test::SmtpRelay::Options options;
        // The relay asks for this user name and password.
        if (what.startsWith(u"auth"))
            options = {QStringLiteral("agenda"), QStringLiteral("s3gredo"), {}};
        // The relay refuses the mailbox address as a recipient.
        if (what == u"refused") options.refuse = QStringLiteral("programa@truv.example");
        QVERIFY2(server.start(options), qPrintable(server.error()));
        MailSettings settings =
            relay(what == u"closed" ? test::SmtpRelay::freePort() : server.port());
        if (what.startsWith(u"auth")) {
            settings.user = QStringLiteral("agenda");
            settings.password =
                what == u"auth-ok" ? QStringLiteral("s3gredo") : QStringLiteral("x");
        }
        // The attachment path points to a file that is never written.
        if (what == u"attachment") settings.attachment = dir.filePath(QStringLiteral("nada.jpg"));
        db->connections().setMailSettings(settings);
        saveNew();
        // However the notice fails, the attendance is stored, the window sits on it and no
        // transaction is left open.
        QCOMPARE(count("atendimento"), 1);
        QCOMPARE(screen->attendance().value("Id_Atendimento").toInt(), newest());
        QVERIFY(!db::Connections::current().inTransaction());
        // With the right password the notice goes through normally and the test ends here.
        if (what == u"auth-ok") {
            QCOMPARE(messages->texts(), QStringList{kDone});
            QCOMPARE(server.messages().size(), 1);
            return;
        }
        // In every other row there is exactly one error: it says the attendance was saved but the
        // e-mail was not sent, it contains the reason, and the relay received nothing.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        const QString text = messages->texts().first();
        QVERIFY2(text.startsWith(QStringLiteral(
                     "O atendimento foi gravado, mas o aviso por e-mail não foi enviado.")),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        QCOMPARE(server.messages().size(), 0);
        // A second save works: nothing was left open.
        messages->messages.clear();
        // With empty mail settings the next save sends no notice and succeeds, which shows the
        // failed attempt left nothing behind.
        db->connections().setMailSettings({});
        saveNew();
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(count("atendimento"), 2);
    }

    void changingSendsNothing() {
        test::SmtpRelay server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        db->connections().setMailSettings(relay(server.port()));
        // Changing an attendance that is already stored must not send a notice.
        openOn(insertAttendance());
        run(C::Edit);
        find<QLineEdit>(*screen, "mkeHora")->setText(QStringLiteral("11:15"));
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        // Only the hour changes; the stored date stays 2026-03-10.
        QCOMPARE(db->scalar("select Data_Hora_Atendimento from atendimento").toString(),
                 QStringLiteral("2026-03-10 11:15:00"));
        // An update fills Modificado_Em.
        QVERIFY(db->scalar("select Modificado_Em from atendimento").isValid());
        QCOMPARE(server.messages().size(), 0);
    }

    // Surgery authorisation -----------------------------------------------------------------

    void authorisationWhileEditing() {
        // A new booking is still in Insert, so printing the authorisation is refused until it is
        // saved.
        book();
        test::click(*screen, "bmpAutorCirurgia");
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral(
                     "Você esta cadastrando ou alterando um atendimento, é necessário concluir "
                     "esta operação clicando primeiramente em \"GRAVAR\" antes de imprimir a "
                     "autorização para cirurgia.")});
    }

    void authorisationSentence_data() {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<bool>("blankKey");
        QTest::addColumn<QString>("sentence");
        // The declaration that opens every sentence except the no-procedure one.
        const QString d = QStringLiteral(
            "Declaro que todas as informações prestadas acima são verdadeiras e autorizo a "
            "internação por 3 horas do animal identificado para que seja realizada a cirurgia "
            "de:");
        // With no procedure the sentence is a fixed notice alone.
        QTest::newRow("none") << QList<int>{} << false
                              << QStringLiteral("Procedimento não expecificado!");
        // One procedure follows the declaration directly as name.description.
        QTest::newRow("one") << QList<int>{5} << false
                             << d + QStringLiteral(
                                        "ORQUIECTOMIA.Esterilização cirúrgica de macho.");
        // Two or more procedures each go inside ",( ... )".
        QTest::newRow("two") << QList<int>{5, 1} << false
                             << d + QStringLiteral(
                                        ",( ORQUIECTOMIA.Esterilização cirúrgica de macho.),( "
                                        "CONSULTA CLÍNICA.Avaliação clínica geral.)");
        // A blank key gives the declaration with a fixed tail.
        QTest::newRow("blank key")
            << QList<int>{} << true << d + QStringLiteral(" ?????????????\x21");
    }
    void authorisationSentence() {
        QFETCH(QList<int>, types);
        QFETCH(bool, blankKey);
        QFETCH(QString, sentence);
        const int key = insertAttendance();
        for (int type : types)
            db->exec(QStringLiteral("insert into procedimento (Id_Tipo_Procedimento, "
                                    "Id_Atendimento) values (%1, %2)")
                         .arg(type)
                         .arg(key));
        // sentence() is called on the key as text; the blank-key row passes an empty string.
        QCOMPARE(TfrmAutorizaCirurgia::sentence(blankKey ? QString() : QString::number(key)),
                 sentence);
        if (blankKey) return;
        const QString text =
            report::toText(TfrmAutorizaCirurgia::document("9001", "9001", QString::number(key)));
        // simplified() collapses runs of white space on both sides, so the line breaks the form
        // adds do not matter.
        QVERIFY2(text.simplified().contains(sentence.simplified()), qPrintable(text));
    }

    void phoneLine_data() {
        QTest::addColumn<QString>("residential");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("line");
        // All three phones are joined with ", " after "Tel.:".
        QTest::newRow("all three") << "(11)3234-5678"
                                   << "(11)99876-5432"
                                   << "(11)3333-44445"
                                   << "Tel.:(11)3234-5678, (11)99876-5432, (11)3333-44445";
        // An empty residential phone still leaves its separator, and an empty message phone is
        // left out.
        QTest::newRow("mobile only") << ""
                                     << "11998765432"
                                     << ""
                                     << "Tel.:, 11998765432";
        // When all three values are as short as these, the line says the phone was not informed.
        QTest::newRow("all short") << "1234567890"
                                   << " 123456789 "
                                   << "12"
                                   << "Tel.: NÃO INFORMADO.";
    }
    void phoneLine() {
        QFETCH(QString, residential);
        QFETCH(QString, mobile);
        QFETCH(QString, message);
        QFETCH(QString, line);
        QCOMPARE(TfrmAutorizaCirurgia::phones(residential, mobile, message), line);
    }

    void authorisationForm() {
        const int key = insertAttendance();
        const QString text =
            report::toText(TfrmAutorizaCirurgia::document("9001", "9001", QString::number(key)));
        // Each of these pieces must appear in the form's text for owner 9001 and animal 9001.
        for (const char* expected :
             {"CADASTRO E TERMO DE AUTORIZAÇÃO DE CASTRAÇÃO DE ANIMAIS", "Mervolan", "Rel:0053",
              "Prop.:9001-João D'Ávila, CPF/CNPJ: 11144477735",
              "Tel.:(11)3234-5678, (11)99876-5432",
              "Endereço prop.:RUA DAS FLORES, 10, CEP:39990101, Bairro:ALTO DO CORVELO",
              "Animal:9001-Pé-de-Moleque", "Cor: CARAMELO", ", Sinais: (Não especificado)",
              "O animal já fez alguma cirurgia?", "QUAL? ", "SIM [   ]   Não [   ]",
              "Assinatura do proprietário ou responsável pelo animal"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }

    void authorisationWithoutSizeOrAddress() {
        const int key = insertAttendance(9002, 9002);
        const QString text =
            report::toText(TfrmAutorizaCirurgia::document("9002", "9002", QString::number(key)));
        // A missing size and coat each read "(Não especificado)".
        QVERIFY2(text.contains(QStringLiteral(", Porte: (Não especificado) ")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(", Pelo: (Não especificado) ")));
        QVERIFY(text.contains(QStringLiteral("Prop.:9002-SEM ENDEREÇO")));
        // Owner 9002 has no residential phone, so the phone line starts "Tel.:, ".
        QVERIFY(text.contains(QStringLiteral("Tel.:, (11)99876-5432")));
        // An inactive owner still gives headings alone.
        db->exec(
            "update proprietario set Status_Registro = 'INATIVO' where Id_Proprietario = 9002");
        const QString inactive =
            report::toText(TfrmAutorizaCirurgia::document("9002", "9002", QString::number(key)));
        // For an inactive owner the owner lines are gone but the headings, such as the report
        // number, remain.
        QVERIFY(!inactive.contains(QStringLiteral("Prop.:")));
        QVERIFY(inactive.contains(QStringLiteral("Rel:0053")));
    }
    // Prescriptions ------------------------------------------------------------------------

    void prescriptionNeedsASavedAttendance() {
        book();
        // Adding a prescription to an unsaved attendance is refused with a message, nothing is
        // left in editing and no row is stored.
        screen->prescriptionPage().action(C::Append)->trigger();
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral(
                     "Registro não reconhecido.\rReceituário não pode ser criado.")});
        QVERIFY(!screen->prescriptionPage().prescriptions().isEditing());
        QCOMPARE(count("receituario"), 0);
    }

    void readyMadeTextsGoInFront() {
        // The weight texts are replaced by a single row with key 1.
        db->exec("delete from receituario_texto_peso");
        db->exec(
            "insert into receituario_texto_peso (Id_Receituario_texto_Peso, Peso, Texto) "
            "values (1, 5, 'Até 5 kg: meio comprimido. ')");
        openOn(insertAttendance());
        attendance::PrescriptionPage& page = screen->prescriptionPage();
        // Browsing: the message, and nothing changes.
        test::pickKey(find<QComboBox>(page, "dblTexto_Peso"), 1);
        test::click(page, "bmpTextoPeso");
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Click em \"Novo\" para inserir um novo texto ou "
                                            "\"Alterar\" para alterar o texto atual!")});
        messages->messages.clear();
        page.action(C::Append)->trigger();
        page.prescriptions().setValue(QStringLiteral("Descricao"), QStringLiteral("fim"));
        // Each click puts the weight text in front of the current text, so two clicks give two
        // copies ahead of "fim".
        test::click(page, "bmpTextoPeso");
        test::click(page, "bmpTextoPeso");
        QCOMPARE(page.prescriptions().text(QStringLiteral("Descricao")),
                 QStringLiteral("Até 5 kg: meio comprimido. Até 5 kg: meio comprimido. fim"));
        // The standard text button also puts its text in front.
        test::click(page, "bmpTextoPadrao");
        QVERIFY(page.prescriptions()
                    .text(QStringLiteral("Descricao"))
                    .startsWith(QStringLiteral("Manter o animal em local limpo")));
        // The memo on the page shows the same text as the record.
        QCOMPARE(find<QPlainTextEdit>(page, "dbmReceituario")->toPlainText(),
                 page.prescriptions().text(QStringLiteral("Descricao")));
        QCOMPARE(messages->texts(), QStringList());
    }

    void twoPrescriptionsGetConsecutiveKeys() {
        const int key = insertAttendance();
        openOn(key);
        attendance::PrescriptionPage& page = screen->prescriptionPage();
        // 20000 letters followed by both quote kinds and accents check that a long text is stored
        // whole and with its quotes.
        const QString long20000 = QString(20000, u'a') + QStringLiteral("'\"ção");
        for (const QString& text : {QStringLiteral("Primeiro: D'Ávila \"aspas\""), long20000}) {
            page.action(C::Append)->trigger();
            page.prescriptions().setValue(QStringLiteral("Descricao"), text);
            page.action(C::Post)->trigger();
        }
        QCOMPARE(messages->texts(), (QStringList{kDone, kDone}));
        // The two prescriptions get keys 1 and 2, since the table was emptied in init().
        QCOMPARE(db->scalar("select min(Id_Receituario) from receituario").toInt(), 1);
        QCOMPARE(db->scalar("select max(Id_Receituario) from receituario").toInt(), 2);
        QCOMPARE(
            db->scalar("select Descricao from receituario where Id_Receituario = 2").toString(),
            long20000);
        QCOMPARE(
            db->scalar("select Descricao from receituario where Id_Receituario = 1").toString(),
            QStringLiteral("Primeiro: D'Ávila \"aspas\""));
        openOn(key);
        // Reopening the attendance shows the count of its prescriptions.
        QCOMPARE(screen->prescriptionPage().total(), QStringLiteral("Total de receituário: 2"));
        QVERIFY(!db::Connections::current().inTransaction());
    }

    void onlyThePrescriptionOnShowPrints() {
        const int key = insertAttendance();
        QStringList lines;
        for (int i = 1; i <= 200; ++i) lines << QStringLiteral("Linha %1 do receituário").arg(i);
        // QString(60, 'x') with each x replaced gives 60 copies of "palavra ", one line wide
        // enough to need wrapping.
        lines << QStringLiteral("Larga ") +
                     QString(60, u'x').replace(u'x', QStringLiteral("palavra "));
        // Prescription 1 is another text; prescription 2 holds the 200 lines and the wide line.
        db->exec(QStringLiteral("insert into receituario (Id_Receituario, Id_Atendimento, "
                                "Descricao) values (1, %1, 'OUTRO RECEITUÁRIO'), (2, %1, '%2')")
                     .arg(key)
                     .arg(lines.join(u'\n')));
        openOn(key);
        // Moves to the last prescription, the one with the 200 lines.
        screen->prescriptionPage().prescriptions().last();
        // The document is built from the heading and only the shown prescription's text.
        const report::Document document = attendance::TfrmRelReceituario::document(
            screen->prescriptionHeading(),
            screen->prescriptionPage().prescriptions().text(QStringLiteral("Descricao")));
        // 200 lines need at least three pages.
        QVERIFY(document.pageCount() >= 3);
        const QString text = report::toText(document);
        QVERIFY(!text.contains(QStringLiteral("OUTRO RECEITUÁRIO")));
        for (int i = 1; i <= 200; ++i)
            QVERIFY2(text.contains(QStringLiteral("Linha %1 do receituário\n").arg(i)),
                     qPrintable(QString::number(i)));
        // The heading carries the attendance key and the stored date and hour.
        QVERIFY(text.contains(QStringLiteral("Atendimento nº: %1     Data/Hora atend.:10/03/2026 "
                                             "08:00:00")
                                  .arg(key)));
        QVERIFY(text.contains(QStringLiteral("Proprietário : 9001 - João D'Ávila")));
        QVERIFY(text.contains(QStringLiteral("Animal: 9001 - Pé-de-Moleque")));
        QVERIFY(text.contains(QStringLiteral("REL001")));
        // The wide line wraps: every word is there.
        QCOMPARE(text.count(QStringLiteral("palavra")), 60);
    }

    void standardTextGetsKeyOne() {
        db->exec("delete from receituario_padrao");
        app::signInState().user = QStringLiteral("1");
        attendance::TfrmReceituarioPadrao standard;
        // After the table is emptied, the standard-text record is empty.
        QVERIFY(standard.standard().isEmpty());
        // Saving without pressing Alterar first is refused with a message.
        test::click(standard, "bmpGravar");
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Clik em alterar para editar o registro.")});
        messages->messages.clear();
        test::click(standard, "bmpAlterar");
        standard.standard().setValue(QStringLiteral("descricao"), QStringLiteral("Texto 'um' ção"));
        test::click(standard, "bmpGravar");
        QCOMPARE(count("receituario_padrao"), 1);
        // The first save inserts the row with key 1.
        QCOMPARE(db->scalar("select Id_Receituario_padrao from receituario_padrao").toInt(), 1);
        test::click(standard, "bmpAlterar");
        standard.standard().setValue(QStringLiteral("descricao"), QStringLiteral("Texto 'dois'"));
        test::click(standard, "bmpGravar");
        QCOMPARE(messages->texts(), (QStringList{kDone, kDone}));
        // A second Alterar and Gravar updates the same row instead of adding one, and records the
        // signed-in user as the one who modified it.
        QCOMPARE(count("receituario_padrao"), 1);
        QCOMPARE(db->scalar("select descricao from receituario_padrao").toString(),
                 QStringLiteral("Texto 'dois'"));
        QCOMPARE(db->scalar("select Modificado_Por from receituario_padrao").toInt(), 1);
        QCOMPARE(standard.standard().text(QStringLiteral("descricao")),
                 QStringLiteral("Texto 'dois'"));
        // The printout shows the saved text under its heading.
        const QString printed = report::toText(attendance::TfrmreceituarioPadraoImp::document());
        QVERIFY(printed.contains(QStringLiteral("Texto 'dois'")));
        QVERIFY(printed.contains(QStringLiteral("Texto do receituário")));
    }
    void standardTextRights_data() {
        QTest::addColumn<QString>("alterar");
        QTest::addColumn<QString>("imprimir");
        // Each row denies one right: either changing or printing.
        QTest::newRow("may not change") << "N"
                                        << "S";
        QTest::newRow("may not print") << "S"
                                       << "N";
    }
    void standardTextRights() {
        QFETCH(QString, alterar);
        QFETCH(QString, imprimir);
        // Profile 77 gets rights on form 20, with Alterar and Imprimir taken from the row.
        db->exec(QStringLiteral("insert into perfil_form (Id_Perfil, Id_Form, Visualizar, Incluir, "
                                "Alterar, Excluir, Imprimir) values (77, 20, 'S', 'S', '%1', "
                                "'S', '%2')")
                     .arg(alterar, imprimir));
        app::signInState().profile = QStringLiteral("77");
        attendance::TfrmReceituarioPadrao standard;
        // The window is shown before the rights are applied, so isVisible() reflects each button's
        // own visibility.
        standard.show();
        app::applyScreenRights(&standard, 20, app::RightsLayout::PrescriptionButtons);
        // The Alterar right controls both Alterar and Gravar, Imprimir controls the print button,
        // and Sair is always visible.
        QCOMPARE(find<QPushButton>(standard, "bmpAlterar")->isVisible(), alterar == u"S");
        QCOMPARE(find<QPushButton>(standard, "bmpGravar")->isVisible(), alterar == u"S");
        QCOMPARE(find<QPushButton>(standard, "bmpImprimir")->isVisible(), imprimir == u"S");
        QVERIFY(find<QPushButton>(standard, "bmpSair")->isVisible());
    }
    void movingReloadsTheDetails() {
        const int first = insertAttendance();
        const int second = insertAttendance(9001, 9001, QStringLiteral("2026-03-11 14:30:00"));
        db->exec(QStringLiteral("insert into procedimento (Id_Tipo_Procedimento, Id_Atendimento) "
                                "values (4, %1)")
                     .arg(first));
        // Key 0 lists both attendances, starting on the first, which has one procedure.
        openOn(0);
        QCOMPARE(screen->attendance().value("Id_Atendimento").toInt(), first);
        QCOMPARE(screen->procedures().rowCount(), 1);
        QCOMPARE(find<QLineEdit>(*screen, "mkeHora")->text(), QStringLiteral("08:00"));
        QCOMPARE(find<QDateEdit>(*screen, "dtpData")->date(), QDate(2026, 3, 10));
        // Moving to the next attendance reloads its procedures (none) and fills the hour, date,
        // animal and sterilised fields from its row.
        run(C::Next);
        QCOMPARE(screen->attendance().value("Id_Atendimento").toInt(), second);
        QCOMPARE(screen->procedures().rowCount(), 0);
        QCOMPARE(find<QLineEdit>(*screen, "mkeHora")->text(), QStringLiteral("14:30"));
        QCOMPARE(find<QDateEdit>(*screen, "dtpData")->date(), QDate(2026, 3, 11));
        QCOMPARE(find<QComboBox>(*screen, "cbbAnimal")->currentText(),
                 QStringLiteral("Pé-de-Moleque"));
        QCOMPARE(find<QComboBox>(*screen, "dbcEsterilizado")->currentText(), QStringLiteral("NAO"));
    }

    void failedDetailWritesRollBackFirst_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("procedure") << "procedimento";
        QTest::newRow("prescription") << "receituario";
    }
    void failedDetailWritesRollBackFirst() {
        QFETCH(QString, table);
        // The trigger makes every insert into the chosen detail table fail with a known text.
        db->exec(QStringLiteral("create trigger falha before insert on %1 begin select "
                                "raise(abort, 'falha no detalhe'); end")
                     .arg(table));
        openOn(insertAttendance());
        if (table == u"procedimento") {
            test::pickKey(find<QComboBox>(*screen, "dblProcedimento"), 4);
            // The failed procedure leaves nothing in editing and no row in the grid.
            test::click(*screen, "bmpIncluirProcedimento");
            QVERIFY(!screen->procedures().isEditing());
            QCOMPARE(screen->procedures().rowCount(), 0);
        } else {
            attendance::PrescriptionPage& page = screen->prescriptionPage();
            page.action(C::Append)->trigger();
            page.prescriptions().setValue(QStringLiteral("Descricao"), QStringLiteral("texto"));
            page.action(C::Post)->trigger();
            // The failed prescription stays in Insert, so its text is not lost.
            QCOMPARE(page.prescriptions().state(), db::RecordSet::State::Insert);
        }
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        QVERIFY(messages->texts().first().contains(QLatin1String("falha no detalhe")));
        // The rollback came before the error message, and the table is still empty.
        QCOMPARE(messages->openAtMessage, QList<bool>{false});
        QCOMPARE(count(table), 0);
    }

    void summarySortsByItsTitles() {
        insertAttendance();
        openOn(0);
        test::click(*screen, "bmpAtualizarResumo");
        auto* grid = find<DbGrid>(*screen, "dbgResumo");
        // Clicking title 1 and then title 0 leaves one order by, on the last clicked column.
        emit grid->titleClicked(1);
        emit grid->titleClicked(0);
        QCOMPARE(screen->summary().sql().count(QStringLiteral(" order by ")), 1);
        QVERIFY(
            screen->summary().sql().endsWith(QStringLiteral(" order by Data_Hora_Atendimento")));
        QCOMPARE(messages->texts(), QStringList());
        // Title 3 cannot be sorted: a message is shown, the order by is removed, and the rows
        // stay.
        emit grid->titleClicked(3);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Não pode ser ordenado por este campo!")});
        QCOMPARE(screen->summary().rowCount(), 1);
        QCOMPARE(screen->summary().sql().count(QStringLiteral(" order by ")), 0);
        // Leaving the tab closes it.
        auto* pages = find<QTabWidget>(*screen, "pgcPrincipal");
        // Moving to the last tab and back to the first closes the summary.
        pages->setCurrentIndex(pages->count() - 1);
        pages->setCurrentIndex(0);
        QVERIFY(!screen->summary().isOpen());
    }
    void theAgendaOpensTheRecord() {
        const int key = insertAttendance();
        insertAttendance(9001, 9001, QStringLiteral("2026-03-11 14:30:00"));
        // Without a main window nothing is opened and a null pointer comes back.
        QVERIFY(!attendance::openAttendanceRecord(key, QDate(2026, 3, 10)));  // no main window
        app::TfrmMenuPrincipal window;
        window.show();
        // A booking left pending by screen 006 is cleared first.
        app::bookingHandOver() = {app::BookingHandOver::kNewAttendance, QStringLiteral("9001"),
                                  QStringLiteral("9001"), QStringLiteral("2")};
        // Opening by key clears the hand-over and shows that one attendance for browsing, with
        // every active owner listed.
        TfrmAgendaNovoAtendimento* one = attendance::openAttendanceRecord(key, QDate(2026, 3, 9));
        QVERIFY(one);
        QCOMPARE(app::bookingHandOver().mode, 0);
        QVERIFY(app::bookingHandOver().ownerKey.isEmpty());
        QVERIFY(!one->attendance().isEditing());
        QCOMPARE(one->attendance().rowCount(), 1);
        QCOMPARE(one->attendance().value("Id_Atendimento").toInt(), key);
        QVERIFY(find<QComboBox>(*one, "dblNomeProp")->count() > 1);
        // Key 0 opens another window with both attendances.
        TfrmAgendaNovoAtendimento* every = attendance::openAttendanceRecord(0, QDate(2026, 3, 9));
        QVERIFY(every && every != one);
        QCOMPARE(every->attendance().rowCount(), 2);
        // Key -1 opens a window whose record is not open, with the given day in the date field.
        TfrmAgendaNovoAtendimento* fresh = attendance::openAttendanceRecord(-1, QDate(2026, 3, 9));
        QVERIFY(fresh);
        QVERIFY(!fresh->attendance().isOpen());
        QCOMPARE(find<QDateEdit>(*fresh, "dtpData")->date(), QDate(2026, 3, 9));
        // Each call adds its own MDI subwindow, three in all.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 3);
        // The agenda's own way in, by name, with its day and its statement.
        attendance::openAttendanceRecord(
            QDate(2026, 3, 9),
            QStringLiteral(" select * from atendimento  where id_atendimento = %1").arg(key));
        auto* byName = latestWindow<TfrmAgendaNovoAtendimento>();
        QVERIFY(byName && byName != fresh);
        QCOMPARE(byName->attendance().rowCount(), 1);
        QCOMPARE(byName->attendance().value("Id_Atendimento").toInt(), key);
    }
    // The particulars are read by the new key with the active-owner condition: an inactive
    // owner's attendance is stored and no notice goes.
    void noRowNoNotice() {
        // With owner 9001 inactive, the saved attendance is still stored, but no notice is sent.
        db->exec(
            "update proprietario set Status_Registro = 'INATIVO' where Id_Proprietario = 9001");
        test::SmtpRelay server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        db->connections().setMailSettings(relay(server.port()));
        saveNew();
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(count("atendimento"), 1);
        QCOMPARE(server.messages().size(), 0);
    }

    // With Host empty (the embedded default) no notice is attempted.
    void noHostNoNotice() {
        // A free port would fail to connect, as the closed row shows; with the host cleared, the
        // bare success message proves no connection was tried.
        MailSettings settings = relay(test::SmtpRelay::freePort());
        settings.host.clear();
        db->connections().setMailSettings(settings);
        saveNew();
        QCOMPARE(messages->texts(), QStringList{kDone});
    }
};

// Generates main() for the test class; the moc include that follows supplies the Q_OBJECT code for
// this file.
QTEST_MAIN(AttendanceTest)
#include "tst_attendance.moc"
