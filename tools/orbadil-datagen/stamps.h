#pragma once

#include <string_view>

namespace orbadil::datagen {

// A day as the number of days since 1970-01-01; cheap to add to and to compare.
using Day = int;

Day dayOf(int year, int month, int day);
// 0 Sunday .. 6 Saturday.
int weekday(Day day);
// The next Monday..Saturday from day on.
Day workday(Day day);

// The stored date-time text 'yyyy-MM-dd HH:mm:ss' of a day and a time of day, in a buffer
// of its own (valid until the next call on the same object).
class Stamp {
  public:
    std::string_view at(Day day, int secondOfDay = 0);
    std::string_view at(Day day, int hour, int minute) {
        return at(day, hour * 3600 + minute * 60);
    }

  private:
    char text_[20] = {};
};

// The span the synthetic records fall in: fixed, so that the data do not depend on the day
// they are generated.
inline const Day kFirstDay = dayOf(2010, 1, 4);
inline const Day kLastRegistration = dayOf(2024, 12, 31);
inline const Day kLastDay = dayOf(2025, 6, 30);

}  // namespace orbadil::datagen
