/*
 * Builds the main multiple-document window. The menu comes from the mainMenu() table, each command
 * opens its screen through the ScreenRegistry, and the signed-in profile decides which commands
 * stay enabled. Construction builds the menu and registers the screens. The first show then
 * triggers actConfiguraMenu, which reads SignInState and the profile's rights from the database.
 * Screens are placed either as top-level windows or as MDI subwindows, and the window menu is
 * rebuilt from the open subwindows each time it opens. While the instance exists the global
 * frmMenuPrincipal points at it, and closing it ends the process.
 */
#include "app/tfrmmenuprincipal.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include "app/menu.h"
#include "app/processexit.h"
#include "app/signinstate.h"
#include "app/tfrmlogin_2.h"
#include "common/accessibility.h"
#include "common/focus.h"
#include "common/guard.h"
#include "common/messages.h"
#include "common/mnemonics.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/dberror.h"
#include "db/query.h"

namespace orbadil::app {

// Set by the constructor and cleared only by the destructor of the same instance; nullptr
// otherwise.
TfrmMenuPrincipal* frmMenuPrincipal = nullptr;

namespace {

// Dynamic property holding each action's MenuEntry tag, read back by tagOf and compared with
// form.tag during the rights look-up.
constexpr char kTag[] = "tag";
// Dynamic property marking commands that must stay disabled whatever the profile allows; enableAll
// and configureMenu both honour it.
constexpr char kInert[] = "inert";

// Moves the window so its centre lands on the centre of the available geometry of its own screen.
void centreOnScreen(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    window->move(area.center() - window->rect().center());
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The caption as the window it opens would read it, for commands whose screen is missing.
QString commandTitle(const MenuEntry& entry) {
    // An explicit title wins. Otherwise the caption loses its mnemonic ampersands, whitespace runs
    // collapse and trailing dots go, so "&Cadastro de  Animais..." becomes "Cadastro de Animais".
    if (entry.title) return QString::fromUtf8(entry.title);
    QString text = QString::fromUtf8(entry.caption).remove(u'&').simplified();
    while (text.endsWith(u'.')) text.chop(1);
    return text;
}

}  // namespace

// The menu is built before the screens are registered. Child windows opened elsewhere go through
// setChildWindowHost to place with a default Screen, so they land in this frame like menu screens.
TfrmMenuPrincipal::TfrmMenuPrincipal(QWidget* parent)
    : QMainWindow(parent), mdiArea_(new QMdiArea(this)), actConfiguraMenu_(new QAction(this)) {
    setObjectName(QStringLiteral("frmMenuPrincipal"));
    setWindowTitle(QStringLiteral("Orbadil - TRUV"));
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    actConfiguraMenu_->setObjectName(QStringLiteral("actConfiguraMenu"));
    connect(actConfiguraMenu_, &QAction::triggered, this, &TfrmMenuPrincipal::configureMenu);
    status_ = std::make_unique<StatusPanels>(statusBar(), 3, 2);
    buildMenu();
    registerProgramScreens(screens_);
    frmMenuPrincipal = this;
    setChildWindowHost([this](QWidget* window) { place(window, Screen{}); });
    keepFocusOnClose();
    childWindowMnemonicsWin();
    nameListsAsWindowsShow();
}

TfrmMenuPrincipal::~TfrmMenuPrincipal() {
    // Another main window may have taken the global since; only the current holder clears it and
    // the child-window host.
    if (frmMenuPrincipal != this) return;
    frmMenuPrincipal = nullptr;
    setChildWindowHost({});
}

QString TfrmMenuPrincipal::statusText(int panel) const {
    return status_->text(panel);
}

QAction* TfrmMenuPrincipal::command(const QString& name) const {
    // Linear search over commands_, which also holds separators and submenu actions, so a
    // submenu's objectName matches too.
    for (QAction* action : commands_)
        if (action->objectName() == name) return action;
    return nullptr;
}

int TfrmMenuPrincipal::tagOf(const QAction* action) {
    // Reads the kTag property; an action without it yields 0.
    return action->property(kTag).toInt();
}

// Each mainMenu entry becomes one action in commands_, in table order, with its tag stored as a
// property.
void TfrmMenuPrincipal::buildMenu() {
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : mainMenu()) {
        QAction* action = addEntry(entry, menus);
        action->setProperty(kTag, entry.tag);
        commands_ << action;
    }
    // The window list is rebuilt just before the windows menu opens, so it reflects the current
    // subwindows.
    QMenu* windows = menus.value(QStringLiteral("mnuJanelas"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { listWindows(windows); });
}

// The open child windows under the window commands, the active one checked, so that the
// keyboard reaches any of them.
void TfrmMenuPrincipal::listWindows(QMenu* menu) {
    // Items from the previous opening are deleted first so repeated openings don't pile up
    // duplicates; with no open subwindows even the separator is left out.
    qDeleteAll(windowList_);
    windowList_.clear();
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
    if (frames.isEmpty()) return;
    windowList_ << menu->addSeparator();
    for (int i = 0; i < frames.size(); ++i) {
        QMdiSubWindow* frame = frames[i];
        // Only the first nine windows get a numeric mnemonic, &1 to &9; the tenth and later show
        // the bare title.
        const QString prefix = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QString();
        QAction* item = menu->addAction(prefix + frame->windowTitle());
        item->setCheckable(true);
        item->setChecked(frame == mdiArea_->activeSubWindow());
        // The frame is the connection context, so the item stops acting once its window is
        // destroyed; a minimised window is also restored.
        connect(item, &QAction::triggered, frame, [this, frame] {
            mdiArea_->setActiveSubWindow(frame);
            if (frame->isMinimized()) frame->showNormal();
        });
        windowList_ << item;
    }
}

QAction* TfrmMenuPrincipal::addEntry(const MenuEntry& entry, QHash<QString, QMenu*>& menus) {
    // Parents are looked up by name among the menus already built, so in mainMenu a menu must come
    // before any entry naming it as parent. A Menu entry without a parent goes on the menu bar.
    QMenu* parentMenu = entry.parent ? menus.value(QLatin1String(entry.parent)) : nullptr;
    if (entry.kind == MenuEntry::Separator) return parentMenu->addSeparator();
    const QString caption = QString::fromUtf8(entry.caption);
    if (entry.kind == MenuEntry::Menu) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(entry.name));
        menu->menuAction()->setObjectName(QLatin1String(entry.name));
        menus.insert(QLatin1String(entry.name), menu);
        return menu->menuAction();
    }
    QAction* action = parentMenu->addAction(caption);
    action->setObjectName(QLatin1String(entry.name));
    action->setVisible(!entry.hidden);
    // Inertness is stored as a property as well as applied, because the later enabling passes
    // check the property rather than the entry.
    action->setProperty(kInert, entry.inert);
    action->setEnabled(!entry.inert);
    connectCommand(action, entry);
    return action;
}

