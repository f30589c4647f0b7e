/*
 * Splits a token batch into statements and translates one statement's clause structure into SQLite
 * text. splitStatements finds the boundaries from top-level semicolons and from keywords that
 * begin a new statement. A StatementTranslator built for one of those ranges walks it with a
 * cursor of peek, take, accept and expect calls, and translate() dispatches on the first keyword.
 * scope() gathers one select, or selects joined by union, as a list of text pieces: it hands
 * clause keywords to clauseWord and everything else to expression(). At the end it appends the top
 * limit and passes simplifyOuterJoins the tables whose null rows the first where clause rejects.
 * Every error is thrown as DialectError with a message that quotes the tokens near the cursor.
 */
#include "db/dialect/translator.h"

#include <algorithm>
#include <utility>

#include "db/dialect/joins.h"
#include "db/dialect/rewriter.h"
#include "db/dialect/sqltext.h"

namespace orbadil::db {

namespace {

// The length and first character are compared before the whole text, so a one-character symbol
// needs no full comparison. A token whose kind is not Symbol never matches, even when its text
// does.
bool isSymbol(const Token& token, QStringView symbol) {
    return token.kind == TokenKind::Symbol && token.text.size() == symbol.size() &&
           token.text.front() == symbol.front() && (symbol.size() == 1 || token.text == symbol);
}

QString lower(const Token& token) {
    return token.text.toString().toLower();
}

// Decides whether a keyword met at top level, after the statement's first token, opens a new
// statement. bodySeen records that the statement's own select, set or values has been passed. That
// keeps insert ... select and update ... set as one statement, while a second select or set starts
// the next one: "update t set a = 1 select * from t" splits at select.
bool startsStatement(Keyword word, Keyword statement, Keyword previous, bool& bodySeen) {
    switch (word) {
        case Keyword::Select:
            // A select after union, all, except or intersect continues the compound.
            if (previous == Keyword::Union || previous == Keyword::All ||
                previous == Keyword::Except || previous == Keyword::Intersect)
                return false;
            if (statement == Keyword::Insert && !bodySeen) {
                bodySeen = true;  // insert ... select
                return false;
            }
            return true;
        case Keyword::Insert:
        case Keyword::Update:
        case Keyword::Delete:
            return true;
        case Keyword::Set:
            if (statement == Keyword::Update && !bodySeen) {
                bodySeen = true;  // update ... set
                return false;
            }
            return true;
        // Values never starts a statement, but in an insert it counts as the body, so a select
        // after "insert into t values (1)" begins a new statement.
        case Keyword::Values:
            if (statement == Keyword::Insert) bodySeen = true;
            return false;
        default:
            return false;
    }
}

}  // namespace

QList<TokenRange> splitStatements(const QList<Token>& tokens) {
    QList<TokenRange> ranges;
    qsizetype begin = 0;
    // Keywords inside parentheses, such as those of subqueries or column lists, never split, and a
    // semicolon splits only at depth 0.
    int depth = 0;
    Keyword statement = Keyword::None;
    bool bodySeen = false;
    // Emits [begin, end) only when it is non-empty, so ";;" or a leading semicolon adds nothing.
    // It then moves the start to next and clears bodySeen.
    const auto close = [&](qsizetype end, qsizetype next) {
        if (end > begin) ranges.append({begin, end});
        begin = next;
        bodySeen = false;
    };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind == TokenKind::Symbol) {
            if (token.text == u"(") ++depth;
            if (token.text == u")") --depth;
            if (token.text == u";" && depth == 0) close(i, i + 1);
            continue;
        }
        const Keyword word = depth == 0 ? token.keyword : Keyword::None;
        // The first token's top-level keyword fixes the statement kind that startsStatement weighs
        // later keywords against.
        if (i == begin) {
            statement = word;
        } else if (word != Keyword::None &&
                   startsStatement(word, statement, tokens[i - 1].keyword, bodySeen)) {
            close(i, i);
            statement = word;
        }
    }
    // The tail after the last separator is a statement too.
    close(tokens.size(), tokens.size());
    return ranges;
}

