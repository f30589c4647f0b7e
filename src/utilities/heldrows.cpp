/*
 * Keeps the rows of a forward-read query in a compact ResultRows store, so a grid can show them
 * and an export can read them again. read resets the model and streams rows until the cap, the end
 * or a cancel. append converts each value to a stored integer, real, text or null, turning
 * date-times into stored text. source then replays the held rows through one reusable HeldRow
 * cursor, and the table-model overrides serve the same store, formatted for display.
 */
#include "utilities/heldrows.h"

#include "common/formats.h"
#include "db/datetext.h"

namespace orbadil::utilities {

namespace {

// One held row as an export reads it.
class HeldRow : public db::RowView {
  public:
    // Holds a reference to the model, so it must not outlive the source call that creates it.
    // moveTo repositions it instead of building a new view for each row.
    explicit HeldRow(const HeldRows& rows, int columns) : rows_(rows), columns_(columns) {}
    void moveTo(qsizetype row) { row_ = row; }
    int columns() const override { return columns_; }
    QVariant value(int column) const override { return rows_.value(row_, column); }

  private:
    const HeldRows& rows_;
    int columns_;
    qsizetype row_ = 0;
};

}  // namespace

HeldRows::HeldRows(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

void HeldRows::clear() {
    beginResetModel();
    rows_ = db::ResultRows();
    endResetModel();
}

// The reset brackets the whole read, so views see a single change. If streaming throws, the reset
// is ended before rethrowing, so begin and end stay paired.
bool HeldRows::read(db::Query& query, qint64 cap, exports::Progress& progress) {
    beginResetModel();
    rows_ = db::ResultRows();
    bool cancelled = false;
    try {
        query.stream(
            [&](const db::RowView& row) {
                // Reaching the cap stops the stream but leaves cancelled unset, so a capped read
                // returns true. With a cap of 1000, the 1001st row is not kept.
                if (rows_.rows() >= cap) return false;
                append(row);
                cancelled = !progress.step(rows_.rows());
                return !cancelled;
            },
            [&] {
                // A false from progress.waiting also counts as a cancel.
                cancelled = !progress.waiting();
                return !cancelled;
            });
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
    return !cancelled;
}

// Date-times are kept as their stored text in a column marked as such; the rest as read.
void HeldRows::append(const db::RowView& row) {
    // The first row fixes the column names as "0", "1", ... and marks every column as not
    // date-time.
    if (rows_.names.isEmpty()) {
        for (int c = 0; c < row.columns(); ++c) rows_.names << QString::number(c);
        rows_.dateTime = QList<bool>(row.columns(), false);
    }
    for (int c = 0; c < rows_.columns(); ++c) {
        const QVariant v = row.value(c);
        switch (v.typeId()) {
            case QMetaType::UnknownType:
                rows_.appendNull();
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Short:
                rows_.appendInteger(v.toLongLong());
                break;
            case QMetaType::Double:
                rows_.appendReal(v.toDouble());
                break;
            case QMetaType::QString: {
                const QByteArray text = v.toString().toUtf8();
                rows_.appendText(text.constData(), int(text.size()));
                break;
            }
            case QMetaType::QDateTime: {
                // A column becomes date-time once any of its values is one. Later rows never clear
                // the flag; only resetting the store does.
                rows_.dateTime[c] = true;
                const QByteArray text = db::toStoredText(v.toDateTime()).toUtf8();
                rows_.appendText(text.constData(), int(text.size()));
                break;
            }
            default:
                if (v.isNull())
                    rows_.appendNull();
                else
                    rows_.appendVariant(v);
        }
    }
}

exports::RowSource HeldRows::source() const {
    return [this](const db::RowHandler& handler, const db::Waiting&) {
        HeldRow row(*this, int(rows_.columns()));
        for (qsizetype r = 0; r < rows_.rows(); ++r) {
            row.moveTo(r);
            if (!handler(row)) return false;
        }
        return true;
    };
}

int HeldRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.rows());
}

int HeldRows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant HeldRows::data(const QModelIndex& index, int role) const {
    // Columns past those held give nothing, so extra titles show empty cells.
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= rows_.columns()) return {};
    return formatValue(rows_.field(index.row(), index.column()));
}

QVariant HeldRows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return titles_.value(section);
}

}  // namespace orbadil::utilities
