#include "scheduling/schedulerules.h"

#include <algorithm>

namespace orbadil::scheduling {

bool isWellFormed(const Period& p) {
    return p.startDate.isValid() && p.endDate.isValid() && p.startTime.isValid() &&
           p.endTime.isValid() && p.startDate <= p.endDate && p.startTime <= p.endTime &&
           p.endTime != QTime(0, 0);
}

namespace {
template <typename T>
bool meet(const T& aStart, const T& aEnd, const T& bStart, const T& bEnd) {
    return aStart <= bEnd && aEnd >= bStart;
}
}  // namespace

// One line's dates with another line's times are no conflict: both must be the same line's.
bool conflicts(const Period& added, const QList<Period>& list) {
    if (!isWellFormed(added)) return true;
    return std::any_of(list.cbegin(), list.cend(), [&](const Period& line) {
        return meet(line.startDate, line.endDate, added.startDate, added.endDate) &&
               meet(line.startTime, line.endTime, added.startTime, added.endTime);
    });
}

}  // namespace orbadil::scheduling
