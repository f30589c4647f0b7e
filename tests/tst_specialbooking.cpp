// Screen 48's special booking quotas and its e-mail tab: grants written and marked deleted, the
// deletion rule, the owner information, the owner search, and the e-mail tab's search and
// "Enviar" against a real SMTP server (tests/support/smtp_relay.py on python3-aiosmtpd).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "db/query.h"
#include "db/recordset.h"
#include "scheduling/grantstore.h"
#include "scheduling/noticetab.h"
#include "scheduling/specialbookingtab.h"
#include "scheduling/tfrmmapadisponibilidade.h"
#include "scheduling/tmapadisponibilidadepesquisa.h"
#include "support/driving.h"
#include "support/screenaudit.h"
#include "support/shell.h"
#include "support/smtprelay.h"
#include "support/testdatabases.h"

using namespace orbadil;
using scheduling::GrantBalance;
using scheduling::NoticeTab;
using scheduling::SpecialBookingTab;
using scheduling::TfrmMapaDisponibilidade;
using scheduling::TMapaDisponibilidadePesquisa;
using test::find;

namespace {

// Owners 1 to 4; statuses 1 "AGENDADO", 2 "REALIZADO" and 7 "CANCELADO".
const char* const kFixture[] = {
    "insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, Ind_Status) values "
    "(1, 'Centro', 'ATIVO'), (2, 'Zona Norte', 'ATIVO')",
    "insert into atendimento_status (Id_Atendimento_Status, Nome) values "
    "(1, 'AGENDADO'), (2, 'REALIZADO'), (7, 'CANCELADO')",
    "insert into proprietario (Id_Proprietario, Nome, Tipo_Pessoa, Num_CPF_CNPJ, "
    "Email_Proprietario, Inserido_Em, Status_Registro) values "
    "(1, 'JOSÉ DA SILVA', 'FÍSICA', '52998224725', 'jose@exemplo.com', '2025-02-03 10:20:30', "
    "'ATIVO'), "
    "(2, 'JOÃO D''ÁVILA  ', 'FÍSICA', '11144477735 ', '', '2025-04-05 00:00:00', 'ATIVO'), "
    "(3, 'PET SHOP LTDA', 'JURÍDICA', '11222333000181', 'loja@exemplo.com', "
    "'2025-06-07 08:00:00', 'ATIVO'), "
    "(4, 'SEM TIPO', null, '98765432100', null, '2025-06-07 08:00:00', 'ATIVO')",
    "insert into animal (Id_Animal, Nome, Id_Proprietario) values (10, 'REX', 1), (20, 'MIA', 2)",
};

// Builds one values tuple for attendances(). The arguments land as owner, animal, work unit 1,
// scheduled unit 2, time, status, inserted by 1. For example, (1, 7, "2025-03-02 08:00:00") gives
// "(1, 10, 1, 2, '2025-03-02 08:00:00', 7, 1, '2025-01-01 00:00:00', 'SIM')". The animal defaults
// to 10, REX, whatever the owner is. Scheduled unit 2 is "Zona Norte" in the fixture.
QString attendanceRow(int owner, int status, const QString& when, int animal = 10) {
    return QStringLiteral("(%1, %2, 1, 2, '%3', %4, 1, '2025-01-01 00:00:00', 'SIM')")
        .arg(owner)
        .arg(animal)
        .arg(when)
        .arg(status);
}

// Joins the tuples with commas into one multi-row insert into atendimento. Each caller in this
// file passes at least one row.
QString attendances(const QStringList& rows) {
    return QStringLiteral(
               "insert into atendimento (Id_Proprietario, Id_Animal, Id_Unidade_Trabalho, "
               "Id_Unidade_Agendada, Data_Hora_Atendimento, Id_Atendimento_Status, "
               "Inserido_Por, Inserido_Em, Ind_Autoriza_Cirurgia) values ") +
           rows.join(u',');
}

// Inserts one grant in force, with user 1 as inserter, so grantRows() shows these rows with "1" in
// the fifth cell. key % 9 + 1 keeps the month to one digit after the literal 0: key 1 gives
// 2025-02-01, and key 9 gives 2025-01-01.
QString grantRow(int key, int owner, int quantity) {
    return QStringLiteral(
               "insert into agendamento_especial (id_Agendamento_especial, Id_proprietario, "
               "Qt_Agendamento_Reservado, Ind_Registro_Excluido, Inserido_Por, Inserido_Em) "
               "values (%1, %2, %3, 'FALSE', 1, '2025-0%4-01 00:00:00')")
        .arg(key)
        .arg(owner)
        .arg(quantity)
        .arg(key % 9 + 1);
}

// Mail settings aimed at a relay on the loopback address. The mailbox is the same address as the
// sender, and sendReachesTheMailboxOnly expects that mailbox to be the only recipient.
MailSettings relaySettings(int port) {
    MailSettings m;
    m.host = QStringLiteral("127.0.0.1");
    m.port = port;
    m.clientId = QStringLiteral("estacao-07.truv.local");
    m.sender = QStringLiteral("programa@truv.example");
    m.senderName = QStringLiteral("Programa TRUV");
    m.mailbox = QStringLiteral("programa@truv.example");
    return m;
}

// A field counts as flagged when its palette base colour is plain yellow. inclusionRefusals and
// ownerSearch check the flag this way.
bool highlighted(const QWidget* field) {
    return field->palette().color(QPalette::Base) == QColor(Qt::yellow);
}

}  // namespace

