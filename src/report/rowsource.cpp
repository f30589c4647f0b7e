/*
 * Reads report rows from a list held in memory or from a database query, and hands each one out as
 * a Row whose field names sit in a shared RowFields. RowFields maps lower-cased names to column
 * positions and remembers each spelling it is asked for. Row holds only the values, in the order
 * of its names. MemoryRows steps through Rows built from maps. QueryRows opens the query on the
 * first next() and builds its name table once, so every Row it returns shares that table.
 */
#include "report/rowsource.h"

#include "common/error.h"
#include "db/query.h"

namespace orbadil::report {

// QHash::insert replaces an earlier entry, so names that differ only in case resolve to the last
// position among them.
RowFields::RowFields(const QStringList& names) : names_(names) {
    for (int i = 0; i < names.size(); ++i) byLowerName_.insert(names[i].toLower(), i);
}

// A report asks for the same few spellings on every row; lowering each costs more than the
// rest of the row's layout, so each spelling is looked up once.
int RowFields::indexOf(const QString& field) const {
    // Misses are cached too, as -1, so a misspelt name is lowered only once. The cache is mutable
    // so that this const lookup can fill it.
    if (const auto known = bySpelling_.constFind(field); known != bySpelling_.cend()) return *known;
    const int at = byLowerName_.value(field.toLower(), -1);
    bySpelling_.insert(field, at);
    return at;
}

// Builds a new table with the name appended and leaves this one unchanged, because other rows may
// still share it.
std::shared_ptr<const RowFields> RowFields::with(const QString& name) const {
    return std::make_shared<const RowFields>(names_ + QStringList{name});
}

Row::Row(const QVariantMap& values)
    : fields_(std::make_shared<const RowFields>(values.keys())), values_(values.values()) {}

Row::Row(std::shared_ptr<const RowFields> fields, QVariantList values)
    : fields_(std::move(fields)), values_(std::move(values)) {}

// A known field is overwritten in place. An unknown one gives the row its own extended table, and
// the row stops sharing its source's table.
void Row::set(const QString& field, const QVariant& value) {
    const int at = fields_ ? fields_->indexOf(field) : -1;
    if (at >= 0) {
        values_[at] = value;
        return;
    }
    fields_ =
        fields_ ? fields_->with(field) : std::make_shared<const RowFields>(QStringList{field});
    values_.append(value);
}

QVariant Row::value(const QString& field) const {
    const int at = fields_ ? fields_->indexOf(field) : -1;
    if (at >= 0) return values_.value(at);
    // A row with no values reads every name as an empty QVariant. A row that has values throws for
    // an unknown name.
    if (values_.isEmpty()) return {};
    throw Error(QStringLiteral("O relatório usa o campo %1, que os dados não têm.").arg(field));
}

QString Row::text(const QString& field) const {
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

// Builds the row from fields() and value() and makes a new name table on every call; sources that
// override this can share one table instead.
Row RowSource::current() const {
    const QStringList names = fields();
    QVariantList values;
    for (const QString& field : names) values << value(field);
    return Row(std::make_shared<const RowFields>(names), std::move(values));
}

MemoryRows::MemoryRows(const QList<QVariantMap>& rows) {
    for (const QVariantMap& row : rows) append(row);
}

// Once past the end, at_ stays at rows_.size(). With two rows, at_ goes from -1 to 0 (true), then
// to 1 (true), then to 2 (false), and later calls keep returning false.
bool MemoryRows::next() {
    if (at_ < rows_.size()) ++at_;
    return at_ < rows_.size();
}

QStringList MemoryRows::fields() const {
    return at_ >= 0 && at_ < rows_.size() ? rows_[at_].fields() : QStringList();
}

QVariant MemoryRows::value(const QString& field) const {
    return at_ >= 0 && at_ < rows_.size() ? rows_[at_].value(field) : QVariant();
}

// The first call does not advance: it opens the query if needed and stands on the row the query
// opened on. Every later call advances by one row.
bool QueryRows::next() {
    if (!started_ && !query_.isOpen()) query_.open();
    if (started_) query_.next();
    started_ = true;
    return !query_.eof();
}

Row MemoryRows::current() const {
    return at_ >= 0 && at_ < rows_.size() ? rows_[at_] : Row();
}

QStringList QueryRows::fields() const {
    return query_.fieldNames();
}

QVariant QueryRows::value(const QString& field) const {
    return query_.value(field);
}

Row QueryRows::current() const {
    // The names are taken from the first row read and reused after that. Values are read by column
    // position, in the order of those names.
    if (!names_) names_ = std::make_shared<const RowFields>(query_.fieldNames());
    QVariantList values;
    values.reserve(names_->names().size());
    for (int c = 0; c < names_->names().size(); ++c) values << query_.value(c);
    return Row(names_, std::move(values));
}

}  // namespace orbadil::report