void TfrmMenuPrincipal::connectCommand(QAction* action, const MenuEntry& entry) {
    const QString name = action->objectName();
    // Connects the handler to this action's triggered signal, with this window as context; it is
    // used only within this call.
    const auto on = [&](auto handler) { connect(action, &QAction::triggered, this, handler); };
    // Window-management and session commands are recognised by objectName and get built-in
    // handlers, inert or not. Every other non-inert command opens its screen, with any failure
    // passed to reportErrors. Inert commands without a built-in name get no handler.
    if (name == QLatin1String("mnuSair"))
        on([] { endProcess(0); });
    else if (name == QLatin1String("mnuTrocarUsuario"))
        on([this] { switchUser(); });
    else if (name == QLatin1String("mnuCascata"))
        on([this] { mdiArea_->cascadeSubWindows(); });
    else if (name == QLatin1String("mnuDividirHorizontal"))
        on([this] { tile(Qt::Horizontal); });
    else if (name == QLatin1String("mnuDividirVertical"))
        on([this] { tile(Qt::Vertical); });
    else if (name == QLatin1String("mnuMinimizarTodas"))
        on([this] { minimiseAll(); });
    else if (name == QLatin1String("mnuRestaurarTodas"))
        on([this] { arrangeIcons(); });
    else if (name == QLatin1String("mnuFecharTodas"))
        on([this] { mdiArea_->closeActiveSubWindow(); });
    else if (!entry.inert)
        on([this, &entry] { reportErrors([&] { openScreen(entry); }); });
}

