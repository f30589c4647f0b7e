// The reference tables' screens, their searches and listings, driven as a user drives them.
// Most cases are tables over the eleven members: what differs between them is data.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/screens.h"
#include "app/signinstate.h"
#include "common/searchdialog.h"
#include "reference/referencescreens.h"
#include "reference/searches.h"
#include "support/driving.h"
#include "support/printedlines.h"
#include "support/testdatabases.h"

using namespace orbadil;
using namespace orbadil::reference;
using Config = MaintenanceConfig;
using test::find;
using test::trigger;

namespace {

// The success text every stored, changed or deleted row is expected to produce. The tests compare
// it exactly, as the only or the last entry of messages->texts().
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// The confirmation shared by the members whose question carries no %1. asked() therefore returns
// it unchanged, whatever the key. The \r splits the message into two lines.
const QString kAsk = QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?");
// Said after the question when "Excluir" runs on a row not stored yet, but only on the screens
// that deletingAnUnstoredRow_data marks as saying something.
const QString kNoRecord = QStringLiteral("Não há registro!");
// Refusal wording used by grupo, especie and tipo ocorrencia in deletionRefusedWhileUsed_data,
// compared exactly.
const QString kInGroup =
    QStringLiteral("O registro não pode ser excluído.\rExiste animal neste grupo.");
// Refusal wording shared by unidade medida, medicamento and procedimento when their row is
// referenced elsewhere.
const QString kInUse = QStringLiteral("O registro já esta sendo usado! Ele não pode ser excluído.");

// One row of the member table. tag names the QTest row and is the lookup key for member(). make
// builds a fresh screen that the caller owns. table and key are pasted into SQL text by storedRow,
// storeChangeAndDelete and count, so they must be plain identifiers.
struct Member {
    const char* tag;
    std::function<MaintenanceScreen*()> make;
    QString caption, table, key;
    QString question;  // %1: the key
    // Overridden to Descricao for pelo and porte and to Peso for texto peso. Those first two still
    // type into dbeNome, since only texto peso overrides nameEdit.
    QString nameField = QStringLiteral("Nome");
    const char* nameEdit = "dbeNome";
};

// Returns a factory that allocates a new T on each call. The pointer converts to
// MaintenanceScreen*, so T must derive from it, and the caller takes ownership, as open() does
// with a unique_ptr.
template <typename T>
std::function<MaintenanceScreen*()> maker() {
    return [] { return new T; };
}

// The member's question about the key.
QString asked(const QString& question, const QVariant& key) {
    // Only questions with a %1 receive the key. For a deleting() question and key 5 the result
    // ends "nº: 5\r deseje continuar?", while kAsk comes back unchanged. An empty key leaves
    // nothing after "nº: ", which is what deletingAnUnstoredRow expects.
    return question.contains(u"%1") ? question.arg(key.toString()) : question;
}

// Fills %1 with the action and puts a literal %1 where %2 stood, so the result still has one
// placeholder, for the key. The two-argument arg() substitutes in a single pass, so the %1 it
// inserts is not replaced again in the same call.
QString deleting(const char* what) {
    return QStringLiteral("Você esta preste a %1 nº: %2\r deseje continuar?")
        .arg(QLatin1String(what), QStringLiteral("%1"));
}

// A function-local static, built once on first use and alive until exit. That is why the
// references member() hands out stay valid. The order of the entries sets the order of the data
// rows, and fields after question keep their defaults unless an entry gives them positionally.
const QList<Member>& members() {
    static const QList<Member> all{
        {"grupo", maker<TfrmGrupoAnimais>(), "009 - Grupo de animais.", "grupo_animal",
         "Id_Grupo_Animal", kAsk},
        {"especie", maker<TfrmEspecieAnimal>(), "010 - Especie de animal.", "especie", "Id_Especie",
         kAsk},
        {"raca", maker<TfrmRaca>(), "011 - Raça", "raca", "Id_Raca", kAsk},
        {"pelo", maker<TfrmPelo>(), "012 - Tamanho do pêlo.", "pelo", "Id_pelo", kAsk, "Descricao"},
        {"porte", maker<TfrmPorteAnimal>(), "013 - Porte do animais.", "porte", "Id_porte", kAsk,
         "Descricao"},
        {"status", maker<TfrmStatusAtendimento>(), "014 - Status atendimento.",
         "atendimento_status", "Id_Atendimento_Status", deleting("deletar o status")},
        {"unidade medida", maker<TfrmUnidadeMedida>(), "015 - Unidade de medida.", "unidade_medida",
         "Id_Unidade_Medida", deleting("deletar a unidade de medida")},
        {"medicamento", maker<TfrmMedicamento>(), "016 - Cadastro de Medicamento", "medicamento",
         "Id_Medicamento", deleting("excluir definitivamento o medicamento")},
        {"procedimento", maker<TfrmProcedimento>(), "017 - Procedimento.", "tipo_procedimento",
         "Id_Tipo_Procedimento", deleting("deletar o procedimento")},
        {"tipo ocorrencia", maker<TfrmTipoOcorrencia>(), "018 - Tipos de ocorrências para animais.",
         "tipo_ocorrencia", "Id_Tipo_Ocorrencia", kAsk},
        {"texto peso", maker<TfrmReceituario_Texto_Peso>(),
         "019 - Texto do receituário baseado em peso.", "receituario_texto_peso",
         "Id_Receituario_texto_Peso", deleting("deletar a unidade"), "Peso", "dbePeso"},
    };
    return all;
}

// Linear search by tag. An unknown tag stops the whole test run through qFatal, which does not
// return, so no fallback value is needed.
const Member& member(const QString& tag) {
    for (const Member& m : members())
        if (QLatin1String(m.tag) == tag) return m;
    qFatal("no member %s", qPrintable(tag));
}

// The shared _data function for the tests that run once per member. It creates one "tag" column
// and one row named after each member's tag.
void addMemberRows() {
    QTest::addColumn<QString>("tag");
    for (const Member& m : members()) QTest::newRow(m.tag) << QString::fromLatin1(m.tag);
}

// What a new row needs beyond its name: the breed's three lists, the medicine's unit.
void pickLists(MaintenanceScreen& screen, const QStringList& lists) {
    // Each entry is a combo's object name. pickKey is asked for key 3, the key listRows gives
    // every list row, so listRows must have run first or the combo offers nothing to pick.
    for (const QString& list : lists)
        test::pickKey(find<QComboBox>(screen, list.toLatin1().constData()), 3);
}

// Only raca and medicamento need list choices for a new row to be accepted. The raca order
// (species, size, coat) matches the order in which validations_data shows the screen checking
// them.
QStringList requiredLists(const QString& tag) {
    if (tag == u"raca") return {"dblEspecie", "dblPorte", "dblPelo"};
    if (tag == u"medicamento") return {"dblUnidade_Medida"};
    return {};
}

}  // namespace