// Each test slot runs against fresh databases, a fresh shell and a fresh message witness, built by
// init() and torn down by cleanup(). The witness records every message the screen shows, with its
// kind and text. Its answers list supplies the replies to confirmation questions.
class SpecialBookingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Shell fixture created in init(), after the databases it may depend on.
    std::unique_ptr<test::ShellFixture> shell;
    // Records the messages shown and supplies answers; texts() gives just the message texts in
    // order.
    std::unique_ptr<test::TransactionWitness> messages;
    // The screen under test. Only openMap() creates it, so a test can seed rows first. It is reset
    // first in cleanup().
    std::unique_ptr<TfrmMapaDisponibilidade> map;
    // Holds attachment files for the e-mail tests; it lives as long as the test object, across all
    // slots.
    QTemporaryDir dir;

    // Looks the tab up on every call and dereferences it, so openMap() must have run first. The
    // same holds for notice().
    SpecialBookingTab& tab() { return *map->findChild<SpecialBookingTab*>(); }
    NoticeTab& notice() { return *map->findChild<NoticeTab*>(); }
    // The tab's line edit with the given object name; text() reads its contents.
    QLineEdit* field(const char* name) { return find<QLineEdit>(tab(), name); }
    QString text(const char* name) { return field(name)->text(); }

    // The screen reads its data as it is built: the grid, the totals and the status list. Fixture
    // rows must therefore be executed before this call, and any earlier screen is destroyed when
    // it is replaced.
    void openMap() { map = std::make_unique<TfrmMapaDisponibilidade>(); }
    // The e-mail tab, as it would be once enabled.
    void openMailTab() {
        // Builds a fresh screen before the e-mail tab is switched on.
        openMap();
        // Tab 1 is the e-mail tab, which starts disabled (see mailTabIsDisabledOnCreation).
        // Enabling it lets its widgets take input and clicks.
        find<QTabWidget>(*map, "pgcPrincipal")->setTabEnabled(1, true);
    }

    // The owner fields as the search leaves them, and a quantity.
    void typeGrant(int owner, const QString& quantity) {
        // chosen() is shared static state, the owner the search dialog hands back. Setting its id
        // stands in for a completed search.
        TMapaDisponibilidadePesquisa::chosen().id = owner;
        // ownerSearched() fills the owner fields from the chosen owner, as the tab does after the
        // dialog closes.
        tab().ownerSearched();
        // The quantity is typed after the owner fields are filled, so the filling does not
        // overwrite it.
        field("mkeQuantidadeVaga")->setText(quantity);
    }

    // Makes the grid's current row the grant whose key is given, by scanning every row of the
    // tab's record set.
    void moveToGrant(int key) {
        db::RecordSet& rows = tab().grants();
        // The column is looked up by name, so the helper does not depend on the grid's column
        // order.
        const int column = rows.fieldIndex(QStringLiteral("id_Agendamento_especial"));
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, column).toInt() == key) return rows.moveTo(r);
        // Reached only when no row carries the key, for instance when the grant is marked deleted
        // and so has left the grid.
        QFAIL("no such grant in the grid");
    }

    // Every grant as "key|owner|quantity|flag|inserted by|deleted by".
    QStringList grantRows() {
        // Reads the table directly rather than the grid, so rows marked deleted appear too.
        db::Query q;
        // Excluido_Em varies from run to run, so it shows only as "stamped" or "-". A null
        // Excluido_Por shows as "-". A grant deleted through the tab by user 7 therefore reads
        // "2|1|3|TRUE|7|7|stamped".
        q.add(QStringLiteral(
            "select id_Agendamento_especial, Id_proprietario, Qt_Agendamento_Reservado, "
            "Ind_Registro_Excluido, Inserido_Por, coalesce(Excluido_Por, '-'), "
            "case when Excluido_Em is null then '-' else 'stamped' end "
            "from agendamento_especial order by id_Agendamento_especial"));
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList cells;
            // Seven cells, one for each column selected above.
            for (int c = 0; c < 7; ++c) cells << q.value(c).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // The owner memo split at newlines. The first four lines are the owner record; the status
    // counts and the attendance list follow.
    QStringList memoLines() {
        return find<QPlainTextEdit>(tab(), "memInformacoes")->toPlainText().split(u'\n');
    }

    // Gives an empty string when nothing was shown, so comparisons need no size check first.
    QString lastMessage() const {
        return messages->messages.isEmpty() ? QString() : messages->messages.last().text;
    }

    // Runs the e-mail tab's search for one status key and a date range, as a user would.
    void searchNotices(int status, QDate from, QDate to) {
        test::pickKey(find<QComboBox>(notice(), "dblStatus"), status);
        find<QDateEdit>(notice(), "dtpInicial")->setDate(from);
        find<QDateEdit>(notice(), "dtpFinal")->setDate(to);
        test::click(notice(), "bmpPesquisarEmail");
    }

    // Each listed owner reads as "name - e-mail".
    QStringList listed() {
        auto* list = find<QListWidget>(notice(), "chlProprietarios");
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    // Writes a JPEG into the temporary directory under a name with accented letters, and returns
    // its path for use as an attachment.
    QString imageFile() { return test::writeJpegFile(dir.filePath(QStringLiteral("brasão.jpg"))); }

    // Fills the subject and the message body on the e-mail tab.
    void compose(const QString& subject, const QString& body) {
        find<QLineEdit>(notice(), "edtAssunto")->setText(subject);
        find<QTextEdit>(notice(), "memMensagem")->setPlainText(body);
    }

  private slots:
    // Each slot starts from new databases, so nothing written by an earlier slot is seen.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        // The fixture is stored as UTF-8 so the accented names and statuses survive.
        for (const char* sql : kFixture) db->exec(QString::fromUtf8(sql));
        shell = std::make_unique<test::ShellFixture>();
        // User "7" is the signed-in user, so grants written or deleted through the tab carry 7 as
        // Inserido_Por and Excluido_Por.
        app::signInState().user = QStringLiteral("7");
        messages = std::make_unique<test::TransactionWitness>();
        // chosen() is static and outlives each slot, so it is reset here to keep one slot's owner
        // from leaking into the next.
        TMapaDisponibilidadePesquisa::chosen() = {};
    }
    // Teardown runs in reverse order of creation. The screen goes while the witness and the
    // databases it uses still exist.
    void cleanup() {
        map.reset();
        messages.reset();
        shell.reset();
        db.reset();
    }

    // ---- The rules ----

    void deletionRule_data() {
        // quantity is the grant being deleted, granted is the total of the owner's grants in force
        // including this one, and used is the attendances that count.
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("granted");
        QTest::addColumn<int>("used");
        QTest::addColumn<bool>("mayGo");
        // Each row agrees with a grant going when its quantity is at least used minus granted.
        // Here 10 − 3 = 7 is more than 2, so the grant stays.
        QTest::newRow("2 of grants 2 and 1, 10 used") << 2 << 3 << 10 << false;
        QTest::newRow("1 of grants 2 and 1, 10 used") << 1 << 3 << 10 << false;
        QTest::newRow("5 of grants 5 and 5, 12 used") << 5 << 10 << 12 << true;
        // 17 − 10 = 7 equals the quantity of 7, so the grant may go. The next row's 6 falls one
        // short and stays.
        QTest::newRow("equal to used minus granted") << 7 << 10 << 17 << true;
        QTest::newRow("one below used minus granted") << 6 << 10 << 17 << false;
        // 0 − 3 is negative, so any quantity may go.
        QTest::newRow("nothing used") << 3 << 3 << 0 << true;
    }
    void deletionRule() {
        QFETCH(int, quantity);
        QFETCH(int, granted);
        QFETCH(int, used);
        QFETCH(bool, mayGo);
        // grantMayGo takes the balance as {granted, used}, in that order.
        QCOMPARE(scheduling::grantMayGo(quantity, GrantBalance{granted, used}), mayGo);
    }

    void quantities_data() {
        QTest::addColumn<QString>("typed");
        // grantQuantity returns an empty optional on refusal, which value_or(0) turns into 0. Zero
        // itself is refused as well, so both cases expect 0.
        QTest::addColumn<int>("quantity");  // 0: refused
        QTest::newRow("a number") << "3" << 3;
        // Blanks around the digits are trimmed before the number is read.
        QTest::newRow("blanks around") << " 12 " << 12;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        // The comma decimal is refused rather than rounded or cut at the comma.
        QTest::newRow("decimal") << "2,5" << 0;
        QTest::newRow("letters") << "3a" << 0;
        QTest::newRow("empty") << "" << 0;
        // 99999999999 exceeds a 32-bit int and is refused rather than wrapped.
        QTest::newRow("beyond an integer") << "99999999999" << 0;
    }
    void quantities() {
        QFETCH(QString, typed);
        QFETCH(int, quantity);
        QCOMPARE(scheduling::grantQuantity(typed).value_or(0), quantity);
    }

    // ---- Grants through the tab ----

    void totalsFollowGrantsInForce() {
        // Without a grant, the grid starts empty.
        openMap();
        typeGrant(1, "2");
        test::click(tab(), "bmpIncluirEspecial");
        // The confirmation names the quantity and the owner. The witness answers yes by default
        // here, since the insert goes through.
        QCOMPARE(messages->texts(),
                 QStringList{"Você está preste a inserir 2 vagas para JOSÉ DA SILVA deseja "
                             "continuar?"});
        // The total is the sum of the owner's grants in force. The quantity field is emptied after
        // a successful insert.
        QCOMPARE(text("mkeQuantidadeTotal"), QStringLiteral("2"));
        QCOMPARE(text("mkeQuantidadeVaga"), QString());
        typeGrant(1, "3");
        test::click(tab(), "bmpIncluirEspecial");
        // 2 + 3 = 5 after the second grant.
        QCOMPARE(text("mkeQuantidadeTotal"), QStringLiteral("5"));
        // Tab inserts carry the signed-in user 7 and leave the deletion columns empty.
        QCOMPARE(grantRows(), (QStringList{"1|1|2|FALSE|7|-|-", "2|1|3|FALSE|7|-|-"}));
        QCOMPARE(tab().grants().rowCount(), 2);

        // Grant 2 holds 3 and the owner has no attendances, so 0 − 5 is negative and the rule lets
        // it go.
        moveToGrant(2);
        test::click(tab(), "bmpExcluirEspecial");
        QCOMPARE(lastMessage(), QStringLiteral("Deseja realmente excluir o registro?"));
        // Back to 5 − 3 = 2. The row is only marked: flag TRUE, Excluido_Por 7 and a timestamp.
        QCOMPARE(text("mkeQuantidadeTotal"), QStringLiteral("2"));
        QCOMPARE(grantRows(), (QStringList{"1|1|2|FALSE|7|-|-", "2|1|3|TRUE|7|7|stamped"}));
        QCOMPARE(tab().grants().rowCount(), 1);  // deleted grants leave the grid
    }

    // Status 7 counts for nothing; a grant may go while it covers what its owner used beyond
    // his other grants.
    void deletionThroughTheTab_data() {
        // grants lists the owner's quantities in key order. moveToGrant(1) deletes the first of
        // them.
        QTest::addColumn<QList<int>>("grants");
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("cancelled");
        QTest::addColumn<bool>("deleted");
        // Quantity 2 against 10 − 3 = 7 is refused.
        QTest::newRow("grants 2 and 1, 10 used") << QList<int>{2, 1} << 10 << 0 << false;
        QTest::newRow("grants 5 and 5, 12 used") << QList<int>{5, 5} << 12 << 0 << true;
        // Only the 3 completed attendances count, so 3 − 3 = 0 lets it go. Counting the 10
        // cancelled ones would give 13 − 3 = 10 and refuse it.
        QTest::newRow("grants 2 and 1, 3 used and 10 cancelled")
            << QList<int>{2, 1} << 3 << 10 << true;
        // Quantity 3 against 10 − 7 = 3 is allowed at the limit.
        QTest::newRow("equal to used minus granted") << QList<int>{3, 4} << 10 << 0 << true;
    }
    void deletionThroughTheTab() {
        QFETCH(QList<int>, grants);
        QFETCH(int, used);
        QFETCH(int, cancelled);
        QFETCH(bool, deleted);
        // Keys start at 1, all grants belong to owner 1, and user 1 is the inserter.
        for (int i = 0; i < grants.size(); ++i) db->exec(grantRow(i + 1, 1, grants[i]));
        QStringList rows;
        // Status 2, "REALIZADO", counts as used. Status 7, "CANCELADO", does not.
        for (int i = 0; i < used; ++i) rows << attendanceRow(1, 2, "2025-03-01 08:00:00");
        for (int i = 0; i < cancelled; ++i) rows << attendanceRow(1, 7, "2025-03-02 08:00:00");
        db->exec(attendances(rows));
        openMap();
        moveToGrant(1);
        test::click(tab(), "bmpExcluirEspecial");
        QCOMPARE(db->scalar("select Ind_Registro_Excluido from agendamento_especial where "
                            "id_Agendamento_especial = 1")
                     .toString(),
                 deleted ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        // The refusal text is checked only when the grant must stay. An allowed deletion shows
        // only its confirmation.
        if (!deleted)
            QCOMPARE(messages->texts(),
                     QStringList{"Não é possivel excluir, a quantidade de agendamento já "
                                 "utilizada é maior que a quantidade que esta tentando exclúir."});
    }

    // After a search the owner fields hold another owner, while the grid stays on the grant.
    void deletionChecksTheGrantsOwnOwner() {
        // Owner 1 has 2 + 1 = 3 granted against 10 used, so deleting grant 1 (2) is refused when
        // judged by owner 1. Owner 2 has neither grants nor attendances, so the same deletion
        // would pass if judged by owner 2.
        db->exec(grantRow(1, 1, 2));
        db->exec(grantRow(2, 1, 1));
        QStringList rows;
        for (int i = 0; i < 10; ++i) rows << attendanceRow(1, 2, "2025-03-01 08:00:00");
        db->exec(attendances(rows));
        openMap();
        moveToGrant(1);
        // The search dialog runs modally and blocks the click below. This zero-time timer fires
        // once the dialog's event loop spins and drives the dialog. If no such dialog is active,
        // it does nothing.
        QTimer::singleShot(0, this, [] {
            auto* dialog =
                qobject_cast<TMapaDisponibilidadePesquisa*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Index 1 searches by name. The lower-case "d'ávila" with its apostrophe finds owner
            // 2.
            find<QComboBox>(*dialog, "cbbSelecione")->setCurrentIndex(1);
            find<QLineEdit>(*dialog, "edtDados")->setText(QStringLiteral("d'ávila"));
            test::click(*dialog, "bmpPesquisar");
            test::click(*dialog, "bmpOK");
        });
        test::click(tab(), "bmpPesquisarProprietario");
        // The fields show owner 2, with the stored trailing blanks trimmed from the name.
        QCOMPARE(text("mkeIdProprietario"), QStringLiteral("2"));
        QCOMPARE(text("mkeNomeProprietario"), QStringLiteral("JOÃO D'ÁVILA"));
        // The grid has not moved off grant 1.
        QCOMPARE(tab().grants().text("id_Agendamento_especial"), QStringLiteral("1"));
        test::click(tab(), "bmpExcluirEspecial");
        // The grant is unchanged and the refusal appears, so the rule was judged by the grant's
        // own owner, 1, and not by the owner in the fields.
        QCOMPARE(grantRows().first(), QStringLiteral("1|1|2|FALSE|1|-|-"));
        QVERIFY(lastMessage().startsWith(QStringLiteral("Não é possivel excluir")));
    }

    // With the table empty, the grid has no current grant.
    void noGrantNoDeletion() {
        openMap();
        test::click(tab(), "bmpExcluirEspecial");
        // Not even the confirmation question is asked.
        QVERIFY(messages->messages.isEmpty());
    }

    // Each row leaves exactly one field wrong: the four typed values, the field expected to be
    // flagged, and the single message expected.
    void inclusionRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        const QString digits =
            QStringLiteral("O código do proprietário deve conter apenas números.");
        const QString whole =
            QStringLiteral("A quantidade deve ser um número inteiro maior que zero.");
        // An empty code gets its own message, not the digits-only one.
        QTest::newRow("no code")
            << ""
            << "JOSÉ"
            << "1"
            << "2"
            << "mkeIdProprietario"
            << "Código do proprietário não informado. Por favor, realize uma nova pesquisa.";
        // Text with letters and symbols is refused before any database lookup.
        QTest::newRow("code with letters") << "1 or 1=1"
                                           << "JOSÉ"
                                           << "1"
                                           << "2"
                                           << "mkeIdProprietario" << digits;
        QTest::newRow("no name") << "1"
                                 << ""
                                 << "1"
                                 << "2"
                                 << "mkeNomeProprietario"
                                 << "Falta informa o nome do proprietário.";
        QTest::newRow("no document") << "1"
                                     << "JOSÉ"
                                     << ""
                                     << "2"
                                     << "mkeCPF_CNPJ"
                                     << "Falta informa o nçumero do CPF/CNPJ.";
        // A lone blank counts as no quantity, so the missing-quantity message appears rather than
        // the whole-number one.
        QTest::newRow("no quantity") << "1"
                                     << "JOSÉ"
                                     << "1"
                                     << " "
                                     << "mkeQuantidadeVaga"
                                     << "Falta informar a quantidade.";
        QTest::newRow("negative quantity") << "1"
                                           << "JOSÉ"
                                           << "1"
                                           << "-3"
                                           << "mkeQuantidadeVaga" << whole;
        QTest::newRow("zero quantity") << "1"
                                       << "JOSÉ"
                                       << "1"
                                       << "0"
                                       << "mkeQuantidadeVaga" << whole;
        // The whole text is judged as a quantity and refused as not a whole number, so nothing is
        // written.
        QTest::newRow("quantity with a statement") << "1"
                                                   << "JOSÉ"
                                                   << "1"
                                                   << "1,1,'FALSE',1,getdate()),(99,1,500"
                                                   << "mkeQuantidadeVaga" << whole;
        // The code is well formed, but 999 matches no owner in the fixture.
        QTest::newRow("unknown owner") << "999"
                                       << "JOSÉ"
                                       << "1"
                                       << "2"
                                       << "mkeIdProprietario"
                                       << "Código do proprietário não encontrado na base de dados.";
    }
    // Fills the four fields directly, with no owner search, so even inconsistent values reach the
    // checks.
    void inclusionRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, document);
        QFETCH(QString, quantity);
        QFETCH(QString, field);
        QFETCH(QString, message);
        openMap();
        const QStringList typed{code, name, document, quantity};
        const char* const names[] = {"mkeIdProprietario", "mkeNomeProprietario", "mkeCPF_CNPJ",
                                     "mkeQuantidadeVaga"};
        // this-> is needed because the QString named field, fetched above, hides the member
        // function of the same name.
        for (int i = 0; i < 4; ++i) this->field(names[i])->setText(typed[i]);
        test::click(tab(), "bmpIncluirEspecial");
        // Exactly one message appears: the first failed check stops the inclusion.
        QCOMPARE(messages->texts(), QStringList{message});
        QVERIFY(highlighted(this->field(field.toLatin1().constData())));
        // A refusal keeps every typed value, unlike a successful insert, which empties the
        // quantity.
        for (int i = 0; i < 4; ++i) QCOMPARE(this->field(names[i])->text(), typed[i]);
        // No row is written on any refusal.
        QCOMPARE(db->scalar("select count(*) from agendamento_especial").toInt(), 0);
    }

    // Owner 1 and quantity 4 would pass every check.
    void answeringNoWritesNothing() {
        openMap();
        typeGrant(1, "4");
        // The only answer the witness gives is no, so the confirmation is refused.
        messages->answers = {false};
        test::click(tab(), "bmpIncluirEspecial");
        QCOMPARE(db->scalar("select count(*) from agendamento_especial").toInt(), 0);
        // The quantity stays, since it is emptied only after a successful insert.
        QCOMPARE(text("mkeQuantidadeVaga"), QStringLiteral("4"));
    }

    // The trigger makes the database abort either the insert or the update that marks a grant
    // deleted. The message then says which write failed.
    void writeFailuresSayWhich_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        QTest::newRow("insert") << "bmpIncluirEspecial"
                                << "before insert on agendamento_especial"
                                << "Erro ao tentar criar o registro. ";
        QTest::newRow("deletion mark") << "bmpExcluirEspecial"
                                       << "before update on agendamento_especial"
                                       << "Erro ao tentar excluir o registro.";
    }
    void writeFailuresSayWhich() {
        QFETCH(QString, command);
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        // Grant 1 gives the deletion a current row. With no attendances, 0 − 2 is negative, so the
        // rule lets it go and the update is actually attempted.
        db->exec(grantRow(1, 1, 2));
        db->exec(QStringLiteral("create trigger refuse %1 begin select raise(abort, 'recusado'); "
                                "end")
                     .arg(trigger));
        openMap();
        // Owner 1 and quantity 3 pass every check, so the insert is attempted too.
        typeGrant(1, "3");
        // The command's object name is converted to Latin-1 because test::click takes a C string.
        test::click(tab(), command.toLatin1().constData());
        QCOMPARE(messages->messages.last().kind, QStringLiteral("error"));
        QCOMPARE(lastMessage(), message);
        // The aborted statement leaves grant 1 exactly as grantRow wrote it.
        QCOMPARE(grantRows(), QStringList{"1|1|2|FALSE|1|-|-"});
    }

    void clearingEmptiesTheOwner() {
        db->exec(grantRow(1, 1, 2));
        openMap();
        moveToGrant(1);
        // Fills the owner fields and the memo from the current grant, so the clearing has
        // something to empty.
        tab().showOwner();
        test::click(tab(), "bmpLimparEspecial");
        for (const char* name : {"mkeIdProprietario", "mkeNomeProprietario", "mkeCPF_CNPJ",
                                 "mkeQuantidadeVaga", "mkeQuantidadeTotal"})
            QCOMPARE(text(name), QString());
        QCOMPARE(find<QPlainTextEdit>(tab(), "memInformacoes")->toPlainText(), QString());
        // The grid keeps its rows. Clearing touches only the owner side.
        QCOMPARE(tab().grants().rowCount(), 1);
    }

    // After "&Limpar" the grid still stands on a grant: a click on it shows its owner again.
    void clickingTheCurrentGrantShowsItsOwner() {
        // Owner 3 is the only owner with a grant.
        db->exec(grantRow(1, 3, 2));
        openMap();
        // Tab 2 holds the grid; it must be the visible tab for a real click to reach it.
        find<QTabWidget>(*map, "pgcPrincipal")->setCurrentIndex(2);
        // The window is given a size and shown, since visualRect and mouse clicks need laid-out,
        // exposed widgets.
        map->resize(1100, 640);
        map->show();
        QVERIFY(QTest::qWaitForWindowExposed(map.get()));
        test::click(tab(), "bmpLimparEspecial");
        QCOMPARE(text("mkeIdProprietario"), QString());
        auto* grid = find<DbGrid>(tab(), "dbgAgendamento");
        // Column 1 of row 0 is the grant that is already current. The click refills the owner
        // fields without moving the grid.
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(text("mkeIdProprietario"), QStringLiteral("3"));
        QCOMPARE(text("mkeNomeProprietario"), QStringLiteral("PET SHOP LTDA"));
    }

    // The grid is ordered by owner; reading it again goes to the typed owner's first grant.
    void reopeningFindsTheTypedOwner() {
        // Owner 1's grant sorts first, then owner 3's grants 2 and 3.
        db->exec(grantRow(1, 1, 2));
        db->exec(grantRow(2, 3, 4));
        db->exec(grantRow(3, 3, 5));
        openMap();
        field("mkeIdProprietario")->setText(QStringLiteral("3"));
        // Reading the grid again goes to the first grant of the owner typed in the code field.
        tab().reopen();
        QCOMPARE(tab().grants().text("Id_proprietario"), QStringLiteral("3"));
        QCOMPARE(text("mkeNomeProprietario"), QStringLiteral("PET SHOP LTDA"));
        // Owner 3 has 4 + 5 = 9 in force.
        QCOMPARE(text("mkeQuantidadeTotal"), QStringLiteral("9"));
    }

    // ---- The owner information ----

    void ownerRecord_data() {
        // Owners 1 to 4 differ in kind of person and in e-mail. The expected record is the memo's
        // first four lines.
        QTest::addColumn<int>("owner");
        QTest::addColumn<QStringList>("record");
        // Tipo_Pessoa "FÍSICA" labels the number CPF. Inserido_Em '2025-02-03 10:20:30' shows as
        // day/month/year, 03/02/2025 10:20:30.
        QTest::newRow("person") << 1
                                << QStringList{"Proprietário:JOSÉ DA SILVA", "CPF:52998224725",
                                               "E-Mail:jose@exemplo.com",
                                               "Registro inserido na data 03/02/2025 10:20:30"};
        // An empty e-mail gives the "not informed" line, ending in a blank. The name and number
        // come back without their stored trailing blanks.
        QTest::newRow("no e-mail")
            << 2
            << QStringList{"Proprietário:JOÃO D'ÁVILA", "CPF:11144477735",
                           "E-Mail: Não informado no cadastro de proprietário. ",
                           "Registro inserido na data 05/04/2025 00:00:00"};
        // "JURÍDICA" labels the number CNPJ.
        QTest::newRow("company") << 3
                                 << QStringList{"Proprietário:PET SHOP LTDA", "CNPJ:11222333000181",
                                                "E-Mail:loja@exemplo.com",
                                                "Registro inserido na data 07/06/2025 08:00:00"};
        // With no kind at all the label reads CNPJ/CPF, and a null e-mail is treated like an empty
        // one.
        QTest::newRow("no kind") << 4
                                 << QStringList{"Proprietário:SEM TIPO", "CNPJ/CPF:98765432100",
                                                "E-Mail: Não informado no cadastro de "
                                                "proprietário. ",
                                                "Registro inserido na data 07/06/2025 08:00:00"};
    }
    void ownerRecord() {
        QFETCH(int, owner);
        QFETCH(QStringList, record);
        // The second argument is the name, left empty here; the code alone finds the owner.
        const scheduling::OwnerInformation info =
            scheduling::GrantStore::ownerInformation(QString::number(owner), {});
        QVERIFY(info.found);
        QCOMPARE(info.record, record);
        // No grants are seeded in this slot, and total comes back empty rather than zero.
        QCOMPARE(info.total, std::nullopt);
    }

    void statusCountsLeaveOutSevenWhileTheLinesShowIt() {
        // Owner 1 has two attendances with status 1, one with status 7 and one with status 2, on
        // four successive days.
        db->exec(attendances({attendanceRow(1, 1, "2025-03-01 08:00:00"),
                              attendanceRow(1, 1, "2025-03-02 09:30:00"),
                              attendanceRow(1, 7, "2025-03-03 10:00:00"),
                              attendanceRow(1, 2, "2025-03-04 00:00:00")}));
        db->exec(grantRow(1, 1, 2));
        openMap();
        moveToGrant(1);
        // The lines after the four-line record hold the counts, which leave out status 7, and then
        // every attendance in date order, the cancelled one included. Each line shows the
        // scheduled unit, 2.
        QCOMPARE(memoLines().mid(4),
                 (QStringList{"AGENDADO = 2", "REALIZADO = 1",
                              "Animal | Status do atendimento | Data do atendimento | Unidade de "
                              "atendimento",
                              "REX | AGENDADO | 01/03/2025 08:00:00 | Zona Norte",
                              "REX | AGENDADO | 02/03/2025 09:30:00 | Zona Norte",
                              "REX | CANCELADO | 03/03/2025 10:00:00 | Zona Norte",
                              "REX | REALIZADO | 04/03/2025 00:00:00 | Zona Norte"}));
        QCOMPARE(text("mkeNomeProprietario"), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(text("mkeCPF_CNPJ"), QStringLiteral("52998224725"));
        // The total is grant 1's quantity of 2.
        QCOMPARE(text("mkeQuantidadeTotal"), QStringLiteral("2"));
    }

    // A name alone could match anyone: nothing is read and the memo stays as it was.
    void noCodeNoInformation() {
        // A name without a code is not enough to find an owner.
        QVERIFY(!scheduling::GrantStore::ownerInformation({}, QStringLiteral("SILVA")).found);
        openMap();
        find<QPlainTextEdit>(tab(), "memInformacoes")->setPlainText(QStringLiteral("antes"));
        field("mkeNomeProprietario")->setText(QStringLiteral("SILVA"));
        // With the table gone, any read of attendances would fail and show an error, so the
        // silence below proves nothing was read.
        db->exec(QStringLiteral("drop table atendimento"));  // any statement would fail
        tab().showOwner();
        // The memo keeps the text it had before the call.
        QCOMPARE(memoLines(), QStringList{"antes"});
        QVERIFY(messages->messages.isEmpty());
    }

    // ---- The owner search ----

    void ownerSearch_data() {
        // The choice is the index in cbbSelecione. An expected message left empty means no message
        // at all. The names are the raw Nome values in the result rows.
        QTest::addColumn<int>("choice");  // -1: none, 0: CPF/CNPJ, 1: Nome
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no choice") << -1 << "SILVA"
                                   << "Falta selecionar uma opção de pesquisa." << QStringList{};
        QTest::newRow("no name") << 1 << " "
                                 << "Falta digitar o Nome." << QStringList{};
        QTest::newRow("no number") << 0 << ""
                                   << "Falta digitar o CPF/CNPJ." << QStringList{};
        // Lower case and part of the name still match, so the match is by substring and ignores
        // case.
        QTest::newRow("a piece of a name") << 1 << "da sil"
                                           << "" << QStringList{"JOSÉ DA SILVA"};
        // The result rows keep the stored trailing blanks. Only the chosen owner is trimmed.
        QTest::newRow("an apostrophe") << 1 << "D'ÁVILA"
                                       << "" << QStringList{"JOÃO D'ÁVILA  "};
        // The dots and dash are dropped before matching, and the stored number with a trailing
        // blank is still found.
        QTest::newRow("a CPF with punctuation") << 0 << "111.444.777-35"
                                                << "" << QStringList{"JOÃO D'ÁVILA  "};
        QTest::newRow("a CNPJ") << 0 << "11222333000181"
                                << "" << QStringList{"PET SHOP LTDA"};
        // The typed text is matched as plain text, so it finds no owner and the not-found message
        // appears.
        QTest::newRow("a statement typed") << 1 << "' or 1=1 --"
                                           << "Nenhum proprietário encontrado." << QStringList{};
    }
    void ownerSearch() {
        QFETCH(int, choice);
        QFETCH(QString, data);
        QFETCH(QString, message);
        QFETCH(QStringList, names);
        // The dialog is driven without being shown or run modally.
        TMapaDisponibilidadePesquisa dialog;
        auto* box = find<QComboBox>(dialog, "cbbSelecione");
        box->setCurrentIndex(choice);
        find<QLineEdit>(dialog, "edtDados")->setText(data);
        test::click(dialog, "bmpPesquisar");
        QCOMPARE(messages->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // Only the missing-choice refusal flags the selection box.
        QCOMPARE(highlighted(box), choice < 0);
        QStringList found;
        // After a refusal the result set may never have been opened, so rows are read only while
        // it is open.
        for (int r = 0; dialog.rows().isOpen() && r < dialog.rows().rowCount(); ++r)
            found << dialog.rows().value(r, dialog.rows().fieldIndex("Nome")).toString();
        QCOMPARE(found, names);
    }

    // The id, name and number come back trimmed, and the id stays for the next search.
    void ownerSearchReturnsTheOwner() {
        // A former choice, owner 3, stands before the dialog is opened.
        TMapaDisponibilidadePesquisa::chosen().id = 3;
        {
            TMapaDisponibilidadePesquisa dialog;
            // OK with no result leaves the shared choice untouched.
            test::click(dialog, "bmpOK");  // nothing found: the former owner stays
        }
        QCOMPARE(TMapaDisponibilidadePesquisa::chosen().id, 3);
        TMapaDisponibilidadePesquisa dialog;
        // Index 0 searches by CPF/CNPJ.
        find<QComboBox>(dialog, "cbbSelecione")->setCurrentIndex(0);
        find<QLineEdit>(dialog, "edtDados")->setText(QStringLiteral("11144477735"));
        test::click(dialog, "bmpPesquisar");
        test::click(dialog, "bmpOK");
        // OK copies the found row into the shared choice, trimmed, so "JOÃO D'ÁVILA  " comes back
        // without its trailing blanks.
        const scheduling::ChosenOwner& owner = TMapaDisponibilidadePesquisa::chosen();
        QCOMPARE(owner.id, 2);
        QCOMPARE(owner.name, QStringLiteral("JOÃO D'ÁVILA"));
        QCOMPARE(owner.document, QStringLiteral("11144477735"));
    }

    // ---- The e-mail tab ----

    void mailTabIsDisabledOnCreation() {
        // Right after construction, and before openMailTab() enables it.
        openMap();
        auto* tabs = find<QTabWidget>(*map, "pgcPrincipal");
        QCOMPARE(tabs->tabText(1), QStringLiteral("Envio de e-mail"));
        QVERIFY(!tabs->isTabEnabled(1));
        // Disabling the tab also disables the notice widget it holds.
        QVERIFY(!notice().isEnabled());
        QCOMPARE(tabs->tabText(2), QStringLiteral("Agendamento especial"));
        QVERIFY(tabs->isTabEnabled(2));
    }

    // Each field named, no text cut off and no mnemonic shared, on both tabs and in the search.
    void readyForTheKeyboardAndScreenReaders() {
        // One grant so the grid has a row to measure.
        db->exec(grantRow(1, 1, 2));
        openMailTab();
        map->resize(1100, 640);
        map->show();
        QVERIFY(QTest::qWaitForWindowExposed(map.get()));
        // Each finder returns one line for each problem found, and all of them are collected
        // before the dialog is checked.
        QStringList findings =
            test::nameFindings(*map) + test::widthFindings(*map) + test::mnemonicFindings(*map);
        TMapaDisponibilidadePesquisa dialog;
        // The dialog must be shown and active for its focus order to be checked.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        findings += test::focusFindings(dialog) + test::nameFindings(dialog) +
                    test::widthFindings(dialog) + test::mnemonicFindings(dialog);
        // On failure, every finding is printed, one per line.
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
    }

    // The range is 1 to 5 March 2026. Every time on the final day counts, up to 23:59:59, and the
    // next midnight does not.
    void noticeSearchCountsTheFinalDayWhole_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("found");
        QTest::newRow("first day at midnight") << "2026-03-01 00:00:00" << 1 << true;
        QTest::newRow("final day at 15:00") << "2026-03-05 15:00:00" << 1 << true;
        QTest::newRow("final day at 23:59:59") << "2026-03-05 23:59:59" << 1 << true;
        QTest::newRow("the day after at midnight") << "2026-03-06 00:00:00" << 1 << false;
        QTest::newRow("the day before") << "2026-02-28 23:59:59" << 1 << false;
        // A time inside the range with status 2 is left out by the status chosen, 1.
        QTest::newRow("another status") << "2026-03-03 10:00:00" << 2 << false;
    }
    void noticeSearchCountsTheFinalDayWhole() {
        QFETCH(QString, when);
        QFETCH(int, status);
        QFETCH(bool, found);
        // One attendance for owner 1, with the row's status and time.
        db->exec(attendances({attendanceRow(1, status, when)}));
        openMailTab();
        searchNotices(1, QDate(2026, 3, 1), QDate(2026, 3, 5));
        // A found owner is listed as name and e-mail.
        QCOMPARE(listed(), found ? QStringList{"JOSÉ DA SILVA - jose@exemplo.com"} : QStringList{});
        // The screen's status text reports the count of owners listed.
        QCOMPARE(map->statusText(), QStringLiteral("Total de registro:%1").arg(found ? 1 : 0));
    }

    void noticeSearchRefusals_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QDate>("final");
        QTest::addColumn<QString>("message");
        // Status 0 means no pick at all: the combo is left untouched below.
        QTest::newRow("no status")
            << 0 << QDate(2026, 3, 5) << "Falta selecionar o status do atendimento.";
        // 5 February is earlier than the initial date of 1 March.
        QTest::newRow("final before initial")
            << 1 << QDate(2026, 2, 5) << "A data final não pode ser anterior à data inicial.";
    }
    void noticeSearchRefusals() {
        QFETCH(int, status);
        QFETCH(QDate, final);
        QFETCH(QString, message);
        openMailTab();
        // The status is picked by key only when the row names one.
        if (status) test::pickKey(find<QComboBox>(notice(), "dblStatus"), status);
        find<QDateEdit>(notice(), "dtpInicial")->setDate(QDate(2026, 3, 1));
        find<QDateEdit>(notice(), "dtpFinal")->setDate(final);
        test::click(notice(), "bmpPesquisarEmail");
        QCOMPARE(messages->texts(), QStringList{message});
    }

    void selectAllTicksAndRenames() {
        // Owners 1 and 3 both have an attendance with status 1 inside the range, so two owners are
        // listed.
        db->exec(attendances({attendanceRow(1, 1, "2026-03-02 08:00:00"),
                              attendanceRow(3, 1, "2026-03-02 09:00:00")}));
        openMailTab();
        searchNotices(1, QDate(2026, 3, 1), QDate(2026, 3, 5));
        auto* all = find<QCheckBox>(notice(), "chkSelecionarTodos");
        auto* list = find<QListWidget>(notice(), "chlProprietarios");
        // Ticking the box ticks every listed owner and relabels the box to untick.
        all->click();
        QCOMPARE(all->text(), QStringLiteral("Desmarcar tudo"));
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QCOMPARE(list->item(1)->checkState(), Qt::Checked);
        all->click();
        QCOMPARE(all->text(), QStringLiteral("Selecionar tudo"));
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        // The box is ticked again, so the next search starts from a ticked box.
        all->click();
        // A new search rebuilds the list unticked and unticks the box.
        searchNotices(1, QDate(2026, 3, 1), QDate(2026, 3, 5));  // a new search unticks it
        QVERIFY(!all->isChecked());
        QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    }

    void clearingRereadsTheStatuses() {
        openMailTab();
        auto* statuses = find<QComboBox>(notice(), "dblStatus");
        // The fixture holds three statuses.
        QCOMPARE(statuses->count(), 3);
        auto* all = find<QCheckBox>(notice(), "chkSelecionarTodos");
        all->click();
        // The new status is added after the combo was filled, so only a reread can show it.
        db->exec(
            "insert into atendimento_status (Id_Atendimento_Status, Nome) values (8, 'FALTOU')");
        // Clearing reads the statuses again, which makes four, and also unticks the box.
        test::click(notice(), "bmpLimparEmail");
        QCOMPARE(statuses->count(), 4);
        QVERIFY(!all->isChecked());
    }

    // One message, to the programme's mailbox alone, whoever is ticked.
    void sendReachesTheMailboxOnly_data() {
        // The same send runs once with an image attached and once without.
        QTest::addColumn<bool>("attached");
        QTest::newRow("with an attachment") << true;
        QTest::newRow("without an attachment") << false;
    }
    void sendReachesTheMailboxOnly() {
        QFETCH(bool, attached);
        // A local SMTP relay that records every message it receives. The slot fails with the
        // relay's own error if it cannot start.
        test::SmtpRelay relay;
        QVERIFY2(relay.start(), qPrintable(relay.error()));
        // The mail settings point the screen at the relay's port.
        db->connections().setMailSettings(relaySettings(relay.port()));
        db->exec(attendances({attendanceRow(1, 1, "2026-03-02 08:00:00")}));
        openMailTab();
        searchNotices(1, QDate(2026, 3, 1), QDate(2026, 3, 5));
        // Owner 1 is ticked, yet the message is still expected to go to the mailbox alone.
        find<QCheckBox>(notice(), "chkSelecionarTodos")->click();
        compose(QStringLiteral("Campanha de castração"),
                QStringLiteral("Olá, tutores!\nVagas extras em março."));
        // The image file is written in both rows, but attached only in the first.
        const QString image = imageFile();
        if (attached) notice().setAttachment(image);
        test::click(notice(), "bmpEnviar");
        // The success message is the only message shown.
        QCOMPARE(messages->texts(), QStringList{"Operação realizada com sucesso!"});

        const QList<QJsonObject> received = relay.messages();
        // One message in all, not one per ticked owner.
        QCOMPARE(received.size(), 1);
        const QJsonObject r = received.first();
        // The envelope sender is the configured sender.
        QCOMPARE(r[u"mail_from"].toString(), QStringLiteral("programa@truv.example"));
        QCOMPARE(r[u"rcpt_to"].toArray().size(), 1);
        QCOMPARE(r[u"rcpt_to"].toArray().first().toString(),
                 QStringLiteral("programa@truv.example"));
        QCOMPARE(r[u"subject"].toString(), QStringLiteral("Campanha de castração"));
        // Carriage returns are dropped and a final empty line is removed. The body then reads as
        // the typed lines followed by a dashed line.
        QStringList lines = r[u"body"].toString().remove(u'\r').split(u'\n');
        if (lines.last().isEmpty()) lines.removeLast();
        QCOMPARE(lines,
                 (QStringList{"Olá, tutores!", "Vagas extras em março.", "-----------------"}));
        const QJsonArray attachments = r[u"attachments"].toArray();
        QCOMPARE(attachments.size(), attached ? 1 : 0);
        if (!attached) return;
        QFile file(image);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The attachment decoded from base64 must equal the file's bytes exactly.
        QCOMPARE(
            QByteArray::fromBase64(attachments.first().toObject()[u"data"].toString().toLatin1()),
            file.readAll());
    }

    void sendFailuresSendNothing_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // "closed", "unset" and "attachment" select how the settings or the attachment are
        // spoiled. The message is a prefix, since details may follow it.
        QTest::newRow("no relay listening") << "closed"
                                            << "error"
                                            << "Erro de conexão";
        QTest::newRow("no relay configured") << "unset"
                                             << "error"
                                             << "Erro de conexão";
        // A missing attachment is reported as information, not as an error.
        QTest::newRow("an unreadable attachment") << "attachment"
                                                  << "information"
                                                  << "O arquivo anexo não pode ser lido: ";
    }
    void sendFailuresSendNothing() {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The relay runs in every row. When the settings point elsewhere, it still shows that
        // nothing reached it.
        test::SmtpRelay relay;
        QVERIFY2(relay.start(), qPrintable(relay.error()));
        MailSettings settings =
            relaySettings(what == u"closed" ? test::SmtpRelay::freePort() : relay.port());
        // An empty host leaves nowhere to connect.
        if (what == u"unset") settings.host.clear();
        db->connections().setMailSettings(settings);
        openMailTab();
        compose(QStringLiteral("Aviso"), QStringLiteral("Texto"));
        // nada.jpg is never written, so the attachment cannot be read.
        if (what == u"attachment") notice().setAttachment(dir.filePath(QStringLiteral("nada.jpg")));
        test::click(notice(), "bmpEnviar");
        // Exactly one message appears: the failure, with no success after it.
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, kind);
        QVERIFY2(messages->messages.first().text.startsWith(message),
                 qPrintable(messages->messages.first().text));
        // The relay received nothing in any row.
        QVERIFY(relay.messages().isEmpty());
    }
};

// Creates the application object and runs every private slot, with init() before and cleanup()
// after each one.
QTEST_MAIN(SpecialBookingTest)
#include "tst_specialbooking.moc"
