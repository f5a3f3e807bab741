#pragma once

// Locale-aware date texts, weekday and month names on ICU, for the device calendar plugin. Kept apart from
// the calendar methods so that the device-calendar implementation can delegate its date part here.
//
// A format name is an ICU skeleton ("MMMdEEE", "yyyyMMMd"): the locale's best pattern for it is used, so
// "MMMdEEE" is "Sat, Mar 9" in en-US and "3月9日(土)" in ja-JP. Dates are Gregorian year, month, day; the
// text is in the locale's own calendar (Buddhist years in th-TH, for example). A date that does not exist
// gives "null".

#include <string>
#include <string_view>

namespace Talvorn::Platform::Desktop {

class DesktopDateTexts {
public:
    static constexpr std::string_view NullText = "null";

    static std::string Format(int year, int month, int day, std::string_view skeleton);
    // 1 = Sunday ... 7 = Saturday; the empty text outside that range.
    static std::string DayOfWeekName(int dayOfWeek, bool isShort);
    // 1 = January ... 12 = December, the stand-alone full name; the empty text outside that range.
    static std::string MonthName(int month);
    // 1 = Sunday ... 7 = Saturday; 0 for a date that does not exist.
    static int WeekdayValue(int year, int month, int day);
};

} // namespace Talvorn::Platform::Desktop
