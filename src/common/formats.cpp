/*
 * Holds the process-wide regional setup and converts between stored values and the texts the
 * screens show or accept: Brazilian dates, decimal commas and two-digit years. The format
 * functions return empty text for invalid or null values, and the parse functions return nullopt
 * on any text they cannot read. formatValue picks a format by the value's type and also recognises
 * date-time text stored by the database.
 */
#include "common/formats.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "db/datetext.h"

namespace orbadil {

QString applicationTitle() {
    return QStringLiteral("Orbadil ");
}

void applyRegionalSettings() {
    // pt_BR gives dd/MM/yyyy and the decimal comma to every widget that asks the locale.
    QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    // Without the group separator a thousand shows as "1000,5", not "1.000,5".
    brazil.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(brazil);
    // Without TZ the C library looks at /etc/localtime again for every local date-time built,
    // such as each date read from the database; named, the same zone is read once.
    const QString zone = QStringLiteral("/etc/localtime");
    // A TZ already set is left alone; the leading ':' names a zone file.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(zone))
        qputenv("TZ", (u':' + zone).toLocal8Bit());
}

QString formatDate(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                              : QString();
}

QString formatDecimal(double value) {
    // Worked example: 2.5 gives "2.500000", trimmed to "2.5", then "2,5"; 3.0 trims to "3"; a tiny
    // negative rounds to "-0", shown as "0".
    QString text = QString::number(value, 'f', 6);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
    text.replace(u'.', u',');
    return text == u"-0" ? QStringLiteral("0") : text;
}

std::optional<QDate> parseDate(const QString& text) {
    // Takes a four-digit year only; surrounding spaces are ignored.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> parseShortDate(const QString& text, int currentYear) {
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d\\d)$"));
    const QRegularExpressionMatch parts = shape.match(text.trimmed());
    if (!parts.hasMatch()) return std::nullopt;
    const int lastDigits = parts.captured(3).toInt();
    // Worked example: in 2026, "24" gives 26-24=2 years back, 2024; "85" gives (26-85+100)%100=41
    // years back, 1985; "26" gives 2026.
    const int year = currentYear - ((currentYear % 100 - lastDigits + 100) % 100);
    const QDate date(year, parts.captured(2).toInt(), parts.captured(1).toInt());
    // Impossible days, such as 31/02/24, give nullopt.
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> parseShortDate(const QString& text) {
    return parseShortDate(text, QDate::currentDate().year());
}

std::optional<double> parseDecimal(const QString& text) {
    QString normal = text.trimmed();
    // The comma becomes a dot, so "2,5" and "2.5" both read; "1.234,5" turns into "1.234.5" and
    // fails.
    normal.replace(u',', u'.');
    bool ok = false;
    const double value = normal.toDouble(&ok);
    if (!ok || normal.isEmpty()) return std::nullopt;
    return value;
}

QString formatValue(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        // Doubles and floats take the comma format, dates the dd/MM/yyyy ones.
        case QMetaType::Double:
        case QMetaType::Float:
            return formatDecimal(value.toDouble());
        case QMetaType::QDateTime:
            return formatDateTime(value.toDateTime());
        case QMetaType::QDate:
            return formatDate(value.toDate());
        default:
            break;
    }
    const QString text = value.toString();
    // A date-time computed on SQLite (getdate(), max(...)) arrives as its stored text.
    if (text.size() == 19 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ')
        if (auto when = db::fromStoredText(text)) return formatDateTime(*when);
    return text;
}

}  // namespace orbadil
