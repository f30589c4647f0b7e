/*
 * Converts date-times to and from the stored text form and reads Brazilian day/month/year text.
 * The exact 19-character stored form is parsed by hand and kept per thread in a bounded cache;
 * other ISO-like forms and Brazilian text go through regular expressions that share one builder,
 * which gives nothing for an impossible date or time.
 */
#include "db/datetext.h"

#include <QHash>
#include <QRegularExpression>

namespace orbadil::db {

namespace {

// The cache is emptied wholesale once it reaches this many entries.
constexpr qsizetype kBuiltKept = 4096;

std::optional<QDateTime> build(int year, int month, int day, int hour, int minute, int second,
                               int msec) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

int capturedInt(const QRegularExpressionMatch& m, int group) {
    // An absent optional group reads as 0, so "2024-03-05" gives midnight.
    return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt();
}

std::optional<QDateTime> fromMatch(const QRegularExpressionMatch& m, int y, int mo, int d) {
    if (!m.hasMatch()) return std::nullopt;
    // The first three fraction digits are milliseconds, padded on the right: ".5" gives 500 ms and
    // ".1234" gives 123 ms.
    QString fraction = m.captured(7).left(3);
    while (!fraction.isEmpty() && fraction.size() < 3) fraction += u'0';
    // Groups 4 to 7 hold the time in both patterns; the caller gives the positions of year, month
    // and day.
    return build(capturedInt(m, y), capturedInt(m, mo), capturedInt(m, d), capturedInt(m, 4),
                 capturedInt(m, 5), capturedInt(m, 6), fraction.isEmpty() ? 0 : fraction.toInt());
}

// The stored form itself, "yyyy-MM-dd HH:mm:ss", read without the pattern: nearly every value
// read from the database is in it.
std::optional<QDateTime> fromStoredForm(QStringView text) {
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' ||
        text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const auto number = [text](qsizetype at, qsizetype digits) {
        int value = 0;
        for (qsizetype i = at; i < at + digits; ++i) {
            // A non-digit gives -1, which the loop below rejects.
            if (text[i] < u'0' || text[i] > u'9') return -1;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const int parts[] = {number(0, 4),  number(5, 2),  number(8, 2),
                         number(11, 2), number(14, 2), number(17, 2)};
    qint64 packed = 0;
    for (const int part : parts) {
        if (part < 0) return std::nullopt;
        // "2024-03-05 14:07:09" packs to 20240305140709, one key per distinct set of six parts.
        packed = packed * 100 + part;
    }
    // A local date-time costs a time-zone lookup to build, and a list repeats its slots row
    // after row: keep the ones built lately.
    thread_local QHash<qint64, std::optional<QDateTime>> built;
    // Impossible dates such as "2024-02-30 00:00:00" are kept too, as an empty result.
    if (const auto found = built.constFind(packed); found != built.cend()) return *found;
    if (built.size() >= kBuiltKept) built.clear();
    return *built.insert(packed,
                         build(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], 0));
}

}  // namespace

QString toStoredText(const QDateTime& value) {
    return value.toString(QString::fromLatin1(kStoredDateTimeFormat));
}

QString toStoredText(const QDate& value) {
    return toStoredText(QDateTime(value, QTime(0, 0)));
}

std::optional<QDateTime> fromStoredText(QStringView text) {
    // Anything not in the exact stored form, such as "2024-03-05T14:07", falls through to the
    // pattern.
    if (auto stored = fromStoredForm(text)) return stored;
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?\s*$)"));
    return fromMatch(pattern.match(text), 1, 2, 3);
}

std::optional<QDateTime> fromBrazilianText(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?\s*$)"));
    // Day comes first in this form, so "05/03/2024" reads as 5 March 2024.
    return fromMatch(pattern.match(text), 3, 2, 1);
}

}  // namespace orbadil::db
