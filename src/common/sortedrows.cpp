/*
 * Reloads a grid's record set from a kept statement, either in the statement's own order or with
 * an order clause for a clicked column, and marks that column on the grid.
 */
#include "common/sortedrows.h"

#include "common/guard.h"

namespace orbadil {

SortedRows::SortedRows(db::RecordSet* rows, DbGrid* grid) : rows_(rows), grid_(grid) {
    QObject::connect(grid, &DbGrid::titleClicked, grid,
                     [this](int column) { reportErrors([&] { sortBy(column); }); });
}

void SortedRows::open(const QStringList& statement) {
    rows_->clear();
    for (const QString& line : statement) rows_->add(line);
    rows_->open();
    statement_ = statement;
    grid_->markColumn(-1);
}

void SortedRows::sortBy(int column) {
    if (statement_.isEmpty() || column < 0 || column >= grid_->columns().size()) return;
    const GridColumn& c = grid_->columns().at(column);
    // A column's sortField, when set, is ordered by instead of the field it shows; a column with
    // neither cannot be sorted.
    const QString field = c.sortField.isEmpty() ? c.field : c.sortField;
    if (field.isEmpty()) return;
    rows_->clear();
    for (const QString& line : statement_) rows_->add(line);
    // The clause goes in as its own line after a fresh copy of statement_, so a second sort never
    // stacks on the first.
    rows_->add(QStringLiteral(" order by ") + field);
    rows_->open();
    grid_->markColumn(column);
}

}  // namespace orbadil
