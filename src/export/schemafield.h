#pragma once

#include <QString>

#include "export/dbf.h"

namespace orbadil::exports {

// The field a column of the main database makes, under the name the export gives it: text(n)
// as C(n), integers as N(11,0), decimals as N(19,8), date-times as D. Throws ExportError for a
// column the schema does not hold, so a wrong name fails before any file is written.
Field schemaField(const QString& name, const QString& table, const QString& column);

}  // namespace orbadil::exports
