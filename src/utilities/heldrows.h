#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "db/query.h"
#include "export/exportfile.h"

namespace orbadil::utilities {

// A result read forward and kept compactly in memory, at most a cap of its rows: the grid
// shows them through this model and an export writes them out again.
class HeldRows : public QAbstractTableModel {
  public:
    // The grid shows as many columns as there are titles; the rows keep every column.
    explicit HeldRows(QStringList titles, QObject* parent = nullptr);

    // Reads the statement's rows, keeping the first `cap` and reading no further; false when
    // the progress box's "Cancelar" stopped it (the rows read so far stay).
    bool read(db::Query& query, qint64 cap, exports::Progress& progress);
    void clear();
    qint64 rows() const { return rows_.rows(); }
    QVariant value(qsizetype row, qsizetype column) const { return rows_.field(row, column); }
    // Every column of every row held, in order; valid while the model lives unchanged.
    exports::RowSource source() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void append(const db::RowView& row);

    QStringList titles_;
    db::ResultRows rows_;
};

}  // namespace orbadil::utilities
