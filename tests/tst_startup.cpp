// The start-up sequence on the embedded demo databases: nothing but the sign-in shows until
// someone signs in, and "&Sair" ends the program from either window.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "app/signinstate.h"
#include "app/tfrmlogin_2.h"
#include "app/tfrmmenuprincipal.h"
#include "common/settings.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

app::TfrmLogin_2* shownSignIn() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<app::TfrmLogin_2*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

bool mainWindowVisible() {
    return app::frmMenuPrincipal && app::frmMenuPrincipal->isVisible();
}

// Runs `step` once the condition holds, looking every few milliseconds.
void when(std::function<bool()> condition, std::function<void()> step) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (!condition()) return;
        timer->deleteLater();
        timer->stop();
        step();
    });
    timer->start(10);
}

// Notes whether a sign-in dialog was painted.
class PaintWitness : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<app::TfrmLogin_2*>(watched))
            painted = true;
        return false;
    }
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<test::ScriptedMessages> messages;

  private slots:
    void init() {
        // An end asked for before the main loop ran leaves every later loop stopped; a run
        // of the main loop clears it, as a new process would start clear.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        messages = std::make_unique<test::ScriptedMessages>();
        app::signInState() = {};
    }
    void cleanup() {
        messages.reset();
        app::signInState() = {};
    }

    void sairAtSignInEndsBeforeTheMainWindowShows() {
        bool modal = false;
        bool mainSeen = true;
        when([] { return shownSignIn() != nullptr; },
             [&] {
                 modal = shownSignIn()->isModal();
                 mainSeen = mainWindowVisible();
                 shownSignIn()->findChild<QPushButton*>(QStringLiteral("bmpSair"))->click();
             });
        QCOMPARE(app::startSession(embeddedSettings(dir.path())), 0);
        QVERIFY(modal);
        QVERIFY(!mainSeen);
        QVERIFY(messages->messages.isEmpty());
    }

    void theDemoAdministratorSignsInAndLeaves() {
        QString panel;
        when([] { return shownSignIn() != nullptr; },
             [] {
                 test::signIn(*shownSignIn(), QStringLiteral("1"), QStringLiteral("1"),
                              QStringLiteral("orbadil"));
             });
        when(mainWindowVisible, [&] {
            panel = app::frmMenuPrincipal->statusText(0);
            app::frmMenuPrincipal->command(QStringLiteral("mnuSair"))->trigger();
        });
        QCOMPARE(app::startSession(embeddedSettings(dir.path())), 0);
        QCOMPARE(panel, QStringLiteral("Unidade logada: CENTRO DE CONTROLE DE ZOONOSES"));
        QCOMPARE(app::signInState().profile, QStringLiteral("1000"));
        QVERIFY(messages->messages.isEmpty());
    }

    // Benchmarks time the start-up up to the sign-in through this variable.
    void quitAtSignInEndsOnceTheDialogIsPainted() {
        qputenv("ORBADIL_QUIT_AT_SIGNIN", "1");
        PaintWitness witness;
        qApp->installEventFilter(&witness);
        bool stuck = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            stuck = true;
            if (auto* dialog = shownSignIn())
                dialog->findChild<QPushButton*>(QStringLiteral("bmpSair"))->click();
        });
        guard.start(10000);
        const int code = app::startSession(embeddedSettings(dir.path()));
        qunsetenv("ORBADIL_QUIT_AT_SIGNIN");
        QCOMPARE(code, 0);
        QVERIFY(!stuck);
        QVERIFY(witness.painted);
        QVERIFY(!mainWindowVisible());
        QVERIFY(messages->messages.isEmpty());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
