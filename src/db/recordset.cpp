/*
 * Holds the rows one Query read, as compact ResultRows, and layers edits over them. changed_ maps
 * read-row indexes to full edited copies, and appended_ holds new rows numbered after the read
 * ones. open() moves the state from Closed to Browse. edit() and append() enter Edit or Insert,
 * and post() or cancel() return to Browse, with signals telling views what changed. Writing is
 * split: write() sends an insert or update built from table_ and keyField_, and settle() returns
 * to Browse. writeTogether runs several sets' writes in one transaction and unwrites them on
 * failure.
 */
#include "db/recordset.h"

#include "db/dberror.h"
#include "db/keys.h"
#include "db/schema/columns.h"

namespace orbadil::db {

RecordSet::RecordSet(QString connection, QObject* parent)
    : QObject(parent), connection_(std::move(connection)) {}

// Unlike Query::clear, this also drops the parameters.
void RecordSet::clear() {
    close();
    lines_.clear();
    params_.clear();
}

RecordSet& RecordSet::add(const QString& line) {
    lines_ << line;
    return *this;
}

void RecordSet::setParam(const QString& name, const QVariant& value) {
    // Kept in order, so when a name appears twice, the later value replaces the earlier once Query
    // stores both.
    params_.append({name, value});
}

// keyAssigned means the database makes the key: the key column is left out of writes and read back
// after an insert.
void RecordSet::setTable(const QString& table, const QString& keyField, bool keyAssigned) {
    table_ = table;
    keyField_ = keyField;
    keyAssigned_ = keyAssigned;
}

// The rows are taken out of a local Query, so nothing stays open on the connection. current_ is -1
// when nothing was read.
void RecordSet::open() {
    close();
    Query query(connection_);
    for (const QString& line : std::as_const(lines_)) query.add(line);
    for (const auto& [name, value] : std::as_const(params_)) query.setParam(name, value);
    query.open();
    fields_ = query.fieldNames();
    read_ = query.takeRows();
    current_ = isEmpty() ? -1 : 0;
    state_ = State::Browse;
    emit rowsReset();
    emit stateChanged();
    emit currentChanged();
}

void RecordSet::close() {
    const bool wasOpen = isOpen();
    fields_.clear();
    read_ = {};
    changed_.clear();
    appended_.clear();
    saved_.clear();
    current_ = -1;
    state_ = State::Closed;
    // A set that was already closed emits nothing.
    if (!wasOpen) return;
    emit rowsReset();
    emit stateChanged();
    emit currentChanged();
}

void RecordSet::setState(State state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged();
}

void RecordSet::append(const QVariantMap& defaults) {
    if (!canModify()) throw DbError(QStringLiteral("O registro não pode ser alterado."));
    // An edit or insert in progress is discarded, not posted.
    if (isEditing()) cancel();
    previous_ = current_;
    written_.clear();
    appended_ << QVariantList(fields_.size());
    // Entering Insert before the defaults are applied is required, because setValue ignores calls
    // outside Edit and Insert. rowInserted comes first, so the rowChanged that setValue emits
    // refers to a row views already know.
    current_ = rowCount() - 1;
    setState(State::Insert);
    emit rowInserted(current_);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) setValue(it.key(), it.value());
    emit currentChanged();
}

void RecordSet::edit() {
    if (!canModify() || current_ < 0 || isEditing()) return;
    // saved_ is what cancel restores, and writeUpdate takes the key of its where clause from it.
    saved_ = row(current_);
    setState(State::Edit);
}

void RecordSet::cancel() {
    written_.clear();
    if (state_ == State::Insert) {
        const int removed = current_;
        // Appended rows follow the read ones. With 10 read rows, row 10 is appended_[0].
        appended_.removeAt(removed - readRows());
        // The cursor goes back to the row it was on before append() if that row still exists,
        // otherwise to the last row, or -1 when there is none.
        current_ = previous_ >= 0 && previous_ < rowCount() ? previous_ : rowCount() - 1;
        setState(State::Browse);
        emit rowRemoved(removed);
        emit currentChanged();
    } else if (state_ == State::Edit) {
        changedRow(current_) = saved_;
        setState(State::Browse);
        emit rowChanged(current_);
        emit currentChanged();
    }
}

void RecordSet::post() {
    if (!isEditing()) return;
    write();
    settle();
}

void RecordSet::write() {
    if (!isEditing()) return;
    // The snapshot is taken before the database write, so unwrite() restores the row without a key
    // that writeInsert stores afterwards.
    written_ = row(current_);
    if (state_ == State::Insert)
        writeInsert();
    else
        writeUpdate();
}

void RecordSet::settle() {
    if (!isEditing()) return;
    written_.clear();
    setState(State::Browse);
    emit rowChanged(current_);
    emit currentChanged();
}

void RecordSet::unwrite() {
    // written_ holds a full row only after write(), so without a write this does nothing.
    if (!isEditing() || written_.size() != fields_.size()) return;
    changedRow(current_) = written_;
    written_.clear();
    emit rowChanged(current_);
}

// work is expected to call write() on the sets. On any failure, the transaction is rolled back and
// each set is unwritten but stays in Edit or Insert, then the error is rethrown. Sets are settled
// only after the commit.
void writeTogether(const QList<RecordSet*>& sets, const std::function<void()>& work) {
    Connections& connections = Connections::current();
    connections.startTransaction();
    try {
        work();
        connections.commit();
    } catch (...) {
        connections.rollback();
        for (RecordSet* set : sets) set->unwrite();
        throw;
    }
    for (RecordSet* set : sets) set->settle();
}

