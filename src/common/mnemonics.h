#pragma once

#include <QKeyCombination>

class QWidget;

namespace orbadil {

// A child window of the main window shares its window with the menu bar, whose Alt keys would
// otherwise win. Once installed (any number of calls), while the focus is in a child window,
// an Alt key that one of its captions holds as mnemonic goes to that caption's field or button;
// the menu bar takes it only when none of the window's shown controls has it.
void childWindowMnemonicsWin();

// The caption (a label with a buddy, a button, a group) whose mnemonic is `key` among the
// controls shown in `window`: after `from` in Tab order when several share it; null when none.
QWidget* mnemonicTarget(const QWidget& window, QKeyCombination key, const QWidget* from = nullptr);

}  // namespace orbadil