// A QtTest object: each private slot is a test function, and init and cleanup wrap every function
// and every data row. Because of that, each case starts from fresh databases and a fresh sign-in
// state.
class ReferenceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Collects what the screens would show as message boxes. Tests read it through texts() and
    // each entry's kind, and may clear its messages list to compare only what follows.
    std::unique_ptr<test::ScriptedMessages> messages;

    QVariant scalar(const QString& sql) { return db->scalar(sql); }
    // The table name is concatenated into the query, so callers pass only a member's table.
    int count(const QString& table) {
        return scalar(QStringLiteral("select count(*) from ") + table).toInt();
    }
    // Rows the lists of breeds and medicines offer, all keyed 3.
    void listRows() {
        // Each list row uses key 3, matching pickLists. MILILITRO is the unit
        // medicineGridShowsTheUnitName expects to see.
        db->exec(QStringLiteral("insert into especie (Id_Especie, Nome) values (3, 'CANINA')"));
        db->exec(QStringLiteral("insert into porte (Id_porte, Descricao) values (3, 'MEDIO')"));
        db->exec(QStringLiteral("insert into pelo (Id_pelo, Descricao) values (3, 'CURTO')"));
        db->exec(QStringLiteral(
            "insert into unidade_medida (Id_Unidade_Medida, Nome) values (3, 'MILILITRO')"));
    }
    // One stored row of the member's table.
    void storedRow(const Member& m, int key, const QString& name = QStringLiteral("GUARDADO")) {
        // The weight column takes a number, so texto peso always gets 7.5 and the name argument is
        // ignored. Other names are quoted into the SQL literal, so a name must not contain a
        // quote. Example: grupo with key 5 inserts (5, 'GUARDADO', 'ATIVO') into grupo_animal.
        const QString value = m.nameField == u"Peso" ? QStringLiteral("7.5") : u'\'' + name + u'\'';
        // The first arg() fills %1 to %3 in one pass. Each later arg() replaces the lowest
        // placeholder left, so the key lands in %4 and the value in %5.
        db->exec(QStringLiteral("insert into %1 (%2, %3, Ind_Status) values (%4, %5, 'ATIVO')")
                     .arg(m.table, m.key, m.nameField)
                     .arg(key)
                     .arg(value));
    }
    // Wraps the raw pointer from make so the screen is destroyed when the test function returns.
    std::unique_ptr<MaintenanceScreen> open(const Member& m) {
        return std::unique_ptr<MaintenanceScreen>(m.make());
    }

  private slots:
    // Runs before every test function and every data row, so rows stored by one case never reach
    // the next. Turning synchronous off only speeds up SQLite writes.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        db->exec(QStringLiteral("pragma synchronous = off"));
        messages = std::make_unique<test::ScriptedMessages>();
        // Resets the whole sign-in state before setting the user. The user "7" is why Inserido_Por
        // and Modificado_Por are expected to read 7.
        app::signInState() = {};
        app::signInState().user = QStringLiteral("7");
    }
    // Search dialogs are top-level windows and can outlive the screen that opened them, so they
    // are deleted here by hand.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SearchDialog*>(w)) delete w;
        // Runs pending deleteLater deletions before the database is torn down below, so no
        // deferred object outlives the data it may use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages.reset();
        db.reset();
        app::signInState() = {};
    }

    // Every member ---------------------------------------------------------------------------

    void storeChangeAndDelete_data() { addMemberRows(); }
    // Append, post, edit, post and delete one row through the screen's actions, checking the table
    // and the messages after each step.
    void storeChangeAndDelete() {
        QFETCH(QString, tag);
        const Member& m = member(tag);
        listRows();
        // Predicts the key the screen assigns as the current maximum plus one. On an empty table
        // coalesce turns the null maximum into 0, giving 1; with keys up to 4 it gives 5.
        const int next =
            scalar(QStringLiteral("select coalesce(max(%1), 0) + 1 from %2").arg(m.key, m.table))
                .toInt();
        auto screen = open(m);
        QCOMPARE(screen->windowTitle(), m.caption);
        QCOMPARE(screen->action(Config::Post)->text(), QStringLiteral("Gravar"));

        trigger(*screen, Config::Append);
        // Texto peso takes a weight typed with a decimal comma; every other member takes a name.
        test::type(*screen, m.nameEdit, m.nameEdit == QLatin1String("dbePeso") ? "2,5" : "novo");
        pickLists(*screen, requiredLists(tag));
        trigger(*screen, Config::Post);
        // messages holds everything said since init, so exactly one success message proves the
        // post asked nothing else.
        QCOMPARE(messages->texts(), QStringList{kDone});
        const QString where =
            QStringLiteral(" from %1 where %2 = %3").arg(m.table, m.key).arg(next);
        QCOMPARE(scalar(QStringLiteral("select Ind_Status") + where), QVariant("ATIVO"));
        QCOMPARE(scalar(QStringLiteral("select Inserido_Por") + where), QVariant(7));
        QVERIFY(!scalar(QStringLiteral("select Inserido_Em") + where).isNull());
        // After the post the grid holds only the new row, showing the predicted key.
        QCOMPARE(screen->principal().rowCount(), 1);
        QCOMPARE(screen->principal().text(m.key), QString::number(next));

        trigger(*screen, Config::Edit);
        test::type(*screen, m.nameEdit, m.nameEdit == QLatin1String("dbePeso") ? "12" : "outro");
        trigger(*screen, Config::Post);
        const QString stored = scalar(QStringLiteral("select ") + m.nameField + where).toString();
        // Names come back upper-cased: "outro" is typed and "OUTRO" is read.
        QCOMPARE(stored, m.nameEdit == QLatin1String("dbePeso") ? "12" : "OUTRO");
        QCOMPARE(scalar(QStringLiteral("select Modificado_Por") + where), QVariant(7));

        // Cleared so the deletion's messages are compared alone: first the member's question with
        // the key, then the success text.
        messages->messages.clear();
        trigger(*screen, Config::Delete);
        QCOMPARE(messages->texts(), (QStringList{asked(m.question, next), kDone}));
        QCOMPARE(scalar(QStringLiteral("select count(*)") + where), QVariant(0));
    }

    void openWithAllRowsAndNoSortingByTitle_data() { addMemberRows(); }
    // Rows are stored with key 2 before key 1. The screen must open with both, and clicking the
    // "Código" title must leave the column order as it was, silently.
    void openWithAllRowsAndNoSortingByTitle() {
        QFETCH(QString, tag);
        const Member& m = member(tag);
        storedRow(m, 2, QStringLiteral("B"));
        storedRow(m, 1, QStringLiteral("A"));
        auto screen = open(m);
        QCOMPARE(screen->principal().rowCount(), 2);
        const QStringList before = test::gridTexts(*screen, QStringLiteral("Código"));
        test::clickTitle(*screen, QStringLiteral("Código"));
        QCOMPARE(test::gridTexts(*screen, QStringLiteral("Código")), before);
        QVERIFY(messages->texts().isEmpty());
    }

    // Deletion checks refuse before the question, and change nothing.
    void deletionRefusedWhileUsed_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("message");
        // Every dependent row points at key 5, the key deletionRefusedWhileUsed gives the member's
        // stored row.
        const QString animal = QStringLiteral("insert into animal (Nome, %1) values ('REX', 5)");
        QTest::newRow("grupo") << "grupo" << animal.arg("Id_Grupo_Animal") << kInGroup;
        QTest::newRow("especie") << "especie" << animal.arg("Id_Especie") << kInGroup;
        // A species is refused because of a breed even when no animal uses it.
        QTest::newRow("especie: breed, no animal")
            << "especie"
            << "insert into raca (Id_Raca, Nome, Id_Especie) values (1, 'SRD', 5)"
            << "O registro não pode ser excluído.\rExiste raça cadastrada para esta espécie.";
        QTest::newRow("raca") << "raca" << animal.arg("Id_Raca")
                              << "O registro não pode ser excluído.\rExiste animal com esta raça.";
        QTest::newRow("pelo")
            << "pelo" << animal.arg("Id_Pelo")
            << "O registro não pode ser excluído.\rExiste animal com este tipo de pelo.";
        QTest::newRow("porte")
            << "porte" << animal.arg("Id_Porte")
            << "O registro não pode ser excluído.\rExiste animal utilizando este porte.";
        QTest::newRow("status (count)")
            << "status"
            << "insert into atendimento (Id_Atendimento_Status) values (5)"
            << "O registro não pode ser excluído.\rEle esta sendo usado.";
        QTest::newRow("unidade medida (count)")
            << "unidade medida"
            << "insert into medicamento (Id_Medicamento, Nome, Id_Unidade_Medida) values (1, "
               "'SORO', 5)"
            << kInUse;
        QTest::newRow("medicamento (count)")
            << "medicamento"
            << "insert into medicamento_gasto (Id_Medicamento_Gasto, Id_Medicamento) values (1, 5)"
            << kInUse;
        QTest::newRow("procedimento: private attendance (count)")
            << "procedimento"
            << "insert into atendimento_particular (Id_Atendimento_Particular, "
               "Id_Tipo_Procedimento) values (1, 5)"
            << kInUse;
        QTest::newRow("procedimento: attendance (count)")
            << "procedimento"
            << "insert into procedimento (Id_Tipo_Procedimento) values (5)" << kInUse;
        // The occurrence type reuses the group's refusal text, so the row expects kInGroup.
        QTest::newRow("tipo ocorrencia: the group's wording")
            << "tipo ocorrencia"
            << "insert into ocorrencia (Id_Ocorrencia, Id_Tipo_Ocorrencia) values (1, 5)"
            << kInGroup;
    }
    // The refusal must be the only message, of kind information: no question is shown first. The
    // stored row must still be there afterwards.
    void deletionRefusedWhileUsed() {
        QFETCH(QString, tag);
        QFETCH(QString, use);
        QFETCH(QString, message);
        const Member& m = member(tag);
        storedRow(m, 5);
        db->exec(use);
        auto screen = open(m);
        trigger(*screen, Config::Delete);
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(messages->messages.first().kind, QStringLiteral("information"));
        QCOMPARE(count(m.table), 1);
    }

    // A prescription row whose text mentions a weight does not block the deletion. The question
    // and the success message follow, and the table ends up empty.
    void prescriptionTextDeletedWhatever_uses() {
        const Member& m = member(QStringLiteral("texto peso"));
        storedRow(m, 5);
        db->exec(QStringLiteral(
            "insert into receituario (Id_Receituario, Descricao) values (1, 'TEXTO 5 KG')"));
        auto screen = open(m);
        trigger(*screen, Config::Delete);
        QCOMPARE(messages->texts(), (QStringList{asked(m.question, 5), kDone}));
        QCOMPARE(count(m.table), 0);
    }

    // "Excluir" on a row not stored yet: some screens say there is none, the others let it go.
    void deletingAnUnstoredRow_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("said");
        for (const Member& m : members()) {
            // Only these three members speak. They give the question with an empty key, then
            // kNoRecord. For grupo and especie the question is plain kAsk, since it has no %1.
            const bool says = QByteArray(m.tag) == "grupo" || QByteArray(m.tag) == "especie" ||
                              QByteArray(m.tag) == "texto peso";
            QTest::newRow(m.tag) << QString::fromLatin1(m.tag)
                                 << (says ? QStringList{asked(m.question, QString()), kNoRecord}
                                          : QStringList{});
        }
    }
    // Whatever is said, the record set must leave Insert and return to Browse.
    void deletingAnUnstoredRow() {
        QFETCH(QString, tag);
        QFETCH(QStringList, said);
        auto screen = open(member(tag));
        trigger(*screen, Config::Append);
        trigger(*screen, Config::Delete);
        QCOMPARE(messages->texts(), said);
        QCOMPARE(screen->principal().state(), db::RecordSet::State::Browse);
    }

    // Each row gives the name to type (empty types nothing), the lists to pick, the expected
    // refusal (empty means the post succeeds) and the object name expected to hold focus.
    void validations_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QString>("message");  // empty: stored
        QTest::addColumn<QString>("focus");
        const QStringList none;
        const QStringList breed{"dblEspecie", "dblPorte", "dblPelo"};
        // Two spaces count as blank for the group, so the name is checked after trimming.
        QTest::newRow("grupo: blank name") << "grupo"
                                           << "  " << none << "Falta preencher o nome!"
                                           << "dbeNome";
        // addRow formats the row name from the tag, for example "especie: blank name allowed". An
        // empty name posts with the success message.
        for (const char* tag : {"especie", "pelo", "porte", "tipo ocorrencia"})
            QTest::addRow("%s: blank name allowed", tag) << tag << "" << none << ""
                                                         << "";
        // The breed checks species, then size, then coat. breed.mid(0, 1) picks only the species,
        // so the size is reported missing; mid(0, 2) adds the size, so the coat is reported.
        QTest::newRow("raca: no species") << "raca"
                                          << "vira-lata" << none << "Falta selecionar a especie!"
                                          << "dblEspecie";
        QTest::newRow("raca: no size")
            << "raca"
            << "vira-lata" << breed.mid(0, 1) << "Falta selecionar o porte do animal!"
            << "dblPorte";
        QTest::newRow("raca: no coat")
            << "raca"
            << "vira-lata" << breed.mid(0, 2) << "Falta selecionar o tipo de pelo do animal!"
            << "dblPelo";
        QTest::newRow("raca: blank name allowed") << "raca"
                                                  << "" << breed << ""
                                                  << "";
        QTest::newRow("status: blank name") << "status"
                                            << "" << none << "Falta preencher o nome do status!"
                                            << "dbeNome";
        QTest::newRow("unidade medida: blank name")
            << "unidade medida"
            << "" << none << "Falta preencher o nome da unidade de medida!"
            << "dbeNome";
        // With neither a name nor a unit, the medicine reports the name first.
        QTest::newRow("medicamento: blank name, the name first")
            << "medicamento"
            << "" << none << "Falta digitar o nome do medicamento!"
            << "dbeNome";
        QTest::newRow("medicamento: no unit")
            << "medicamento"
            << "dipirona" << none << "Falta selecionar a unidade de medida!"
            << "dblUnidade_Medida";
        QTest::newRow("procedimento: blank name")
            << "procedimento"
            << "" << none << "Falta preencher o nome da unidade!"
            << "dbeNome";
        QTest::newRow("texto peso: no weight") << "texto peso"
                                               << "" << none << "Falta preencher !"
                                               << "dbePeso";
    }
    // The screen is shown and made active because focusWidget is only set inside an active window,
    // and the focus check below depends on it.
    void validations() {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QFETCH(QStringList, lists);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const Member& m = member(tag);
        listRows();
        const int before = count(m.table);
        auto screen = open(m);
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        trigger(*screen, Config::Append);
        if (!name.isEmpty()) test::type(*screen, m.nameEdit, name);
        pickLists(*screen, lists);
        // "Gravar" from the grid's page still takes the user to the field to fix.
        find<QTabWidget>(*screen, "pgcPrincipal")->setCurrentIndex(1);
        trigger(*screen, Config::Post);
        // An empty expected message means success: one success text and one more row in the table.
        if (message.isEmpty()) {
            QCOMPARE(messages->texts(), QStringList{kDone});
            QCOMPARE(count(m.table), before + 1);
            return;
        }
        QCOMPARE(messages->texts(), QStringList{message});
        // A refused post keeps the row in Insert, stores nothing and switches back to page 0,
        // where the named field has focus.
        QCOMPARE(screen->principal().state(), db::RecordSet::State::Insert);
        QCOMPARE(count(m.table), before);
        QCOMPARE(find<QTabWidget>(*screen, "pgcPrincipal")->currentIndex(), 0);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Member differences ---------------------------------------------------------------------

    // The status screen words every failure of a deletion alike; the others show the driver's.
    void deletionFailures_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QStringList>("said");
        // A SQLite trigger that aborts every delete on the table with the text 'recusado'.
        const QString refuse = QStringLiteral(
            "create trigger refuse before delete on %1 begin select raise(abort, 'recusado'); "
            "end");
        const QString error = QStringLiteral("Erro ao tentar excluir o registro!");
        QTest::newRow("status: the delete")
            << "status" << refuse.arg("atendimento_status")
            << QStringList{deleting("deletar o status").arg(5), error};
        // Dropping atendimento makes the status screen's usage check fail before any question, so
        // the generic error is the only message.
        QTest::newRow("status: the check") << "status"
                                           << "drop table atendimento" << QStringList{error};
        // The unit screen shows the database's own text, so only 'recusado' is required to appear
        // in its last message.
        QTest::newRow("unidade medida: the delete")
            << "unidade medida" << refuse.arg("unidade_medida")
            << QStringList{deleting("deletar a unidade de medida").arg(5), "recusado"};
    }
    // The breakage runs after the screen opens, so the screen has already loaded its row. All
    // messages before the last are compared exactly; the last is matched by containment, so a
    // driver message wrapped around 'recusado' still matches.
    void deletionFailures() {
        QFETCH(QString, tag);
        QFETCH(QString, breakage);
        QFETCH(QStringList, said);
        const Member& m = member(tag);
        storedRow(m, 5);
        auto screen = open(m);
        db->exec(breakage);
        trigger(*screen, Config::Delete);
        QCOMPARE(messages->texts().size(), said.size());
        QCOMPARE(messages->texts().mid(0, said.size() - 1), said.mid(0, said.size() - 1));
        QVERIFY2(messages->texts().last().contains(said.last()),
                 qPrintable(messages->texts().last()));
        QCOMPARE(messages->messages.last().kind, QStringLiteral("error"));
        QCOMPARE(count(m.table), 1);
    }

    // The grid shows the unit's name from unidade_medida, and the row with a NULL unit shows an
    // empty cell. The combo shows MILILITRO, the unit of SORO, the first row.
    void medicineGridShowsTheUnitName() {
        listRows();
        db->exec(
            QStringLiteral("insert into medicamento (Id_Medicamento, Nome, "
                           "Id_Unidade_Medida) values (1, 'SORO', 3), (2, 'GAZE', NULL)"));
        TfrmMedicamento screen;
        QCOMPARE(test::gridTexts(screen, QStringLiteral("Unidade medida")),
                 (QStringList{"MILILITRO", ""}));
        QCOMPARE(find<QComboBox>(screen, "dblUnidade_Medida")->currentText(),
                 QStringLiteral("MILILITRO"));
    }

    void occurrenceTypeClosesCasesOnlyWhenTicked() {
        TfrmTipoOcorrencia screen;
        // The first pass posts "fuga" unticked, the second "obito" ticked. Expected storage: the
        // names upper-cased and the box stored as NAO or SIM.
        for (bool ticked : {false, true}) {
            trigger(screen, Config::Append);
            test::type(screen, "dbeNome", ticked ? "obito" : "fuga");
            if (ticked) find<QCheckBox>(screen, "dbcFinalizaCaso")->click();
            trigger(screen, Config::Post);
        }
        QCOMPARE(scalar(QStringLiteral("select group_concat(Nome || ':' || Ind_Finaliza_Caso, ' ') "
                                       "from tipo_ocorrencia")),
                 QVariant("FUGA:NAO OBITO:SIM"));
        QCOMPARE(test::gridTexts(screen, QStringLiteral("Finaliza caso")), QStringList{"SIM"});
    }

    // The weight is typed and shown with a decimal comma and stored as a number.
    void weightTakesADecimalComma() {
        TfrmReceituario_Texto_Peso screen;
        trigger(screen, Config::Append);
        auto* weight = find<QLineEdit>(screen, "dbePeso");
        // The editor rejects the x, so the typed "2x,5" reads "2,5". The post stores it as the
        // real 2.5, and the grid shows the comma again.
        QTest::keyClicks(weight, QStringLiteral("2x,5"));
        QCOMPARE(weight->text(), QStringLiteral("2,5"));
        find<QPlainTextEdit>(screen, "dbmDescricao")
            ->setPlainText(QStringLiteral("Meio comprimido"));
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select typeof(Peso) || ' ' || Peso || ' ' || Texto from "
                                       "receituario_texto_peso")),
                 QVariant("real 2.5 Meio comprimido"));
        QCOMPARE(test::gridTexts(screen, QStringLiteral("Peso")), QStringList{"2,5"});
    }

    // listRows must run before the screen is built, because the breed's three combos are filled
    // from their tables at construction.
    void breedListsOfferEachTable() {
        listRows();
        TfrmRaca screen;
        QCOMPARE(find<QComboBox>(screen, "dblEspecie")->itemText(0), QStringLiteral("CANINA"));
        QCOMPARE(find<QComboBox>(screen, "dblPorte")->itemText(0), QStringLiteral("MEDIO"));
        QCOMPARE(find<QComboBox>(screen, "dblPelo")->itemText(0), QStringLiteral("CURTO"));
    }

    void searchButtonOnlyWhereThereIsASearch_data() { addMemberRows(); }
    // Only status, medicamento and procedimento show the search action. Every member shows the
    // print action.
    void searchButtonOnlyWhereThereIsASearch() {
        QFETCH(QString, tag);
        auto screen = open(member(tag));
        const bool has = tag == u"status" || tag == u"medicamento" || tag == u"procedimento";
        QCOMPARE(screen->action(Config::Search)->isVisible(), has);
        QVERIFY(screen->action(Config::Print)->isVisible());
    }

    // Searches --------------------------------------------------------------------------------

    void medicineSearchRefusals_data() {
        // The test column kinds pass through QTest as ints and are handed back to test::search as
        // they are.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("no column") << int(test::NoColumn) << "SORO"
                                   << "Falta selecionar o campo a ser pesquisado!";
        QTest::newRow("code, no text") << int(test::Code) << ""
                                       << "Falta digitar o texto a ser pesquisado!";
        QTest::newRow("name, blank text") << int(test::Name) << "  "
                                          << "Falta digitar o texto a ser pesquisado!";
        // A code containing letters or spaces is refused before any query.
        QTest::newRow("code with letters") << int(test::Code) << "1 or 1=1"
                                           << "O código deve conter apenas números.";
    }
    // After every refusal the dialog's rows stay unopened, showing no query ran.
    void medicineSearchRefusals() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        db->exec(
            QStringLiteral("insert into medicamento (Id_Medicamento, Nome) values (1, 'SORO')"));
        TfrmMedicamento screen;
        SearchDialog* dialog = test::openSearch(screen);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pesquisa"));
        test::search(*dialog, column, text);
        QCOMPARE(messages->texts(), QStringList{message});
        QVERIFY(!dialog->rows().isOpen());
    }

    // Searching by name with "d'a" finds only D'AGUA, so a quote in the search text matches the
    // stored quote and lower case matches upper. Searching code 3 then selects DIPIRONA, and OK
    // loads that row alone into the screen.
    void medicineSearchFindsAndLoads() {
        db->exec(
            QStringLiteral("insert into medicamento (Id_Medicamento, Nome) values "
                           "(1, 'SORO'), (2, 'D''AGUA'), (3, 'DIPIRONA')"));
        TfrmMedicamento screen;
        screen.show();
        // A QPointer becomes null if OK deletes the dialog, which lets the check after the click
        // accept a deleted or a hidden dialog.
        QPointer<SearchDialog> dialog = test::openSearch(screen);
        test::search(*dialog, test::Name, QStringLiteral("d'a"));
        QCOMPARE(dialog->rows().rowCount(), 1);
        test::search(*dialog, test::Code, QStringLiteral("3"));
        QCOMPARE(dialog->rows().text(QStringLiteral("nome")), QStringLiteral("DIPIRONA"));
        test::click(*dialog, "bmpOK");
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(screen.principal().rowCount(), 1);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("DIPIRONA"));
        QVERIFY(messages->texts().isEmpty());
    }

    // The status search has no words: what is missing does nothing, a blank name lists all.
    void statusSearchIsSilent() {
        db->exec(
            QStringLiteral("insert into atendimento_status (Id_Atendimento_Status, Nome) "
                           "values (1, 'AGENDADO'), (2, 'REALIZADO')"));
        TfrmStatusAtendimento screen;
        screen.show();
        QPointer<SearchDialog> dialog = test::openSearch(screen);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pesquisa status atendimento."));
        // With no column chosen, or with a code and no text, nothing happens and nothing is said.
        // The rows stay closed until a blank name lists both statuses.
        test::search(*dialog, test::NoColumn, QStringLiteral("AG"));
        test::search(*dialog, test::Code, QString());
        QVERIFY(!dialog->rows().isOpen());
        test::search(*dialog, test::Name, QString());
        QCOMPARE(dialog->rows().rowCount(), 2);
        test::search(*dialog, test::Name, QStringLiteral("rea"));
        test::click(*dialog, "bmpOK");
        QVERIFY(messages->texts().isEmpty());
        QCOMPARE(screen.principal().rowCount(), 1);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("REALIZADO"));
    }

    // The screen follows the dialog's current row while the dialog stays open: the screen always
    // holds the single row whose key matches the dialog's current one. The key column is spelled
    // with different case in the dialog and on the screen.
    void procedureSearchIsLive() {
        db->exec(
            QStringLiteral("insert into tipo_procedimento (Id_Tipo_Procedimento, Nome) values "
                           "(1, 'CASTRACAO MACHO'), (2, 'CASTRACAO FEMEA'), (3, 'VACINA')"));
        TfrmProcedimento screen;
        screen.show();
        QPointer<SearchDialog> dialog = test::openSearch(screen);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pesquisa."));
        QCOMPARE(find<QPushButton>(*dialog, "bmpLocalizar")->text(), QStringLiteral("&Pesqisar"));
        // "castr" matches both castration rows and not VACINA, leaving two results.
        test::search(*dialog, test::Name, QStringLiteral("castr"));
        QCOMPARE(dialog->rows().rowCount(), 2);
        QCOMPARE(screen.principal().rowCount(), 1);
        QCOMPARE(screen.principal().text(QStringLiteral("Id_Tipo_Procedimento")),
                 dialog->rows().text(QStringLiteral("Id_tipo_procedimento")));

        // Moving the dialog to its last row reloads the screen with that row.
        dialog->rows().last();
        QCOMPARE(screen.principal().text(QStringLiteral("Id_Tipo_Procedimento")),
                 dialog->rows().text(QStringLiteral("Id_tipo_procedimento")));

        // A row being typed on the screen is never thrown away for the search.
        trigger(screen, Config::Append);
        test::type(screen, "dbeNome", QStringLiteral("novo"));
        // Moving in the dialog while the screen has a row being typed leaves that row in Insert
        // with its upper-cased name.
        dialog->rows().first();
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Insert);
        QCOMPARE(screen.principal().text(QStringLiteral("Nome")), QStringLiteral("NOVO"));

        auto* titles = dialog->findChild<DbGrid*>(QStringLiteral("dbgConsulta"));
        // Clicking title 1 reorders the results so CASTRACAO FEMEA comes first and CASTRACAO MACHO
        // last.
        emit titles->titleClicked(1);
        QCOMPARE(dialog->rows().text(QStringLiteral("nome")), QStringLiteral("CASTRACAO FEMEA"));
        dialog->rows().last();
        QCOMPARE(dialog->rows().text(QStringLiteral("nome")), QStringLiteral("CASTRACAO MACHO"));

        // "&OK" only closes.
        trigger(screen, Config::Cancel);
        trigger(screen, Config::Refresh);
        test::click(*dialog, "bmpOK");
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(screen.principal().rowCount(), 3);
        QVERIFY(messages->texts().isEmpty());
    }

    // Listings -------------------------------------------------------------------------------

    void listings_data() {
        // arrange may hold several statements separated by ';'. listings runs each one separately.
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("arrange");
        QTest::addColumn<QStringList>("printed");  // after the heading line
        QTest::newRow("REL028") << "REL028"
                                << "insert into grupo_animal (Id_Grupo_Animal, Nome, Descricao, "
                                   "Ind_Status) values (1, 'DOMICILIADO', 'Com dono', 'ATIVO')"
                                << QStringList{"Grupo de animais", "1 - DOMICILIADO ATIVO",
                                               "Com dono", "Total de grupos: 1", "Pag.: 1"};
        // The breed listing upper-cases the name, prints "-" for the NULL coat, and looks the size
        // name up in porte.
        QTest::newRow("REL030 breed with coat and size")
            << "REL030"
            << "insert into porte (Id_porte, Descricao) values (1, 'MEDIO'); insert into raca "
               "(Id_Raca, Nome, Descricao, Id_Porte, Id_Pelo, Ind_Status) values (1, 'Poodle', "
               "'Toy', 1, NULL, 'INATIVO')"
            << QStringList{"Raças de Animais",     "1 - POODLE INATIVO",
                           "Pelo: - Porte: MEDIO", "Toy",
                           "Total de grupos: 1",   "Pag.: 1"};
        // The coat listing prints Descricao where the others print a name, and has no description
        // line.
        QTest::newRow("REL031 coat in the name's place")
            << "REL031"
            << "insert into pelo (Id_pelo, Descricao, Ind_Status) values (2, 'LONGO', "
               "'ATIVO')"
            << QStringList{"Tipo de Pelo dos Animais", "2 - LONGO ATIVO", "Total de grupos: 1",
                           "Pag.: 1"};
        // Two listings are both named REL001. The hash key adds a word to tell them apart, and
        // only its first six characters are checked against the heading.
        QTest::newRow("REL001 occurrence types")
            << "REL001 ocorrencia"
            << "insert into tipo_ocorrencia (Id_Tipo_Ocorrencia, Nome, Ind_Status, "
               "Ind_Finaliza_Caso) values (1, 'OBITO', 'ATIVO', 'SIM')"
            << QStringList{"Tipo de Ocorrência", "1 - OBITO Aqrivo : ATIVO", "Finaliza caso: SIM",
                           "Total de registro: 1", "Pag.: 1"};
        QTest::newRow("REL001 weights")
            << "REL001 peso"
            << "insert into receituario_texto_peso (Id_Receituario_texto_Peso, Peso, Texto, "
               "Ind_Status) values (1, 2.5, 'Meio comprimido', 'ATIVO')"
            << QStringList{"Relação peso e texto para o receituário",
                           "1 - Peso: 2,5 kilo(s) Registro: ATIVO", "Meio comprimido",
                           "Total de registro: 1", "Pag.: 1"};
    }
    // Looks up the listing's static document function by name and flattens its printout into
    // lines. The heading must end with the listing's first six characters, for example "REL001"
    // for "REL001 peso". The rest must equal printed exactly.
    void listings() {
        QFETCH(QString, listing);
        QFETCH(QString, arrange);
        QFETCH(QStringList, printed);
        for (const QString& sql : arrange.split(u';')) db->exec(sql);
        const QHash<QString, report::Document (*)()> documents{
            {"REL028", TfrmRelGrupo_Animais::document},
            {"REL030", TfrmRelRaca::document},
            {"REL031", TfrmRelPelo::document},
            {"REL001 ocorrencia", TfrmRelTipoOcorrencia::document},
            {"REL001 peso", TfrmRelReceituario_Texto_Peso::document},
        };
        const QStringList lines = test::printedLines(documents.value(listing)());
        QVERIFY(lines.first().endsWith(listing.left(6)));
        QCOMPARE(lines.mid(1), printed);
    }

    // The registry is built the way the program builds it. Each reference screen, the auxiliary
    // tables entry and each listing must be found under its menu command name.
    void everyScreenAndListingIsOnTheMenu() {
        app::ScreenRegistry registry;
        app::registerProgramScreens(registry);
        for (const char* command : {"mnuGrupoAnimais",
                                    "mnuEspecie",
                                    "mnuRaca",
                                    "mnuPelo",
                                    "mnuPorte",
                                    "mnuStatusAtendimento",
                                    "mnuUnidadeMedida",
                                    "mnuMedicamento",
                                    "mnuProcedimento",
                                    "mnuTipoOcorrencia",
                                    "mnuReceituarioTextoPeso",
                                    "mnuTabelasAuxiliares",
                                    "mnuRelGrupoAnimais",
                                    "mnuRelEspecie",
                                    "mnuRelRaca",
                                    "mnuRelPelo",
                                    "mnuRelPorte",
                                    "mnuRelStatusAtendimento",
                                    "mnuRelUnidadeMedida",
                                    "mnuRelMedicamento"})
            QVERIFY2(registry.find(QLatin1String(command)), command);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ReferenceTest)
#include "tst_reference.moc"
