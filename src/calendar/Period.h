#pragma once

// The start and end of an event as plain fields, plus the whole-day flag. -1 in all five start fields means
// "no start", likewise for the end; a period whose ten fields are all -1 stands for "all periods" in labels.
//
// Day span: a timed period that ends at exactly 00:00 on a later day ends at the midnight that closes the
// previous day ("end at 24"), so its last covered day is the day before its end date. Whole-day periods
// never use that rule: their end date is their last covered day.
//
// Fields may hold anything (they come from text and from callers); every conversion to a date-time clamps
// each field into its range first, so no value of the fields makes these operations fail.

#include "calendar/CalendarTypes.h"

#include <cstdint>
#include <string>

namespace Marrowgate::Data {

class Period {
public:
    int startYear = -1;
    int startMonth = -1;
    int startDay = -1;
    int startHour = -1;
    int startMinutes = -1;
    int endYear = -1;
    int endMonth = -1;
    int endDay = -1;
    int endHour = -1;
    int endMinutes = -1;
    bool wholeday = false;

    // No start and no end.
    Period() = default;
    // Starts and ends on the date of `dateTime`, timed, with the times of SetTimesNear.
    explicit Period(DateTime dateTime);
    // One timed day.
    Period(int year, int month, int day, int startHour, int startMinutes, int endHour, int endMinutes);

    void SetStartNull();
    bool IsStartNull() const;
    void SetEndNull();
    bool IsEndNull() const;
    bool IsAllNull() const { return IsStartNull() && IsEndNull(); }

    Period Clone() const { return *this; }
    static void Copy(const Period& src, Period& dst) { dst = src; }

    // From the current local hour h: 23:00-23:59 when h is 22 or 23, else (h+1):00-(h+2):00. Dates stay.
    void SetTimesNear();

    DateTime startDateTimeByDay() const;
    DateTime endDateTimeByDay() const;
    DateTime startDateTime() const;
    DateTime endDateTime() const;
    TimeSpan timeSpan() const;

    bool IsEnd24() const;
    bool IsSameDayStartAndEnd() const;
    bool IsEndTimeEarlierThanStartTime() const;
    // Invalid: no start or no end, an end date before the start date, or a timed single day whose end
    // minute of day is before its start minute.
    bool IsValid() const;
    // Calendar days covered, start date to last covered day, both included.
    int GetTotalDays() const;

    // A period without start or end is left as it is by these two.
    // Moves both dates; times stay.
    Period& AddDays(int days);
    // Moves the start date to y-m-d and the end date by the same number of days, so that the period covers
    // as many days as before and keeps its shape (an end at 24 stays an end at 24).
    Period& ShiftByStartDate(int y, int m, int d);

    static bool Equal(const Period& a, const Period& b);

    // "HH:mm".
    std::string startTimeString() const;
    std::string endTimeString() const;
    // The localised WHOLEDAY text, or "<start> - <end>" times.
    std::string timeSpanStringHorizontal() const;
    // "<start date> - <end date>", each in the localised year-month-day form.
    std::string timeSpanStringByDay() const;
    // The localised ALL_PERIOD text for an all -1 period, else timeSpanStringByDay.
    std::string periodStringByDate() const;

    // Day numbers (days since 0001-01-01) of the first and last covered day; the fast form of
    // startDateTimeByDay/endDateTimeByDay for range tests.
    int64_t StartDayNumber() const;
    int64_t EndDayNumberByDay() const;
    // Day numbers of the start and end dates as written.
    int64_t EndDayNumber() const;

    int startMinuteOfDay() const { return startHour * 60 + startMinutes; }
    int endMinuteOfDay() const { return endHour * 60 + endMinutes; }

private:
    // Start date compared with end date, year first: negative, zero or positive.
    int CompareStartAndEndDates() const;
};

} // namespace Marrowgate::Data
