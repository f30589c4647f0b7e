#pragma once

#include <QDate>
#include <QList>
#include <QTime>

namespace orbadil::scheduling {

// A period of a professional's schedule: every day from startDate to endDate, from startTime
// to endTime of that day.
struct Period {
    QDate startDate, endDate;
    QTime startTime, endTime;
};

// A range runs forwards and ends before the day does: a period that ends at 00:00 would end
// before it starts.
bool isWellFormed(const Period& period);

// Whether a period may join a list: it must be well formed, and no one line of the list may
// meet it both in its dates and in its times. Edges meet (12:00 against 12:00, the same day).
bool conflicts(const Period& added, const QList<Period>& list);

}  // namespace orbadil::scheduling
