// Expressions of the server's dialect: operator precedence, the typing that decides what
// '+' means, dates written as text, and the server's case- and accent-blind comparisons.
#include "db/dialect/sqlfunctions.h"
#include "db/dialect/sqltext.h"
#include "db/dialect/translator.h"

#include <algorithm>

namespace orbadil::db {

namespace {

using Kind = StatementTranslator::Piece::Kind;

bool numeric(Kind kind) {
    return kind == Kind::Number || kind == Kind::Numeric;
}
bool certainlyText(Kind kind) {
    return kind == Kind::String || kind == Kind::Text;
}
bool maybeText(Kind kind) {
    return certainlyText(kind) || kind == Kind::Mixed;
}
bool numericOrDate(Kind kind) {
    return numeric(kind) || kind == Kind::DateTime;
}

QString wrapped(const StatementTranslator::Piece& piece) {
    return piece.atomic ? piece.sql : u'(' + piece.sql + u')';
}

// Each level of nesting costs stack; text nested deeper than any statement needs is refused
// before it exhausts it.
class Nesting {
  public:
    explicit Nesting(int& depth) : depth_(depth) {
        constexpr int kMax = 256;
        if (depth_ == kMax) unsupported(QStringLiteral("expressões aninhadas demais"));
        ++depth_;
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

  private:
    int& depth_;
};

}  // namespace

// ---- Kinds ----------------------------------------------------------------------------------

StatementTranslator::Piece StatementTranslator::logical(const QString& sql) {
    return Piece{sql, Kind::Logical, false, {}};
}

// A column brings its own collation; anything else compares as binary on SQLite, so text
// compared without a column is told to compare the server's way.
StatementTranslator::Piece StatementTranslator::collated(const Piece& piece) {
    return Piece{wrapped(piece) + QStringLiteral(" collate ") + QLatin1StringView(kServerCollation),
                 piece.kind,
                 false,
                 {}};
}

// Returns false as soon as any operand is a column, whose own collation then applies, or is a
// number or date; otherwise true only when at least one operand may be text. For example, 'abc' =
// @p gives true, @p = @q gives false, and name = 'abc' gives false because name is a column.
bool StatementTranslator::needsCollation(std::initializer_list<const Piece*> operands) {
    bool text = false;
    for (const Piece* p : operands) {
        if (p->kind == Kind::Column || numericOrDate(p->kind)) return false;
        text = text || maybeText(p->kind);
    }
    return text;
}

// Swaps in the date form that literal() stored for a date-like string and marks the piece
// DateTime. It clears storedDate, so a second call does nothing; a piece without a stored date is
// left as it is.
void StatementTranslator::useStoredDate(Piece& piece) {
    if (piece.storedDate.isEmpty()) return;
    piece.sql = piece.storedDate;
    piece.kind = Kind::DateTime;
    piece.storedDate.clear();
}

// ---- Logical operators and predicates -------------------------------------------------------

StatementTranslator::Piece StatementTranslator::expression() {
    // The guard counts one level for each nested expression. Or binds loosest and chains left to
    // right, and each operand is a whole conjunction, so the date ranges stay inside that operand.
    const Nesting nested(nesting_);
    Piece left = conjunction();
    while (acceptKeyword(Keyword::Or))
        left = logical(left.sql + QStringLiteral(" or ") + conjunction().sql);
    return left;
}

// Index ranges for the date tests among the terms go after them.
StatementTranslator::Piece StatementTranslator::conjunction() {
    // Every expression goes through here, including call arguments and parenthesised groups, not
    // just where clauses.
    QList<Piece> terms{negation()};
    while (acceptKeyword(Keyword::And)) terms << negation();
    // dateRanges() finds the tests that rememberDateTest() and its siblings filed under these
    // terms' sql while predicate() parsed them. For "year(d) = 2024 and month(d) = 3" it returns
    // "d >= '2024-03-01' and d < '2024-04-01'", which is appended as a third term.
    const QStringList ranges = dateRanges(terms);
    // A lone term with no range is returned untouched, so an operand such as a column or a date
    // literal keeps its kind, atomic flag and storedDate for the caller.
    if (terms.size() == 1 && ranges.isEmpty()) return terms.first();
    QStringList sql;
    for (const Piece& term : std::as_const(terms)) sql << term.sql;
    return logical((sql + ranges).join(QStringLiteral(" and ")));
}

StatementTranslator::Piece StatementTranslator::negation() {
    // The guard is taken only when not is present, because only then does the recursion nest, as
    // in "not not x".
    if (!acceptKeyword(Keyword::Not)) return predicate();
    const Nesting nested(nesting_);
    return logical(QStringLiteral("not ") + negation().sql);
}

StatementTranslator::Piece StatementTranslator::predicate() {
    Piece left = additive();
    if (atEnd()) return left;
    const Token& next = peek();
    // "!<" means not less, so it is rewritten as ">=", and "!>" is rewritten as "<=".
    static constexpr QStringView kComparisons[] = {u"=",  u"<>", u"!=", u"<", u">",
                                                   u"<=", u">=", u"!<", u"!>"};
    if (next.kind == TokenKind::Symbol &&
        std::find(std::begin(kComparisons), std::end(kComparisons), next.text) !=
            std::end(kComparisons)) {
        QString op = take().text.toString();
        if (op == u"!<") op = QStringLiteral(">=");
        if (op == u"!>") op = QStringLiteral("<=");
        // This is the token index where the right operand starts. literalAt() and
        // rememberDateTest() use it to check that the right side was exactly one token.
        const qsizetype rightAt = pos_;
        Piece right = additive();
        // Both sql texts are captured before the pieces are moved. They are the keys that call()
        // used when it filed the call in prefixCalls_, datePartCalls_ or dateTextCalls_.
        const QString call = left.sql;
        const QString rightSql = right.sql;
        Piece compared = comparison(std::move(left), op, std::move(right));
        // Only equality qualifies. prefixEquality() returns a new piece with its range, while the
        // two date checks only file compared.sql for conjunction() to turn into ranges.
        if (op == u"=" && prefixCalls_.contains(call))
            return prefixEquality(call, std::move(compared), rightAt);
        if (op == u"=" && datePartCalls_.contains(call))
            rememberDateTest(call, compared, rightAt, rightSql);
        if (op == u"=" && dateTextCalls_.contains(call))
            rememberDateTextTest(call, compared, rightAt, rightSql);
        return compared;
    }
    // Not is consumed here only when between, in or like follows; "is not null" is handled further
    // down.
    const bool negated =
        peekKeyword(Keyword::Not) && (peekKeyword(Keyword::Between, 1) ||
                                      peekKeyword(Keyword::In, 1) || peekKeyword(Keyword::Like, 1));
    if (negated) take();
    if (acceptKeyword(Keyword::Between)) {
        Piece low = additive();
        expectKeyword(Keyword::And, "and");
        Piece high = additive();
        const QString call = left.sql;
        // These copies keep the bounds as they were read, because between() may replace their sql
        // with stored dates before rememberDateTextBetween() reads them.
        const Piece lowBound = low, highBound = high;
        Piece tested = between(std::move(left), std::move(low), std::move(high), negated);
        // A range joined with "and" would drop rows that a "not between" test accepts, so only the
        // plain form gets one.
        if (!negated && dateTextCalls_.contains(call))
            rememberDateTextBetween(call, tested, lowBound, highBound);
        return tested;
    }
    if (acceptKeyword(Keyword::In)) return inList(std::move(left), negated);
    if (acceptKeyword(Keyword::Like)) return likePredicate(left, negated);
    if (acceptKeyword(Keyword::Is)) {
        const bool isNot = acceptKeyword(Keyword::Not);
        expectKeyword(Keyword::Null, "null");
        return logical(left.sql +
                       (isNot ? QStringLiteral(" is not null") : QStringLiteral(" is null")));
    }
    // When no predicate follows, the operand is returned unchanged, so a bare column, call or
    // literal flows up to conjunction().
    return left;
}

// ---- Index ranges for prefix searches --------------------------------------------------------
// The server's like cannot seek an index on SQLite, so "column like 'abc%'" on a range column
// also gets "column >= 'abc' and column < successor": the range holds every match, and the
// like, kept beside it, keeps the result exactly what it was.

StatementTranslator::Piece StatementTranslator::likePredicate(const Piece& value, bool negated) {
    // This is the token where the pattern starts. literalAt() uses it to confirm the pattern was a
    // single quoted string.
    const qsizetype patternAt = pos_;
    const QString sql = value.sql +
                        (negated ? QStringLiteral(" not like ") : QStringLiteral(" like ")) +
                        additive().sql;
    // With escape the test is emitted as written, with neither a range nor a likelihood hint.
    if (acceptKeyword(Keyword::Escape))
        return logical(sql + QStringLiteral(" escape ") + additive().sql);
    const std::optional<QString> pattern = literalAt(patternAt);
    // A negated test or a pattern that is not a lone literal, such as a parameter or a
    // concatenation, gets no hint.
    if (negated || !pattern) return logical(sql);
    // A search for text anywhere reads every row; told that few match, the planner reads
    // this table first and joins only the matches, as the server's statistics would. unlikely()
    // (1 in 16) is not few enough for a count, where a covering index of another table looks
    // cheaper to lead with than the table itself.
    const auto rare = [&] {
        return Piece{QStringLiteral("likelihood(") + sql + QStringLiteral(", 0.001)"),
                     Kind::Logical,
                     true,
                     {}};
    };
    if (pattern->startsWith(u'%')) return rare();
    // The prefix is the text before the first %, _ or [. For example, 'abc_%' gives "abc" and
    // 'ab[c]%' gives "ab".
    static const QString kWildcards = QStringLiteral("%_[");
    const auto wildcard = std::find_if(pattern->begin(), pattern->end(),
                                       [](QChar c) { return kWildcards.contains(c); });
    const QString prefix(pattern->begin(), wildcard - pattern->begin());
    if (std::optional<Piece> ranged = withPrefixRange(value, prefix, sql)) return *ranged;
    // A prefix that no index seeks reads every row as well.
    return prefix.isEmpty() ? logical(sql) : rare();
}

// substring(column, 1, n) = 'abc' holds only where the column begins with 'abc'.
StatementTranslator::Piece StatementTranslator::prefixEquality(const QString& call, Piece equality,
                                                               qsizetype literal) const {
    // The range applies only when the right side is a single quoted literal; otherwise the
    // equality is returned as it was.
    const std::optional<QString> text = literalAt(literal);
    if (!text) return equality;
    return withPrefixRange(prefixCalls_.value(call), *text, equality.sql)
        .value_or(std::move(equality));
}

// The text of a lone literal that the expression just read started at.
std::optional<QString> StatementTranslator::literalAt(qsizetype at) const {
    // The check pos_ == at + 1 means exactly one token was consumed since at. "'abc'" passes,
    // while "('abc')" or "'a' + 'b'" does not.
    if (pos_ != at + 1) return std::nullopt;
    const Token& token = tokens_[at];
    if (token.kind != TokenKind::String && token.kind != TokenKind::DoubleQuoted)
        return std::nullopt;
    return unquoted(token);
}

// The test behind the index range of the column's values that begin with prefix.
std::optional<StatementTranslator::Piece> StatementTranslator::withPrefixRange(
    const Piece& column, const QString& prefix, const QString& test) const {
    if (!rangeColumnName(column, rangeColumns_)) return std::nullopt;
    // The range is built from the prefix with its trailing blanks trimmed.
    QString low = prefix;
    while (low.endsWith(u' ')) low.chop(1);  // the collation ignores trailing blanks
    // The upper bound comes from collationSuccessor(); when it gives none, no range is built.
    const std::optional<QString> high = collationSuccessor(low);
    // A lone surrogate would take the closing quote with it when SQLite reads the text.
    if (low.isEmpty() || !high || !QStringView(low).isValidUtf16()) return std::nullopt;
    // Both bounds compare the column under kServerCollation, the same collation that collated()
    // gives other text.
    const QString key = column.sql + QStringLiteral(" collate ") + QLatin1String(kServerCollation);
    const QString range = key + QStringLiteral(" >= ") + quotedLiteral(low) +
                          QStringLiteral(" and ") + key + QStringLiteral(" < ") +
                          quotedLiteral(*high);
    // The original test stays after the range inside the parentheses, so the rows are those the
    // test alone accepts. The piece is atomic, so wrapped() adds no second pair.
    return Piece{u'(' + range + QStringLiteral(" and ") + test + u')', Kind::Logical, true, {}};
}

// The column's name when it is one of names and nothing else in the statement bears it.
std::optional<QString> StatementTranslator::rangeColumnName(const Piece& column,
                                                            const QSet<QString>& names) const {
    if (column.kind != Kind::Column) return std::nullopt;
    // The name is the last dotted part, lower-cased, so "t.[Name]" gives "[name]", and the next
    // line strips the brackets to give "name".
    QString name = column.sql.mid(column.sql.lastIndexOf(u'.') + 1).toLower();
    if (name.startsWith(u'[') || name.startsWith(u'"')) name = name.mid(1).chopped(1);
    // Columns not in names, or names the statement also uses as aliases, get no range.
    if (!names.contains(name) || namedInStatement(name)) return std::nullopt;
    return name;
}

// A name the statement gives to something else (an alias after as, after an expression or
// after another name) may not hold the column's text, so it gets no range.
bool StatementTranslator::namedInStatement(const QString& column) const {
    // The scan starts one past begin_, so tokens_[i - 1] always lies inside the statement.
    for (qsizetype i = begin_ + 1; i < end_; ++i) {
        const Token& token = tokens_[i];
        if (token.kind != TokenKind::Word && token.kind != TokenKind::Bracketed) continue;
        if (namePart(token).toLower().remove(u'[').remove(u']') != column) continue;
        const Token& before = tokens_[i - 1];
        // A name counts as an alias when it follows as, a closing parenthesis, a literal, a
        // bracketed name or a plain non-keyword word. In "select a b from t where b like 'x%'", b
        // follows the word a, so it gets no range.
        const bool alias = before.keyword == Keyword::As ||
                           (before.kind == TokenKind::Symbol && before.text == u")") ||
                           before.kind == TokenKind::String || before.kind == TokenKind::Number ||
                           before.kind == TokenKind::Bracketed ||
                           (before.kind == TokenKind::Word && before.keyword == Keyword::None);
        if (alias) return true;
    }
    return false;
}

// A 'dd/mm/yyyy' literal compared with a date becomes a date; compared with text it stays.
StatementTranslator::Piece StatementTranslator::comparison(Piece left, QString op, Piece right) {
    // A side with a stored date becomes that date unless the other side may be text: a string
    // literal, a Text result or a Mixed sum. A column does not count as text, so "d =
    // '13/03/2024'" converts the literal, while "'13/03/2024' = 'x'" leaves it as it is.
    const bool leftText = maybeText(left.kind);
    if (!maybeText(right.kind)) useStoredDate(left);
    if (!leftText) useStoredDate(right);
    // The collation is attached to the left operand only.
    if (needsCollation({&left, &right})) left = collated(left);
    return logical(left.sql + u' ' + op + u' ' + right.sql);
}

StatementTranslator::Piece StatementTranslator::between(Piece value, Piece low, Piece high,
                                                        bool negated) {
    // A date literal being tested becomes a date only when neither bound may be text. Otherwise,
    // when the tested value is not text, each bound is converted, as in "d between '01/03/2024'
    // and '31/03/2024'".
    if (!value.storedDate.isEmpty() && !maybeText(low.kind) && !maybeText(high.kind)) {
        useStoredDate(value);
    } else if (!maybeText(value.kind)) {
        useStoredDate(low);
        useStoredDate(high);
    }
    if (needsCollation({&value, &low, &high})) value = collated(value);
    return logical(value.sql +
                   (negated ? QStringLiteral(" not between ") : QStringLiteral(" between ")) +
                   low.sql + QStringLiteral(" and ") + high.sql);
}

StatementTranslator::Piece StatementTranslator::inList(Piece value, bool negated) {
    const QString op = negated ? QStringLiteral(" not in ") : QStringLiteral(" in ");
    // An opening parenthesis directly followed by select is a subquery, which group() translates
    // whole.
    if (peekSymbol(u"(") && peekKeyword(Keyword::Select, 1))
        return logical(value.sql + op + group().sql);
    expectSymbol(u"(");
    QList<Piece> items;
    bool text = false;
    do {
        items << additive();
        // Each item becomes its stored date when the tested value is not text.
        if (!maybeText(value.kind)) useStoredDate(items.last());
        text = text || maybeText(items.last().kind);
    } while (acceptSymbol(u","));
    expectSymbol(u")");
    // The value is collated only when some item may be text and needsCollation() accepts the value
    // itself. A column, a parameter, a number or a date value is left as it is.
    if (text && needsCollation({&value})) value = collated(value);
    QStringList sql;
    for (const Piece& item : std::as_const(items)) sql << item.sql;
    return logical(value.sql + op + u'(' + sql.join(QStringLiteral(", ")) + u')');
}

// ---- Arithmetic -----------------------------------------------------------------------------

StatementTranslator::Piece StatementTranslator::additive() {
    Piece left = term();
    while (peekSymbol(u"+") || peekSymbol(u"-")) {
        const QChar op = take().text.front();
        // Operators are applied left to right, so "a - b - c" gives tsql_minus(tsql_minus(a, b),
        // c) unless all three are numeric.
        left = combine(op, left, term());
    }
    return left;
}

// The server adds or concatenates by the operands' types; SQLite learns them only when the
// statement runs, so '+' goes to a function unless both sides are plainly numbers or text.
StatementTranslator::Piece StatementTranslator::combine(QChar op, const Piece& left,
                                                        const Piece& right) {
    // Both sides numeric: plain SQLite arithmetic, non-atomic, so wrapped() adds parentheses if an
    // operator is later applied to it.
    if (numeric(left.kind) && numeric(right.kind))
        return Piece{left.sql + u' ' + op + u' ' + right.sql, Kind::Numeric, false, {}};
    // Only string literals or Text results are joined with ||. "'a' + name" goes to tsql_plus
    // because a column's type is unknown here.
    if (op == u'+' && certainlyText(left.kind) && certainlyText(right.kind))
        return Piece{
            wrapped(left) + QStringLiteral(" || ") + wrapped(right), Kind::Text, false, {}};
    // A date plus or minus a number, or a number plus a date, stays a DateTime. A number minus a
    // date, and every other case, is Mixed.
    const bool datePlusDays = (left.kind == Kind::DateTime && numeric(right.kind)) ||
                              (op == u'+' && numeric(left.kind) && right.kind == Kind::DateTime);
    const QString function =
        op == u'+' ? QStringLiteral("tsql_plus(") : QStringLiteral("tsql_minus(");
    return Piece{function + left.sql + QStringLiteral(", ") + right.sql + u')',
                 datePlusDays ? Kind::DateTime : Kind::Mixed,
                 true,
                 {}};
}

StatementTranslator::Piece StatementTranslator::term() {
    Piece left = unary();
    while (peekSymbol(u"*") || peekSymbol(u"/") || peekSymbol(u"%")) {
        const QString op = take().text.toString();
        const Piece right = unary();
        // These operators stay as written, whatever the operands; the result is Numeric only when
        // both sides are numeric, and Other otherwise.
        const Kind kind = numeric(left.kind) && numeric(right.kind) ? Kind::Numeric : Kind::Other;
        left = Piece{left.sql + u' ' + op + u' ' + right.sql, kind, false, {}};
    }
    return left;
}

StatementTranslator::Piece StatementTranslator::unary() {
    // The guard counts every sign, since each sign recurses.
    const Nesting nested(nesting_);
    if (acceptSymbol(u"+")) return unary();
    if (acceptSymbol(u"-")) {
        const Piece operand = unary();
        // A negated number literal stays a Number and atomic, so "-5" still combines as plain
        // arithmetic.
        if (operand.kind == Kind::Number) {
            // "- -1" written without its blank would start a comment.
            const QString minus =
                operand.sql.startsWith(u'-') ? QStringLiteral("- ") : QStringLiteral("-");
            return Piece{minus + operand.sql, Kind::Number, true, {}};
        }
        return Piece{u'-' + wrapped(operand),
                     numeric(operand.kind) ? Kind::Numeric : Kind::Other,
                     false,
                     {}};
    }
    // The bitwise complement is always typed Numeric.
    if (acceptSymbol(u"~")) return Piece{u'~' + wrapped(unary()), Kind::Numeric, false, {}};
    return primary();
}

// ---- Operands -------------------------------------------------------------------------------

StatementTranslator::Piece StatementTranslator::primary() {
    // token refers into tokens_, so it stays valid after take() advances pos_; the Parameter case
    // reads it after taking.
    const Token& token = peek();
    switch (token.kind) {
        case TokenKind::Number:
            return Piece{take().text.toString(), Kind::Number, true, {}};
        case TokenKind::String:
        case TokenKind::DoubleQuoted:
            return literal(take());
        case TokenKind::Parameter:
            take();
            // The parameter is recorded without its first character, while the emitted sql keeps
            // the whole token.
            addParameter(token.text.mid(1));
            return Piece{token.text.toString(), Kind::Parameter, true, {}};
        case TokenKind::Bracketed:
            return name();
        case TokenKind::Word:
            return wordPrimary();
        case TokenKind::Symbol:
            if (token.text == u"(") return group();
            if (token.text == u"*") return Piece{take().text.toString(), Kind::Other, true, {}};
            break;
    }
    unexpected();
}

StatementTranslator::Piece StatementTranslator::literal(const Token& token) {
    const QString text = unquoted(token);
    // A double-quoted token is re-quoted as a string literal, and a single-quoted one passes as
    // written. Any other string token is emitted without its first character.
    QString sql = token.kind == TokenKind::DoubleQuoted ? quotedLiteral(text)
                  : token.text.front() == u'\''         ? token.text.toString()
                                                        : token.text.mid(1).toString();
    // storedDateLiteral() gives the date form that comparison(), between() and inList() may swap
    // in; when it is empty, useStoredDate() leaves the piece as it is.
    return Piece{sql, Kind::String, true, storedDateLiteral(text)};
}

StatementTranslator::Piece StatementTranslator::wordPrimary() {
    const Token& token = peek();
    switch (token.keyword) {
        case Keyword::Null:
            take();
            return Piece{QStringLiteral("null"), Kind::Null, true, {}};
        case Keyword::Case:
            return caseExpression();
        case Keyword::Exists:
            take();
            return logical(QStringLiteral("exists ") + group().sql);
        case Keyword::Left:
        case Keyword::Right:
        // left and right are keywords but also function names, so they continue to the call check;
        // every other keyword is refused.
        case Keyword::None:
            break;
        default:
            unexpected();
    }
    if (peekSymbol(u"(", 1)) return call();
    // A keyword that passes the switch but has no parenthesis after it is refused.
    if (token.keyword != Keyword::None) unexpected();
    if (token.text.compare(u"current_timestamp", Qt::CaseInsensitive) == 0) {
        take();
        return Piece{QStringLiteral("getdate()"), Kind::DateTime, true, {}};
    }
    return name();
}

StatementTranslator::Piece StatementTranslator::group() {
    expectSymbol(u"(");
    if (peekKeyword(Keyword::Select)) {
        const QString query = scope(true);
        expectSymbol(u")");
        return Piece{u'(' + query + u')', Kind::Other, true, {}};
    }
    QList<Piece> items;
    do items << expression();
    while (acceptSymbol(u","));
    expectSymbol(u")");
    // Several comma-separated expressions make a row value of kind Other.
    if (items.size() > 1) {
        QStringList sql;
        for (const Piece& item : std::as_const(items)) sql << item.sql;
        return Piece{u'(' + sql.join(QStringLiteral(", ")) + u')', Kind::Other, true, {}};
    }
    // A single expression keeps its kind and stored date, both in parentheses, and becomes atomic.
    // For example, "('13/03/2024')" can still turn into a date when compared.
    Piece inner = items.front();
    inner.sql = u'(' + inner.sql + u')';
    inner.atomic = true;
    if (!inner.storedDate.isEmpty()) inner.storedDate = u'(' + inner.storedDate + u')';
    return inner;
}

StatementTranslator::Piece StatementTranslator::caseExpression() {
    take();
    QStringList sql{QStringLiteral("case")};
    if (!peekKeyword(Keyword::When)) {
        Piece operand = expression();
        // A simple case operand that may be text, and is not a column, is collated so its when
        // values compare the server's way.
        if (operand.kind != Kind::Column && maybeText(operand.kind)) operand = collated(operand);
        sql << operand.sql;
    }
    QList<Kind> results;
    const auto result = [&] {
        const Piece value = expression();
        results << value.kind;
        sql << value.sql;
    };
    while (acceptKeyword(Keyword::When)) {
        sql << QStringLiteral("when") << expression().sql;
        expectKeyword(Keyword::Then, "then");
        sql << QStringLiteral("then");
        result();
    }
    // At least one when branch is required; the results list would be empty without one.
    if (results.isEmpty()) unexpected();
    if (acceptKeyword(Keyword::Else)) {
        sql << QStringLiteral("else");
        result();
    }
    expectKeyword(Keyword::End, "end");
    sql << QStringLiteral("end");
    const auto all = [&](auto test) {
        return std::all_of(results.begin(), results.end(),
                           [&](Kind k) { return k == Kind::Null || test(k); });
    };
    // Null results are ignored, so "case when x then 1 else null end" is Numeric. A case whose
    // results are all null also counts as Numeric, because all() holds over nulls only.
    const Kind kind = std::any_of(results.begin(), results.end(), maybeText) ? Kind::Text
                      : all(numeric)                                         ? Kind::Numeric
                      : all([](Kind k) { return k == Kind::DateTime; })      ? Kind::DateTime
                                                                             : Kind::Other;
    return Piece{sql.join(u' '), kind, true, {}};
}

}  // namespace orbadil::db
