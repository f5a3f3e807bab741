/*
 * Turns the plain start and end fields into day numbers, date-times, comparisons and labels. Date
 * arithmetic goes from the fields through ClampedDayNumber to a day number, and back through the
 * civil calendar when a period is moved. Clamping would turn the -1 markers into a real date, so
 * the moving and validity methods test for a missing start or end before they convert. The
 * comparisons and the end-at-24 test read the raw fields instead.
 */
#include "calendar/Period.h"

#include "platform/CivilCalendar.h"
#include "platform/Clock.h"
#include "platform/TextSource.h"

#include <algorithm>
#include <fmt/format.h>
#include <tuple>

namespace Marrowgate::Data {

namespace Civil = Talvorn::Platform::CivilCalendar;
namespace TextSource = Talvorn::Platform::TextSource;

namespace {

// The day number of a date whose fields may be out of range, clamped the way DateTime::FromFieldsClamped
// clamps them.
int64_t ClampedDayNumber(int year, int month, int day) {
    year = std::clamp(year, DateTime::MinYear, DateTime::MaxYear);
    month = std::clamp(month, 1, 12);
    // Year and month have to be in range before the month's length is looked up. 31 February 2023
    // becomes 28 February, and month 13 becomes December.
    day = std::clamp(day, 1, Civil::DaysInMonth(year, month));
    return Civil::DayNumber(year, month, day);
}

// Keeps the result inside the range of DateTime. The one-day step back for an end at 24 can give
// -1 when the end date clamps to day 0.
DateTime MidnightOf(int64_t dayNumber) {
    return DateTime::FromDayNumber(
        std::clamp<int64_t>(dayNumber, 0, DateTime::MaxTicks / TimeSpan::TicksPerDay));
}

} // namespace

Period::Period(DateTime dateTime) {
    const auto date = dateTime.GetCivilDate();
    startYear = endYear = date.year;
    startMonth = endMonth = date.month;
    startDay = endDay = date.day;
    wholeday = false;
    // The time of day in `dateTime` is not used; the hours come from the clock.
    SetTimesNear();
}

// Stores the fields unchecked. Both dates are the same, so an end of 0:00 does not count as an end
// at 24: 22:00 to 0:00 built here is invalid.
Period::Period(int year, int month, int day, int startHour_, int startMinutes_, int endHour_, int endMinutes_)
    : startYear(year), startMonth(month), startDay(day), startHour(startHour_), startMinutes(startMinutes_),
      endYear(year), endMonth(month), endDay(day), endHour(endHour_), endMinutes(endMinutes_),
      wholeday(false) {}

void Period::SetStartNull() {
    startYear = startMonth = startDay = startHour = startMinutes = -1;
}

bool Period::IsStartNull() const {
    // All five fields must be -1. A start with just some fields at -1 counts as present, and those
    // fields are clamped on conversion.
    return startYear == -1 && startMonth == -1 && startDay == -1 && startHour == -1 && startMinutes == -1;
}

void Period::SetEndNull() {
    endYear = endMonth = endDay = endHour = endMinutes = -1;
}

bool Period::IsEndNull() const {
    return endYear == -1 && endMonth == -1 && endDay == -1 && endHour == -1 && endMinutes == -1;
}

void Period::SetTimesNear() {
    const int hour = Talvorn::Platform::Clock::Current()->NowLocal().Hour();
    // From 22:00 on, hour + 2 would reach 24 or more and leave the day, so the slot is pinned to
    // the last hour. At 21:15 the result is still 22:00 to 23:00.
    if (hour >= 22) {
        startHour = 23;
        startMinutes = 0;
        endHour = 23;
        endMinutes = 59;
    } else {
        startHour = hour + 1;
        startMinutes = 0;
        endHour = hour + 2;
        endMinutes = 0;
    }
}

int64_t Period::StartDayNumber() const {
    return ClampedDayNumber(startYear, startMonth, startDay);
}

int64_t Period::EndDayNumber() const {
    return ClampedDayNumber(endYear, endMonth, endDay);
}

int64_t Period::EndDayNumberByDay() const {
    // 10 May 20:00 to 11 May 00:00 gives 10 May here, while EndDayNumber gives 11 May.
    return EndDayNumber() - (IsEnd24() ? 1 : 0);
}

DateTime Period::startDateTimeByDay() const {
    return MidnightOf(StartDayNumber());
}

DateTime Period::endDateTimeByDay() const {
    return MidnightOf(EndDayNumberByDay());
}

DateTime Period::startDateTime() const {
    return DateTime::FromFieldsClamped(startYear, startMonth, startDay, startHour, startMinutes);
}

DateTime Period::endDateTime() const {
    return DateTime::FromFieldsClamped(endYear, endMonth, endDay, endHour, endMinutes);
}

TimeSpan Period::timeSpan() const {
    // Works from the time fields even when the whole-day flag is set.
    return endDateTime() - startDateTime();
}

int Period::CompareStartAndEndDates() const {
    // Tuples compare year first, then month, then day. The raw values count, so 30 and 28 February
    // 2023 differ here although they clamp to the same day number.
    const auto start = std::tie(startYear, startMonth, startDay);
    const auto end = std::tie(endYear, endMonth, endDay);
    return start < end ? -1 : (end < start ? 1 : 0);
}

bool Period::IsEnd24() const {
    // The end date must be strictly later: 00:00 to 00:00 on one date still covers that day.
    return CompareStartAndEndDates() < 0 && endHour == 0 && endMinutes == 0 && !wholeday;
}

bool Period::IsSameDayStartAndEnd() const {
    return CompareStartAndEndDates() == 0;
}

bool Period::IsEndTimeEarlierThanStartTime() const {
    // Ignores the dates, so the answer has meaning just for a period within a single day.
    return endMinuteOfDay() < startMinuteOfDay();
}

bool Period::IsValid() const {
    if (IsStartNull() || IsEndNull()) {
        return false;
    }
    const int order = CompareStartAndEndDates();
    if (order > 0) {
        return false;
    }
    // Across days the end time may be the smaller one, as in 22:00 to 06:00. On one day equal
    // times pass, and a whole-day period skips the time test.
    return !(order == 0 && !wholeday && IsEndTimeEarlierThanStartTime());
}

int Period::GetTotalDays() const {
    // Adding 1 counts both ends: 10 May to 12 May 00:00 has last covered day 11 May, so 11 - 10 +
    // 1 = 2.
    return static_cast<int>(EndDayNumberByDay() - StartDayNumber()) + 1;
}

Period& Period::AddDays(int days) {
    if (IsStartNull() || IsEndNull()) {
        return *this;
    }
    // Going through day numbers carries over month and year ends, and out-of-range fields come
    // back as the clamped date.
    const auto start = Civil::FromDayNumber(StartDayNumber() + days);
    const auto end = Civil::FromDayNumber(EndDayNumber() + days);
    startYear = start.year;
    startMonth = start.month;
    startDay = start.day;
    endYear = end.year;
    endMonth = end.month;
    endDay = end.day;
    return *this;
}

Period& Period::ShiftByStartDate(int y, int m, int d) {
    // Keeping the distance between the two dates keeps the covered days, including for a period that ends
    // at 24 (whose end date lies one day past its last covered day).
    if (IsStartNull() || IsEndNull()) {
        return *this;
    }
    // Must be taken before the start fields are overwritten. 30 January to 2 February is a
    // distance of 3, so a move to 27 February 2023 ends on 2 March.
    const int64_t distance = EndDayNumber() - StartDayNumber();
    const int64_t newStart = ClampedDayNumber(y, m, d);
    const auto start = Civil::FromDayNumber(newStart);
    const auto end = Civil::FromDayNumber(newStart + distance);
    startYear = start.year;
    startMonth = start.month;
    startDay = start.day;
    endYear = end.year;
    endMonth = end.month;
    endDay = end.day;
    return *this;
}

bool Period::Equal(const Period& a, const Period& b) {
    // Compares raw fields, so two periods that clamp to the same moments can still be unequal.
    return a.startYear == b.startYear && a.startMonth == b.startMonth && a.startDay == b.startDay &&
           a.startHour == b.startHour && a.startMinutes == b.startMinutes && a.endYear == b.endYear &&
           a.endMonth == b.endMonth && a.endDay == b.endDay && a.endHour == b.endHour &&
           a.endMinutes == b.endMinutes && a.wholeday == b.wholeday;
}

std::string Period::startTimeString() const {
    return fmt::format("{:02}:{:02}", startHour, startMinutes);
}

std::string Period::endTimeString() const {
    return fmt::format("{:02}:{:02}", endHour, endMinutes);
}

std::string Period::timeSpanStringHorizontal() const {
    if (wholeday) {
        return TextSource::GetLocalizedString("WHOLEDAY");
    }
    return fmt::format("{} - {}", startTimeString(), endTimeString());
}

std::string Period::timeSpanStringByDay() const {
    // Shows the end date as written, not the last covered day.
    return fmt::format("{} - {}", TextSource::GetDateString(startYear, startMonth, startDay, "yyyyMMMd"),
                       TextSource::GetDateString(endYear, endMonth, endDay, "yyyyMMMd"));
}

std::string Period::periodStringByDate() const {
    if (IsAllNull()) {
        return TextSource::GetLocalizedString("ALL_PERIOD");
    }
    return timeSpanStringByDay();
}

} // namespace Marrowgate::Data
