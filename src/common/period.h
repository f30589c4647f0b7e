#pragma once

#include <QDate>
#include <QDateTime>

class QDateEdit;

namespace orbadil {

// A date field of a period selection: dd/mm/yyyy with a calendar, Enter moves on.
QDateEdit* datePicker(const char* name, const QDate& date);

// False, after saying so and putting the focus on the start, when the end comes first.
bool periodInOrder(QDateEdit* start, QDateEdit* end);

// A period's first and last moments: the whole of its last day counts.
QDateTime periodStart(const QDate& start);
QDateTime periodEnd(const QDate& end);

}  // namespace orbadil
