/*
 * Converts between calendar dates and a count of days from 1970-01-01, and writes date-time text
 * without allocating. civil() splits the count into 400-year eras of 146097 days that start on 1
 * March, so a leap day falls at the end of its counted year. dayOf() runs the same arithmetic
 * backwards. Stamp::at() fills its own buffer digit by digit, so each view it returns is
 * overwritten by the next call.
 */
#include "orbadil-datagen/stamps.h"

namespace orbadil::datagen {

namespace {

// Howard Hinnant's days-from-civil and civil-from-days.
struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

Civil civil(Day z) {
    // Tracing day 0: z becomes 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, d 1, m 1, and
    // the year is 369 + 1600 + 1 = 1970.
    z += 719468;
    // Integer division truncates toward zero, so a negative z is shifted down first to floor it
    // into the earlier era.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the civil year after the March-based year that was counted.
    return {int(yoe) + era * 400 + (m <= 2), m, d};
}

// Fills exactly width places from the right and pads with zeros; any digits above width are
// dropped.
void digits(char* out, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = char('0' + value % 10);
}

}  // namespace

Day dayOf(int year, int month, int day) {
    // January and February count as months 11 and 12 of the year before, matching civil().
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yoe = unsigned(year - era * 400);
    const unsigned doy = unsigned((153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int(doe) - 719468;
}

int weekday(Day day) {
    // C++ remainder keeps the sign, so a day before 1970 gives -6..0 here; adding 11 keeps the sum
    // positive. Day 0 gives 11 % 7 = 4, Thursday.
    return (day % 7 + 11) % 7;  // 1970-01-01 was a Thursday
}

Day workday(Day day) {
    // Only Sunday moves, to the Monday after.
    return weekday(day) == 0 ? day + 1 : day;
}

std::string_view Stamp::at(Day day, int secondOfDay) {
    const Civil c = civil(day);
    digits(text_, unsigned(c.year), 4);
    text_[4] = '-';
    digits(text_ + 5, c.month, 2);
    text_[7] = '-';
    digits(text_ + 8, c.day, 2);
    text_[10] = ' ';
    // For secondOfDay 45296: 45296 / 3600 = 12 hours, 754 % 60 = 34 minutes, 45296 % 60 = 56
    // seconds, giving 12:34:56.
    digits(text_ + 11, unsigned(secondOfDay / 3600), 2);
    text_[13] = ':';
    digits(text_ + 14, unsigned(secondOfDay / 60 % 60), 2);
    text_[16] = ':';
    digits(text_ + 17, unsigned(secondOfDay % 60), 2);
    return {text_, 19};
}

}  // namespace orbadil::datagen
