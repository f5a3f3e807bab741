#pragma once

// The app's date-time: 100-nanosecond ticks since 0001-01-01 00:00 in the proleptic Gregorian calendar, with
// no time zone. Every event time is a local wall-clock value of this kind; the one place that holds UTC
// values (day background keys) says so itself. Valid years are 1 to 9999.
//
// Calendar arithmetic follows what the calendar code relies on:
//  - AddMonths keeps the day of month, clamped to the target month's length (31 Jan + 1 month = 28/29 Feb);
//    each call starts from this value, so nothing clamped is carried into later months.
//  - AddYears is AddMonths(12 * years): 29 Feb becomes 28 Feb in a common year.
//  - DayOfWeek is 0 = Sunday ... 6 = Saturday.
// Building or moving a value outside years 1..9999 throws std::out_of_range (an argument fault).

#include "platform/CivilCalendar.h"
#include "platform/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Talvorn::Platform {

class DateTime {
public:
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;
    static constexpr int64_t MaxTicks =
        3'652'059LL * TimeSpan::TicksPerDay - 1; // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00.
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime FromTicks(int64_t ticks);
    static DateTime FromDayNumber(int64_t dayNumber);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // Each field is first clamped into its own range (the day to the month's length), so any integers give
    // a value: used where fields come from text or records that may hold anything.
    static DateTime FromFieldsClamped(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    static bool IsLeapYear(int year) { return CivilCalendar::IsLeapYear(year); }
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month) { return CivilCalendar::DaysInMonth(year, month); }
    static bool IsValidDate(int year, int month, int day);

    constexpr int64_t Ticks() const { return m_Ticks; }
    // Whole days since 0001-01-01.
    constexpr int64_t DayNumber() const { return m_Ticks / TimeSpan::TicksPerDay; }

    CivilDate GetCivilDate() const { return CivilCalendar::FromDayNumber(DayNumber()); }
    int Year() const { return GetCivilDate().year; }
    int Month() const { return GetCivilDate().month; }
    int Day() const { return GetCivilDate().day; }
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int DayOfWeek() const { return CivilCalendar::DayOfWeek(DayNumber()); }
    int DayOfYear() const;

    // Midnight at the start of this value's day.
    DateTime Date() const { return DateTime(DayNumber() * TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddDays(int64_t days) const;
    DateTime AddHours(int64_t hours) const;
    DateTime AddMinutes(int64_t minutes) const;
    // Rounded to the nearest tick; used for reminder offsets held as seconds.
    DateTime AddSeconds(double seconds) const;
    DateTime AddMonths(int64_t months) const;
    DateTime AddYears(int64_t years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss" (with ".fffffff" when there are sub-second ticks); for logs and test output.
    std::string ToString() const;

private:
    constexpr explicit DateTime(int64_t ticks) : m_Ticks(ticks) {}

    int64_t m_Ticks = 0;
};

std::ostream& operator<<(std::ostream& out, const DateTime& value);

} // namespace Talvorn::Platform
