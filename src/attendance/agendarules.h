#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

// The agenda's rules that need no database: the weekly grid's bands, the header of a week and
// the texts that depend on the period.
namespace orbadil::attendance {

// The row labels of the weekly grid, "07:00" to "19:30". After "14:00" come "15:30" and
// "16:30": the bands are not regular.
const QStringList& bandLabels();

// The band (0 for "07:00" ... 21 for "19:00") that holds a time: label <= time < next label.
// -1 before "07:00" and from "19:30" on.
int bandOf(QTime time);

// The seven dates over the Monday-to-Sunday columns for a week whose first day is given: the
// Monday-to-Sunday week that holds that day, or the following one when it is a Sunday.
std::array<QDate, 7> weekHeaderDates(QDate firstDay);

// The column titles of the weekly grid, with their dates; without dates when none is valid.
QStringList weekHeaderTitles(const std::array<QDate, 7>& dates);

enum class Period { Day, Month, Year };

// "dia", "mês", "ano", as the status bar names the period.
QString periodWord(Period period);
// The first line of the period summary.
QString summaryTitle(Period period, QDate date);

}  // namespace orbadil::attendance
