/*
 * Runs a batch of SQL lines on a named connection and keeps its first result set in a compact
 * ResultRows, which a record-style cursor (first/next/prior/last with bof/eof) walks. execute()
 * chooses the path. Without a rewriter, the whole text goes to QSqlQuery as written. With one, the
 * text is rewritten into SQLite statements, and each runs either through the connection's
 * PreparedStatements with direct sqlite3 calls or through QSqlQuery. Parameters are held by
 * lower-case name and bound statement by statement. stream() hands the first result set to a
 * handler row by row instead of keeping it.
 */
#include "db/query.h"

#include <sqlite3.h>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include "db/datetext.h"
#include "db/dberror.h"

namespace orbadil::db {

namespace {

// Both ":pNome" and "PNOME" become "pnome", so setting a parameter and binding it match regardless
// of colon or case.
QString parameterKey(const QString& name) {
    return (name.startsWith(u':') ? name.mid(1) : name).toLower();
}

// SQLite keeps date-times as text; a bound QDateTime must arrive in that same form.
QVariant forSqlite(const QVariant& value) {
    // A null date becomes a null QVariant, so it binds as NULL and not as empty text.
    switch (value.typeId()) {
        case QMetaType::QDateTime:
            return value.isNull() ? QVariant() : QVariant(toStoredText(value.toDateTime()));
        case QMetaType::QDate:
            return value.isNull() ? QVariant() : QVariant(toStoredText(value.toDate()));
        default:
            return value;
    }
}

// NFD splits accented letters into base plus mark, and the marks are dropped, so "Descrição" folds
// to "descricao".
QString folded(const QString& name) {
    QString out;
    for (const QChar c : name.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toLower();
}

// As Qt's drivers bind them: a null string or byte array is a null, not an empty text.
bool boundAsNull(const QVariant& value) {
    // In Qt 6 a variant holding a null QString is not itself null, so the contained object is
    // checked. An empty but non-null string still binds as empty text.
    if (value.isNull()) return true;
    switch (value.typeId()) {
        case QMetaType::QString:
            return static_cast<const QString*>(value.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray*>(value.constData())->isNull();
        default:
            return false;
    }
}

// As Qt's SQLite driver gives them: integers as 64 bits, text as text, blobs as bytes.
void appendCell(ResultRows& rows, sqlite3_stmt* statement, int column) {
    // SQLite types each value, not each column, so the type is read cell by cell and one column
    // may mix types across rows. The default branch takes SQLITE_TEXT.
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return rows.appendInteger(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return rows.appendReal(sqlite3_column_double(statement, column));
        case SQLITE_NULL:
            return rows.appendNull();
        case SQLITE_BLOB: {
            // The pointer is fetched before sqlite3_column_bytes, the order SQLite's interface
            // asks for, so the size matches the value read.
            const void* data = sqlite3_column_blob(statement, column);
            return rows.appendBlob(data, sqlite3_column_bytes(statement, column));
        }
        default: {
            const auto* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return rows.appendText(text, sqlite3_column_bytes(statement, column));
        }
    }
}

// Only the header is built here: names with double quotes removed, so a quoted alias "Nome" reads
// as Nome, and one date-time flag per column. The cells are appended by runNative's step loop.
ResultRows rowsOf(sqlite3_stmt* statement) {
    ResultRows rows;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        rows.names << QString::fromUtf8(sqlite3_column_name(statement, c)).remove(u'"');
        rows.dateTime << declaredDateTime(statement, c);
    }
    return rows;
}

}  // namespace

// The value is tried in order: null, QDateTime, QDate at midnight, then text in the stored form
// and then the Brazilian typed form. Anything else gives an invalid QDateTime.
QDateTime toDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime();
    if (value.typeId() == QMetaType::QDate) return QDateTime(value.toDate(), QTime(0, 0));
    const QString text = value.toString();
    if (auto stored = fromStoredText(text)) return *stored;
    if (auto typed = fromBrazilianText(text)) return *typed;
    return {};
}

Query::Query(QString connection) : connection_(std::move(connection)) {}

// Parameters survive clear() and setSql(), so new text can run with the values already set.
void Query::clear() {
    close();
    lines_.clear();
}

Query& Query::add(const QString& line) {
    lines_ << line;
    return *this;
}

void Query::setSql(const QString& text) {
    clear();
    lines_ << text;
}

// The bare name keeps the caller's spelling for the Qt path, which binds ":" + name. Names that
// differ only in case replace one another.
void Query::setParam(const QString& name, const QVariant& value) {
    const QString bare = name.startsWith(u':') ? name.mid(1) : name;
    params_.insert(parameterKey(name), Param{bare, value});
}

void Query::open() {
    execute(true);
}

void Query::exec() {
    execute(false);
}

// True whenever some statement produced a result set, even an empty one.
bool Query::run() {
    execute(false);
    return isOpen();
}

void Query::close() {
    result_.reset();
    streamed_ = false;
    row_ = 0;
    eof_ = bof_ = true;
}

// rowsAffected_ is reset only here and summed over every statement of the batch.
void Query::execute(bool wantRows) {
    close();
    rowsAffected_ = 0;
    Connections& connections = Connections::current();
    QSqlDatabase db = connections.database(connection_);
    const SqliteRewriter* rewriter = connections.rewriter(connection_);
    // Without a rewriter, every set parameter is passed by name. Since those names come from
    // params_ itself, none can be missing, and the values bind unconverted.
    if (!rewriter) {
        QStringList names;
        for (const auto& p : std::as_const(params_)) names << p.name;
        runStatement(db, sql(), names, false);
    } else {
        QList<SqliteStatement> statements;
        try {
            statements = rewriter->rewrite(sql());
        } catch (const DialectError& e) {
            // Rewrite failures are turned into DbError, so callers catch one type.
            throw DbError(e.message());
        }
        // A connection without PreparedStatements still runs the rewritten statements, through Qt
        // with the rewriter's own parameter list and strict checks.
        PreparedStatements* prepared = connections.statements(connection_);
        for (const auto& statement : statements) {
            // Once a handler or waiting has stopped the stream, the later statements of the batch
            // are not run.
            if (stopped_) break;
            if (prepared)
                runNative(*prepared, statement.sql);
            else
                runStatement(db, statement.sql, statement.parameters, true);
        }
    }
    // open() and stream() need a result set, so a batch of only updates throws here. exec() and
    // run() accept it.
    if (wantRows && !result_ && !streamed_)
        throw DbError(QStringLiteral("A instrução não devolveu um conjunto de registros."));
    // The cursor stands on row 0. eof is set only when the set is empty.
    if (result_) afterMove(result_->rows() > 0);
}

// Straight through SQLite's own interface: the rows are read once, without Qt's row cache.
void Query::runNative(PreparedStatements& prepared, const QString& sql) {
    // The lease's destructor gives the statement back even when a throw leaves this method.
    const PreparedStatements::Lease lease = prepared.take(sql.toUtf8());
    sqlite3_stmt* statement = lease.get();
    if (!statement) return;  // nothing but blanks
    bindNative(statement);
    // Any statement with result columns counts as returning rows, not only a select.
    const bool select = sqlite3_column_count(statement) > 0;
    if (select && handler_ && takesResult()) return streamNative(statement);
    // The batch's first result set is the one the caller reads.
    const bool keep = select && takesResult();
    // A select whose rows are not kept still steps to SQLITE_DONE so it runs fully. With zero
    // columns the loop appends nothing.
    ResultRows rows = keep ? rowsOf(statement) : ResultRows{};
    const int columns = int(rows.columns());
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) appendCell(rows, statement, c);
    sqlite3* handle = prepared.handle();
    // Any end other than SQLITE_DONE is an error, and the message comes from the connection
    // handle.
    if (step != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
    if (keep) result_ = std::move(rows);
    // sqlite3_changes counts the last insert, update or delete. For example, a batch that updates
    // 3 rows and then deletes 2 gives 5.
    if (!select && sqlite3_changes(handle) > 0) rowsAffected_ += sqlite3_changes(handle);
}

// The pointers are valid only during this call. The guard clears them even when execute throws. An
// empty Waiting installs no progress handler.
bool Query::stream(const RowHandler& handler, const Waiting& waiting) {
    handler_ = &handler;
    waiting_ = waiting ? &waiting : nullptr;
    streamed_ = stopped_ = false;
    const auto done = qScopeGuard([this] {
        handler_ = nullptr;
        waiting_ = nullptr;
    });
    execute(true);
    return !stopped_;
}

// True until the batch's first result set has been kept or streamed. Later selects still run, but
// their rows are dropped.
bool Query::takesResult() const {
    return !result_ && !streamed_;
}

// SQLite calls the progress callback about every kInstructions virtual-machine steps. When
// waiting() returns false the callback returns 1, and sqlite3_step then ends with
// SQLITE_INTERRUPT.
void Query::streamNative(sqlite3_stmt* statement) {
    streamed_ = true;
    sqlite3* handle = sqlite3_db_handle(statement);
    constexpr int kInstructions = 100000;  // about a millisecond of work
    if (waiting_)
        sqlite3_progress_handler(
            handle, kInstructions,
            [](void* waiting) { return (*static_cast<const Waiting*>(waiting))() ? 0 : 1; },
            const_cast<Waiting*>(waiting_));
    // The handler is removed on every exit, including a throw from the row handler, so it never
    // fires for a later statement on this connection.
    const auto unhook =
        qScopeGuard([handle] { sqlite3_progress_handler(handle, 0, nullptr, nullptr); });
    // The same row object is passed to the handler at every step.
    const SqliteRow row(statement);
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        if (!(*handler_)(row)) {
            stopped_ = true;
            return;
        }
    // An interrupt counts as a stop only when a waiting callback was installed. Any other
    // interrupt is thrown as an error.
    if (step == SQLITE_INTERRUPT && waiting_) {
        stopped_ = true;
        return;
    }
    if (step != SQLITE_DONE) throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)));
}

