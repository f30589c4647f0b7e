#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

#include "db/dialect/keywords.h"
#include "db/dialect/tokenizer.h"

namespace orbadil::db {

// Where each statement of a batch starts and ends, in token positions [begin, end). The server
// runs statements written one after the other without a separator; so does this.
struct TokenRange {
    qsizetype begin;
    qsizetype end;
};
QList<TokenRange> splitStatements(const QList<Token>& tokens);

// Translates one statement of the server's dialect into SQLite.
class StatementTranslator {
  public:
    // rangeColumns, dateRangeColumns: see SqliteRewriter::setRangeColumns.
    StatementTranslator(const QList<Token>& tokens, TokenRange range,
                        const QHash<QString, QString>& catalogs, const QSet<QString>& rangeColumns,
                        const QSet<QString>& dateRangeColumns);

    // Empty when nothing needs to run on SQLite (set rowcount 0). Throws DialectError.
    QString translate();
    // The named parameters it carries, without the colon, in order of first appearance.
    const QStringList& parameters() const { return parameters_; }

    // A translated expression and what is known of the value it gives.
    struct Piece {
        enum class Kind {
            Column,    // a column reference: it brings its own collation and affinity
            Number,    // a numeric literal
            Numeric,   // gives a number or null
            String,    // a text literal
            Text,      // gives text or null
            Mixed,     // '+' whose operands' types are known only when it runs
            DateTime,  // gives a date-time in the stored form
            Parameter,
            Null,
            Logical,
            Other,
        };
        QString sql;
        Kind kind = Kind::Other;
        bool atomic = true;  // needs no parentheses before a postfix COLLATE
        QString storedDate;  // a 'dd/mm/yyyy' literal written the way dates are stored
    };

  private:
    using Kind = Piece::Kind;

    // One select, or selects joined by union, up to the end or its closing parenthesis.
    struct Scope {
        std::optional<QString> limit;  // from its top
        bool compound = false;
        bool listsText = false;     // in the select list, group by or order by
        qsizetype whereBegin = -1;  // the where condition's tokens
        qsizetype whereEnd = -1;
    };
    struct TypeSpec {
        enum class Category { Text, Integer, Decimal, DateTime };
        QString text;
        Category category;
    };

    // Cursor.
    bool atEnd() const { return pos_ >= end_; }
    const Token& peek(qsizetype ahead = 0) const;
    const Token& take();
    bool peekSymbol(QStringView symbol, qsizetype ahead = 0) const;
    bool acceptSymbol(QStringView symbol);
    void expectSymbol(QStringView symbol);
    bool peekKeyword(Keyword keyword, qsizetype ahead = 0) const;
    bool acceptKeyword(Keyword keyword);
    void expectKeyword(Keyword keyword, const char* spelling);
    [[noreturn]] void unexpected() const;

    // Statements and clauses.
    QString setOption();
    QString scope(bool nested);
    bool clauseWord(Keyword keyword, QStringList& out, Scope& scope);
    void selectWord(QStringList& out, Scope& scope);
    QString top();
    QSet<QString> nullRejected(const Scope& scope) const;
    bool rejectsNull(qsizetype at) const;
    std::optional<qsizetype> callRejectingNull(qsizetype at) const;
    bool qualifiedColumnAt(qsizetype at) const;
    bool rejectingOperator(qsizetype at) const;
    QString alias();
    QString values();

    // Expressions, loosest binding first.
    static Piece logical(const QString& sql);
    static Piece collated(const Piece& piece);
    static bool needsCollation(std::initializer_list<const Piece*> operands);
    static void useStoredDate(Piece& piece);
    Piece expression();
    Piece conjunction();
    Piece negation();
    Piece predicate();
    Piece comparison(Piece left, QString op, Piece right);
    Piece between(Piece value, Piece low, Piece high, bool negated);
    Piece inList(Piece value, bool negated);
    Piece additive();
    Piece combine(QChar op, const Piece& left, const Piece& right);
    Piece term();
    Piece unary();
    Piece primary();
    Piece wordPrimary();
    Piece group();
    Piece caseExpression();
    Piece name();
    static Piece literal(const Token& token);

