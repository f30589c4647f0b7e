/*
 * Holds the agenda rules that need no database: the fixed row labels of the weekly grid and the
 * row a time falls in, the dates and titles over the grid's Monday-to-Sunday columns, and the
 * texts that change with the day, month or year chosen. The label list is built once and shared by
 * every caller, and weekHeaderTitles takes the array that weekHeaderDates returns.
 */
#include "attendance/agendarules.h"

namespace orbadil::attendance {

const QStringList& bandLabels() {
    static const QStringList labels{
        QStringLiteral("07:00"), QStringLiteral("07:30"), QStringLiteral("08:00"),
        QStringLiteral("08:30"), QStringLiteral("09:00"), QStringLiteral("09:30"),
        QStringLiteral("10:00"), QStringLiteral("10:30"), QStringLiteral("11:00"),
        QStringLiteral("11:30"), QStringLiteral("12:00"), QStringLiteral("12:30"),
        QStringLiteral("13:00"), QStringLiteral("13:30"), QStringLiteral("14:00"),
        QStringLiteral("15:30"), QStringLiteral("16:30"), QStringLiteral("17:00"),
        QStringLiteral("17:30"), QStringLiteral("18:00"), QStringLiteral("18:30"),
        QStringLiteral("19:00"), QStringLiteral("19:30")};
    return labels;
}

int bandOf(QTime time) {
    if (!time.isValid()) return -1;
    // Times are compared as "HH:mm" text. The zero-padded, fixed-width form makes text order match
    // time order.
    const QString hour = time.toString(QStringLiteral("HH:mm"));
    const QStringList& labels = bandLabels();
    // The last label only closes the band before it, so it gets no index of its own. Example:
    // 14:45 lies between "14:00" and "15:30" and gives 14, while 19:40 fits no pair and gives -1.
    for (int i = 0; i + 1 < labels.size(); ++i)
        if (labels[i] <= hour && hour < labels[i + 1]) return i;
    return -1;
}

std::array<QDate, 7> weekHeaderDates(QDate firstDay) {
    const int weekday = firstDay.dayOfWeek();  // Monday 1 ... Sunday 7
    // Example: a Wednesday (weekday 3) steps back two days to its Monday, and a Sunday (7) moves
    // on one day to the next Monday. An invalid firstDay stays invalid through addDays, so all
    // seven dates come out invalid.
    const QDate monday = weekday == 7 ? firstDay.addDays(1) : firstDay.addDays(1 - weekday);
    std::array<QDate, 7> dates;
    for (int i = 0; i < 7; ++i) dates[i] = monday.addDays(i);
    return dates;
}

QStringList weekHeaderTitles(const std::array<QDate, 7>& dates) {
    static const char* const names[] = {"Segunda", "Terça",  "Quarta", "Quinta",
                                        "Sexta",   "Sabado", "Domingo"};
    QStringList titles;
    for (int i = 0; i < 7; ++i) {
        // The names are read as UTF-8 so that "Terça" keeps its accent.
        const QString name = QString::fromUtf8(names[i]);
        // Each column is decided on its own, and an invalid date leaves just the weekday name.
        titles << (dates[i].isValid()
                       ? name + u' ' + dates[i].toString(QStringLiteral("dd/MM/yyyy")).left(10)
                       : name);
    }
    return titles;
}

QString periodWord(Period period) {
    switch (period) {
        case Period::Day:
            return QStringLiteral("dia");
        case Period::Month:
            return QStringLiteral("mês");
        case Period::Year:
            return QStringLiteral("ano");
    }
    return {};
}

QString summaryTitle(Period period, QDate date) {
    const QString day = date.toString(QStringLiteral("dd"));
    const QString month = date.toString(QStringLiteral("MM"));
    const QString year = date.toString(QStringLiteral("yyyy"));
    switch (period) {
        case Period::Day:
            return QStringLiteral("Dados dos dia ") + day + u'/' + month + u'/' + year;
        case Period::Month:
            return QStringLiteral("Dados do mês ") + month + u'/' + year;
        case Period::Year:
            return QStringLiteral("Dados anual :") + year;
    }
    return {};
}

}  // namespace orbadil::attendance
