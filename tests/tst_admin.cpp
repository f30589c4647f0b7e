// The profile screen with its rights list, the user screen, and their search dialogs, driven as
// a user drives them.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "admin/tfrmgrupo.h"
#include "admin/tfrmusuario.h"
#include "app/signinstate.h"
#include "app/tfrmlogin_2.h"
#include "common/password.h"
#include "common/searchdialog.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using admin::TfrmGrupo;
using admin::TfrmUsuario;
using Config = MaintenanceConfig;
using namespace orbadil::test;

namespace {

// Expected text after a successful store or delete. Messages are compared as exact strings, so any
// change to a screen's wording breaks the comparisons that use these constants.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// Shown once for each press of the rights list's add or remove button while the profile is only
// being browsed. rightsListIsLockedWhileBrowsing presses both buttons, so it expects this text
// twice.
const QString kNotEditing = QStringLiteral(
    "É necessário que o arquivo esteja no modo de inserção ou edição para incluir ou excluir um "
    "novo formulário ou relatório.");
// Shown when a profile is posted while its rights list is empty, whether the profile is new or
// stored.
const QString kNoEntries =
    QStringLiteral("Falta selecionar os formulários e relatórios deste perfil.");
// Shared by three search refusals: no column chosen, no text, and text made only of blanks. The
// trailing blank is part of the compared text.
const QString kSearchMissing =
    QStringLiteral("Falta selecionar o campo ou o texto para a pesquisa. ");
// Looked up with findText in the type combo box. The same texts appear as the second column of
// each rights entry.
const QString kForm = QStringLiteral("Formulário");
const QString kReport = QStringLiteral("Relatório");

// Reads the texts in display order, so a comparison checks the order of the items as well as which
// items are present.
QStringList itemTexts(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// Rights in the order of the check boxes and of perfil_form: view, insert, change, delete, print.
const char* const kRightBoxes[] = {"chkVisualizar", "chkIncluir", "chkAlterar", "chkExcluir",
                                   "chkImprimir"};

// Gives 'S' for a ticked box and 'N' for an unticked one, in kRightBoxes order. For example, only
// view and print ticked gives "SNNNS", the same shape used by addRight, grant and storedRights.
QString checkedRights(const TfrmGrupo& screen) {
    QString out;
    for (const char* name : kRightBoxes)
        out += find<QCheckBox>(screen, name)->isChecked() ? 'S' : 'N';
    return out;
}

// The tree widget that holds the profile's entries. entries and selectEntry both read from it.
QTreeWidget* rightsList(const TfrmGrupo& screen) {
    return find<QTreeWidget>(screen, "lvwFormulario");
}

// Each entry of the rights list as its columns joined by "|".
QStringList entries(const TfrmGrupo& screen) {
    // Only top-level items are read, and every column is read. An empty cell therefore leaves two
    // bars side by side, as in "AGENDA||S" in movingBetweenProfilesLoadsTheirRights.
    QStringList out;
    const QTreeWidget* list = rightsList(screen);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList columns;
        for (int c = 0; c < list->columnCount(); ++c) columns << list->topLevelItem(i)->text(c);
        out << columns.join(u'|');
    }
    return out;
}

// Compares column 0 with the key written in decimal. With repeated entries for the same screen,
// the first one in the list is the one made current.
void selectEntry(const TfrmGrupo& screen, int form) {
    QTreeWidget* list = rightsList(screen);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QString::number(form)) {
            list->setCurrentItem(list->topLevelItem(i));
            return;
        }
    }
    // When no entry matches, the test fails with the key in the message.
    QFAIL(qPrintable(QStringLiteral("no entry for screen %1").arg(form)));
}

// Chooses the type and the screen, sets the five boxes and presses "&Incluir".
void addRight(TfrmGrupo& screen, const QString& type, int form,
              const QString& rights = QStringLiteral("SSSSS")) {
    // The type is chosen before the screen. pickerOffersTheChosenType shows that the picker only
    // offers screens of the chosen type, so a report key could not be picked while the form type
    // is selected.
    auto* kind = find<QComboBox>(screen, "cbbForm_Rel");
    kind->setCurrentIndex(kind->findText(type));
    pickKey(find<QComboBox>(screen, "dblFormulario"), form);
    // A box is clicked only when its state differs from the wanted letter, so each box ends up
    // ticked exactly when rights[i] is 'S'. rights must hold at least five characters.
    for (int i = 0; i < 5; ++i) {
        auto* box = find<QCheckBox>(screen, kRightBoxes[i]);
        if (box->isChecked() != (rights[i] == u'S')) box->click();
    }
    // The screen accepts this only in insert or edit state. While browsing it shows kNotEditing
    // and leaves the list as it was.
    click(screen, "bmpIncluir");
}

// "Novo", the name, the screens granted, "Gravar".
void storeProfile(TfrmGrupo& screen, const QString& name, const QList<int>& forms) {
    // Append puts the record into Insert state. Each listed screen is added as a form with all
    // five rights, and Post stores the profile. Passing at least one form keeps the post from
    // being refused with kNoEntries.
    trigger(screen, Config::Append);
    type(screen, "dbeNome", name);
    for (int form : forms) addRight(screen, kForm, form);
    trigger(screen, Config::Post);
}

// Reads the display data straight from the grid's model, in the model's current row order. After a
// title click, the result therefore shows the grid's new order.
QStringList column(const MaintenanceScreen& screen, int column) {
    QStringList out;
    const QAbstractItemModel* model = screen.grid()->model();
    for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, column).data().toString();
    return out;
}

// "perfil" gives the profile screen and any other text gives the user screen. The search data rows
// pass only "perfil" and "usuario".
std::unique_ptr<MaintenanceScreen> screenFor(const QString& kind) {
    if (kind == u"perfil") return std::make_unique<TfrmGrupo>();
    return std::make_unique<TfrmUsuario>();
}

}  // namespace

