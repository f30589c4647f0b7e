#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace orbadil {

// The save dialog an export opens: the chosen path, empty when cancelled.
QString chooseSaveFile(QWidget* parent, const QString& filter);

// Answers in place of the dialog, as tests need; an empty function restores the dialog.
using SaveFileChooser = std::function<QString(const QString& filter)>;
void installSaveFileChooser(SaveFileChooser chooser);

}  // namespace orbadil
