/*
 * Rewrites the from clause of a translated select, held as a list of items, so that SQLite's
 * planner can pick better indexes. simplifyOuterJoins finds the items between "from" and the first
 * word that ends the clause and splits them with splitFrom into parts of join words, source and on
 * condition. simplify then turns the first right join around and makes outer joins inner where
 * nonNull allows, and the parts are spliced back in order. A from clause that splitFrom cannot
 * read, such as a comma join, is left as it was. countOverLeftJoins wraps a bare count over left
 * joins in a subquery.
 */
#include "db/dialect/joins.h"

#include <optional>

namespace orbadil::db {

namespace {

// One step of the from clause; putting its three lists back one after another gives back its
// items.
struct FromPart {
    QStringList join;    // the join words; empty for the first table
    QStringList source;  // the table or subquery and its alias
    QStringList on;      // "on" and its condition
};

bool is(const QString& item, QStringView word) {
    return item.compare(word, Qt::CaseInsensitive) == 0;
}

bool isJoinWord(const QString& item) {
    for (QStringView word :
         {u"left", u"right", u"inner", u"outer", u"full", u"cross", u"natural", u"join"})
        if (is(item, word)) return true;
    return false;
}

// A word after which the from clause is over; the items from it onwards are kept untouched.
bool endsFrom(const QString& item) {
    for (QStringView word :
         {u"where", u"group", u"order", u"having", u"union", u"except", u"intersect", u"limit"})
        if (is(item, word)) return true;
    return false;
}

bool isRightJoin(const QStringList& join) {
    return !join.isEmpty() && is(join.front(), u"right");
}

bool isLeftJoin(const QStringList& join) {
    return !join.isEmpty() && is(join.front(), u"left");
}

// The name a source is known by: its alias, or the table's own name.
QString nameOf(const QStringList& source) {
    // Precondition: source is not empty, which splitFrom checks before any part reaches here.
    // ["padrao.animal", "a"] gives "a"; ["padrao.animal"] gives "animal".
    const QString& last = source.back();
    return last.mid(last.lastIndexOf(u'.') + 1).toLower();
}

// Fails (nullopt) on a comma join, on any item after an on condition, on a part with no source, or
// on a join other than cross that has no on, natural join included.
std::optional<QList<FromPart>> splitFrom(const QStringList& items) {
    QList<FromPart> parts{FromPart{}};
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        if (item.endsWith(u',')) return std::nullopt;  // a comma join: left alone
        FromPart& part = parts.back();
        if (isJoinWord(item)) {
            // Join words in a row, such as "left outer join", gather in one part until its source
            // begins.
            if (!part.join.isEmpty() && part.source.isEmpty()) {
                part.join << item;
                continue;
            }
            parts.append(FromPart{{item}, {}, {}});
        } else if (is(item, u"on") && i + 1 < items.size()) {
            part.on = QStringList{item, items[++i]};
        } else if (!part.on.isEmpty()) {
            return std::nullopt;
        } else {
            part.source << item;
        }
    }
    for (const FromPart& part : parts)
        if (part.source.isEmpty() ||
            (!part.join.isEmpty() && part.on.isEmpty() && !is(part.join.front(), u"cross")))
            return std::nullopt;
    return parts;
}

// Only the select list, the items before from, is searched. Swapping the first two sources would
// change the order of the columns that a * returns.
bool selectsStar(const QStringList& items, qsizetype from) {
    for (qsizetype i = 0; i < from; ++i)
        if (items[i] == u"*" || items[i].endsWith(u".*") || items[i].endsWith(u".*,")) return true;
    return false;
}

void simplify(QList<FromPart>& parts, bool swapFirst, const QSet<QString>& nonNull) {
    // Only the first right join can be turned around: "a right join b on x" becomes "b left join a
    // on x", with the on condition left in part 1.
    if (swapFirst && parts.size() > 1 && isRightJoin(parts[1].join)) {
        std::swap(parts[0].source, parts[1].source);
        parts[1].join = QStringList{QStringLiteral("left"), QStringLiteral("join")};
    }
    // True once any table before the current part is in nonNull.
    bool leftRejected = false;
    for (FromPart& part : parts) {
        const bool rejected = nonNull.contains(nameOf(part.source));
        // Example: "a right join b on x" with a in nonNull: at b, leftRejected is already true, so
        // the right join becomes a plain join.
        if ((isRightJoin(part.join) && leftRejected) || (isLeftJoin(part.join) && rejected))
            part.join = QStringList{QStringLiteral("join")};
        leftRejected = leftRejected || rejected;
    }
}

}  // namespace

void simplifyOuterJoins(QStringList& items, const QSet<QString>& nonNull) {
    // Only a statement that starts with "select" and has an item that is exactly "from" is
    // rewritten.
    if (items.isEmpty() || !is(items.front(), u"select")) return;
    const qsizetype from = items.indexOf(QStringLiteral("from"));
    if (from < 0) return;
    qsizetype end = from + 1;
    while (end < items.size() && !endsFrom(items[end])) ++end;
    const QStringList clause = items.mid(from + 1, end - from - 1);
    bool anyRight = false;
    bool anyLeft = false;
    for (const QString& item : clause) {
        anyRight = anyRight || is(item, u"right");
        anyLeft = anyLeft || is(item, u"left");
    }
    // Nothing can change without a right join, or without both a left join and tables to test it
    // against.
    if (!anyRight && (!anyLeft || nonNull.isEmpty())) return;
    auto parts = splitFrom(clause);
    if (!parts) return;
    simplify(*parts, !selectsStar(items, from), nonNull);
    QStringList rebuilt;
    for (const FromPart& part : std::as_const(*parts))
        rebuilt << part.join << part.source << part.on;
    // Keeps everything up to and including "from", and everything from the first word that ends
    // the clause.
    items = items.mid(0, from + 1) + rebuilt + items.mid(end);
}

void countOverLeftJoins(QStringList& items) {
    // Accepts only "select count(*) [as alias] from ...". Any clause-ending word other than where,
    // such as group or order, leaves the statement alone.
    if (items.size() < 4 || !is(items[0], u"select") || !is(items[1], u"count(*)")) return;
    const qsizetype from = is(items[2], u"as") ? 4 : 2;
    if (from >= items.size() || !is(items[from], u"from")) return;
    bool anyLeft = false;
    for (qsizetype i = from + 1; i < items.size(); ++i) {
        if (endsFrom(items[i]) && !is(items[i], u"where")) return;
        anyLeft = anyLeft || is(items[i], u"left");
    }
    if (!anyLeft) return;
    // "select count(*) from a left join b on x where y" becomes "select count(*) from (select 1
    // from a left join b on x where y limit -1)". In SQLite a limit of -1 means no limit, and
    // "-1)" also closes the subquery.
    QStringList inner{QStringLiteral("(select"), QStringLiteral("1")};
    inner << items.mid(from) << QStringLiteral("limit") << QStringLiteral("-1)");
    items = items.mid(0, from + 1) + inner;
}

}  // namespace orbadil::db