// Same contract as streamNative over Qt. waiting_ is not consulted on this path.
void Query::streamQt(QSqlQuery& query) {
    streamed_ = true;
    const SqlQueryRow row(query);
    while (query.next())
        if (!(*handler_)(row)) {
            stopped_ = true;
            return;
        }
    // query.next() returns false on an error as well as at the end, so the last error tells the
    // two apart.
    if (query.lastError().isValid()) throw DbError(driverText(query.lastError()));
}

// Every parameter the statement names, matched without regard to case.
void Query::bindNative(sqlite3_stmt* statement) const {
    // SQLite numbers parameters from 1. The returned name includes its prefix character, which the
    // + 1 skips. A nameless parameter looks up an empty key.
    for (int i = 1, n = sqlite3_bind_parameter_count(statement); i <= n; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(statement, i);
        const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
        const auto found = params_.constFind(parameterKey(name));
        if (found == params_.constEnd())
            throw DbError(QStringLiteral("Parâmetro sem valor: %1").arg(name));
        // The value is converted first, so dates bind as stored text.
        const QVariant value = forSqlite(found->value);
        int rc = SQLITE_OK;
        if (boundAsNull(value)) {
            rc = sqlite3_bind_null(statement, i);
        } else {
            switch (value.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Bool:
                    // A Bool binds as 0 or 1.
                    rc = sqlite3_bind_int64(statement, i, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(statement, i, value.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the
                    // local array dies at the end of this block.
                    rc = sqlite3_bind_blob(statement, i, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    // Strings and every other type bind as their UTF-8 text.
                    const QByteArray bytes = value.toString().toUtf8();
                    rc = sqlite3_bind_text(statement, i, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) throw DbError(QStringLiteral("Parâmetro inválido: %1").arg(name));
    }
}

void Query::runStatement(QSqlDatabase& db, const QString& sql, const QStringList& parameters,
                         bool sqliteDialect) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = false;
    // With no names, or no values set, the text runs unprepared.
    if (parameters.isEmpty() || params_.isEmpty()) {
        // In the SQLite dialect, a statement that names parameters while none are set is an error,
        // naming the first missing one.
        if (sqliteDialect && !parameters.isEmpty())
            throw DbError(QStringLiteral("Parâmetro sem valor: %1").arg(parameters.first()));
        ok = query.exec(sql);
    } else {
        if (!query.prepare(sql)) throw DbError(driverText(query.lastError()));
        for (const auto& name : parameters) {
            const auto found = params_.constFind(parameterKey(name));
            if (found == params_.constEnd()) {
                if (sqliteDialect)
                    throw DbError(QStringLiteral("Parâmetro sem valor: %1").arg(name));
                continue;
            }
            // In the SQLite dialect dates are converted. The plain path passes values as they are.
            query.bindValue(u':' + name, sqliteDialect ? forSqlite(found->value) : found->value);
        }
        ok = query.exec();
    }
    if (!ok) throw DbError(driverText(query.lastError()));
    if (query.isSelect()) {
        // The batch's first result set is the one the caller reads.
        if (!takesResult()) return;
        if (handler_) return streamQt(query);
        ResultRows rows;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) rows.names << record.fieldName(i);
        while (query.next())
            for (int i = 0; i < record.count(); ++i) rows.appendVariant(query.value(i));
        if (query.lastError().isValid()) throw DbError(driverText(query.lastError()));
        result_ = std::move(rows);
    } else if (query.numRowsAffected() > 0) {
        rowsAffected_ += query.numRowsAffected();
    }
}

// As the record sets the screens grew up with: after opening or first() both flags tell
// whether the set is empty, bof stays true on the first row until the cursor moves on.
void Query::afterMove(bool onRow) {
    // After opening or first(), both flags say whether the set is empty. bof stays true on the
    // first row.
    eof_ = !onRow;
    bof_ = true;
}

void Query::first() {
    if (!result_) return;
    row_ = 0;
    afterMove(result_->rows() > 0);
}

// Past the end stays on the last row with eof set, as the screens' record sets did.
void Query::next() {
    // For example, with 3 rows and row_ at 2, next() sets eof and row_ stays 2. value() then
    // returns null because of eof.
    if (!result_ || eof_) return;
    bof_ = false;
    if (row_ + 1 < result_->rows())
        ++row_;
    else
        eof_ = true;
}

void Query::prior() {
    // At row 0 this only sets bof; it does not move.
    if (!result_ || bof_) return;
    eof_ = false;
    if (row_ > 0)
        --row_;
    else
        bof_ = true;
}

// An empty set leaves row_ at 0 with both flags set. A single row sets bof as well.
void Query::last() {
    if (!result_) return;
    const bool onRow = result_->rows() > 0;
    row_ = onRow ? result_->rows() - 1 : 0;
    eof_ = !onRow;
    bof_ = !onRow || row_ == 0;
}

int Query::recordCount() {
    // Zero when closed, and also after stream(), which keeps no rows.
    return result_ ? int(result_->rows()) : 0;
}

void ResultRows::appendNull() {
    cells_.push_back(Cell{Type::Null, 0, {}});
}

void ResultRows::appendInteger(qint64 value) {
    // The aggregate initialisation zeroes the union through its first member, then the member in
    // use is assigned.
    Cell cell{Type::Integer, 0, {}};
    cell.integer = value;
    cells_.push_back(cell);
}

void ResultRows::appendReal(double value) {
    Cell cell{Type::Real, 0, {}};
    cell.real = value;
    cells_.push_back(cell);
}

void ResultRows::appendText(const char* utf8, int size) {
    Cell cell{Type::Text, quint32(size), {}};
    // The offset is taken before appending. The bytes stay raw UTF-8 until value() reads them.
    cell.at = bytes_.size();
    bytes_.append(utf8, size);
    cells_.push_back(cell);
}

void ResultRows::appendBlob(const void* data, int size) {
    // A blob shares the byte buffer with text, and only the tag differs, so value() returns it as
    // a QByteArray.
    appendText(static_cast<const char*>(data), size);
    cells_.back().type = Type::Blob;
}

void ResultRows::appendVariant(const QVariant& value) {
    Cell cell{Type::Variant, 0, {}};
    cell.variant = variants_.size();
    variants_.push_back(value);
    cells_.push_back(cell);
}

QVariant ResultRows::value(qsizetype row, qsizetype column) const {
    // Cells are stored row by row. With 3 columns, row 2 column 1 is cell 7. The index is not
    // checked here.
    const Cell& cell = cells_[row * columns() + column];
    switch (cell.type) {
        case Type::Null:
            return {};
        case Type::Integer:
            return QVariant(qlonglong(cell.integer));
        case Type::Real:
            return QVariant(cell.real);
        case Type::Text:
            return QVariant(QString::fromUtf8(bytes_.constData() + cell.at, cell.size));
        case Type::Blob:
            return QVariant(bytes_.mid(cell.at, cell.size));
        case Type::Variant:
            return variants_[cell.variant];
    }
    return {};
}

// Without regard to case, the first column of that name, as Qt's records find them.
int ResultRows::indexOf(const QString& field) const {
    // With duplicate names, the first one wins.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(field, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// An exact case-insensitive match is tried first, then accent-folded names. The method throws when
// the query is closed or no column matches.
int Query::column(const QString& field) const {
    if (!result_) throw DbError(QStringLiteral("Consulta fechada: campo %1").arg(field));
    int index = result_->indexOf(field);
    if (index < 0) {
        // Accented aliases reach SQLite without their accents.
        const QString wanted = folded(field);
        for (qsizetype i = 0; i < result_->names.size() && index < 0; ++i)
            if (folded(result_->names[i]) == wanted) index = int(i);
    }
    if (index < 0) throw DbError(QStringLiteral("Campo não encontrado: %1").arg(field));
    return index;
}

bool Query::hasField(const QString& name) const {
    if (!result_) return false;
    try {
        // Reuses column()'s lookup and turns its DbError into false.
        column(name);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QStringList Query::fieldNames() const {
    return result_ ? result_->names : QStringList();
}

QVariant ResultRows::field(qsizetype row, qsizetype column) const {
    QVariant v = value(row, column);
    if (v.isNull()) return {};
    // Columns without a flag, as on the Qt path where dateTime stays empty, are returned as read.
    // Text that does not parse as a date-time is returned unchanged.
    if (column < dateTime.size() && dateTime[column]) {
        const QDateTime when = toDateTime(v);
        return when.isValid() ? QVariant(when) : v;
    }
    return v;
}

QVariant Query::value(int column) const {
    // eof covers an empty set and being past the end alike, so either gives a null value.
    if (!result_ || eof_ || column < 0 || column >= result_->columns()) return {};
    return result_->field(row_, column);
}

ResultRows Query::takeRows() {
    // The rows are moved out, then close() resets the emptied optional and the cursor.
    ResultRows rows = result_ ? std::move(*result_) : ResultRows();
    close();
    return rows;
}

bool Query::isDateTimeColumn(int column) const {
    return result_ && column >= 0 && column < result_->dateTime.size() && result_->dateTime[column];
}

QVariant Query::value(const QString& field) const {
    // Unlike value(int), this throws for an unknown field name.
    return value(column(field));
}

QString Query::text(const QString& field) const {
    return value(field).toString();
}

int Query::integer(const QString& field) const {
    return value(field).toInt();
}

double Query::number(const QString& field) const {
    return value(field).toDouble();
}

QDateTime Query::dateTime(const QString& field) const {
    return toDateTime(value(field));
}

}  // namespace orbadil::db
