#pragma once

// Date helpers shared by the pay cycles and pay rules.

#include "calendar/Date.h"
#include "calendar/Period.h"

#include <string>

namespace Marrowgate::Data {

class CalculateSalaryUtil {
public:
    // y/m/d, with a day past the month's end (END_OF_MONTH included) taken as its last day.
    static Date CreateDateTimeWithCheck(int year, int month, int day);
    // The first day of the monthly pay period that closes in month y/m: the day after the closing day of
    // the month before.
    static Date GetSalaryStart(int year, int month, int closingDate);
    // Month y/m moved by `months` (either direction).
    static void AddMonths(int& year, int& month, int months);
    // A whole-day period from `start` to `end` (both days included); pay periods use only the dates.
    static Period CreateDayPeriod(const Date& start, const Date& end);
    // The localised END_OF_MONTH text for 32, else the day number.
    static std::string GetDayText(int day);
    // A localised format with "{0}" replaced by `value` (the text tables write their placeholders so).
    static std::string FormatWithArgument(const std::string& format, const std::string& value);
};

} // namespace Marrowgate::Data
