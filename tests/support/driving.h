#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "common/maintenance.h"

class QAbstractItemView;
class QComboBox;

namespace orbadil {
class SearchDialog;
}

// Driving screens as a user does: commands, buttons, typing, lists, grids, searches.
namespace orbadil::test {

// The child of that name; the test stops when there is none.
QObject* findChildNamed(const QObject& parent, const char* name);
template <typename T>
T* find(const QObject& parent, const char* name) {
    T* found = qobject_cast<T*>(findChildNamed(parent, name));
    if (!found) qFatal("%s is not of the expected kind", name);
    return found;
}

// Runs a toolbar command, which must be enabled.
void trigger(MaintenanceScreen& screen, MaintenanceConfig::Command command);
void click(const QObject& parent, const char* button);
// Replaces the edit's text by typing over it.
void type(const QObject& parent, const char* edit, const QString& text);
// Picks the entry of a look-up list that stands for the key.
void pickKey(QComboBox* list, int key);

// The grid column with this title, and the texts it shows.
int gridColumn(const MaintenanceScreen& screen, const QString& title);
QStringList gridTexts(const MaintenanceScreen& screen, const QString& title);
// The texts of one column of any grid, top to bottom.
QStringList columnTexts(const QAbstractItemView& grid, int column);
void clickTitle(MaintenanceScreen& screen, const QString& title);

// The search dialog the screen's "Pesquisar" opened.
SearchDialog* openSearch(MaintenanceScreen& screen);
enum SearchColumn { NoColumn = -1, Code = 0, Name = 1 };
// Chooses the column, types the text and presses the dialog's search button.
void search(SearchDialog& dialog, int column, const QString& text);

}  // namespace orbadil::test
