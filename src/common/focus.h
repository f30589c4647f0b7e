#pragma once

class QWidget;

namespace orbadil {

// Where the keyboard was. Under an X server without a window manager nothing hands the focus
// back when a dialog, a message box or a preview closes: the program does it itself. Once
// installed (any number of calls), a window that closes and leaves no window active gives the
// keyboard back to the widget that last had it in another shown window.
void keepFocusOnClose();

// The widget that last had the focus in a window still shown; null when none.
QWidget* lastFocusWidget();

// Activates the widget's window and gives the widget the focus back, as activation would.
void returnFocus(QWidget* widget);

}  // namespace orbadil
