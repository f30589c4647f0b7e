// Index ranges for day(), month() and year() tests. Wrapped in a function, a date column
// cannot seek its index, so "year(d) = 2024 and month(d) = 3" also gets "d >= '2024-03-01'
// and d < '2024-04-01'". Dates are stored as 'yyyy-MM-dd HH:mm:ss' text, so the range holds
// every row the tests accept, and the tests, kept beside it, keep the rows what they were.
// "year(d) = year(getdate())" gets bounds SQLite computes from the clock once per statement.
#include <QDate>
#include <QRegularExpression>

#include "db/dialect/translator.h"

namespace orbadil::db {

namespace {

bool isDatePart(const QString& function) {
    return function == u"day" || function == u"month" || function == u"year";
}

// Four-digit years only: the stored text of a later year would not sort after 9999's.
std::optional<std::pair<QDate, QDate>> periodOf(int year, int month, int day) {
    if (year < 1000 || year > 9998) return std::nullopt;
    if (month == 0) return std::pair{QDate(year, 1, 1), QDate(year + 1, 1, 1)};
    const QDate first(year, month, day == 0 ? 1 : day);
    if (!first.isValid()) return std::nullopt;
    return std::pair{first, day == 0 ? first.addMonths(1) : first.addDays(1)};
}

// The server clock's year, month or day as bounds SQLite computes once per statement.
std::pair<QString, QString> clockPeriod(bool month, bool day) {
    if (month && day)
        return {QStringLiteral("date(getdate())"), QStringLiteral("date(getdate(), '+1 day')")};
    const QString start =
        month ? QStringLiteral("'start of month'") : QStringLiteral("'start of year'");
    const QString next = month ? QStringLiteral("'+1 month'") : QStringLiteral("'+1 year'");
    return {QStringLiteral("date(getdate(), ") + start + u')',
            QStringLiteral("date(getdate(), ") + start + QStringLiteral(", ") + next + u')'};
}

}  // namespace

void StatementTranslator::rememberDatePart(const QString& function, const QList<Piece>& args,
                                           const Piece& call) {
    if (!isDatePart(function) || args.size() != 1) return;
    if (args[0].kind == Kind::Column) datePartCalls_.insert(call.sql, {args[0], function});
    if (args[0].sql == u"getdate()") clockParts_.insert(call.sql, function);
}

// "part(column) = number", the number alone on the right, or "part(column) = part(getdate())".
void StatementTranslator::rememberDateTest(const QString& call, const Piece& test,
                                           qsizetype literal, const QString& right) {
    const auto& [column, part] = datePartCalls_.value(call);
    if (!rangeColumnName(column, dateRangeColumns_)) return;
    if (clockParts_.value(right) == part) {
        dateTests_.insert(test.sql, {column, part, 0, true});
        return;
    }
    if (pos_ != literal + 1 || tokens_[literal].kind != TokenKind::Number) return;
    bool ok = false;
    const int value = tokens_[literal].text.toInt(&ok);
    if (ok) dateTests_.insert(test.sql, {column, part, value});
}

namespace {

// The characters of "yyyy-MM-dd HH:mm:ss" that convert(char(n), date, 120) keeps, when they
// end at the year, the month or the day; 0 otherwise.
int dateTextLength(const QString& type) {
    static const QRegularExpression kChar(QStringLiteral("^n?(var)?char\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = kChar.match(type);
    const int length = match.hasMatch() ? match.captured(2).toInt() : 0;
    return length == 4 || length == 7 || length == 10 ? length : 0;
}

}  // namespace

void StatementTranslator::rememberDateText(const TypeSpec& type, const Piece& value,
                                           const QString& style, const Piece& call,
                                           const std::optional<QString>& literal) {
    const int length = dateTextLength(type.text);
    if (length == 0) return;
    if (literal)
        convertedTexts_.insert(call.sql, literal->left(length));
    else if (style == u"120" && value.kind == Kind::Column)
        dateTextCalls_.insert(call.sql, {value, length});
}

// "convert(char(n), column, 120) = text", the text alone on the right or converted itself.
void StatementTranslator::rememberDateTextTest(const QString& call, const Piece& test,
                                               qsizetype literal, const QString& right) {
    std::optional<QString> text = literalAt(literal);
    if (!text && convertedTexts_.contains(right)) text = convertedTexts_.value(right);
    if (!text) return;
    const auto& [column, length] = dateTextCalls_.value(call);
    QString value = *text;
    while (value.endsWith(u' ')) value.chop(1);  // the collation ignores trailing blanks
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate date =
        QDate::fromString(value + QStringLiteral("-01-01").right(10 - value.size()), format);
    if (value.size() != length || !date.isValid() || date.toString(format).left(length) != value ||
        !rangeColumnName(column, dateRangeColumns_))
        return;
    dateTests_.insert(test.sql, {column, QStringLiteral("year"), date.year()});
    if (length >= 7) dateTests_.insert(test.sql, {column, QStringLiteral("month"), date.month()});
    if (length == 10) dateTests_.insert(test.sql, {column, QStringLiteral("day"), date.day()});
}

// Parameters only: a value that is not a date as "yyyy-MM-dd" leaves its end of the range
// open, so the rows stay those the test accepts whatever is bound.
void StatementTranslator::rememberDateTextBetween(const QString& call, const Piece& test,
                                                  const Piece& low, const Piece& high) {
    const auto& [column, length] = dateTextCalls_.value(call);
    if (length != 10 || low.kind != Kind::Parameter || high.kind != Kind::Parameter ||
        !rangeColumnName(column, dateRangeColumns_))
        return;
    const QString from = QStringLiteral("case when date(%1) = %1 then %1 else '' end").arg(low.sql);
    const QString to =
        QStringLiteral("case when date(%1) = %1 then date(%1, '+1 day') else char(1114111) end")
            .arg(high.sql);
    dateTextBetweens_.insert(test.sql, column.sql + QStringLiteral(" >= ") + from +
                                           QStringLiteral(" and ") + column.sql +
                                           QStringLiteral(" < ") + to);
}

// For each column with a year among the terms' tests, the range of that year, or of its month
// or day when those are tested too: numbers, or the clock's parts (never a mix).
QStringList StatementTranslator::dateRanges(const QList<Piece>& terms) const {
    struct Parts {
        Piece column;
        QHash<QString, int> values;
        QSet<QString> clock;
    };
    QList<Parts> columns;
    for (const Piece& term : terms) {
        for (const DateTest& test : dateTests_.values(term.sql)) {
            auto same = std::find_if(columns.begin(), columns.end(), [&](const Parts& p) {
                return p.column.sql == test.column.sql;
            });
            if (same == columns.end()) same = columns.insert(columns.end(), {test.column, {}, {}});
            if (test.clock)
                same->clock.insert(test.part);
            else if (!same->values.contains(test.part))
                same->values.insert(test.part, test.value);
        }
    }
    QStringList ranges;
    for (const Piece& term : terms)
        if (dateTextBetweens_.contains(term.sql)) ranges << dateTextBetweens_.value(term.sql);
    const QString format = QStringLiteral("yyyy-MM-dd");
    for (const Parts& p : std::as_const(columns)) {
        if (!p.clock.isEmpty()) {
            if (!p.values.isEmpty() || !p.clock.contains(QStringLiteral("year"))) continue;
            const bool month = p.clock.contains(QStringLiteral("month"));
            const auto [from, to] =
                clockPeriod(month, month && p.clock.contains(QStringLiteral("day")));
            ranges << p.column.sql + QStringLiteral(" >= ") + from + QStringLiteral(" and ") +
                          p.column.sql + QStringLiteral(" < ") + to;
            continue;
        }
        const auto period = periodOf(p.values.value(QStringLiteral("year")),
                                     p.values.value(QStringLiteral("month")),
                                     p.values.value(QStringLiteral("day")));
        if (!period) continue;
        ranges << p.column.sql + QStringLiteral(" >= '") + period->first.toString(format) +
                      QStringLiteral("' and ") + p.column.sql + QStringLiteral(" < '") +
                      period->second.toString(format) + u'\'';
    }
    return ranges;
}

}  // namespace orbadil::db