// Applies the signed-in profile to the menu.
void TfrmMenuPrincipal::configureMenu() {
    const SignInState& state = signInState();
    // Profile "1000" skips the rights look-up and the blank checks, and gets every non-inert
    // command.
    if (state.profile == QLatin1String("1000")) {
        enableAll();
        // After a user switch the panels must name the new user.
        showSignedInPanels();
        return;
    }
    // Any blank field of the sign-in shows the failure message and ends the process with code 1.
    if (isBlank(state.user) || isBlank(state.profile) || isBlank(state.workUnit) ||
        isBlank(state.userName) || isBlank(state.login))
        return authenticationFailed();
    // Every command with a tag other than -1 starts disabled. Tag -1 commands keep whatever state
    // they had, and the loop below re-enables only commands whose tag appears among the profile's
    // forms.
    for (QAction* action : commands_)
        if (tagOf(action) != -1) action->setEnabled(false);
    try {
        db::Query rows;
        rows.add(QStringLiteral(" select perfil_form.*, form.tag from form, perfil_form ") +
                 QStringLiteral(" where form.id_form = perfil_form.id_form ") +
                 QStringLiteral(" and id_perfil = ") + state.profile + QStringLiteral(" "));
        // For each perfil_form row of the profile, every non-inert command carrying the row's tag
        // is enabled; a row whose tag is -1 enables nothing.
        for (rows.open(); !rows.eof(); rows.next()) {
            const int tag = rows.integer(QStringLiteral("tag"));
            for (QAction* action : commands_)
                if (tag != -1 && tagOf(action) == tag && !action->property(kInert).toBool())
                    action->setEnabled(true);
        }
    } catch (const db::DbError&) {
        // A database failure during the look-up is handled as an authentication failure, not as a
        // partial menu.
        return authenticationFailed();
    }
    showSignedInPanels();
}

void TfrmMenuPrincipal::enableAll() {
    // Sets every action enabled unless it carries the inert property.
    for (QAction* action : commands_) action->setEnabled(!action->property(kInert).toBool());
}

void TfrmMenuPrincipal::showSignedInPanels() {
    const SignInState& state = signInState();
    // Panel 0 reads like "Usuário logado: 12 - NOME(PERFIL)": user key, upper-case name, then
    // profile name; panel 1 gives unit key and name.
    status_->setText(0, QStringLiteral("Usuário logado: ") + state.user + QStringLiteral(" - ") +
                            state.userName + QStringLiteral("(") + state.profileName +
                            QStringLiteral(")"));
    status_->setText(
        1, QStringLiteral("Unidade: ") + state.workUnit + QStringLiteral(" - ") + state.unitName);
}

void TfrmMenuPrincipal::authenticationFailed() {
    MessageService::current().error(
        QStringLiteral("Erro de autenticação de usuário.\rTente logar novamente."));
    // Exit code 1 distinguishes this end from the normal exits, which use 0.
    endProcess(1);
}

void TfrmMenuPrincipal::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show applies the profile; later shows, such as after restoring the window,
    // change nothing.
    if (shownOnce_) return;
    shownOnce_ = true;
    activateWindow();
    // Triggering runs configureMenu synchronously through the direct connection, so the two panel
    // texts below replace the ones it just wrote.
    actConfiguraMenu_->trigger();
    const SignInState& state = signInState();
    status_->setText(0, QStringLiteral("Unidade logada: ") + state.unitName);
    status_->setText(1, state.userName + QStringLiteral(" - ") + state.profileName);
}

void TfrmMenuPrincipal::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the process with code 0, whatever child windows are still open.
    endProcess(0);
}

QWidget* TfrmMenuPrincipal::openCommand(const QString& name) {
    // Entries without a name are skipped. The first entry whose name matches is opened, even when
    // its action is disabled.
    for (const MenuEntry& entry : mainMenu())
        if (entry.name && name == QLatin1String(entry.name)) return openScreen(entry);
    return nullptr;
}

