/*
 * Attaches field behaviour to widgets through event filters and validators, each parented to its
 * widget and deleted with it. EnterMovesFocus turns a plain Enter into a Tab, CaseValidator
 * rewrites the case of what is typed, and FieldEvents runs a field's Enter, leave and enter
 * handlers through reportErrors, so an Error raised in one is shown in a box rather than escaping
 * the event loop. The free functions build these objects or set up labels, buttons and validators.
 */
#include "common/inputs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

#include "common/guard.h"

namespace orbadil {

namespace {

class EnterMovesFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Shift, Ctrl or Alt with Enter pass through untouched.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // The Tab goes to the same widget, whose own Tab handling moves the focus; returning true
        // keeps Enter from the default button.
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
};

class CaseValidator : public QValidator {
  public:
    CaseValidator(bool upper, QObject* parent) : QValidator(parent), upper_(upper) {}
    // Never rejects: the text is rewritten in place, so pasted text changes case too.
    State validate(QString& input, int&) const override {
        input = upper_ ? input.toUpper() : input.toLower();
        return Acceptable;
    }

  private:
    bool upper_;
};

// What a field does on Enter, on being left and on being entered. Enter runs its handler
// first and then moves the focus on, unless the handler moved it elsewhere or kept it for a
// value to mend.
class FieldEvents : public QObject {
  public:
    using Handler = std::function<void()>;
    using EnterHandler = std::function<bool()>;
    FieldEvents(QWidget* widget, EnterHandler enter, Handler leave, Handler entered = {})
        : QObject(widget),
          enter_(std::move(enter)),
          leave_(std::move(leave)),
          entered_(std::move(entered)) {
        // Only this widget's events are seen.
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // When an Enter handler is set, every key press goes through keyPress, which lets keys
        // other than Enter pass.
        if (event->type() == QEvent::KeyPress && enter_) return keyPress(watched, event);
        if (event->type() == QEvent::FocusOut && leave_ && movedWithin(event)) {
            // The focus event still goes on after the handler, as the filter returns false.
            reportErrors(leave_);
        } else if (event->type() == QEvent::FocusIn && entered_ && movedWithin(event)) {
            reportErrors(entered_);
        }
        return false;
    }

  private:
    // A window that loses the focus, or a list that drops down, does not leave the field.
    static bool movedWithin(QEvent* event) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus taken by window activation or a drop-down list does not count as leaving or
        // entering the field.
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }

    bool keyPress(QObject* watched, QEvent* event) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        bool moveOn = true;
        // If the handler throws, its error is shown and moveOn keeps its true value.
        reportErrors([&] { moveOn = enter_(); });
        // A handler that moved the focus elsewhere is not overridden by the Tab.
        if (moveOn && QApplication::focusWidget() == watched) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
        }
        // Enter is consumed in every case, whether or not the focus moved.
        return true;
    }

    EnterHandler enter_;
    Handler leave_, entered_;
};

}  // namespace

QObject* watchField(QWidget* widget, std::function<bool()> enter, std::function<void()> leave,
                    std::function<void()> entered) {
    return new FieldEvents(widget, std::move(enter), std::move(leave), std::move(entered));
}

QObject* onFocusLeave(QWidget* widget, std::function<void()> left) {
    return watchField(widget, {}, std::move(left));
}

void highlightUntilLeft(QWidget* widget) {
    // The property lets a second call repaint yellow without adding a second watcher.
    static const char* kHighlighted = "orbadilHighlighted";
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Qt::yellow);
    widget->setPalette(palette);
    if (widget->property(kHighlighted).toBool()) return;
    widget->setProperty(kHighlighted, true);
    // An empty palette sends the widget back to the palette it inherits; the watcher stays, so
    // later leaves reset it again.
    onFocusLeave(widget, [widget] { widget->setPalette(QPalette()); });
}

void moveFocusOnEnter(QWidget* widget) {
    // Parented to the widget, the filter goes with it.
    widget->installEventFilter(new EnterMovesFocus(widget));
}

QPushButton* commandButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Auto-default lets Enter press the button while it has the focus.
    button->setAutoDefault(true);
    return button;
}

void addLabelledRow(QFormLayout* form, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, form->parentWidget());
    // The buddy gives the caption's mnemonic to the field.
    label->setBuddy(field);
    form->addRow(label, field);
}

void digitsOnly(QLineEdit* edit) {
    // The pattern also accepts an empty text.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

void forceUpperCase(QLineEdit* edit) {
    // An edit holds one validator, so this replaces digitsOnly or any earlier one.
    edit->setValidator(new CaseValidator(true, edit));
}

void forceLowerCase(QLineEdit* edit) {
    edit->setValidator(new CaseValidator(false, edit));
}

}  // namespace orbadil
