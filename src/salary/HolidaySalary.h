#pragma once

// The holiday wage of a pay rule and what counts as a holiday: chosen weekdays, and optionally the public
// holidays of the device's holiday calendars.

#include "json/Json.h"
#include <vector>

namespace Marrowgate::Data {

class ISalaryEventSource;

class HolidaySalary {
public:
    // Index 0 Monday ... 5 Saturday, 6 Sunday.
    static constexpr int DayOfWeekCount = 7;

    bool isOn = false;
    // Per hour, or per day for a daily wage.
    double salary = 0.0;
    std::vector<bool> dayOfWeeks{false, false, false, false, false, true, true};
    bool includePublicHoliday = false;

    // The holiday test of a date, given its weekday number (1 Sunday, 2 Monday ... 7 Saturday) and whether
    // the device calendars report a public holiday on it. Off: never a holiday. An unknown weekday number,
    // or a weekday beyond a short stored list, is not a holiday.
    bool IsHoliday(int weekdayValue, bool isPublicHoliday) const;
    // The holiday test of y/m/d: public holidays from `publicHolidays` (when included and given), the
    // weekday from the native plugin.
    bool IsHoliday(int year, int month, int day, const ISalaryEventSource* publicHolidays) const;
    // The dayOfWeeks index of a weekday number (1 Sunday ... 7 Saturday), or -1.
    static int DayOfWeekIndex(int weekdayValue);

    bool IsEqual(const HolidaySalary& other) const;

    MG_JSON_FIELDS(HolidaySalary, isOn, salary, dayOfWeeks, includePublicHoliday)
};

} // namespace Marrowgate::Data
