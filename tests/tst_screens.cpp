// Every screen the menu opens, as a new user meets it on the demo data at its opening size:
// the focus on a control, a name for screen readers on every control, no text cut off, a
// keyboard path to every command, and mnemonics that reach their fields. Screens registered
// later are covered without further work, and so are the search windows they open.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/menu.h"
#include "app/screens.h"
#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "support/screenaudit.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;
using app::TfrmMenuPrincipal;

namespace {

// The commands whose screens open as windows; reports show themselves in a preview.
QStringList screenCommands() {
    app::ScreenRegistry registry;
    app::registerProgramScreens(registry);
    QStringList out;
    for (const app::MenuEntry& entry : app::mainMenu()) {
        if (entry.kind != app::MenuEntry::Command) continue;
        const app::Screen* screen = registry.find(QLatin1String(entry.name));
        if (screen && screen->placement != app::Screen::Self) out << QLatin1String(entry.name);
    }
    return out;
}

}  // namespace

class ScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabases> db;
    std::unique_ptr<test::ShellFixture> shell;
    std::unique_ptr<test::ScriptedMessages> messages;
    std::unique_ptr<TfrmMenuPrincipal> window;

    // The window the last command or search opened: a child window or a window of its own.
    QWidget* opened(const QList<QMdiSubWindow*>& before, const QWidgetList& topBefore) {
        for (QMdiSubWindow* frame : window->mdiArea()->subWindowList())
            if (!before.contains(frame)) return frame->widget();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!topBefore.contains(top) && top->isVisible()) return top;
        return nullptr;
    }

    QWidget* run(QAction* command) {
        const QList<QMdiSubWindow*> before = window->mdiArea()->subWindowList();
        const QWidgetList topBefore = QApplication::topLevelWidgets();
        command->trigger();
        QApplication::processEvents();
        return opened(before, topBefore);
    }

    QStringList audit(QWidget& screen) {
        const bool child = window->isAncestorOf(&screen);
        return test::auditWindow(screen, child ? window->menuBar() : nullptr);
    }

  private slots:
    void init() {
        db = std::make_unique<test::TestDatabases>(true);
        shell = std::make_unique<test::ShellFixture>();
        messages = std::make_unique<test::ScriptedMessages>();
        app::signInState() = {QStringLiteral("1"),
                              QStringLiteral("1000"),
                              QStringLiteral("1"),
                              QStringLiteral("ADMINISTRADOR"),
                              QStringLiteral("admin"),
                              QString(),
                              QStringLiteral("CENTRO DE CONTROLE DE ZOONOSES"),
                              QStringLiteral("ADMINISTRADOR")};
        window = std::make_unique<TfrmMenuPrincipal>();
        window->resize(1280, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() {
        window.reset();
        messages.reset();
        shell.reset();
        db.reset();
    }

    // The record keys work as soon as the owner screen opens from the menu, before any Tab.
    void theOwnerScreensKeysWorkOnOpening() {
        auto* screen = run(window->command(QStringLiteral("mnuPropAnimal")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY(screen->findChild<QAction*>(QStringLiteral("actPost"))->isEnabled());
    }

    // In a child window its own captions win the Alt keys; with none open, the menu bar has
    // them.
    void altKeysGoToTheChildWindowFirst() {
        QWidget* screen = run(window->command(QStringLiteral("mnuMedicamento")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(),
                 screen->findChild<QWidget*>(QStringLiteral("dblUnidade_Medida")));
        window->mdiArea()->closeAllSubWindows();
        QTest::keyClick(window.get(), Qt::Key_U, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnuUtilitario"));
        menu->close();
    }

    // Answers each message box as it opens, Yes or OK, and notes its text.
    std::unique_ptr<QTimer> answerBoxes(QStringList& shown) {
        messages.reset();  // the real boxes
        auto timer = std::make_unique<QTimer>();
        connect(timer.get(), &QTimer::timeout, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shown << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
        });
        timer->start(10);
        return timer;
    }

    // After the question and the success box the keyboard is back where it was, and after a
    // failed check on the field to mend, with no window manager to hand it back.
    void theKeyboardComesBackAfterMessageBoxes() {
        db->exec(
            QStringLiteral("insert into unidade_trabalho (Id_Unidade_Trabalho, Nome, "
                           "Ind_Status) values (99, 'UNIDADE SEM USO', 'ATIVO')"));
        QStringList shown;
        const auto answering = answerBoxes(shown);
        auto* screen = static_cast<MaintenanceScreen*>(run(window->command("mnuUnidade")));
        screen->action(RecordCommand::Refresh)->trigger();
        screen->principal().last();
        auto* name = screen->findChild<QWidget*>(QStringLiteral("dbeNome"));
        name->setFocus();
        screen->action(RecordCommand::Delete)->trigger();
        QTest::qWait(50);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), QStringLiteral("Operação realizada com sucesso!"));
        QCOMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(QApplication::focusWidget(), name);

        // A failed check sends the focus to the field to mend once its message is read.
        auto* description = screen->findChild<QWidget*>(QStringLiteral("dbmDescricao"));
        MessageService::current().information(QStringLiteral("Falta preencher a descrição!"));
        description->setFocus();
        QTest::qWait(50);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(QApplication::focusWidget(), description);
    }

    void opensReadyForTheKeyboardAndScreenReaders_data() {
        QTest::addColumn<QString>("command");
        for (const QString& command : screenCommands())
            QTest::newRow(qPrintable(command)) << command;
    }
    void opensReadyForTheKeyboardAndScreenReaders() {
        QFETCH(QString, command);
        QWidget* screen = run(window->command(command));
        QVERIFY2(screen, "no window opened");
        QStringList findings = audit(*screen);
        // Screens that open empty are read once, so the fields show stored values too.
        if (auto* maintenance = qobject_cast<MaintenanceScreen*>(screen)) {
            QAction* refresh = maintenance->action(RecordCommand::Refresh);
            if (refresh->isVisible() && refresh->isEnabled()) {
                refresh->trigger();
                findings += test::widthFindings(*screen);
            }
        }
        const auto search = screen->findChild<QAction*>(QStringLiteral("actPesquisar"));
        if (search && search->isVisible() && search->isEnabled()) {
            QWidget* dialog = run(search);
            QVERIFY2(dialog, "the search opened no window");
            findings += audit(*dialog);
        }
        QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
        QVERIFY2(messages->messages.isEmpty(), qPrintable(messages->texts().join(u'\n')));
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
