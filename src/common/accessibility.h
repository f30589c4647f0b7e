#pragma once

class QWidget;

namespace orbadil {

// Screen readers read a list or a grid by its own accessible name only: Qt's list and table
// interfaces do not look at a buddy label. Gives each list and grid under `root` that has
// none its caption: the label whose buddy it is, else the title of the group it sits in, the
// caption of its page, or the window's title.
void nameLists(QWidget* root);

// Once installed (any number of calls), every window and child window is named so as it
// shows.
void nameListsAsWindowsShow();

}  // namespace orbadil
