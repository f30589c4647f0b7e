#pragma once

#include <QString>

class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace orbadil::attendance {

// "0 - Todos", then each unit as key + " - " + name; only the active ones when asked.
void loadUnitChoices(QComboBox* list, bool activeOnly);
// The whole key before " - "; empty with nothing chosen.
QString chosenUnit(const QComboBox* list);

// The parent a report preview outlives its selection window under.
QWidget* previewParent();

// The two buttons of a selection window, on its last row: the report command and "&Sair".
QPushButton* addSelectionButtons(QWidget* window, QGridLayout* grid, const char* name,
                                 const QString& caption);

}  // namespace orbadil::attendance