// Members hold references to the token list and the three lookups, not copies, so the caller's
// containers must outlive the translator. The cursor starts at range.begin and reads nothing at or
// past range.end.
StatementTranslator::StatementTranslator(const QList<Token>& tokens, TokenRange range,
                                         const QHash<QString, QString>& catalogs,
                                         const QSet<QString>& rangeColumns,
                                         const QSet<QString>& dateRangeColumns)
    : tokens_(tokens),
      begin_(range.begin),
      pos_(range.begin),
      end_(range.end),
      catalogs_(catalogs),
      rangeColumns_(rangeColumns),
      dateRangeColumns_(dateRangeColumns) {}

// ---- Cursor -------------------------------------------------------------------------------

const Token& StatementTranslator::peek(qsizetype ahead) const {
    // Reading past the range throws. The message is "incomplete" when the cursor itself is at the
    // end, and "invalid near" the tokens from the cursor otherwise.
    if (pos_ + ahead >= end_) unexpected();
    return tokens_[pos_ + ahead];
}

// Returns a reference into the token list, not a copy.
const Token& StatementTranslator::take() {
    const Token& token = peek();
    ++pos_;
    return token;
}

bool StatementTranslator::peekSymbol(QStringView symbol, qsizetype ahead) const {
    return pos_ + ahead < end_ && isSymbol(tokens_[pos_ + ahead], symbol);
}

bool StatementTranslator::acceptSymbol(QStringView symbol) {
    if (!peekSymbol(symbol)) return false;
    ++pos_;
    return true;
}

void StatementTranslator::expectSymbol(QStringView symbol) {
    if (!acceptSymbol(symbol)) unexpected();
}

bool StatementTranslator::peekKeyword(Keyword keyword, qsizetype ahead) const {
    return pos_ + ahead < end_ && tokens_[pos_ + ahead].keyword == keyword;
}

bool StatementTranslator::acceptKeyword(Keyword keyword) {
    if (!peekKeyword(keyword)) return false;
    ++pos_;
    return true;
}

// The error names the missing word and the token found in its place, or nothing when the range has
// ended.
void StatementTranslator::expectKeyword(Keyword keyword, const char* spelling) {
    if (!acceptKeyword(keyword))
        throw DialectError(QStringLiteral("Instrução SQL inválida: falta '%1' perto de '%2'")
                               .arg(QLatin1StringView(spelling),
                                    pos_ < end_ ? tokens_[pos_].text.toString() : QString()));
}

void StatementTranslator::unexpected() const {
    if (pos_ >= end_) throw DialectError(QStringLiteral("Instrução SQL incompleta."));
    QStringList around;
    // Quotes at most four tokens from the cursor, joined by spaces, to place the error.
    for (qsizetype i = pos_; i < end_ && i < pos_ + 4; ++i) around << tokens_[i].text.toString();
    throw DialectError(
        QStringLiteral("Instrução SQL inválida perto de '%1'").arg(around.join(u' ')));
}

// ---- Statements and clauses -----------------------------------------------------------------

QString StatementTranslator::translate() {
    // A range with no tokens translates to nothing.
    if (atEnd()) return {};
    // clauseWord reads statement_ later, so that set is accepted only in an update.
    statement_ = peek().keyword;
    QString sql;
    switch (statement_) {
        case Keyword::Select:
            sql = scope(false);
            break;
        case Keyword::Insert:
            take();
            acceptKeyword(Keyword::Into);
            // The target and its optional column list come first; scope() then reads the values or
            // select that fills them.
            sql = QStringLiteral("insert into ") + name().sql;
            if (peekSymbol(u"(")) sql += u' ' + group().sql;
            sql += u' ' + scope(false);
            break;
        case Keyword::Update:
            take();
            sql = QStringLiteral("update ") + scope(false);
            break;
        case Keyword::Delete:
            take();
            // The server lets "delete T where ..." leave out the from.
            sql = peekKeyword(Keyword::From) ? QStringLiteral("delete ")
                                             : QStringLiteral("delete from ");
            sql += scope(false);
            break;
        case Keyword::Set:
            // Returns at once, because setOption has already moved the cursor to the end.
            return setOption();
        default:
            unsupported(peek().text.toString());
    }
    // scope(false) also stops at an unmatched ")", which is refused here.
    if (!atEnd()) unexpected();
    return sql;
}