QWidget* TfrmMenuPrincipal::openScreen(const MenuEntry& entry) {
    // The registry is keyed by the entry's name. When no screen is registered, the user is told
    // the command is not yet available, under the title commandTitle derives.
    const Screen* how = screens_.find(QLatin1String(entry.name));
    if (!how) {
        notYetAvailable(commandTitle(entry));
        return nullptr;
    }
    // create may decline and return nullptr; then nothing is placed or reported here.
    QWidget* screen = how->create(this);
    if (!screen) return nullptr;
    // Rights are applied before the screen is shown, and only when the entry names a rights form,
    // using the entry's layout.
    if (entry.rightsForm) applyScreenRights(screen, entry.rightsForm, entry.layout);
    place(screen, *how);
    return screen;
}

void TfrmMenuPrincipal::place(QWidget* screen, const Screen& how) {
    // Every placed screen is deleted when closed, whichever placement it gets.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    if (how.placement == Screen::Window) {
        // Window placement makes the screen a top-level window owned by this frame rather than an
        // MDI child.
        screen->setParent(this, Qt::Window);
        if (how.centred) centreOnScreen(screen);
        screen->show();
        screen->raise();
        screen->activateWindow();
        focusFirstControl(screen);
        return;
    }
    Qt::WindowFlags flags = Qt::SubWindow;
    // Without window controls the frame keeps only its title bar, because CustomizeWindowHint
    // drops the default buttons; minimiseAll relies on this flag.
    if (!how.windowControls) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    QMdiSubWindow* frame = mdiArea_->addSubWindow(screen, flags);
    // A transparent 16 by 16 icon replaces the frame's default icon.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    frame->setWindowIcon(QIcon(blank));
    frame->adjustSize();
    if (how.centred) {
        const QRect area = mdiArea_->viewport()->rect();
        // Centring is clamped at 0, so a frame larger than the viewport starts at the top-left
        // corner instead of off-screen. For example, a viewport 800 wide and a frame 300 wide give
        // x = 250.
        frame->move(std::max(0, (area.width() - frame->width()) / 2),
                    std::max(0, (area.height() - frame->height()) / 2));
    }
    frame->show();
    // Keys typed next go to the new window, not to the one below.
    mdiArea_->setActiveSubWindow(frame);
    // The main window is activated too, so the subwindow's focus takes effect even when another
    // top-level window was active.
    activateWindow();
    focusFirstControl(screen);
}

void TfrmMenuPrincipal::switchUser() {
    // Shown modeless; WA_DeleteOnClose and the deleteLater on finished both release the dialog
    // when it ends.
    auto* dialog = new TfrmLogin_2(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog->show();
}

// Horizontal bands lie one above the other; vertical ones side by side.
void TfrmMenuPrincipal::tile(Qt::Orientation bands) {
    // Only visible, non-minimised subwindows share the area; minimised ones keep their icons.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList())
        if (window->isVisible() && !window->isMinimized()) windows << window;
    if (windows.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect band;
        if (bands == Qt::Horizontal) {
            // Each band's edge is size * i / count in integer arithmetic, and its extent runs to
            // the next edge, so bands meet without gaps and the rounding remainder lands in the
            // later bands. Height 100 over 3 gives tops 0, 33, 66 and heights 33, 33, 34.
            const int top = area.height() * i / count;
            band = QRect(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            const int left = area.width() * i / count;
            band = QRect(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
        // showNormal comes first so that a maximised window accepts the new geometry.
        windows[i]->showNormal();
        windows[i]->setGeometry(band);
    }
}

// A window without window controls stays: minimised, nothing could restore it.
void TfrmMenuPrincipal::minimiseAll() {
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        const Qt::WindowFlags flags = window->windowFlags();
        // Frames built without CustomizeWindowHint have default controls; customised frames are
        // minimised only if they kept a minimise button.
        if (!(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowMinimizeButtonHint))
            window->showMinimized();
    }
}

// Lines the minimised windows up along the bottom edge.
void TfrmMenuPrincipal::arrangeIcons() {
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0;
    // Icons fill rows from the bottom-left corner, left to right, in subwindow order; y is the
    // bottom edge of the current row.
    int y = area.height();
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (!window->isMinimized()) continue;
        const QSize size = window->size();
        // A row wraps upward when the next icon would cross the right edge, except at x = 0, so an
        // icon wider than the area still takes a row alone. With width 500 and 200-wide icons, two
        // fit per row and the third starts a row one icon height higher.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y - size.height());
        x += size.width();
    }
}

}  // namespace orbadil::app
