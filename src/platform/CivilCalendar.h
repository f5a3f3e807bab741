#pragma once

// Proleptic Gregorian day arithmetic on plain integers. Day numbers count from 0001-01-01 (day 0), the epoch
// of DateTime. The conversions are exact for any year an int can hold, so callers can move dates freely and
// only range-check when they build a DateTime.

#include <cstdint>

namespace Talvorn::Platform {

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;

    constexpr bool operator==(const CivilDate&) const = default;
};

namespace CivilCalendar {

constexpr bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 0 for a month outside 1..12, so that a bad month never indexes anything.
constexpr int DaysInMonth(int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to year-month-day (H. Hinnant's days_from_civil, shifted to our epoch).
constexpr int64_t DayNumber(int64_t year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = month > 2 ? month - 3 : month + 9;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306; // 306: days from 0000-03-01 to 0001-01-01
}

constexpr CivilDate FromDayNumber(int64_t dayNumber) {
    const int64_t z = dayNumber + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{static_cast<int>(year), month, day};
}

// 0 = Sunday ... 6 = Saturday. 0001-01-01 was a Monday.
constexpr int DayOfWeek(int64_t dayNumber) {
    const int64_t r = (dayNumber + 1) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

// Months counted from year 0, month 1, so that month arithmetic is plain integer arithmetic.
constexpr int64_t MonthIndex(int64_t year, int month) {
    return year * 12 + (month - 1);
}
constexpr int YearOfMonthIndex(int64_t index) {
    return static_cast<int>(index >= 0 ? index / 12 : (index - 11) / 12);
}
constexpr int MonthOfMonthIndex(int64_t index) {
    const int64_t r = index % 12;
    return static_cast<int>((r < 0 ? r + 12 : r) + 1);
}

} // namespace CivilCalendar
} // namespace Talvorn::Platform