// "set rowcount 0" ends the limit that an earlier "set rowcount N" put on later statements;
// there is no such limit here, so it is dropped. Any other limit is refused.
QString StatementTranslator::setOption() {
    // Reads the whole statement as words. Only two three-word forms pass: "set rowcount 0", whose
    // third token must be a number equal to 0 (so "set rowcount 10" is refused), and "set nocount"
    // with any third word.
    QStringList words;
    for (qsizetype i = pos_; i < end_; ++i) words << tokens_[i].text.toString();
    const QString text = words.join(u' ');
    const bool rowcountZero =
        words.size() == 3 && words[1].compare(u"rowcount", Qt::CaseInsensitive) == 0 &&
        tokens_[pos_ + 2].kind == TokenKind::Number && words[2].toDouble() == 0;
    const bool nocount =
        words.size() == 3 && words[1].compare(u"nocount", Qt::CaseInsensitive) == 0;
    if (!rowcountZero && !nocount) unsupported(text);
    // Consumes the rest of the range so that translate() finds the statement finished.
    pos_ = end_;
    return {};
}

// The pieces are joined with spaces at the end. When nested is true the scope is a parenthesized
// subquery, and its closing parenthesis is left for the caller.
QString StatementTranslator::scope(bool nested) {
    Scope scope;
    QStringList out;
    while (!atEnd() && !peekSymbol(u")")) {
        if (acceptSymbol(u",")) {
            // A comma is attached to the piece before it; a comma with nothing before it is an
            // error.
            if (out.isEmpty()) unexpected();
            out.last() += u',';
            continue;
        }
        const Keyword keyword = peek().keyword;
        // clauseWord consumes and emits clause keywords. When it returns false, the keyword begins
        // an expression, as case or not do.
        if (keyword != Keyword::None && clauseWord(keyword, out, scope)) continue;
        // The first select's where: the one whose joins simplifyOuterJoins() looks at.
        const bool where =
            !out.isEmpty() && out.last() == u"where" && !scope.compound && scope.whereBegin < 0;
        if (where) scope.whereBegin = pos_;
        Piece piece = expression();
        if (where) scope.whereEnd = pos_;
        // Selected, grouped and ordered text keeps the server's comparison: DISTINCT, GROUP BY,
        // ORDER BY and an alias used in ORDER BY all follow the expression's collation.
        if (scope.listsText && (piece.kind == Kind::Text || piece.kind == Kind::Mixed))
            piece = collated(piece);
        out << piece.sql;
    }
    // The limit goes last, after any order by: "select top 5 nome from t order by nome" ends in
    // "limit 5".
    if (!nested && !atEnd()) unexpected();
    if (scope.limit) out << QStringLiteral("limit ") + *scope.limit;
    simplifyOuterJoins(out, nullRejected(scope));
    // A subquery in from cannot see the outer query's tables: only a statement of its own.
    if (!nested) countOverLeftJoins(out);
    return out.join(u' ');
}

// The tables whose null rows the where clause rejects: those a top-level "and" term compares
// by a qualified column (b.nome = 'x', b.x like ..., b.x in ..., b.x is not null).
QSet<QString> StatementTranslator::nullRejected(const Scope& scope) const {
    QSet<QString> names;
    int depth = 0;
    bool termStart = true;
    bool inBetween = false;
    // Only top-level tokens are judged, so a term that begins with a parenthesis is never taken.
    // With no where clause whereBegin is -1, the loop does not run and the set is empty.
    for (qsizetype i = scope.whereBegin; i >= 0 && i < scope.whereEnd; ++i) {
        const Token& token = tokens_[i];
        if (isSymbol(token, u"(")) ++depth;
        if (isSymbol(token, u")")) --depth;
        if (depth != 0) {
            termStart = false;
            continue;
        }
        // A top-level or means no single term must hold, so no table is named: "a.x = 1 or b.y =
        // 2" gives none.
        if (token.keyword == Keyword::Or) return {};
        // The and of "between x and y" belongs to the term and is not a boundary; inBetween lets
        // exactly one and through.
        if (token.keyword == Keyword::Between) inBetween = true;
        if (token.keyword == Keyword::And && !std::exchange(inBetween, false)) {
            termStart = true;
            continue;
        }
        // Each term is judged by its first token only. "b.nome = 'x' and upper(c.x) like 'A%'"
        // names b and c, while "not b.x = 1" names nothing.
        if (!std::exchange(termStart, false)) continue;
        const std::optional<qsizetype> column = rejectsNull(i) ? i : callRejectingNull(i);
        // The qualifier is lowercased and its brackets removed, so [B] and b are the same table.
        if (column) names << namePart(tokens_[*column]).toLower().remove(u'[').remove(u']');
    }
    return names;
}

