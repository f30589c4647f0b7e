#pragma once

#include <QString>

#include "export/exportfile.h"

class QWidget;

namespace orbadil {

enum class ExportResult {
    Written,
    Cancelled,  // the user was told nothing was written
    Refused,    // the folder or the size: the user was told why
    Failed,     // not told: the screen shows its own failure message
};

// Runs an export behind the progress box with "Cancelar". It asks nothing; it tells of an
// unwritable folder, a file too big and a cancel, and leaves any other failure, whose text
// goes to failure, to the screen.
ExportResult exportWithProgress(QWidget* parent, const exports::ExportJob& job,
                                QString* failure = nullptr);

// Asks for the file first (a cancelled dialog runs nothing), then streams the statement's rows
// into it behind the progress box, and says "Exportação concluída." or the registry's
// failure message.
void exportRowsToFile(QWidget* parent, const QString& filters, const QList<exports::Field>& fields,
                      db::Query& rows);

}  // namespace orbadil
