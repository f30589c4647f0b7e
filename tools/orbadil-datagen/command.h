#pragma once

#include <QStringList>
#include <QTextStream>

namespace orbadil::datagen {

// orbadil-datagen's command line: reads the options, generates, and prints the figures.
// redraw: progress redraws one line (a terminal) instead of a line per table.
// Returns the exit code.
int runCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, bool redraw);

// Where the program keeps its embedded databases.
QString defaultDataFolder();

}  // namespace orbadil::datagen