// Matches exactly name, dot, name, where each name is bracketed or a word that is not a keyword.
bool StatementTranslator::qualifiedColumnAt(qsizetype at) const {
    const auto named = [this](qsizetype i) {
        return i < end_ &&
               (tokens_[i].kind == TokenKind::Bracketed ||
                (tokens_[i].kind == TokenKind::Word && tokens_[i].keyword == Keyword::None));
    };
    return at + 2 < end_ && named(at) && isSymbol(tokens_[at + 1], u".") && named(at + 2);
}

// The operator must follow the column at once: "a.x = 1" qualifies, while "a.x + 1 = 2" does not.
bool StatementTranslator::rejectsNull(qsizetype at) const {
    return qualifiedColumnAt(at) && at + 3 < end_ && rejectingOperator(at + 3);
}

// "replace(t.c, ' ', '') like ...": these functions give null for a null column. The position
// of the table's name.
std::optional<qsizetype> StatementTranslator::callRejectingNull(qsizetype at) const {
    // The lookup is case-insensitive because the name is lowercased first.
    static const QStringList kNullIn = {QStringLiteral("replace"), QStringLiteral("upper"),
                                        QStringLiteral("lower"),   QStringLiteral("ltrim"),
                                        QStringLiteral("rtrim"),   QStringLiteral("substring")};
    if (at + 1 >= end_ || tokens_[at].kind != TokenKind::Word ||
        !kNullIn.contains(tokens_[at].text.toString().toLower()) ||
        !isSymbol(tokens_[at + 1], u"(") || !qualifiedColumnAt(at + 2))
        return std::nullopt;
    // Depth counts from the call's own parenthesis, so its first return to 0 is the matching ")".
    // The operator must come right after that parenthesis, and a call left unclosed in the range
    // gives none.
    int depth = 0;
    for (qsizetype i = at + 1; i < end_; ++i) {
        if (isSymbol(tokens_[i], u"(")) ++depth;
        if (isSymbol(tokens_[i], u")") && --depth == 0)
            return i + 1 < end_ && rejectingOperator(i + 1) ? std::optional(at + 2) : std::nullopt;
    }
    return std::nullopt;
}

// The operators no null value can satisfy are the comparisons, like, in, between and is not null.
// "is null" is left out because it holds for null.
bool StatementTranslator::rejectingOperator(qsizetype at) const {
    const Token& op = tokens_[at];
    static constexpr QStringView kComparisons[] = {u"=", u"<>", u"!=", u"<", u">", u"<=", u">="};
    if (op.kind == TokenKind::Symbol)
        return std::find(std::begin(kComparisons), std::end(kComparisons), op.text) !=
               std::end(kComparisons);
    if (op.keyword == Keyword::Like || op.keyword == Keyword::In || op.keyword == Keyword::Between)
        return true;
    return op.keyword == Keyword::Is && at + 2 < end_ && tokens_[at + 1].keyword == Keyword::Not &&
           tokens_[at + 2].keyword == Keyword::Null;
}

