#pragma once

#include <QDate>
#include <QStringList>
#include <QVariant>

#include "attendance/agendarules.h"

// The statements the agenda and its search share.
namespace orbadil::attendance {

// What the day list, the week and the summary are filtered by; a null key: any.
struct AgendaFilter {
    QVariant unit;
    QVariant status;
    Period period = Period::Day;
    QDate date;
};

// The day list's select with its joins, before any condition.
QStringList dayListSelect();
// The unit and status conditions on the booked unit and the status, " and a.".
QStringList keyLines(const AgendaFilter& filter);
// The day, month and year lines of the period.
QStringList periodLines(const AgendaFilter& filter);
// The whole day list: attendances of active owners.
QStringList dayListStatement(const AgendaFilter& filter);
// The week's attendances, whatever the owner, from :pInicio up to :pFim.
QStringList weekCountStatement(const AgendaFilter& filter);

}  // namespace orbadil::attendance
