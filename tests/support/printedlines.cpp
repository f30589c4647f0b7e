/*
 * Turns report documents into lines that tests compare, splitting the text rendering on newlines,
 * collapsing whitespace runs and dropping empty lines, and collects the documents of open report
 * previews.
 */
#include "support/printedlines.h"

#include <QApplication>

#include "report/output.h"
#include "report/preview.h"

namespace orbadil::test {

QStringList printedLines(const report::Document& document) {
    QStringList out;
    for (const QString& line : report::toText(document).split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) out << simple;
    }
    return out;
}

QList<report::Document> closeShownPreviews() {
    QList<report::Document> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<report::Preview*>(top)) {
            // The document is copied out before its preview closes.
            shown << preview->document();
            preview->close();
        }
    return shown;
}

}  // namespace orbadil::test
