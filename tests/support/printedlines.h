#pragma once

#include <QStringList>

#include "report/document.h"

namespace orbadil::test {

// The printed lines without their runs of blanks and without blank lines, so a test reads the
// content, not the columns.
QStringList printedLines(const report::Document& document);

// The documents of the report previews open, which are then closed.
QList<report::Document> closeShownPreviews();

}  // namespace orbadil::test