// Each test function starts from a fresh database, a fresh message recorder and a sign-in state
// with user 7, all built by init and torn down by cleanup. The helpers write rows straight into
// the database so the screens find them when they read.
class AdminTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    // Records every message the screens show, with its kind and text. Its answers list supplies
    // the replies to the screens' questions, as profileDeletion and userDeletion set up before
    // deleting.
    std::unique_ptr<test::ScriptedMessages> messages;

    // count converts the scalar with toInt. A null or non-numeric result therefore reads as 0.
    QVariant scalar(const QString& sql) { return db->scalar(sql); }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // Builds a new AccessRows over the same database on each call, so consecutive calls write to
    // the same tables.
    test::AccessRows rows() { return test::AccessRows(*db); }

    // Id_Form and Tag both take the id, since both are filled from %1. Name and description are
    // placed into the statement as they are, so they must contain no single quote.
    void form(int id, const char* type, const QString& name, const QString& description) {
        db->exec(QStringLiteral("insert into form (Id_Form, Nome, Descricao, Tipo_Form, Tag) "
                                "values (%1, '%2', '%3', '%4', %1)")
                     .arg(id)
                     .arg(name, description, QLatin1String(type)));
    }
    // Each character becomes a quoted literal, so "SNNNS" gives 'S','N','N','N','S'. The statement
    // has no column list, so it relies on perfil_form's column order: profile, form, then the five
    // rights.
    void grant(int profile, int form, const QString& rights) {
        QStringList values;
        for (QChar r : rights) values << u'\'' + r + u'\'';
        db->exec(QStringLiteral("insert into perfil_form values (%1, %2, %3)")
                     .arg(profile)
                     .arg(form)
                     .arg(values.join(u',')));
    }
    // The profile's rights rows in the order they were written, "form:rights" each.
    QString storedRights(int profile) {
        // Ordering by rowid gives the rows in the order they were inserted. coalesce turns the
        // null group_concat of a profile with no rows into an empty text, which compares equal to
        // QString(). For example, grants 1:SSSSS then 3:SNNNS read back as "1:SSSSS 3:SNNNS".
        return scalar(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select "
                                     "Id_Form || ':' || Visualizar || Incluir || Alterar || "
                                     "Excluir || Imprimir as r from perfil_form where Id_Perfil "
                                     "= %1 order by rowid)")
                          .arg(profile))
            .toString();
    }
    // Three screens to grant: two forms and a report.
    void forms() {
        // Keys 1 and 2 are of type "F" and key 3 of type "R". pickerOffersTheChosenType shows that
        // only LISTAGEM is offered under the report type.
        form(1, "F", QStringLiteral("CADASTRO"), QStringLiteral("Donos e animais"));
        form(2, "F", QStringLiteral("AGENDA"), QStringLiteral("Agenda do dia"));
        form(3, "R", QStringLiteral("LISTAGEM"), QStringLiteral("Lista de donos"));
    }
    // The name fills two fields of the row. The defaults attach the user to profile 1 and unit 1
    // with password "X".
    void user(int id, const QString& name, int profile = 1, int unit = 1,
              const QString& password = QStringLiteral("X")) {
        rows().user({id, unit, profile, name, name, password});
    }
    // Message kinds in the order the messages were shown, such as "error" or "information".
    QStringList messageKinds() const {
        QStringList out;
        for (const auto& m : messages->messages) out << m.kind;
        return out;
    }

  private slots:
    // Qt Test calls this before every test function and before every data row, so nothing carries
    // over between them.
    void init() {
        db = std::make_unique<test::TestDatabases>();
        // Throw-away files need no syncing; without it every arranged row waits for the disk.
        db->exec(QStringLiteral("pragma synchronous = off"));
        messages = std::make_unique<test::ScriptedMessages>();
        // The state is cleared before setting the user. The stored user "7" is what the screens
        // write into Inserido_Por and Modificado_Por, which is why compared rows end in 7.
        app::signInState() = {};
        app::signInState().user = QStringLiteral("7");
    }
    void cleanup() {
        // Widgets already scheduled with deleteLater are deleted first. Search dialogs still open
        // as top-level windows are then deleted, so no widget outlives the message recorder and
        // database reset next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SearchDialog*>(w)) delete w;
        messages.reset();
        db.reset();
        app::signInState() = {};
    }

    // Profile: the rights list ------------------------------------------------------------

    void rightsListIsLockedWhileBrowsing() {
        // Refresh leaves the screen browsing profile 1. Both the add and the remove are refused,
        // the list keeps its single entry, and the stored rights do not change.
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        grant(1, 1, QStringLiteral("SSSSS"));
        TfrmGrupo screen;
        trigger(screen, Config::Refresh);
        addRight(screen, kForm, 2);
        selectEntry(screen, 1);
        click(screen, "bmpExcluir");
        QCOMPARE(messages->texts(), (QStringList{kNotEditing, kNotEditing}));
        QCOMPARE(entries(screen).size(), 1);
        QCOMPARE(storedRights(1), QStringLiteral("1:SSSSS"));
    }

    // typeChosen false leaves the type box unset. typeChosen true chooses item 0 of the type box
    // but picks no screen. "added" counts entries put in with addRight; in the last row one entry
    // is added and then removed with no entry selected.
    void rightsListRefusals_data() {
        QTest::addColumn<bool>("typeChosen");
        QTest::addColumn<int>("added");  // entries in the list before the button
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("Seleção blank") << false << 0 << "bmpIncluir"
                                       << "Selecione o formulário/relatório!";
        QTest::newRow("no screen picked") << true << 0 << "bmpIncluir"
                                          << "Falta selecinar o formulário/relatório!";
        QTest::newRow("no entry chosen to remove") << true << 1 << "bmpExcluir"
                                                   << "Erro na tentativa de exclusão!";
    }
    void rightsListRefusals() {
        QFETCH(bool, typeChosen);
        QFETCH(int, added);
        QFETCH(QString, button);
        QFETCH(QString, message);
        forms();
        TfrmGrupo screen;
        // Append comes first so the buttons are not refused with kNotEditing. Each refusal must
        // leave the record in Insert state.
        trigger(screen, Config::Append);
        if (typeChosen) find<QComboBox>(screen, "cbbForm_Rel")->setCurrentIndex(0);
        for (int i = 0; i < added; ++i) addRight(screen, kForm, 1);
        // button holds the object name of the push button to press.
        click(screen, qPrintable(button));
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(entries(screen).size(), added);
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Insert);
    }

    // No Append or Refresh is done: the picker follows the type box on its own. Switching the type
    // clears the picker's selection to -1.
    void pickerOffersTheChosenType() {
        forms();
        TfrmGrupo screen;
        auto* kind = find<QComboBox>(screen, "cbbForm_Rel");
        auto* picker = find<QComboBox>(screen, "dblFormulario");
        kind->setCurrentIndex(kind->findText(kReport));
        QCOMPARE(itemTexts(picker), QStringList{QStringLiteral("LISTAGEM")});
        kind->setCurrentIndex(kind->findText(kForm));
        QCOMPARE(itemTexts(picker),
                 (QStringList{QStringLiteral("CADASTRO"), QStringLiteral("AGENDA")}));
        QCOMPARE(picker->currentIndex(), -1);
    }

    // Repeated entries are kept and stored, and the rows are written in list order. The name is
    // stored in capitals, and Inserido_Por holds the signed-in user 7. After Post the record is
    // browsed and the list still shows all three entries.
    void entriesAreStoredInListOrderRepeatsIncluded() {
        forms();
        TfrmGrupo screen;
        trigger(screen, Config::Append);
        type(screen, "dbeNome", QStringLiteral("Atendente"));
        addRight(screen, kReport, 3, QStringLiteral("SNNNS"));
        addRight(screen, kForm, 1, QStringLiteral("SSNNN"));
        addRight(screen, kForm, 1, QStringLiteral("NNNNN"));
        QCOMPARE(entries(screen),
                 (QStringList{QStringLiteral("3|Relatório|LISTAGEM|S|N|N|N|S|Lista de donos"),
                              QStringLiteral("1|Formulário|CADASTRO|S|S|N|N|N|Donos e animais"),
                              QStringLiteral("1|Formulário|CADASTRO|N|N|N|N|N|Donos e animais")}));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(scalar(QStringLiteral("select Id_Perfil || Nome || Inserido_Por from perfil")),
                 QVariant(QStringLiteral("1ATENDENTE7")));
        QCOMPARE(storedRights(1), QStringLiteral("3:SNNNS 1:SSNNN 1:NNNNN"));
        QCOMPARE(screen.principal().state(), db::RecordSet::State::Browse);
        QCOMPARE(entries(screen).size(), 3);
    }

    // Only this profile's rows are replaced, by the list as it stands when stored.
    void editingReplacesTheProfilesRights() {
        // Profile 1 starts with forms 1 and 2. Form 1 is removed, then report 3 and form 1 are
        // added. The kept form 2 is stored first, followed by the added entries in list order,
        // while profile 2's single row is untouched.
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        rows().profile(2, QStringLiteral("OUTRO"));
        grant(1, 1, QStringLiteral("SSSSS"));
        grant(1, 2, QStringLiteral("SSSSS"));
        grant(2, 1, QStringLiteral("SNNNN"));
        TfrmGrupo screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Edit);
        selectEntry(screen, 1);
        click(screen, "bmpExcluir");
        addRight(screen, kReport, 3, QStringLiteral("NNNNS"));
        addRight(screen, kForm, 1, QStringLiteral("SNSNS"));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(storedRights(1), QStringLiteral("2:SSSSS 3:NNNNS 1:SNSNS"));
        QCOMPARE(storedRights(2), QStringLiteral("1:SNNNN"));
        QCOMPARE(scalar(QStringLiteral("select Modificado_Por from perfil where Id_Perfil = 1")),
                 QVariant(7));
        // After the post both profiles are in the recordset, showing it was read again from the
        // table.
        QCOMPARE(screen.principal().rowCount(), 2);  // all profiles read again
    }

    // The added entry is dropped on Cancel and the list is read again from perfil_form, so both
    // the screen and the table hold only form 1.
    void cancellingAnEditRestoresTheStoredList() {
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        grant(1, 1, QStringLiteral("SSSSS"));
        TfrmGrupo screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Edit);
        addRight(screen, kForm, 2);
        trigger(screen, Config::Cancel);
        QCOMPARE(entries(screen),
                 QStringList{QStringLiteral("1|Formulário|CADASTRO|S|S|S|S|S|Donos e animais")});
        QCOMPARE(storedRights(1), QStringLiteral("1:SSSSS"));
    }

    // The boxes show the last row's rights; a right stored as anything but S or N shows empty.
    void movingBetweenProfilesLoadsTheirRights() {
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        rows().profile(2, QStringLiteral("VISITA"));
        rows().profile(3, QStringLiteral("VAZIO"));
        grant(1, 1, QStringLiteral("SSSSS"));
        grant(1, 3, QStringLiteral("SNNNS"));
        grant(2, 2, QStringLiteral("XSNSN"));
        TfrmGrupo screen;
        trigger(screen, Config::Refresh);
        QCOMPARE(entries(screen),
                 (QStringList{QStringLiteral("1|Formulário|CADASTRO|S|S|S|S|S|Donos e animais"),
                              QStringLiteral("3|Relatório|LISTAGEM|S|N|N|N|S|Lista de donos")}));
        // The boxes follow the last entry in the list, report 3 with "SNNNS", not the first.
        QCOMPARE(checkedRights(screen), QStringLiteral("SNNNS"));
        // The label shows the name of the profile the screen is on.
        QCOMPARE(find<QLabel>(screen, "lblPerfil")->text(), QStringLiteral("ADMIN"));

        trigger(screen, Config::Next);
        // The stored "X" shows as an empty view cell and as an unticked box, so "XSNSN" becomes
        // "NSNSN" in the boxes.
        QCOMPARE(entries(screen),
                 QStringList{QStringLiteral("2|Formulário|AGENDA||S|N|S|N|Agenda do dia")});
        QCOMPARE(checkedRights(screen), QStringLiteral("NSNSN"));

        trigger(screen, Config::Next);
        // Profile 3 has no rights rows, so its list is empty. Returning with First loads profile
        // 1's two entries again.
        QVERIFY(entries(screen).isEmpty());
        trigger(screen, Config::First);
        QCOMPARE(entries(screen).size(), 2);
    }

    // Profile: storing --------------------------------------------------------------------

    void profileNeedsAnEntry_data() {
        // existing false starts a new profile. existing true edits stored profile 1, and granted
        // true also removes its only entry before the post.
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("granted");  // the stored profile has one right
        QTest::newRow("new profile") << false << false;
        QTest::newRow("stored without rights, only renamed") << true << false;
        QTest::newRow("its only entry removed") << true << true;
    }
    void profileNeedsAnEntry() {
        QFETCH(bool, existing);
        QFETCH(bool, granted);
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        if (granted) grant(1, 1, QStringLiteral("SSSSS"));
        TfrmGrupo screen;
        if (existing) {
            trigger(screen, Config::Refresh);
            trigger(screen, Config::Edit);
            if (granted) {
                selectEntry(screen, 1);
                click(screen, "bmpExcluir");
            }
        } else {
            trigger(screen, Config::Append);
        }
        // Every row renames the profile and posts with an empty list. The post is refused with
        // kNoEntries, the record stays in editing, and nothing is written.
        type(screen, "dbeNome", QStringLiteral("Novo nome"));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kNoEntries});
        QVERIFY(screen.principal().isEditing());
        // group_concat over every profile proves that no second profile was inserted and that
        // profile 1 kept its name.
        QCOMPARE(scalar(QStringLiteral("select group_concat(Nome) from perfil")),
                 QVariant(QStringLiteral("ADMIN")));
        // A removed entry stays stored because the refused post writes nothing.
        QCOMPARE(storedRights(1), granted ? QStringLiteral("1:SSSSS") : QString());
    }

    void profileNames_data() {
        QTest::addColumn<bool>("renaming");  // profile 2, else a new one
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("named");  // profiles then named ATENDENTE
        // A new name matching a stored one in another case is refused, while renaming profile 2 to
        // that same name is accepted. This is why "named" rises to 2 in the last row.
        QTest::newRow("new, taken name in other case") << false << "atendente"
                                                       << "Já existe um perfil com este nome." << 1;
        QTest::newRow("new, free name") << false << "recepcao" << kDone << 1;
        QTest::newRow("renamed to a taken name") << true << "atendente" << kDone << 2;
    }
    void profileNames() {
        QFETCH(bool, renaming);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, named);
        forms();
        rows().profile(1, QStringLiteral("Atendente"));
        rows().profile(2, QStringLiteral("VISITA"));
        grant(2, 1, QStringLiteral("SSSSS"));
        TfrmGrupo screen;
        if (renaming) {
            // Only profile 2 is loaded, so Edit applies to it.
            screen.showRows({QStringLiteral("select * from perfil where Id_Perfil = 2")});
            trigger(screen, Config::Edit);
            type(screen, "dbeNome", name);
            trigger(screen, Config::Post);
        } else {
            storeProfile(screen, name, {1});
        }
        QCOMPARE(messages->texts(), QStringList{message});
        // upper() makes the count ignore case, because profile 1 was arranged as "Atendente" while
        // names typed into the screen are stored in capitals.
        QCOMPARE(count(QStringLiteral("select count(*) from perfil where upper(Nome) = "
                                      "'ATENDENTE'")),
                 named);
    }

    // The stored keys are 4 and 9, so the new key is 10, one past the highest. It is neither one
    // past the count of profiles nor the first free number.
    void newKeyFollowsTheNewestProfile() {
        forms();
        rows().profile(4, QStringLiteral("ADMIN"));
        rows().profile(9, QStringLiteral("VISITA"));
        TfrmGrupo screen;
        storeProfile(screen, QStringLiteral("Novo"), {2});
        QCOMPARE(find<QLineEdit>(screen, "dbeCodigo")->text(), QStringLiteral("10"));
        QCOMPARE(storedRights(10), QStringLiteral("2:SSSSS"));
    }

    // The profile and its rights are one write: a refused right leaves nothing of it.
    void failedRightsWriteLeavesNothing_data() {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("new profile") << true;
        QTest::newRow("stored profile changed") << false;
    }
    void failedRightsWriteLeavesNothing() {
        QFETCH(bool, inserting);
        forms();
        rows().profile(1, QStringLiteral("ADMIN"));
        grant(1, 1, QStringLiteral("SSSSS"));
        // This SQLite trigger aborts any insert of form 2 into perfil_form with the text "direito
        // recusado". It makes the rights write fail after the profile row itself could have been
        // written.
        db->exec(
            QStringLiteral("create trigger refuse before insert on perfil_form when "
                           "new.Id_Form = 2 begin select raise(abort, 'direito recusado'); end"));
        TfrmGrupo screen;
        // Both branches reach three entries. The new profile gets 1, 1 and 2; the stored profile
        // keeps its 1 and gains 1 and 2.
        if (inserting) {
            storeProfile(screen, QStringLiteral("Novo"), {1, 1, 2});
        } else {
            trigger(screen, Config::Refresh);
            trigger(screen, Config::Edit);
            type(screen, "dbeNome", QStringLiteral("Mudado"));
            addRight(screen, kForm, 1);
            addRight(screen, kForm, 2);
            trigger(screen, Config::Post);
        }
        // Exactly one message is shown, of kind "error", carrying the trigger's text.
        QCOMPARE(messageKinds(), QStringList{QStringLiteral("error")});
        QVERIFY(messages->texts().first().contains(QStringLiteral("direito recusado")));
        // The record stays in Insert or Edit state and keeps its list, so the user can post again
        // without retyping.
        QCOMPARE(screen.principal().state(),
                 inserting ? db::RecordSet::State::Insert : db::RecordSet::State::Edit);
        QCOMPARE(entries(screen).size(), 3);
        // There is no second profile and no rename, and perfil_form still holds only profile 1's
        // original row.
        QCOMPARE(scalar(QStringLiteral("select group_concat(Id_Perfil || Nome) from perfil")),
                 QVariant(QStringLiteral("1ADMIN")));
        QCOMPARE(count(QStringLiteral("select count(*) from perfil_form")), 1);
        QCOMPARE(storedRights(1), QStringLiteral("1:SSSSS"));

        // Without the trigger, the same list posts. The new profile takes key 2, one past the
        // stored key 1.
        db->exec(QStringLiteral("drop trigger refuse"));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts().last(), kDone);
        QCOMPARE(storedRights(inserting ? 2 : 1), QStringLiteral("1:SSSSS 1:SSSSS 2:SSSSS"));
    }

    // Profile: deleting -------------------------------------------------------------------

    void profileDeletion_data() {
        // "used" adds user BRUNO on profile 2. "left" is the number of profile 2 rows expected to
        // remain, either 1 or 0.
        QTest::addColumn<bool>("used");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("left");  // profiles 2 left
        const QString question =
            QStringLiteral("Você esta preste a deletar o registro nº: 2\r deseje continuar?");
        // When a user holds the profile, the refusal names that user and no question is asked, so
        // no answer is scripted.
        QTest::newRow("used by a user: refused before the question")
            << true << QList<bool>{}
            << QStringList{QStringLiteral("Você não pode excluir este perfil.\rEle esta sendo "
                                          "usado pelo usuário.BRUNO")}
            << 1;
        QTest::newRow("answered no") << false << QList<bool>{false} << QStringList{question} << 1;
        QTest::newRow("answered yes")
            << false << QList<bool>{true} << QStringList{question, kDone} << 0;
    }
    void profileDeletion() {
        QFETCH(bool, used);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected);
        QFETCH(int, left);
        forms();
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(1, QStringLiteral("ADMIN"));
        rows().profile(2, QStringLiteral("VISITA"));
        grant(1, 1, QStringLiteral("SSSSS"));
        grant(2, 1, QStringLiteral("SNNNN"));
        grant(2, 2, QStringLiteral("SNNNN"));
        // ANA is on profile 1, so only BRUNO's link to profile 2 can block the delete.
        user(5, QStringLiteral("ANA"), 1);
        if (used) user(6, QStringLiteral("BRUNO"), 2);
        messages->answers = answers;
        TfrmGrupo screen;
        // Only profile 2 is loaded, so Delete aims at key 2, as the question text states.
        screen.showRows({QStringLiteral("select * from perfil where Id_Perfil = 2")});
        trigger(screen, Config::Delete);
        QCOMPARE(messages->texts(), expected);
        QCOMPARE(count(QStringLiteral("select count(*) from perfil where Id_Perfil = 2")), left);
        // Profile 2 has two rights rows, so they go with it: 2 rows are left when it is kept and 0
        // when it is deleted. Profile 1's row stays either way.
        QCOMPARE(count(QStringLiteral("select count(*) from perfil_form where Id_Perfil = 2")),
                 left * 2);
        QCOMPARE(storedRights(1), QStringLiteral("1:SSSSS"));
    }

    // Users -------------------------------------------------------------------------------

    void newUserIsStored() {
        // User 5 already exists, so the new user's key is 6.
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(2, QStringLiteral("ATENDENTE"));
        user(5, QStringLiteral("ANA"));
        TfrmUsuario screen;
        trigger(screen, Config::Append);
        QVERIFY(!find<QCheckBox>(screen, "dbcBloqueado")->isChecked());
        QVERIFY(!find<QCheckBox>(screen, "dbcInativo")->isChecked());
        pickKey(find<QComboBox>(screen, "dblUnidade"), 1);
        pickKey(find<QComboBox>(screen, "dblPerfil"), 2);
        type(screen, "dbeNome", QStringLiteral("maria"));
        type(screen, "dbeUsuario", QStringLiteral("maria"));
        type(screen, "dbeSenha", QStringLiteral("segredo"));
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        QCOMPARE(find<QLineEdit>(screen, "dbeCodigo")->text(), QStringLiteral("6"));
        // Unit 1 and profile 2 followed by the name and login in capitals, both boxes as "NAO",
        // and inserter 7 give "12MARIA/MARIA/NAONAO7".
        QCOMPARE(scalar(QStringLiteral(
                     "select Id_Unidade_Trabalho || Id_Perfil || Nome || '/' || Login || '/' || "
                     "Bloqueado || Inativo || Inserido_Por from usuario where Id_Usuario = 6")),
                 QVariant(QStringLiteral("12MARIA/MARIA/NAONAO7")));
        // Typed in small letters, taken in capitals: sign-in then wants it in capitals.
        QCOMPARE(scalar(QStringLiteral("select senha_crip from usuario where Id_Usuario = 6")),
                 QVariant(passwordDigest(QStringLiteral("SEGREDO"))));

        // Columns the screen never sets keep their defaults, so the user reaches sign-in.
        test::ShellFixture shell;
        // Returns whether the sign-in dialog ends Accepted for the given password.
        const auto signsIn = [](const QString& password) {
            app::TfrmLogin_2 dialog;
            dialog.show();
            test::signIn(dialog, QStringLiteral("1"), QStringLiteral("6"), password);
            return dialog.result() == QDialog::Accepted;
        };
        // The lower-case password that was typed is refused; only its capital form signs in.
        QVERIFY(!signsIn(QStringLiteral("segredo")));
        QVERIFY(signsIn(QStringLiteral("SEGREDO")));
    }

    void ticksStoreSim_data() {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("stored");
        // stored is Bloqueado and Inativo joined by "/". The ticked box's column holds "SIM" and
        // the other holds "NAO".
        QTest::newRow("blocked") << "dbcBloqueado"
                                 << "SIM/NAO";
        QTest::newRow("inactive") << "dbcInativo"
                                  << "NAO/SIM";
    }
    void ticksStoreSim() {
        QFETCH(QString, ticked);
        QFETCH(QString, stored);
        TfrmUsuario screen;
        // No unit or profile is picked, and the user table starts empty, so the single row read
        // back is the one just posted.
        trigger(screen, Config::Append);
        type(screen, "dbeNome", QStringLiteral("maria"));
        find<QCheckBox>(screen, qPrintable(ticked))->click();
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select Bloqueado || '/' || Inativo from usuario")),
                 QVariant(stored));
    }

    void passwordOnEdit_data() {
        QTest::addColumn<QString>("typed");  // empty: the box is left alone
        QTest::addColumn<QString>("password");
        // An empty "typed" skips the password box entirely.
        QTest::newRow("nothing typed keeps it") << ""
                                                << "VELHA";
        QTest::newRow("a new one replaces it") << "nova"
                                               << "NOVA";
    }
    void passwordOnEdit() {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(1, QStringLiteral("ADMIN"));
        user(5, QStringLiteral("ANA"), 1, 1, QStringLiteral("VELHA"));
        TfrmUsuario screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Edit);
        type(screen, "dbeNome", QStringLiteral("ana maria"));
        // A typed password is stored as the digest of its capital form. With nothing typed, the
        // stored "VELHA" digest stays.
        if (!typed.isEmpty()) type(screen, "dbeSenha", typed);
        trigger(screen, Config::Post);
        QCOMPARE(messages->texts(), QStringList{kDone});
        // The edited name is stored in capitals, and Modificado_Por takes the signed-in user 7.
        QCOMPARE(scalar(QStringLiteral("select Nome || Modificado_Por from usuario")),
                 QVariant(QStringLiteral("ANA MARIA7")));
        QCOMPARE(scalar(QStringLiteral("select senha_crip from usuario")),
                 QVariant(passwordDigest(password)));
    }

    // Typing into the box that shows the stored digest, without selecting it first.
    void passwordTypedIntoTheStoredDigest_data() {
        // key is the cursor key pressed before typing. A "\b" in "typed" stands for a Backspace
        // press.
        QTest::addColumn<int>("key");  // where the cursor goes first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::newRow("after it") << int(Qt::Key_End) << "nova"
                                  << "NOVA";
        QTest::newRow("before it") << int(Qt::Key_Home) << "nova"
                                   << "NOVA";
        QTest::newRow("rubbing out its end") << int(Qt::Key_End) << "\bxy"
                                             << "XY";
    }
    void passwordTypedIntoTheStoredDigest() {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, password);
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(1, QStringLiteral("ADMIN"));
        user(5, QStringLiteral("ANA"), 1, 1, QStringLiteral("VELHA"));
        TfrmUsuario screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Edit);
        auto* box = find<QLineEdit>(screen, "dbeSenha");
        QTest::keyClick(box, Qt::Key(key));
        // Backspace is sent as its key; every other character is typed on its own.
        for (const QChar c : typed)
            c == u'\b' ? QTest::keyClick(box, Qt::Key_Backspace)
                       : QTest::keyClicks(box, QString(c));
        // In every row the box ends up holding only the typed letters in capitals. No part of the
        // stored digest is kept, whether the cursor was placed before or after it or its end was
        // rubbed out.
        QCOMPARE(box->text(), password);
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select senha_crip from usuario")),
                 QVariant(passwordDigest(password)));
    }

    // A password typed in an edit that was cancelled is not taken by the next edit.
    void cancelledPasswordIsForgotten() {
        // After Cancel, a second Edit that changes only the name must leave the "VELHA" digest in
        // place.
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(1, QStringLiteral("ADMIN"));
        user(5, QStringLiteral("ANA"), 1, 1, QStringLiteral("VELHA"));
        TfrmUsuario screen;
        trigger(screen, Config::Refresh);
        trigger(screen, Config::Edit);
        type(screen, "dbeSenha", QStringLiteral("outra"));
        trigger(screen, Config::Cancel);
        trigger(screen, Config::Edit);
        type(screen, "dbeNome", QStringLiteral("ana maria"));
        trigger(screen, Config::Post);
        QCOMPARE(scalar(QStringLiteral("select senha_crip from usuario")),
                 QVariant(passwordDigest(QStringLiteral("VELHA"))));
    }

    void userNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        // The name is compared after trimming blanks and ignoring case. "maria silvano" starts
        // with the stored name but is not refused, and a name with a quote is stored.
        QTest::newRow("same name") << "MARIA SILVA" << true;
        QTest::newRow("other case, blanks around") << "  maria silva  " << true;
        QTest::newRow("name that starts the same") << "maria silvano" << false;
        QTest::newRow("quote in the name") << "maria d'avila" << false;
    }
    void userNames() {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        rows().unit(1, QStringLiteral("CENTRO"));
        rows().profile(1, QStringLiteral("ADMIN"));
        user(5, QStringLiteral("Maria Silva"));
        TfrmUsuario screen;
        trigger(screen, Config::Append);
        type(screen, "dbeNome", name);
        trigger(screen, Config::Post);
        QCOMPARE(
            messages->texts(),
            QStringList{refused ? QStringLiteral("Já existe um usuário cadastrado com este nome.")
                                : kDone});
        QCOMPARE(count(QStringLiteral("select count(*) from usuario")), refused ? 1 : 2);
        // A refused post keeps the record in editing; an accepted one leaves it.
        QCOMPARE(screen.principal().isEditing(), refused);
    }

    void cancelReloadsAllUsers() {
        user(5, QStringLiteral("ANA"));
        user(6, QStringLiteral("BRUNO"));
        TfrmUsuario screen;
        // The screen opens with no users loaded. Only the Cancel of the Append reads them all,
        // which the grid then shows as ANA and BRUNO.
        QCOMPARE(screen.principal().rowCount(), 0);
        trigger(screen, Config::Append);
        type(screen, "dbeNome", QStringLiteral("nova"));
        trigger(screen, Config::Cancel);
        QCOMPARE(column(screen, gridColumn(screen, QStringLiteral("Nome"))),
                 (QStringList{QStringLiteral("ANA"), QStringLiteral("BRUNO")}));
        QCOMPARE(count(QStringLiteral("select count(*) from usuario")), 2);
    }

    void unitListOffersActiveUnitsOnly() {
        rows().unit(1, QStringLiteral("Sul"));
        // Unit 2 is marked "INATIVO" and is left out of the unit list.
        rows().unit(2, QStringLiteral("NORTE"), QStringLiteral("INATIVO"));
        rows().unit(3, QStringLiteral("Centro"));
        rows().profile(1, QStringLiteral("zeta"));
        rows().profile(2, QStringLiteral("ALFA"));
        TfrmUsuario screen;
        // Both lists show names in capitals, sorted by name rather than by key. CENTRO (key 3)
        // comes before SUL (key 1), and ALFA (key 2) before ZETA (key 1).
        QCOMPARE(itemTexts(find<QComboBox>(screen, "dblUnidade")),
                 (QStringList{QStringLiteral("CENTRO"), QStringLiteral("SUL")}));
        QCOMPARE(itemTexts(find<QComboBox>(screen, "dblPerfil")),
                 (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
    }

    // Names of profiles and units sort differently from their keys, so either mistake shows.
    void gridShowsNamesAndSortsByKeys_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("users");
        // users is the order of Nome after sorting by the title. By profile key, BIA(1), CAU(2),
        // ANA(3); by unit key, ANA(1), CAU(2), BIA(3).
        QTest::newRow("Grupo de usuário") << "Grupo de usuário" << QStringList{"BIA", "CAU", "ANA"};
        QTest::newRow("Unidade") << "Unidade" << QStringList{"ANA", "CAU", "BIA"};
        QTest::newRow("Nome") << "Nome" << QStringList{"ANA", "BIA", "CAU"};
    }
    void gridShowsNamesAndSortsByKeys() {
        QFETCH(QString, title);
        QFETCH(QStringList, users);
        rows().unit(1, QStringLiteral("SUL"));
        rows().unit(2, QStringLiteral("CENTRO"));
        rows().unit(3, QStringLiteral("NORTE"), QStringLiteral("INATIVO"));
        rows().profile(1, QStringLiteral("ZETA"));
        rows().profile(2, QStringLiteral("ALFA"));
        rows().profile(3, QStringLiteral("MEIO"));
        // The arguments are key, name, profile and unit. BIA's unit 3 is inactive but still
        // appears in the grid as NORTE.
        user(1, QStringLiteral("CAU"), 2, 2);
        user(2, QStringLiteral("BIA"), 1, 3);
        user(3, QStringLiteral("ANA"), 3, 1);
        TfrmUsuario screen;
        screen.show();
        // Refresh lists users in key order: CAU, BIA, ANA. Their profile and unit columns show
        // names, not keys.
        trigger(screen, Config::Refresh);
        const int profiles = gridColumn(screen, QStringLiteral("Grupo de usuário"));
        const int units = gridColumn(screen, QStringLiteral("Unidade"));
        QCOMPARE(
            column(screen, profiles),
            (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA"), QStringLiteral("MEIO")}));
        QCOMPARE(column(screen, units),
                 (QStringList{QStringLiteral("CENTRO"), QStringLiteral("NORTE"),
                              QStringLiteral("SUL")}));

        // Clicking a title sorts the grid by that column's key.
        clickTitle(screen, QStringLiteral("Usuário"));  // a second title replaces the first order
        clickTitle(screen, title);
        const int clicked = gridColumn(screen, title);
        QCOMPARE(column(screen, gridColumn(screen, QStringLiteral("Nome"))), users);
        // The first cell of the sorted column is painted in the palette's ToolTipBase color.
        QCOMPARE(screen.grid()->model()->index(0, clicked).data(Qt::BackgroundRole),
                 QVariant(QPalette().color(QPalette::ToolTipBase)));
        QVERIFY(messages->texts().isEmpty());
    }

    void userDeletion_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("answered yes") << true << 1;
        QTest::newRow("answered no") << false << 2;
    }
    void userDeletion() {
        QFETCH(bool, answer);
        QFETCH(int, left);
        user(5, QStringLiteral("ANA"));
        user(6, QStringLiteral("BRUNO"));
        messages->answers = {answer};
        TfrmUsuario screen;
        // Only user 6 is loaded, so Delete aims at key 6, as the question text states.
        screen.showRows({QStringLiteral("select * from usuario where Id_Usuario = 6")});
        trigger(screen, Config::Delete);
        const QString question = QStringLiteral(
            "Você esta preste a deletar a definitivamento o usuário nº: 6\r deseje continuar?");
        QCOMPARE(messages->texts(),
                 answer ? (QStringList{question, kDone}) : QStringList{question});
        QCOMPARE(count(QStringLiteral("select count(*) from usuario")), left);
        QCOMPARE(count(QStringLiteral("select count(*) from usuario where Id_Usuario = 5")), 1);
        // After a confirmed delete, the recordset is read again and holds the one remaining user.
        if (answer) QCOMPARE(screen.principal().rowCount(), 1);  // all users read again
    }

    // Search dialogs ----------------------------------------------------------------------

    // Profiles and users under the same names, so one table drives both dialogs.
    void searchRows() {
        // Key i is both the profile and the user named names[i-1], and user i is on profile i.
        // SILVA (key 3) has two rights rows, which okLoadsTheRowIntoTheLatestScreen counts. The
        // quote in D'AVILA tests quoting in searches.
        forms();
        rows().unit(1, QStringLiteral("CENTRO"));
        const QStringList names{QStringLiteral("D'AVILA"), QStringLiteral("DANTAS"),
                                QStringLiteral("SILVA")};
        for (int id = 1; id <= names.size(); ++id) {
            rows().profile(id, names[id - 1]);
            user(id, names[id - 1], id);
        }
        grant(3, 1, QStringLiteral("SSSSS"));
        grant(3, 2, QStringLiteral("SSSSS"));
    }

    void searchRefusals_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        for (const char* kind : {"perfil", "usuario"}) {
            // A column of -1 means no search column is chosen.
            QTest::addRow("%s: no column", kind) << kind << -1 << "DANTAS" << kSearchMissing;
            QTest::addRow("%s: no text", kind) << kind << int(Name) << "" << kSearchMissing;
            QTest::addRow("%s: blank text", kind) << kind << int(Name) << "   " << kSearchMissing;
            // A code search with anything but digits is refused before any search runs.
            QTest::addRow("%s: code with letters", kind) << kind << int(Code) << "1 or 1=1"
                                                         << "O código deve conter apenas números.";
        }
    }
    void searchRefusals() {
        QFETCH(QString, kind);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, message);
        searchRows();
        auto screen = screenFor(kind);
        SearchDialog* dialog = openSearch(*screen);
        search(*dialog, column, text);
        QCOMPARE(messages->texts(), QStringList{message});
        // Every refusal is one message of kind "information". The dialog stays open with no rows.
        QCOMPARE(messageKinds(), QStringList{QStringLiteral("information")});
        QCOMPARE(dialog->rows().rowCount(), 0);
        QVERIFY(dialog->isVisible());
    }

    void searchFinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        for (const char* kind : {"perfil", "usuario"}) {
            // Lower-case text finds names stored in capitals. A quote in the text finds the quoted
            // name, and a code search finds the single row with that key.
            QTest::addRow("%s: name start", kind)
                << kind << int(Name) << "d" << QStringList{"D'AVILA", "DANTAS"};
            QTest::addRow("%s: quote in the name", kind)
                << kind << int(Name) << "d'a" << QStringList{"D'AVILA"};
            QTest::addRow("%s: code", kind) << kind << int(Code) << "3" << QStringList{"SILVA"};
            // Finding nothing shows no message; the status label reports 0 instead.
            QTest::addRow("%s: nothing", kind) << kind << int(Name) << "x" << QStringList{};
        }
    }
    void searchFinds() {
        QFETCH(QString, kind);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        searchRows();
        auto screen = screenFor(kind);
        SearchDialog* dialog = openSearch(*screen);
        search(*dialog, column, text);
        QStringList names;
        for (int r = 0; r < dialog->rows().rowCount(); ++r)
            names << dialog->rows()
                         .value(r, dialog->rows().fieldIndex(QStringLiteral("nome")))
                         .toString();
        // Sorting before the comparison makes the dialog's own row order irrelevant.
        names.sort();
        QCOMPARE(names, found);
        // The status text carries the number of rows found, for example "2 registros encontrado."
        // for two rows.
        QCOMPARE(find<QLabel>(*dialog, "pnlStatus0")->text(),
                 QStringLiteral("%1 registros encontrado.").arg(found.size()));
        QVERIFY(messages->texts().isEmpty());
    }

    // "&OK" loads the row into the screen opened last, not the one the dialog came from.
    void okLoadsTheRowIntoTheLatestScreen_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("perfil") << "perfil";
        QTest::newRow("usuario") << "usuario";
    }
    void okLoadsTheRowIntoTheLatestScreen() {
        QFETCH(QString, kind);
        searchRows();
        // Two screens of the same kind are shown. The dialog is opened from the older one.
        auto older = screenFor(kind);
        older->show();
        auto latest = screenFor(kind);
        latest->show();
        QPointer<SearchDialog> dialog = openSearch(*older);
        search(*dialog, Name, QStringLiteral("sil"));
        click(*dialog, "bmpOK");
        QVERIFY(messages->texts().isEmpty());
        // QPointer becomes null if the dialog was deleted, so the check passes whether the dialog
        // was closed or deleted.
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(latest->principal().rowCount(), 1);
        QCOMPARE(latest->principal().text(QStringLiteral("Nome")), QStringLiteral("SILVA"));
        // The older screen, which opened the dialog, is left with no rows.
        QCOMPARE(older->principal().rowCount(), 0);
        // For the profile screen, loading SILVA also fills its rights list with the two entries
        // granted to profile 3.
        if (auto* profiles = qobject_cast<TfrmGrupo*>(latest.get()))
            QCOMPARE(entries(*profiles).size(), 2);
    }

    void okWithoutARow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("searched");
        for (const char* kind : {"perfil", "usuario"}) {
            // One row presses OK before any search; the other presses it after a search that found
            // nothing.
            QTest::addRow("%s: before searching", kind) << kind << false;
            QTest::addRow("%s: nothing found", kind) << kind << true;
        }
    }
    void okWithoutARow() {
        QFETCH(QString, kind);
        QFETCH(bool, searched);
        searchRows();
        auto screen = screenFor(kind);
        screen->show();
        QPointer<SearchDialog> dialog = openSearch(*screen);
        if (searched) search(*dialog, Name, QStringLiteral("zz"));
        click(*dialog, "bmpOK");
        // Both cases show the same message, close the dialog and leave the screen with no rows.
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Nenhum registro localizado!")});
        QVERIFY(!dialog || !dialog->isVisible());
        QCOMPARE(screen->principal().rowCount(), 0);
    }
};

// QTEST_MAIN supplies a main that creates the QApplication and runs every private slot. The moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(AdminTest)
#include "tst_admin.moc"