    // Index ranges for prefix searches on the range columns.
    Piece likePredicate(const Piece& value, bool negated);
    Piece prefixEquality(const QString& call, Piece equality, qsizetype literal) const;
    std::optional<QString> literalAt(qsizetype at) const;
    std::optional<Piece> withPrefixRange(const Piece& column, const QString& prefix,
                                         const QString& test) const;
    bool namedInStatement(const QString& column) const;
    std::optional<QString> rangeColumnName(const Piece& column, const QSet<QString>& names) const;

    // Index ranges for day(), month() and year() tests on the date range columns.
    struct DateTest {
        Piece column;
        QString part;        // day, month or year
        int value;           // 0 with clock
        bool clock = false;  // tested against the same part of getdate()
    };
    void rememberDatePart(const QString& function, const QList<Piece>& args, const Piece& call);
    void rememberDateTest(const QString& call, const Piece& test, qsizetype literal,
                          const QString& right);
    // The same for "convert(char(n), column, 120) = 'yyyy-MM-dd'" (n 4, 7 or 10: the year,
    // month or day), the text also as convert(char(n), 'text'[, style]).
    void rememberDateText(const TypeSpec& type, const Piece& value, const QString& style,
                          const Piece& call, const std::optional<QString>& literal);
    void rememberDateTextTest(const QString& call, const Piece& test, qsizetype literal,
                              const QString& right);
    // "convert(char(10), column, 120) between :a and :b": the range of those days, used only
    // when the values are dates as the conversion writes them.
    void rememberDateTextBetween(const QString& call, const Piece& test, const Piece& low,
                                 const Piece& high);
    QStringList dateRanges(const QList<Piece>& terms) const;

    // Function calls.
    Piece call();
    QList<Piece> arguments();
    Piece textCall(const QString& function, const QString& emitted);
    Piece aggregate(const QString& function);
    // read: the part as "year", "month" or "day" (empty for the others) and the arguments.
    Piece datePartCall(const QString& function, std::pair<QString, QList<Piece>>* read = nullptr);
    Piece convertCall();
    Piece castCall();
    Piece converted(const TypeSpec& type, const Piece& value, const QString& style);
    TypeSpec typeSpec();

    static QString namePart(const Token& token);
    QString catalogSchema(const QString& catalog) const;
    void addParameter(QStringView name);

    const QList<Token>& tokens_;
    qsizetype begin_;
    qsizetype pos_;
    qsizetype end_;
    const QHash<QString, QString>& catalogs_;
    const QSet<QString>& rangeColumns_;
    const QSet<QString>& dateRangeColumns_;
    // The column each day(column), month(column) or year(column) call emitted reads, and the
    // part.
    QHash<QString, std::pair<Piece, QString>> datePartCalls_;
    // The part each day(getdate()), month(getdate()) or year(getdate()) call emitted reads.
    QHash<QString, QString> clockParts_;
    // Each "part(column) = number" or "part(column) = part(getdate())" test emitted, by its
    // text; a date text test gives several.
    QMultiHash<QString, DateTest> dateTests_;
    // The column and length of each convert(char(n), column, 120) call emitted.
    QHash<QString, std::pair<Piece, int>> dateTextCalls_;
    // The range beside each "convert(char(10), column, 120) between" test emitted, by its text.
    QHash<QString, QString> dateTextBetweens_;
    // The value of each convert(char(n), 'text') call emitted.
    QHash<QString, QString> convertedTexts_;
    // The column each substring(column, 1, n) or left(column, n) call emitted reads from.
    QHash<QString, Piece> prefixCalls_;
    Keyword statement_ = Keyword::None;
    QStringList parameters_;
    int nesting_ = 0;  // expressions, prefix operators and nots open around the cursor
};

}  // namespace orbadil::db
