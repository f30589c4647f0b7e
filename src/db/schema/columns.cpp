/*
 * Builds a catalogue of each table's column names and shapes by parsing the CREATE TABLE
 * statements of detail::mainTables() with two regular expressions, and answers lookups of names,
 * widths and shapes from it without regard to case. The catalogue is a function-local static, so
 * the parse is done once, on the first lookup.
 */
#include "db/schema/columns.h"

#include <QHash>
#include <QRegularExpression>

#include "db/schema/ddlbuilder.h"

namespace orbadil::db::schema {

namespace {

struct Column {
    QString name;
    ColumnShape shape;
};

ColumnShape shapeOf(const QString& type, int width) {
    using K = ColumnShape::Kind;
    static const QHash<QString, K> kinds{
        {QStringLiteral("VARCHAR"), K::Text},    {QStringLiteral("TEXT"), K::Text},
        {QStringLiteral("INTEGER"), K::Integer}, {QStringLiteral("NUMERIC"), K::Integer},
        {QStringLiteral("REAL"), K::Decimal},    {QStringLiteral("DATETIME"), K::DateTime}};
    // The type must match in upper case exactly; a type not in the table, such as BLOB, gives
    // Unknown.
    const K kind = kinds.value(type, K::Unknown);
    // Width is kept only for text. VARCHAR(50) gives 50. TEXT has no digits, and toInt of the
    // empty capture is 0. INTEGER drops any width.
    return {kind, kind == K::Text ? width : 0};
}

using Catalogue = QHash<QString, QList<Column>>;  // by lower-case table name

bool isConstraint(const QString& word) {
    static const QStringList words{QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                   QStringLiteral("FOREIGN"), QStringLiteral("CHECK"),
                                   QStringLiteral("CONSTRAINT")};
    return words.contains(word);
}

// Read back from the statements that create the tables, so the widths cannot drift apart.
Catalogue readCatalogue() {
    static const QRegularExpression head(QStringLiteral(R"(^CREATE TABLE IF NOT EXISTS (\w+) \()"));
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+) (\w+)(?:\((\d+)\))?)"));
    Catalogue catalogue;
    for (const QString& statement : detail::mainTables()) {
        const auto table = head.match(statement);
        if (!table.hasMatch()) continue;
        QList<Column>& columns = catalogue[table.captured(1).toLower()];
        // mid(1) skips the head line. Each further line is one column, unless its first word is a
        // constraint word, and then it is skipped.
        for (const QString& line : statement.split(u'\n').mid(1)) {
            const auto m = column.match(line);
            if (!m.hasMatch() || isConstraint(m.captured(1))) continue;
            columns << Column{m.captured(1), shapeOf(m.captured(2), m.captured(3).toInt())};
        }
    }
    return catalogue;
}

const Catalogue& catalogue() {
    static const Catalogue instance = readCatalogue();
    return instance;
}

}  // namespace

QStringList tableColumns(const QString& table) {
    QStringList names;
    for (const Column& c : catalogue().value(table.toLower())) names << c.name;
    return names;
}

int textWidth(const QString& table, const QString& column) {
    return columnShape(table, column).width;
}

ColumnShape columnShape(const QString& table, const QString& column) {
    for (const Column& c : catalogue().value(table.toLower()))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.shape;
    return {};
}

}  // namespace orbadil::db::schema
