/*
 * Hands the keyboard back when a window closes and leaves no window active. A FocusKeeper owned by
 * the application records, through focusChanged, the latest focus widget of each window, at most
 * one entry per window with the newest last. Its application-wide event filter sees top-level
 * windows hide and, one event-loop turn later, gives the focus to the newest recorded widget in
 * another shown window. keepFocusOnClose creates the keeper on first use, and the other functions
 * call it or share returnFocus.
 */
#include "common/focus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orbadil {

namespace {

// Popups, tooltips and splash screens neither trigger the restoring nor receive the focus back.
bool passing(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

bool shown(const QWidget* window) {
    return window->isVisible() && !window->isMinimized();
}

class FocusKeeper : public QObject {
  public:
    // Parented to the application, which deletes it.
    FocusKeeper() : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now) note(now);
        });
        qApp->installEventFilter(this);
    }

    // The most recent focus widget of a shown window other than `except`.
    QWidget* latest(const QWidget* except = nullptr) const {
        // Newest entries are last, so the search runs backwards.
        for (auto it = recent_.crbegin(); it != recent_.crend(); ++it) {
            QWidget* w = it->data();
            if (w && w->window() != except && shown(w->window()) && !passing(w->window())) return w;
        }
        return nullptr;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Always returns false, so the Hide still reaches its window.
        if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || passing(window)) return false;
        // Once the closing is over: a window the platform activates meanwhile keeps the keyboard.
        QTimer::singleShot(0, this, [this, closed = QPointer<QWidget>(window)] {
            const QWidget* active = QApplication::activeWindow();
            if ((active && shown(active)) || QApplication::activePopupWidget()) return;
            QWidget* back = latest(closed);
            if (!back) return;
            // The window knows best where its focus goes: a check may have moved it meanwhile.
            QWidget* owner = back->window();
            // Activating a window that has its own focus widget restores that one; otherwise the
            // recorded widget gets the focus directly.
            if (owner->focusWidget())
                owner->activateWindow();
            else
                returnFocus(back);
        });
        return false;
    }

  private:
    void note(QWidget* widget) {
        const QWidget* window = widget->window();
        // Drops destroyed widgets and the window's older entry, so each window appears once.
        recent_.removeIf(
            [window](const QPointer<QWidget>& w) { return !w || w->window() == window; });
        recent_ << widget;
        // Beyond 32 windows the oldest entries are dropped.
        constexpr int kWindowsKept = 32;
        while (recent_.size() > kWindowsKept) recent_.removeFirst();
    }

    QList<QPointer<QWidget>> recent_;
};

FocusKeeper* keeper = nullptr;

}  // namespace

void keepFocusOnClose() {
    if (!keeper) keeper = new FocusKeeper;
}

QWidget* lastFocusWidget() {
    // Installs the keeper when needed; before any focus change nothing is recorded and the result
    // is null.
    keepFocusOnClose();
    return keeper->latest();
}

void returnFocus(QWidget* widget) {
    QWidget* window = widget->window();
    window->activateWindow();
    // A disabled or hidden widget leaves its window activated without moving the focus.
    if (widget->isEnabled() && widget->isVisible()) widget->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace orbadil
