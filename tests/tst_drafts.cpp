// The draft map: its checks, saves, deletion, the transfer to the published map and REL51.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "scheduling/drafteditor.h"
#include "scheduling/tfrmmapadisponibilidaderascunho.h"
#include "scheduling/trelmapadisponibilidaderascunho.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/screenaudit.h"
#include "support/testdatabases.h"

using namespace orbadil;
using scheduling::TfrmMapaDisponibilidadeRascunho;
using C = RecordCommand;
using test::find;

namespace {

// Success text. checks() treats a row whose message equals it as a draft that was saved.
const QString kDone = QStringLiteral("Operação realizada com sucesso.");
// Unit name the transfer refusal is expected to list for a draft stored in kSurgeryUnit.
const QString kUnit = QStringLiteral("UNIDADE DE ESTERILIZAÇÃO CENTRO SUL");
constexpr int kSurgeryUnit = 2;
constexpr int kWestUnit = 5;
constexpr int kDog = 1;
constexpr int kCat = 2;
// Inserido_por of seeded drafts. It differs from the signed-in user "1", so the tests can tell a
// copied creator from the current user.
constexpr int kCreator = 7;

}  // namespace

// Each test gets fresh test databases with both maps emptied, user and work unit "1" signed in,
// and a new message witness. open() then builds the draft screen. cleanup destroys the screen
// first, then the witness, then the databases.
class DraftsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Records every message shown, with its text and kind, and supplies the replies to questions
    // from its answers list.
    std::unique_ptr<test::TransactionWitness> messages;
    std::unique_ptr<TfrmMapaDisponibilidadeRascunho> screen;

    // Builds the SQL by substituting the table and condition text directly, so callers pass only
    // fixed strings.
    int count(const QString& table, const QString& where = QStringLiteral("1=1")) {
        return db->scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where))
            .toInt();
    }
    // Inserts an active draft by default: a dog, 10 general slots, procedure 12, none used,
    // creator kCreator and a fixed insertion time. at must have the "yyyy-MM-dd HH:mm:ss" form,
    // because stored values are compared with it as text.
    void draft(int key, const QString& at, int species = kDog, int general = 10,
               const QString& status = QStringLiteral("ATIVO"), int unit = kSurgeryUnit) {
        db->exec(QStringLiteral("insert into mapa_rascunho (Id_Mapa_rascunho, Id_unidade_trabalho, "
                                "Id_tipo_procedimento, Data_hora_disponibilidade, "
                                "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, "
                                "Qt_vaga_usada_geral, Qt_vaga_usada_f_grande_porte, Inserido_por, "
                                "Inserido_em, Id_Especie, Status_Registro) values "
                                "(%1, %2, 12, '%3', %4, 0, 0, 0, %5, '2026-02-01 10:00:00', %6, "
                                "'%7')")
                     .arg(key)
                     .arg(unit)
                     .arg(at)
                     .arg(general)
                     .arg(kCreator)
                     .arg(species)
                     .arg(status));
    }
    // Inserts a published row with 5 general slots, 3 of them used. The rows a transfer creates
    // are expected to have 0 used, which sets them apart.
    void publish(int key, const QString& at, int species = kDog, int unit = kSurgeryUnit) {
        db->exec(QStringLiteral("insert into mapa_disponibilidade_agenda "
                                "(Id_Mapa_disponibilidade_agenda, Id_unidade_trabalho, "
                                "Id_tipo_procedimento, Data_hora_disponibilidade, "
                                "Qt_vaga_disponivel_geral, Qt_vaga_disp_f_grande_porte, "
                                "Qt_vaga_usada_geral, Qt_vaga_usada_f_grande_porte, Id_Especie) "
                                "values (%1, %2, 12, '%3', 5, 0, 3, 0, %4)")
                     .arg(key)
                     .arg(unit)
                     .arg(at)
                     .arg(species));
    }
    // The screen has no parent and is shown so that focus and visibility checks work. It starts
    // with no rows until Refresh runs.
    void open() {
        screen = std::make_unique<TfrmMapaDisponibilidadeRascunho>(nullptr);
        screen->show();
    }
    // Fails with the action's object name when the action is disabled. QAction::trigger on a
    // disabled action would otherwise do nothing without any error.
    void run(C command) {
        QAction* a = screen->action(command);
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        a->trigger();
    }
    QLineEdit* edit(const char* name) { return find<QLineEdit>(*screen, name); }
    QComboBox* list(const char* name) { return find<QComboBox>(*screen, name); }
    // A new draft typed in: unit 0 leaves the unit unpicked.
    void typeDraft(int unit, int species, const QString& date, const QString& time,
                   const QString& general, const QString& largeFemale) {
        // Append starts a new row. Species is picked before the counts are typed because the
        // species choice locks the large-female field. setText still writes into a read-only
        // field, so the "cat with large females" row can reach Post with 2.
        run(C::Append);
        // A unit of 0 skips the pick, which gives the "no unit" row.
        if (unit) test::pickKey(list("dblUnidade_Trabalho"), unit);
        test::pickKey(list("sblTipoProcedimento"), 12);
        test::pickKey(list("dblEspecie"), species);
        edit("mkeData")->setText(date);
        edit("mkeHora")->setText(time);
        edit("edtQtVagaGeral")->setText(general);
        edit("edtQt_vaga_disp_f_grande_porte")->setText(largeFemale);
    }
    // The transfer is a button rather than a RecordCommand, so run()'s enabled check does not
    // apply to it.
    void transfer() { find<QPushButton>(*screen, "bmpTransferir")->click(); }
    // Returns the column as text. A NULL value comes back as an empty QString, which the transfer
    // test compares against for the inactive draft.
    QString stored(const QString& column, int key) {
        return db
            ->scalar(QStringLiteral("select %1 from mapa_rascunho where Id_Mapa_rascunho = %2")
                         .arg(column)
                         .arg(key))
            .toString();
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>(true);
        // Both maps are emptied so every test starts with no drafts; checks() works out the new
        // draft's key from the row count.
        db->exec(QStringLiteral("delete from mapa_rascunho"));
        db->exec(QStringLiteral("delete from mapa_disponibilidade_agenda"));
        app::signInState() = {};
        app::signInState().user = QStringLiteral("1");
        // Saves are expected to record this user "1" in Inserido_por or Modificado_por.
        app::signInState().workUnit = QStringLiteral("1");
        messages = std::make_unique<test::TransactionWitness>();
    }
    void cleanup() {
        screen.reset();
        messages.reset();
        db.reset();
    }

    void opensEmptyUntilRefreshed() {
        draft(1, QStringLiteral("2026-03-05 08:00:00"));
        open();
        QCOMPARE(screen->drafts().rowCount(), 0);
        QVERIFY(!edit("mkeData")->isEnabled());
        run(C::Refresh);
        QCOMPARE(screen->drafts().rowCount(), 1);
        // The stored "2026-03-05 08:00:00" is shown split into a date editor reading 05/03/2026
        // and a time editor reading 08:00.
        QCOMPARE(edit("mkeData")->text(), QStringLiteral("05/03/2026"));
        QCOMPARE(edit("mkeHora")->text(), QStringLiteral("08:00"));
        QCOMPARE(edit("edtQtVagaGeral")->text(), QStringLiteral("10"));
    }

    // Opens the screen the way the program does and finds it by object name among the top-level
    // windows. The window audit must report nothing. Refresh and Edit fill the editors before
    // their widths are checked, and Cancel leaves editing so that closing does not ask a question.
    // The QPointer becomes null once the closed window is deleted, which QTRY_VERIFY waits for.
    void opensReadyForTheKeyboard() {
        draft(1, QStringLiteral("2026-03-05 08:00:00"));
        openDraftEditor(nullptr);
        QPointer<QWidget> window;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"TfrmMapaDisponibilidadeRascunho") window = w;
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(test::auditWindow(*window), QStringList());
        window->findChild<QAction*>(QStringLiteral("actRefresh"))->trigger();
        window->findChild<QAction*>(QStringLiteral("actEdit"))->trigger();
        const QStringList widths = test::widthFindings(*window);
        QVERIFY2(widths.isEmpty(), qPrintable(widths.join(u'\n')));
        window->findChild<QAction*>(QStringLiteral("actCancel"))->trigger();
        window->close();
        QTRY_VERIFY(!window);
    }

    // Each row: what is stored beforehand, what is typed, and the first message (or the save).
    void checks_data() {
        QTest::addColumn<QString>("before");  // published, pending or deleted: the same slot
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("species");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("largeFemale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("05/03/2026");
        const QString time = QStringLiteral("08:00");
        // Common ending of both too-many messages. It starts with ".\r" so it continues the field
        // message.
        const QString tooMany = QStringLiteral(".\rNão deve ultrapassar 99 vagas.");
        // 99 is accepted and 100 is refused, in either count field.
        QTest::newRow("99 accepted") << "" << kSurgeryUnit << kDog << date << time << "99"
                                     << "0"
                                     << "warning" << kDone;
        QTest::newRow("100 refused") << "" << kSurgeryUnit << kDog << date << time << "100"
                                     << "0"
                                     << "information"
                                     << "Valor inválido no campo \"Qt. vagas geral\"" + tooMany;
        QTest::newRow("100 large females")
            << "" << kSurgeryUnit << kDog << date << time << "0"
            << "100"
            << "information"
            << "Valor inválido no campo \"Qt.vaga fêmea grande\"" + tooMany;
        // A published row with the same date, time, unit, procedure and species blocks the save,
        // with its own message.
        QTest::newRow("published") << "published" << kSurgeryUnit << kDog << date << time << "10"
                                   << "0"
                                   << "information"
                                   << "Já existe um registro com a mesma data, hora, unidade, "
                                      "procedimento e especie cadastrado EM PRODUÇÃO\rSe for "
                                      "preciso um replanejamento, altere a quantidade de vagas do "
                                      "registro já existente.";
        QTest::newRow("pending") << "pending" << kSurgeryUnit << kDog << date << time << "10"
                                 << "0"
                                 << "information"
                                 << "Já existe um registro com a mesma data, hora, unidade, "
                                    "procedimento e especie cadastrado.\rSe for preciso um "
                                    "replanejamento, altere a quantidade de vagas do registro já "
                                    "existente.";
        // An inactive draft in the same slot does not block the save, and neither does a pending
        // one in another unit (next row).
        QTest::newRow("deleted draft") << "deleted" << kSurgeryUnit << kDog << date << time << "10"
                                       << "0"
                                       << "warning" << kDone;
        QTest::newRow("other unit") << "pending" << kWestUnit << kDog << date << time << "10"
                                    << "0"
                                    << "warning" << kDone;
        QTest::newRow("no unit") << "" << 0 << kDog << date << time << "10"
                                 << "0"
                                 << "warning"
                                 << "Falta informar a unidade para onde as vagas são destinadas.";
        QTest::newRow("no date") << "" << kSurgeryUnit << kDog << "" << time << "10"
                                 << "0"
                                 << "warning"
                                 << "Falta informar a data.";
        QTest::newRow("no time") << "" << kSurgeryUnit << kDog << date << ""
                                 << "10"
                                 << "0"
                                 << "warning"
                                 << "Falta informar o horario.";
        QTest::newRow("no general") << "" << kSurgeryUnit << kDog << date << time << ""
                                    << "0"
                                    << "warning"
                                    << "Falta informar a quantidade de vaga geral.";
        // A dog draft with the large-female field empty asks for a zero instead.
        QTest::newRow("dog without large females")
            << "" << kSurgeryUnit << kDog << date << time << "5"
            << ""
            << "warning"
            << "Informe a quantidade de vaga para fêmea grande.\rCaso deseje inserir vagas do "
               "tipo geral, mantenha o campo de fêmea grande com o valor zero(0).";
        // 31/02/2026 is not a real date and 25:70 is not a real time; both are refused as invalid.
        QTest::newRow("31/02/2026") << "" << kSurgeryUnit << kDog << "31/02/2026" << time << "10"
                                    << "0"
                                    << "warning"
                                    << "Data invalida ou vazia";
        QTest::newRow("25:70") << "" << kSurgeryUnit << kDog << date << "25:70"
                               << "10"
                               << "0"
                               << "warning"
                               << "Hora invalida ou vazia.";
        QTest::newRow("general not whole") << "" << kSurgeryUnit << kDog << date << time << "1,5"
                                           << "0"
                                           << "information"
                                           << "Valor inválido no campo \"Qt. vagas geral\".";
        QTest::newRow("large females not whole")
            << "" << kSurgeryUnit << kDog << date << time << "0"
            << "x"
            << "information"
            << "Valor inválido no campo \"Qt.vaga fêmea grande\".";
        QTest::newRow("negative") << "" << kSurgeryUnit << kDog << date << time << "-1"
                                  << "0"
                                  << "information"
                                  << "Não pode haver valor negativo no campo \"Qt. vagas geral\".";
        // A dog draft with both counts set is refused. checks() also expects the large-female
        // field to be reset to 0 and locked afterwards.
        QTest::newRow("dog with both counts")
            << "" << kSurgeryUnit << kDog << date << time << "5"
            << "2"
            << "information"
            << "Para vaga de cães fêmeas de porte grande, o registro deve ser criado "
               "separadamente.";
        QTest::newRow("cat with large females") << "" << kSurgeryUnit << kCat << date << time << "5"
                                                << "2"
                                                << "information"
                                                << "No caso de FELINA não pode haver fêmea grande.";
        QTest::newRow("nothing offered") << "" << kSurgeryUnit << kDog << date << time << "0"
                                         << "0"
                                         << "information"
                                         << "Pelo menos uma vaga deve ser disponibilizada para "
                                            "gravar o registro.";
    }
    // Seeds the row named in before, types the row's values and posts them. Exactly one message of
    // the expected kind must appear. A save adds one row and leaves editing; any other message
    // adds no row and keeps the record in editing.
    void checks() {
        QFETCH(QString, before);
        QFETCH(int, unit);
        QFETCH(int, species);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, general);
        QFETCH(QString, largeFemale);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // The typed 05/03/2026 at 08:00 is expected to be stored as this text, which is also the
        // slot of every seeded row.
        const QString at = QStringLiteral("2026-03-05 08:00:00");
        if (before == u"published") publish(1, at);
        if (before == u"pending") draft(1, at);
        // The seeded row always uses kSurgeryUnit and a dog. The "other unit" row types kWestUnit,
        // so the two do not clash.
        if (before == u"deleted") draft(1, at, kDog, 10, QStringLiteral("INATIVO"));
        const int drafts = count(QStringLiteral("mapa_rascunho"));
        open();
        typeDraft(unit, species, date, time, general, largeFemale);
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(messages->messages.first().kind, kind);
        const bool saved = message == kDone;
        QCOMPARE(count(QStringLiteral("mapa_rascunho")), drafts + (saved ? 1 : 0));
        QCOMPARE(screen->drafts().isEditing(), !saved);
        if (message.startsWith(QLatin1String("Para vaga de cães"))) {
            QCOMPARE(edit("edtQt_vaga_disp_f_grande_porte")->text(), QStringLiteral("0"));
            QVERIFY(edit("edtQt_vaga_disp_f_grande_porte")->isReadOnly());
        }
        if (!saved) return;
        // The test expects the new draft to take the key after the rows already present. With one
        // seeded draft it reads key 2.
        const int key = drafts + 1;
        QCOMPARE(stored(QStringLiteral("Data_hora_disponibilidade"), key), at);
        QCOMPARE(stored(QStringLiteral("Status_Registro"), key), QStringLiteral("ATIVO"));
        QCOMPARE(stored(QStringLiteral("Inserido_por"), key), QStringLiteral("1"));
        // The count is stored as the same text that was typed, such as "99" or "10".
        QCOMPARE(stored(QStringLiteral("Qt_vaga_disponivel_geral"), key), general);
    }

    // "24:00" is accepted and stored as 00:00:00 of the typed day, 2026-03-05, not as the next
    // day.
    void midnightIsTypedAs2400() {
        open();
        typeDraft(kSurgeryUnit, kDog, QStringLiteral("05/03/2026"), QStringLiteral("24:00"),
                  QStringLiteral("4"), QStringLiteral("0"));
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(stored(QStringLiteral("Data_hora_disponibilidade"), 1),
                 QStringLiteral("2026-03-05 00:00:00"));
    }

    // Saving draft 1 in its own slot must not trip the duplicate check. Inserido_por stays
    // kCreator, Modificado_por becomes the signed-in user, and the table still holds one row.
    void anEditedDraftDoesNotCollideWithItself() {
        draft(1, QStringLiteral("2026-03-05 08:00:00"));
        open();
        run(C::Refresh);
        run(C::Edit);
        edit("edtQtVagaGeral")->setText(QStringLiteral("7"));
        run(C::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(stored(QStringLiteral("Qt_vaga_disponivel_geral"), 1), QStringLiteral("7"));
        QCOMPARE(stored(QStringLiteral("Modificado_por"), 1), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("Inserido_por"), 1), QString::number(kCreator));
        QCOMPARE(count(QStringLiteral("mapa_rascunho")), 1);
    }

    void aFailedEditIsShown() {
        draft(1, QStringLiteral("2026-03-05 08:00:00"));
        // The trigger makes every update of a draft abort inside SQLite, so the save fails at the
        // database rather than in the screen's checks.
        db->exec(
            QStringLiteral("create trigger falha before update on mapa_rascunho begin "
                           "select raise(abort, 'falha no rascunho'); end"));
        open();
        run(C::Refresh);
        run(C::Edit);
        edit("edtQtVagaGeral")->setText(QStringLiteral("8"));
        run(C::Post);
        QCOMPARE(messages->messages.size(), 1);
        QCOMPARE(messages->messages.first().kind, QStringLiteral("error"));
        QVERIFY(messages->texts().first().contains(QLatin1String("falha no rascunho")));
        // After the failure the record stays in Edit state and keeps the typed 8, while the stored
        // value is still 10.
        QCOMPARE(screen->drafts().state(), db::RecordSet::State::Edit);
        QCOMPARE(edit("edtQtVagaGeral")->text(), QStringLiteral("8"));
        QCOMPARE(stored(QStringLiteral("Qt_vaga_disponivel_geral"), 1), QStringLiteral("10"));
    }

    void catsLockTheLargeFemaleCount() {
        open();
        // setFocus only sends focus events in an active window, and the species lock reacts when
        // focus leaves the species list, so the window is made active first.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        run(C::Append);
        QLineEdit* largeFemale = edit("edtQt_vaga_disp_f_grande_porte");
        // The large-female field is read-only on a new row until a dog is picked.
        QVERIFY(largeFemale->isReadOnly());
        QComboBox* species = list("dblEspecie");
        species->setFocus();
        test::pickKey(species, kDog);
        edit("mkeData")->setFocus();
        QVERIFY(!largeFemale->isReadOnly());
        largeFemale->setText(QStringLiteral("3"));
        species->setFocus();
        test::pickKey(species, kCat);
        edit("mkeData")->setFocus();
        // Switching to a cat resets the count of 3 to 0, locks the field and shows one
        // explanation.
        QCOMPARE(largeFemale->text(), QStringLiteral("0"));
        QVERIFY(largeFemale->isReadOnly());
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Para a especie felino a quantidade de fêmea grande "
                                            "não é permitido, o valor do campo deve ser zero.")});
    }

    void countsTakeDigitsOnly() {
        open();
        run(C::Append);
        QLineEdit* general = edit("edtQtVagaGeral");
        general->setFocus();
        // The letter and the minus sign are dropped as they are typed, leaving "12". A "-1" can
        // still reach Post through setText, as in the "negative" row.
        QTest::keyClicks(general, QStringLiteral("1a-2"));
        QCOMPARE(general->text(), QStringLiteral("12"));
    }

    void deletingMarksTheDraftInactive() {
        draft(1, QStringLiteral("2026-03-05 08:00:00"));
        open();
        run(C::Refresh);
        // The first question is answered no, so the draft stays ATIVO. The second Delete, with no
        // answers left, is expected to go ahead.
        messages->answers = {false};
        run(C::Delete);
        QCOMPARE(stored(QStringLiteral("Status_Registro"), 1), QStringLiteral("ATIVO"));
        run(C::Delete);
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                              QStringLiteral("O registro será excluído.\rConfirma a exclusão?"),
                              kDone}));
        // Deletion only marks the draft INATIVO. The row stays in the table but drops out of the
        // screen.
        QCOMPARE(stored(QStringLiteral("Status_Registro"), 1), QStringLiteral("INATIVO"));
        QCOMPARE(screen->drafts().rowCount(), 0);
    }

    void leavingWhileEditingAsks() {
        open();
        run(C::Append);
        // The answer no to the exit question keeps the screen open and editing; the second Exit
        // hides it. Both questions are recorded.
        messages->answers = {false};
        run(C::Exit);
        QVERIFY(screen->isVisible());
        QVERIFY(screen->drafts().isEditing());
        run(C::Exit);
        QVERIFY(!screen->isVisible());
        QCOMPARE(messages->messages.size(), 2);
    }

    // Transfer ---------------------------------------------------------------------------------

    void transferPublishesEveryPendingDraft() {
        // The published key 40 already exists, and the three transferred drafts are expected to
        // take 41, 42 and 43 in draft-key order. Draft 4 is INATIVO, so neither Refresh nor the
        // transfer takes it.
        publish(40, QStringLiteral("2026-03-02 08:00:00"));
        draft(1, QStringLiteral("2026-03-05 08:00:00"), kDog, 10);
        draft(2, QStringLiteral("2026-03-05 09:30:00"), kCat, 6);
        draft(3, QStringLiteral("2026-03-06 00:00:00"), kDog, 4);
        draft(4, QStringLiteral("2026-03-07 08:00:00"), kDog, 9, QStringLiteral("INATIVO"));
        open();
        run(C::Refresh);
        QCOMPARE(screen->drafts().rowCount(), 3);
        transfer();
        // One confirmation question, then the success text, which is shown as a warning.
        QCOMPARE(messages->texts(),
                 (QStringList{QStringLiteral("Deseja realmente transferir a programação para "
                                             "produção?\rEsta operação será definitiva."),
                              kDone}));
        QCOMPARE(messages->messages.last().kind, QStringLiteral("warning"));
        QCOMPARE(count(QStringLiteral("mapa_disponibilidade_agenda")), 4);
        // Each expected row holds the timestamp, the general count and the species, joined by '|'.
        const QList<std::pair<int, QString>> published{{41, "2026-03-05 08:00:00|10|1"},
                                                       {42, "2026-03-05 09:30:00|6|2"},
                                                       {43, "2026-03-06 00:00:00|4|1"}};
        // draftKey starts at 1 in the loop's init-statement and follows the published keys 41 to
        // 43 in step.
        for (int draftKey = 1; const auto& [key, row] : published) {
            // Besides the values, the copy must carry the draft's creator kCreator as
            // Inserido_por, a NULL COD_AREA_ABRN, zero used slots and an insertion time.
            QCOMPARE(db->scalar(QStringLiteral(
                                    "select Data_hora_disponibilidade || '|' || "
                                    "Qt_vaga_disponivel_geral || '|' || Id_Especie from "
                                    "mapa_disponibilidade_agenda where "
                                    "Id_Mapa_disponibilidade_agenda = %1 and Inserido_por = %2 "
                                    "and COD_AREA_ABRN is null and Qt_vaga_usada_geral = 0 and "
                                    "Qt_vaga_usada_f_grande_porte = 0 and Inserido_em is not null")
                                    .arg(key)
                                    .arg(kCreator))
                         .toString(),
                     row);
            // Each transferred draft is marked INATIVO and stores the key of its published copy.
            QCOMPARE(stored(QStringLiteral("Status_Registro"), draftKey),
                     QStringLiteral("INATIVO"));
            QCOMPARE(stored(QStringLiteral("Id_mapa_disponibilidade_agenda"), draftKey),
                     QString::number(key));
            ++draftKey;
        }
        QCOMPARE(stored(QStringLiteral("Id_mapa_disponibilidade_agenda"), 4), QString());
        QCOMPARE(screen->drafts().rowCount(), 0);
        // Afterwards the screen has no rows, and the date editor shows only its mask "//".
        QCOMPARE(edit("mkeData")->text(), QStringLiteral("//"));
    }

    // Only draft 2 clashes with the published cat row at 09:30, yet nothing is transferred. The
    // refusal lists each clashing draft as unit, species, date and time. No Refresh runs first, so
    // the transfer reads the stored drafts, not the rows loaded on screen.
    void aPublishedSlotTransfersNothing() {
        publish(1, QStringLiteral("2026-03-05 09:30:00"), kCat);
        draft(1, QStringLiteral("2026-03-05 08:00:00"), kDog);
        draft(2, QStringLiteral("2026-03-05 09:30:00"), kCat);
        open();
        transfer();
        QCOMPARE(messages->texts().size(), 2);
        QCOMPARE(messages->messages.last().kind, QStringLiteral("warning"));
        QCOMPARE(messages->texts().last(),
                 QStringLiteral("Já existe em produção registro com a mesma data, hora, unidade, "
                                "procedimento e especie para os rascunhos abaixo.\rNada foi "
                                "transferido.\r") +
                     kUnit + QStringLiteral(", FELINA, 05/03/2026 09:30"));
        // The published map keeps its single row, and both drafts remain ATIVO.
        QCOMPARE(count(QStringLiteral("mapa_disponibilidade_agenda")), 1);
        QCOMPARE(
            count(QStringLiteral("mapa_rascunho"), QStringLiteral("Status_Registro = 'ATIVO'")), 2);
    }

    // A failure part-way leaves every draft pending and the published map as it was, and is
    // shown once the transaction is rolled back.
    void transferIsAllOrNothing_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // Aborts an insert once two published rows exist, so the third insert fails after two have
        // succeeded; the rollback must remove both of them.
        QTest::newRow("third insert")
            << "create trigger falha before insert on mapa_disponibilidade_agenda when (select "
               "count(*) from mapa_disponibilidade_agenda) >= 2 begin select raise(abort, "
               "'falha na transferência'); end"
            << "error"
            << "falha na transferência";
        // Aborts a draft update once one draft is INATIVO, so the first marking succeeds and the
        // second one fails.
        QTest::newRow("second mark")
            << "create trigger falha before update on mapa_rascunho when (select count(*) from "
               "mapa_rascunho where Status_Registro = 'INATIVO') >= 1 begin select raise(abort, "
               "'falha na transferência'); end"
            << "error"
            << "falha na transferência";
        // After published key 2 is inserted, the trigger marks draft 2 INATIVO, as another station
        // would. The transfer is expected to notice the change and refuse with a warning instead
        // of an error.
        QTest::newRow("taken by another station")
            << "create trigger falha after insert on mapa_disponibilidade_agenda when "
               "new.Id_Mapa_disponibilidade_agenda = 2 begin update mapa_rascunho set "
               "Status_Registro = 'INATIVO' where Id_Mapa_rascunho = 2; end"
            << "warning"
            << "Os rascunhos foram alterados em outra estação. Nada foi transferido.";
    }
    void transferIsAllOrNothing() {
        QFETCH(QString, trigger);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        for (int key = 1; key <= 3; ++key)
            draft(key, QStringLiteral("2026-03-0%1 08:00:00").arg(key + 4));
        db->exec(trigger);
        open();
        transfer();
        QCOMPARE(messages->messages.size(), 2);
        QCOMPARE(messages->messages.last().kind, kind);
        QVERIFY2(messages->texts().last().contains(message), qPrintable(messages->texts().last()));
        // For error rows the witness records one false entry; for the warning row it records none.
        QCOMPARE(messages->openAtMessage, (kind == u"error" ? QList<bool>{false} : QList<bool>{}));
        // No transaction may be left open on the current connection, whichever row failed.
        QVERIFY(!db::Connections::current().inTransaction());
        QCOMPARE(count(QStringLiteral("mapa_disponibilidade_agenda")), 0);
        QCOMPARE(count(QStringLiteral("mapa_rascunho"),
                       QStringLiteral("Status_Registro = 'ATIVO' "
                                      "and Id_mapa_disponibilidade_agenda is null")),
                 3);
        // With the trigger gone, a second transfer publishes all three drafts. This shows the
        // failed attempt left every draft transferable.
        db->exec(QStringLiteral("drop trigger falha"));
        messages->messages.clear();
        transfer();
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(count(QStringLiteral("mapa_disponibilidade_agenda")), 3);
    }

    void transferRefusals_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing pending") << false << "Não há rascunho pendente para transferir.";
        QTest::newRow("a row in editing")
            << true
            << "Um registro esta sendo editado ou inserido. Finalise a operação para "
               "continuar.";
    }
    // Both refusals come before any question, as a single warning, and nothing is published. In
    // the editing row a draft exists, so only the open append causes the refusal.
    void transferRefusals() {
        QFETCH(bool, editing);
        QFETCH(QString, message);
        if (editing) draft(1, QStringLiteral("2026-03-05 08:00:00"));
        open();
        if (editing) run(C::Append);
        transfer();
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(messages->messages.first().kind, QStringLiteral("warning"));
        QCOMPARE(count(QStringLiteral("mapa_disponibilidade_agenda")), 0);
    }

    // REL51 ------------------------------------------------------------------------------------

    void quotaProgramme() {
        // Draft 3 is INATIVO, and the report is expected to leave it out.
        draft(1, QStringLiteral("2026-03-05 08:00:00"), kDog, 12);
        draft(2, QStringLiteral("2026-03-05 09:30:00"), kCat, 5);
        draft(3, QStringLiteral("2026-03-06 08:00:00"), kDog, 40, QStringLiteral("INATIVO"));
        // Draft 1 becomes 0 general and 3 large-female, so the totals are 0 + 5 = 5 general and 3
        // + 0 = 3 large-female.
        db->exec(
            QStringLiteral("update mapa_rascunho set Qt_vaga_disponivel_geral = 0, "
                           "Qt_vaga_disp_f_grande_porte = 3 where Id_Mapa_rascunho = 1"));
        const QStringList printed =
            test::printedLines(scheduling::TrelMapaDisponibilidadeRascunho::document());
        // Only the start and the end of the first printed line are checked.
        QVERIFY(printed.first().startsWith(QStringLiteral("Orbadil - TRUV ")));
        QVERIFY(printed.first().endsWith(QStringLiteral(" REL51")));
        // The procedure and unit names are read from the database rather than written into the
        // test.
        const QString procedure =
            db->scalar(QStringLiteral("select Nome from tipo_procedimento where "
                                      "Id_Tipo_Procedimento = 12"))
                .toString();
        const QString unit = db->scalar(QStringLiteral("select Nome from unidade_trabalho where "
                                                       "Id_Unidade_Trabalho = 2"))
                                 .toString();
        // simplified() turns runs of spaces in the joined names into single spaces, to match the
        // single spacing of the other expected lines.
        QCOMPARE(printed.mid(1),
                 (QStringList{
                     QStringLiteral("Programação de cotas"),
                     QStringLiteral("Unidade trabalho Procedimento Especie Data/Hora Qt. Geral Qt. "
                                    "Fêmea grande"),
                     (unit + u' ' + procedure + QStringLiteral(" CANINA 05/03/2026 08:00:00 0 3"))
                         .simplified(),
                     (unit + u' ' + procedure + QStringLiteral(" FELINA 05/03/2026 09:30:00 5 0"))
                         .simplified(),
                     QStringLiteral("Totais: 5 3"),
                     QStringLiteral("Pag.: 1"),
                 }));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(DraftsTest)
#include "tst_drafts.moc"
