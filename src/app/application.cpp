/*
 * Starts the program. run builds the QApplication subclass, installs Qt's pt_BR translations and
 * the regional settings, and locates the settings, returning 1 with a message if that throws.
 * startSession builds the data holder, the main window and a modal sign-in dialog, and shows the
 * main window only if no process end was requested meanwhile. notify turns an Error or
 * std::exception thrown from event handling into an error message.
 */
#include "app/application.h"

#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include "app/processexit.h"
#include "app/tdtmprincipal.h"
#include "app/tfrmlogin_2.h"
#include "app/tfrmmenuprincipal.h"
#include "common/error.h"
#include "common/formats.h"
#include "common/messages.h"
#include "common/settings.h"

namespace orbadil::app {

namespace {
void loadQtTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // A catalog that fails to load is deleted at once, so only the loaded translators stay
    // parented to app.
    for (const char* name : {"qtbase_pt_BR", "qt_pt_BR"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), folder))
            app.installTranslator(translator);
        else
            delete translator;
    }
}

// With ORBADIL_QUIT_AT_SIGNIN set the program ends, status 0, once the sign-in dialog has
// been painted: benchmarks time the whole start-up up to it.
class QuitOnFirstPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        // singleShot(0) runs endProcess on a later event-loop pass, after this paint has finished.
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { endProcess(0); });
        return false;
    }
};

void quitAtSignInWhenAsked(QWidget& signIn) {
    if (qEnvironmentVariableIsSet("ORBADIL_QUIT_AT_SIGNIN"))
        signIn.installEventFilter(new QuitOnFirstPaint(&signIn));
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("orbadil"));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        MessageService::current().error(e.message());
    } catch (const std::exception& e) {
        MessageService::current().error(QString::fromUtf8(e.what()));
    }
    // After the message is shown, Qt is told the event was not handled.
    return false;
}

int run(int argc, char** argv) {
    Application app(argc, argv);
    loadQtTranslations(app);
    applyRegionalSettings();
    Settings settings;
    try {
        settings = locateSettings();
    } catch (const SettingsError& e) {
        MessageService::current().error(e.message());
        return 1;
    }
    return startSession(std::move(settings));
}

int startSession(Settings settings) {
    resetProcessEnd();
    TdtmPrincipal holder(std::move(settings));
    holder.DataModuleCreate();
    TfrmMenuPrincipal mainWindow;
    {
        TfrmLogin_2 login;
        quitAtSignInWhenAsked(login);
        login.exec();
    }
    // If anything during sign-in requested the end of the process, its code is returned and the
    // main window is never shown.
    if (processEnding()) return processExitCode();
    // Without a window manager "maximised" alone would keep the default size.
    mainWindow.setGeometry(mainWindow.screen()->availableGeometry());
    mainWindow.showMaximized();
    return QApplication::exec();
}

}  // namespace orbadil::app
