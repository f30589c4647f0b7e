#include "common/mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>

namespace orbadil {

namespace {

QString captionOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->buddy() ? label->text() : QString();
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) return group->title();
    // Toolbar buttons show their command without its mnemonic.
    if (qobject_cast<const QToolButton*>(w)) return {};
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    return {};
}

// What the caption hands the keyboard to.
QWidget* reached(QWidget* caption) {
    if (auto* label = qobject_cast<QLabel*>(caption)) return label->buddy();
    if (qobject_cast<QGroupBox*>(caption)) {
        for (QWidget* w = caption->nextInFocusChain(); w != caption; w = w->nextInFocusChain())
            if (caption->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
                return w;
        return nullptr;
    }
    return caption;
}

void activate(QWidget* caption) {
    QWidget* target = reached(caption);
    if (!target) return;
    if (target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::ShortcutFocusReason);
    if (auto* button = qobject_cast<QAbstractButton*>(caption)) button->click();
}

// The child window of the main window that holds the widget, if any.
QWidget* childWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w->parentWidget())) return w;
    return nullptr;
}

class ChildWindowMnemonics : public QObject {
  public:
    ChildWindowMnemonics() : QObject(qApp) { qApp->installEventFilter(this); }

  protected:
    // The menu bar's keys are shortcuts: the override, sent first, keeps them from firing, and
    // the key press that follows reaches the caption.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
            !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier) return false;
        auto* focus = static_cast<QWidget*>(watched);
        QWidget* window = childWindowOf(focus);
        QWidget* caption = window ? mnemonicTarget(*window, key->keyCombination(), focus) : nullptr;
        if (!caption) return false;
        if (type == QEvent::ShortcutOverride)
            key->accept();
        else
            activate(caption);
        return true;
    }
};

}  // namespace

void childWindowMnemonicsWin() {
    static ChildWindowMnemonics* installed = nullptr;
    if (!installed) installed = new ChildWindowMnemonics;
}

QWidget* mnemonicTarget(const QWidget& window, QKeyCombination key, const QWidget* from) {
    QList<QWidget*> captions;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window)) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(captionOf(w));
        if (mnemonic.isEmpty() || mnemonic[0] != key) continue;
        if (QWidget* target = reached(w); target && target->isEnabled()) captions << w;
    }
    if (captions.size() < 2 || !from) return captions.value(0);
    // Pressed again, the key moves on to the next field that shares it.
    for (qsizetype i = 0; i < captions.size(); ++i)
        if (reached(captions[i]) == from) return captions[(i + 1) % captions.size()];
    return captions.first();
}

}  // namespace orbadil