void RecordSet::moveTo(int row) {
    if (isEditing() || isEmpty()) return;
    // The row is clamped: -5 becomes 0, and 99 in 10 rows becomes 9.
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == current_) return;
    current_ = row;
    emit currentChanged();
}

int RecordSet::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RecordSet::requireField(const QString& field) const {
    const int index = fieldIndex(field);
    if (index < 0) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(field));
    return index;
}

QVariant RecordSet::value(const QString& field) const {
    const int column = fieldIndex(field);
    // An unknown name gives a null value here, while setValue throws.
    return column < 0 ? QVariant() : value(current_, column);
}

// Rows are looked up in appended_, then changed_, then the read rows. Read rows go through
// field(), so DATETIME columns arrive as QDateTime.
QVariant RecordSet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= fields_.size()) return {};
    if (row >= readRows()) return appended_[row - readRows()][column];
    if (const auto it = changed_.constFind(row); it != changed_.cend()) return it->at(column);
    return read_.field(row, column);
}

QVariantList RecordSet::row(int row) const {
    QVariantList values;
    values.reserve(fields_.size());
    for (int c = 0; c < fields_.size(); ++c) values << value(row, c);
    return values;
}

// The row to change in place: a read row is copied out of the compact rows first.
QVariantList& RecordSet::changedRow(int row) {
    // The first change of a read row copies the whole row into changed_. Every later read of that
    // row comes from the copy.
    if (row >= readRows()) return appended_[row - readRows()];
    const auto it = changed_.find(row);
    return it != changed_.end() ? *it : *changed_.insert(row, this->row(row));
}

QString RecordSet::text(const QString& field) const {
    return value(field).toString();
}

void RecordSet::setValue(const QString& field, const QVariant& value) {
    if (!isEditing()) return;
    const int column = requireField(field);
    const QVariant v = fitted(column, value);
    const QVariant old = this->value(current_, column);
    // The null check keeps a change between null and a non-null value that compares equal to it.
    if (old == v && old.isNull() == v.isNull()) return;
    changedRow(current_)[column] = v;
    emit rowChanged(current_);
}

// The server refuses a text longer than its column; the screens cut it first.
QVariant RecordSet::fitted(int column, const QVariant& value) const {
    // For example, with a width of 10, "Rua das Flores" becomes "Rua das Fl". A width of zero or
    // less cuts nothing.
    if (value.typeId() != QMetaType::QString || table_.isEmpty()) return value;
    const int width = schema::textWidth(table_, fields_[column]);
    const QString text = value.toString();
    return width > 0 && text.size() > width ? QVariant(text.left(width)) : value;
}

// The columns of the result that belong to the table; computed columns are not written, nor
// a key the database assigns.
QList<int> RecordSet::writableColumns() const {
    const QStringList tableColumns = schema::tableColumns(table_);
    QList<int> columns;
    for (int i = 0; i < fields_.size(); ++i) {
        const bool isKey = fields_[i].compare(keyField_, Qt::CaseInsensitive) == 0;
        if (isKey && keyAssigned_) continue;
        if (unwritten_.contains(fields_[i], Qt::CaseInsensitive)) continue;
        // An empty column list for the table lets every remaining result column through.
        if (tableColumns.isEmpty() || tableColumns.contains(fields_[i], Qt::CaseInsensitive))
            columns << i;
    }
    return columns;
}

Query RecordSet::writer() const {
    return Query(connection_);
}

// Columns the new row never set are left out, so the table's defaults apply (a user's
// Status_Registro 'ATIVO', which sign-in looks for).
void RecordSet::writeInsert() {
    QStringList names, markers;
    Query query = writer();
    const QVariantList values = row(current_);
    for (const int c : writableColumns()) {
        // Markers are named by column index, so column 3 binds as :p3. If every column is null,
        // the insert uses "default values".
        if (values[c].isNull()) continue;
        names << fields_[c];
        markers << QStringLiteral(":p%1").arg(c);
        query.setParam(QStringLiteral("p%1").arg(c), values[c]);
    }
    if (names.isEmpty()) {
        query.add(QStringLiteral("insert into %1 default values").arg(table_));
    } else {
        query.add(
            QStringLiteral("insert into %1 (%2)").arg(table_, names.join(QStringLiteral(", "))));
        query.add(QStringLiteral("values (%1)").arg(markers.join(QStringLiteral(", "))));
    }
    query.exec();
    const int key = fieldIndex(keyField_);
    // The key the database assigned is stored in the row, so a later update can find it.
    if (keyAssigned_ && key >= 0) changedRow(current_)[key] = lastAssignedKey(connection_);
}

void RecordSet::writeUpdate() {
    // Every writable column is assigned, nulls included. The key comes from saved_, so a row whose
    // key was edited is still found by its old value.
    const int key = requireField(keyField_);
    QStringList assignments;
    Query query = writer();
    const QVariantList values = row(current_);
    for (const int c : writableColumns()) {
        assignments << QStringLiteral("%1 = :p%2").arg(fields_[c]).arg(c);
        query.setParam(QStringLiteral("p%1").arg(c), values[c]);
    }
    query.setParam(QStringLiteral("pKey"), saved_.value(key));
    query.add(
        QStringLiteral("update %1 set %2").arg(table_, assignments.join(QStringLiteral(", "))));
    query.add(QStringLiteral("where %1 = :pKey").arg(keyField_));
    query.exec();
}

}  // namespace orbadil::db
