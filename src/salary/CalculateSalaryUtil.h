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

    // ----- Money and working-time texts and the currency's smallest unit
    // The currency's maximum number of fraction digits (native plugin); 0..9 (anything else reads as 2, the
    // common case, so that a broken answer cannot blow up the flooring).
    static int GetCurrencyFractionDigits();
    // floor(v x 10^digits) / 10^digits. A product that lands a hair below a whole unit only because of
    // binary rounding (0.29 x 100 = 28.999999999999996) counts as that unit.
    static double FloorToFractionDigits(double value, int digits);
    // The amount in the localised money format (native plugin).
    static std::string GetLocalizedAmountString(double amount);
    // "<h>h <mm>m": whole hours, then the remaining minutes with two digits (90 gives "1h 30m").
    static std::string GetLocalizedTimesString(int minutes);
    // The localised day-count text (native plugin).
    static std::string GetLocalizedDaysString(int days);
};

} // namespace Marrowgate::Data
