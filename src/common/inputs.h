#pragma once

#include <QString>
#include <functional>

class QFormLayout;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

namespace orbadil {

// Enter (or keypad Enter) in the widget moves the focus to the next control, as Tab does,
// and never reaches the window's default button.
void moveFocusOnEnter(QWidget* widget);

// A named push button that Enter presses when it has the focus, as Space does.
QPushButton* commandButton(const char* name, const QString& caption, QWidget* parent);

// Letters typed or pasted into the edit turn into capitals.
void forceUpperCase(QLineEdit* edit);
// Letters typed or pasted into the edit turn into small letters.
void forceLowerCase(QLineEdit* edit);

// A form row whose caption is the field's buddy, so its mnemonic jumps to the field and
// assistive technology reads the caption as the field's name.
void addLabelledRow(QFormLayout* form, const QString& caption, QWidget* field);

// The edit takes digits only.
void digitsOnly(QLineEdit* edit);

// What a field does on Enter, on being left and on being entered. Enter runs `enter` first and
// then moves the focus on, unless it returned false (a value to mend) or moved the focus
// itself. Leaving and entering count only when the focus moves within the window, not when a
// message box or a list's drop-down takes it. Deleting the returned watcher stops it.
QObject* watchField(QWidget* widget, std::function<bool()> enter, std::function<void()> leave,
                    std::function<void()> entered = {});

// Runs `left` each time the focus leaves the widget for another control of the window; not
// when a message box or another window takes it for a while. Deleting the returned watcher
// stops it: a screen does so before its fields go, as they lose the focus while destroyed.
QObject* onFocusLeave(QWidget* widget, std::function<void()> left);

// Paints the field yellow, as a failed check does, until the focus leaves it.
void highlightUntilLeft(QWidget* widget);

}  // namespace orbadil
