#pragma once

#include <QSet>
#include <QStringList>

namespace orbadil::db {

// SQLite runs "a right join b" by reading all of a and then all of b for the rows left
// unmatched, so no index on b can lead. In a translated select, given as its items ("select",
// ..., "from", "animal", "a", "right", "join", ...), this turns the first right join around
// ("b left join a": the same rows) when the select list has no *, and makes a later right join
// an inner join when the where clause rejects nulls of a table on its left (nonNull: those
// tables' names or aliases, lower case), since its unmatched rows would all be rejected. A left
// join of a table in nonNull becomes an inner join too: SQLite cannot see that a function of a
// column rejects its nulls, and only an inner join lets the planner lead with that table.
void simplifyOuterJoins(QStringList& items, const QSet<QString>& nonNull);

// SQLite keeps every join of a count without group by, even a left join that adds no row and
// whose columns nothing reads. "select count(*) ... left join ..." becomes a count over the
// same select of 1, limited so that SQLite does not merge it back, where the planner drops
// such joins: the same count, far fewer look-ups.
void countOverLeftJoins(QStringList& items);

}  // namespace orbadil::db
