/*
 * Maps a main-database column, as columnShape describes it, to the dBase field the export writes,
 * throwing for a column it cannot map.
 */
#include "export/schemafield.h"

#include "db/schema/columns.h"

namespace orbadil::exports {

namespace {
// Unbounded text is cut at the widest text field dBase holds.
constexpr int kWidestText = 254;
}  // namespace

Field schemaField(const QString& name, const QString& table, const QString& column) {
    using Kind = db::schema::ColumnShape::Kind;
    const db::schema::ColumnShape shape = db::schema::columnShape(table, column);
    switch (shape.kind) {
        case Kind::Text:
            // A width of zero or less means unbounded: text(40) gives C(40), unbounded text
            // C(254).
            return Field::text(name, shape.width > 0 ? shape.width : kWidestText);
        case Kind::Integer:
            return Field::integer(name);
        case Kind::Decimal:
            return Field::decimal(name);
        case Kind::DateTime:
            return Field::date(name);
        // Unknown, and any kind not listed, falls through to the throw below.
        case Kind::Unknown:
            break;
    }
    throw ExportError(QStringLiteral("Coluna desconhecida: %1.%2.").arg(table, column));
}

}  // namespace orbadil::exports
