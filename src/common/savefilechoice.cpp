/*
 * Opens the save-file dialog unless a chooser function is installed; in that case the function
 * answers with the path, given only the filter.
 */
#include "common/savefilechoice.h"

#include <QFileDialog>

namespace orbadil {

namespace {
SaveFileChooser& installed() {
    static SaveFileChooser chooser;
    return chooser;
}
}  // namespace

QString chooseSaveFile(QWidget* parent, const QString& filter) {
    if (installed()) return installed()(filter);
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

void installSaveFileChooser(SaveFileChooser chooser) {
    installed() = std::move(chooser);
}

}  // namespace orbadil
