#pragma once

#include <QStringList>

class QMenuBar;
class QWidget;

// What gets in a new user's way in a window that is shown: each finding names the window's
// and the widget's objectName.
namespace orbadil::test {

// No field, list or button of the window has the focus: a page tab or a toolbar button
// does not count, as the screen's keys do not work from there.
QStringList focusFindings(const QWidget& window);
// An input, list, grid or button that assistive technology reads no name for.
QStringList nameFindings(const QWidget& window);
// A field whose shown text, a label or a button whose caption, is wider than the widget; a
// toolbar command pushed out of sight. Every page of the window's tab widgets is tried.
QStringList widthFindings(QWidget& window);
// A toolbar command with neither a key nor a place in the Tab order.
QStringList keyboardFindings(const QWidget& window);
// Two controls of the window, shown together, with one mnemonic; with a menu bar, a mnemonic
// of the window that the menu bar takes when pressed (the window must win it). Every page of
// the window's tab widgets is tried.
QStringList mnemonicFindings(QWidget& window, const QMenuBar* menuBar = nullptr);

// All of the above.
QStringList auditWindow(QWidget& window, const QMenuBar* menuBar = nullptr);

}  // namespace orbadil::test
