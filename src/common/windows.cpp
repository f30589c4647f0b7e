#include "common/windows.h"

#include <QMdiSubWindow>
#include <QTabBar>
#include <QToolButton>

namespace orbadil {

void closeScreen(QWidget* screen) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        frame->close();
    else
        screen->close();
}

namespace {
// Page tabs and toolbar buttons take the focus only where a screen has nothing else.
bool isInput(const QWidget* w) {
    return !qobject_cast<const QTabBar*>(w) && !qobject_cast<const QToolButton*>(w);
}
}  // namespace

void focusFirstControl(QWidget* screen) {
    QWidget* first = nullptr;
    QWidget* window = screen->window();
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        // A widget that hands its focus on (a tab widget to its tabs) is not a control itself.
        if (w == screen || !screen->isAncestorOf(w) || w->focusProxy() ||
            !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(screen))
            continue;
        if (isInput(w)) {
            first = w;
            break;
        }
        if (!first) first = w;
    }
    (first ? first : screen)->setFocus(Qt::OtherFocusReason);
}

namespace {
std::function<void(QWidget*)>& childWindowHost() {
    static std::function<void(QWidget*)> host;
    return host;
}
}  // namespace

void showChildWindow(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (childWindowHost()) {
        childWindowHost()(window);
        return;
    }
    window->setWindowFlag(Qt::Window);
    window->show();
    window->raise();
    window->activateWindow();
    focusFirstControl(window);
}

void setChildWindowHost(std::function<void(QWidget*)> host) {
    childWindowHost() = std::move(host);
}

}  // namespace orbadil
