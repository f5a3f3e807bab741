#pragma once

// Date helpers of the calendar model (not the localisation helpers).

#include "calendar/CalendarTypes.h"

#include <cstdint>
#include <string>

namespace Marrowgate::Data {

class EventData;
class IEventContext;

class Util {
public:
    // Inclusive at both ends: ranges that share only one day overlap.
    static bool CheckPeriodOverlap(DateTime startA, DateTime endA, DateTime startB, DateTime endB) {
        return startA <= endB && endA >= startB;
    }
    static bool CheckPeriodOverlap(int64_t startA, int64_t endA, int64_t startB, int64_t endB) {
        return startA <= endB && endA >= startB;
    }

    static bool IsToday(DateTime dateTime);
    // 0 = Sunday ... 6 = Saturday to the repeat-rule numbering 1 = Sunday ... 7 = Saturday; else 0.
    static int ConvertDOW(int dow);
    // Which occurrence of its weekday in its month the day is: 1 for days 1-7, ..., 5 for days 29-31.
    static int GetWeekNumberOfDOW(DateTime dateTime);
    // The nth (1-based) day of weekday `dow` (0 = Sunday) in the month, at midnight; false when the month
    // has fewer such days, nth is below 1, or the month or weekday is out of range.
    static bool GetDateByNthDow(int year, int month, int nth, int dow, DateTime& dateTime);

    // One-character Japanese weekday label, "日" (Sunday) ... "土" (Saturday); empty for anything else.
    static std::string GetWeekdayString(int dow);
    static std::string GetWeekdayString(int y, int m, int d);
    // The day picker's row label, always in Japanese form: "{M}月{d}日({weekday})", with month and day
    // right-aligned in two characters when `same_width`; with `year_enable`, 31 December and 1 January get
    // the year in front, right-aligned in four characters and followed by a space.
    static std::string CreateDateString(DateTime dateTime, bool same_width, bool year_enable);
    // The brand of the device calendar service, put into texts that name it.
    static std::string GetDeviceCalendarPrefix() { return "Google"; }

    // Whether an event is a stamped shift: its side data says so (looked up with the identifier as it is),
    // or its location has the workplace encoding "<name>;BT=<minutes>;" and names an existing workplace.
    // The one-argument form asks the current event context.
    static bool IsShiftEvent(const EventData& event);
    static bool IsShiftEvent(const EventData& event, const IEventContext& context);
};

} // namespace Marrowgate::Data