// Returns false for the words that begin an expression.
bool StatementTranslator::clauseWord(Keyword keyword, QStringList& out, Scope& scope) {
    switch (keyword) {
        // These keywords begin an expression, so scope() hands them to expression().
        case Keyword::Case:
        case Keyword::Null:
        case Keyword::Exists:
        case Keyword::Not:
            return false;
        case Keyword::Left:
        case Keyword::Right:
            // "left(" and "right(" are the text functions, not joins.
            if (peekSymbol(u"(", 1)) return false;
            scope.listsText = false;
            break;
        case Keyword::Select:
            selectWord(out, scope);
            return true;
        case Keyword::From:
        case Keyword::Join:
        case Keyword::Inner:
        case Keyword::Outer:
        case Keyword::Full:
        case Keyword::Cross:
        case Keyword::Natural:
        case Keyword::Where:
        case Keyword::Having:
        case Keyword::On:
            scope.listsText = false;
            break;
        case Keyword::Group:
        case Keyword::Order:
            out << lower(take());
            expectKeyword(Keyword::By, "by");
            out << QStringLiteral("by");
            scope.listsText = true;
            return true;
        case Keyword::Union:
        case Keyword::Except:
        case Keyword::Intersect:
            // A union after a top is refused, because the limit would be placed after the whole
            // compound.
            if (scope.limit) unsupported(QStringLiteral("top em consulta com ") + lower(peek()));
            scope.compound = true;
            scope.listsText = false;
            out << lower(take());
            if (acceptKeyword(Keyword::All)) out << QStringLiteral("all");
            return true;
        // An alias follows as a name or a quoted literal.
        case Keyword::As:
            take();
            out << QStringLiteral("as") << alias();
            return true;
        case Keyword::Asc:
        case Keyword::Desc:
        case Keyword::Distinct:
            break;
        // values() emits the rows itself, writing each 'dd/mm/yyyy' literal in its stored form.
        case Keyword::Values:
            take();
            out << QStringLiteral("values") << values();
            return true;
        // set is a clause only in an update; anywhere else it is an error.
        case Keyword::Set:
            if (statement_ != Keyword::Update) unexpected();
            scope.listsText = false;
            break;
        case Keyword::Into:
            unsupported(QStringLiteral("select ... into"));
        case Keyword::With:
        case Keyword::Collate:
        case Keyword::Limit:
        case Keyword::Offset:
            unsupported(lower(peek()));
        default:
            unexpected();
    }
    // Every other clause word is emitted lowercased, in the place it was found.
    out << lower(take());
    return true;
}

// A distinct or all right after select is copied. A top is taken out of the list and kept in
// scope.limit, and it is refused once the scope has a union, since one limit would cover every
// select.
void StatementTranslator::selectWord(QStringList& out, Scope& scope) {
    take();
    out << QStringLiteral("select");
    if (peekKeyword(Keyword::Distinct) || peekKeyword(Keyword::All)) out << lower(take());
    if (peekKeyword(Keyword::Top)) {
        if (scope.compound) unsupported(QStringLiteral("top em consulta com union"));
        scope.limit = top();
    }
    // From here on, text pieces of the select list are collated.
    scope.listsText = true;
}

// The limit goes at the end of this select, after its order by.
QString StatementTranslator::top() {
    take();
    QString count;
    // The count is a parenthesized expression, a number or a parameter; anything else is an error.
    if (acceptSymbol(u"(")) {
        count = expression().sql;
        expectSymbol(u")");
    } else if (peek().kind == TokenKind::Number || peek().kind == TokenKind::Parameter) {
        const Token& token = take();
        // A parameter is recorded without its leading colon, the form parameters() lists.
        if (token.kind == TokenKind::Parameter) addParameter(token.text.mid(1));
        count = token.text.toString();
    } else {
        unexpected();
    }
    // Percent and with ties are refused, with the count quoted in the message.
    if (peekKeyword(Keyword::Percent)) unsupported(QStringLiteral("top %1 percent").arg(count));
    if (peekKeyword(Keyword::With) && peekKeyword(Keyword::Ties, 1))
        unsupported(QStringLiteral("top %1 with ties").arg(count));
    return count;
}

// A word or bracketed name stays a name, and a quoted alias becomes a text literal.
QString StatementTranslator::alias() {
    const Token& token = peek();
    switch (token.kind) {
        case TokenKind::Word:
        case TokenKind::Bracketed:
            return namePart(take());
        case TokenKind::String:
        case TokenKind::DoubleQuoted:
            return literal(take()).sql;
        default:
            unexpected();
    }
}

// Dates typed the Brazilian way are stored the way the database keeps them.
QString StatementTranslator::values() {
    QStringList rows;
    // Each row is a parenthesized list. An item with a storedDate uses that form in place of its
    // plain translation.
    do {
        expectSymbol(u"(");
        QStringList items;
        do {
            const Piece item = expression();
            items << (item.storedDate.isEmpty() ? item.sql : item.storedDate);
        } while (acceptSymbol(u","));
        expectSymbol(u")");
        rows << u'(' + items.join(QStringLiteral(", ")) + u')';
    } while (peekSymbol(u",") && peekSymbol(u"(", 1) && acceptSymbol(u","));
    return rows.join(QStringLiteral(", "));
}

}  // namespace orbadil::db
