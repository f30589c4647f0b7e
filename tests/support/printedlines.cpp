#include "support/printedlines.h"

#include "report/output.h"

namespace orbadil::test {

QStringList printedLines(const report::Document& document) {
    QStringList out;
    for (const QString& line : report::toText(document).split(u'\n')) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) out << simple;
    }
    return out;
}

}  // namespace orbadil::test
