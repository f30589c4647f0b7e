#pragma once

#include <QStringList>

#include "common/dbwidgets.h"
#include "db/recordset.h"

namespace orbadil {

// A grid's rows read by a statement that a click on a title orders by that column. The
// statement is kept apart from its order, so a second sort replaces the first and typed text
// can never cut the statement short.
class SortedRows {
  public:
    SortedRows(db::RecordSet* rows, DbGrid* grid);
    // Reads the rows in the statement's own order.
    void open(const QStringList& statement);
    void sortBy(int column);
    const QStringList& statement() const { return statement_; }

  private:
    db::RecordSet* rows_;
    DbGrid* grid_;
    QStringList statement_;
};

}  // namespace orbadil
