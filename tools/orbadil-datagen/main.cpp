#include <unistd.h>
#include <QCoreApplication>
#include <cstdio>

#include "orbadil-datagen/command.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The same name as the program, so the default folder is the program's data folder.
    app.setApplicationName(QStringLiteral("orbadil"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return orbadil::datagen::runCommand(app.arguments(), out, err, isatty(fileno(stderr)) != 0);
}
