/*
 * Computes the occurrences of a repeating period, either one by index or those that touch a
 * window. Rules with a fixed step in days are handled by day arithmetic; monthly and yearly rules
 * go through a running month index, because their distance in days varies. Expand turns window,
 * rule end and event length into one range of allowed start days, jumps to the first index that
 * can fall in it and walks forward until a start passes its end. GetOccurrence applies neither a
 * window nor the rule's end.
 */
#include "calendar/RecurrenceExpander.h"

#include "calendar/Util.h"
#include "platform/CivilCalendar.h"

#include <algorithm>

namespace Marrowgate::Data {

namespace Civil = Talvorn::Platform::CivilCalendar;

namespace {

// Week numbers beyond 1..5 name no day of any month.
constexpr int kMaxWeekNumber = 5;

// Writes just the six date fields; times and the whole-day flag stay as they were copied from the
// event.
void SetDates(Period& period, int64_t startDay, int64_t endDay) {
    const auto start = Civil::FromDayNumber(startDay);
    const auto end = Civil::FromDayNumber(endDay);
    period.startYear = start.year;
    period.startMonth = start.month;
    period.startDay = start.day;
    period.endYear = end.year;
    period.endMonth = end.month;
    period.endDay = end.day;
}

Period MovedByDays(const Period& base, int64_t days) {
    Period period = base;
    SetDates(period, base.StartDayNumber() + days, base.EndDayNumber() + days);
    return period;
}

Period MovedToStart(const Period& base, int64_t startDay) {
    Period period = base;
    // The distance uses the end date as written, so an end at 00:00 of the next day keeps that
    // shape.
    SetDates(period, startDay, startDay + (base.EndDayNumber() - base.StartDayNumber()));
    return period;
}

// Returns 0 for a rule without a fixed length in days, which sends the callers on to the
// month-based code.
int64_t StepDays(const RecurrenceRule& rule) {
    if (rule.isDaily()) {
        return 1;
    }
    if (rule.isWeekly()) {
        return 7;
    }
    if (rule.isBiWeekly()) {
        return 14;
    }
    return 0;
}

int64_t MonthIndexOfDay(int64_t dayNumber) {
    const auto date = Civil::FromDayNumber(dayNumber);
    return Civil::MonthIndex(date.year, date.month);
}

} // namespace

std::optional<Period> RecurrenceExpander::GetOccurrence(const Period& base, const RecurrenceRule& rule,
                                                        int64_t index) {
    if (base.IsStartNull() || base.IsEndNull()) {
        return std::nullopt;
    }
    if (const int64_t step = StepDays(rule); step != 0) {
        return MovedByDays(base, step * index);
    }
    const auto start = Civil::FromDayNumber(base.StartDayNumber());
    if (rule.isMonthlyByDate() || rule.isYearly()) {
        // Counting from the event's own start keeps clamping from adding up: 31 January 2023 gives
        // 28 February for index 1 and 31 March for index 2.
        const int64_t monthIndex =
            Civil::MonthIndex(start.year, start.month) + (rule.isYearly() ? 12 * index : index);
        const int year = Civil::YearOfMonthIndex(monthIndex);
        const int month = Civil::MonthOfMonthIndex(monthIndex);
        const int day = std::min(start.day, Civil::DaysInMonth(year, month));
        return MovedToStart(base, Civil::DayNumber(year, month, day));
    }
    if (rule.isMonthlyByDOW()) {
        // The weekday comes from the event's own start; the entry only says which occurrence in the month.
        const int weekNumber = rule._daysOfTheWeek.front()._weekNumber;
        const int64_t monthIndex = Civil::MonthIndex(start.year, start.month) + index;
        DateTime day;
        if (!Util::GetDateByNthDow(Civil::YearOfMonthIndex(monthIndex), Civil::MonthOfMonthIndex(monthIndex),
                                   weekNumber, Civil::DayOfWeek(base.StartDayNumber()), day)) {
            return std::nullopt;
        }
        return MovedToStart(base, day.DayNumber());
    }
    return std::nullopt;
}

namespace {

// A civil date stepped forward by up to 28 days at a time without a full day-number conversion.
struct DateCursor {
    int year;
    int month;
    int day;

    explicit DateCursor(int64_t dayNumber) {
        const auto date = Civil::FromDayNumber(dayNumber);
        year = date.year;
        month = date.month;
        day = date.day;
    }

    // Moves forward only. A step of up to 28 days crosses at most one month end: 30 January + 14
    // is day 44, less 31 is 13 February.
    void Advance(int days) {
        day += days;
        for (int length = Civil::DaysInMonth(year, month); day > length;
             length = Civil::DaysInMonth(year, month)) {
            day -= length;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
};

// An occurrence with start day `startDay`: the event's period moved there, keeping its distance in days.
Occurrence MakeOccurrence(const Period& base, int64_t index, int64_t startDay, int64_t dateDistance) {
    Occurrence occurrence{index, base};
    SetDates(occurrence.period, startDay, startDay + dateDistance);
    return occurrence;
}

} // namespace

void RecurrenceExpander::Expand(const Period& base, const RecurrenceRule& rule, DateTime start, DateTime end,
                                bool by_start, std::vector<Occurrence>& out) {
    std::optional<int64_t> ruleLastDay;
    // An end date that cannot be read counts as no end; one with out-of-range fields is clamped.
    if (int y = 0, m = 0, d = 0; rule.GetEndDate(y, m, d)) {
        ruleLastDay = DateTime::FromFieldsClamped(y, m, d).DayNumber();
    }
    Expand(base, rule, ruleLastDay, start, end, by_start, out);
}

void RecurrenceExpander::Expand(const Period& base, const RecurrenceRule& rule,
                                std::optional<int64_t> ruleLastDay, DateTime start, DateTime end,
                                bool by_start, std::vector<Occurrence>& out) {
    if (base.IsStartNull() || base.IsEndNull() || rule.isCustom()) {
        return;
    }
    const bool byWeekday = rule.isMonthlyByDOW();
    // Taking the first entry is valid because isMonthlyByDOW requires a list of exactly one.
    const int weekNumber = byWeekday ? rule._daysOfTheWeek.front()._weekNumber : 0;
    // A week number of 0 would put the computed day before the 1st, and one above 5 would fail in
    // every month the loop visits.
    if (byWeekday && (weekNumber < 1 || weekNumber > kMaxWeekNumber)) {
        return;
    }

    const int64_t windowFirst = start.DayNumber();
    int64_t last = end.DayNumber();
    if (ruleLastDay) {
        last = std::min(last, *ruleLastDay);
    }

    // Every occurrence keeps the event's distance between start and end date and so spans as many days as
    // the event; an occurrence counts exactly when its start day lies in [lowest, last].
    const int64_t startDay = base.StartDayNumber();
    const int64_t dateDistance = base.EndDayNumber() - startDay;
    // EndDayNumberByDay without converting the end date a second time.
    const int64_t spanDays = by_start ? 0 : dateDistance - (base.IsEnd24() ? 1 : 0);
    // An occurrence that starts before the window still counts if it reaches into it. With an
    // event over three days spanDays is 2, so for a window from day 20 a start on day 18 is the
    // earliest that touches it.
    const int64_t lowest = windowFirst - spanDays;
    if (lowest > last) {
        return;
    }

    if (const int64_t step = StepDays(rule); step != 0) {
        // Rounds up to the first occurrence on or after `lowest`, and never goes before the event
        // itself. With start day 100, step 7 and lowest 110 this is (10 + 6) / 7 = 2, so day 114.
        int64_t i = lowest <= startDay ? 0 : (lowest - startDay + step - 1) / step;
        int64_t day = startDay + step * i;
        if (day > last) {
            return;
        }
        // Step the civil dates instead of converting each day number.
        DateCursor startDate(day);
        // Most events end on their start day or the next: step there instead of converting again.
        DateCursor endDate = startDate;
        // The cursor cannot step backwards, so an end date before the start date, like a distant
        // one, is converted from its day number.
        if (dateDistance >= 0 && dateDistance <= 28) {
            endDate.Advance(static_cast<int>(dateDistance));
        } else {
            endDate = DateCursor(day + dateDistance);
        }
        // `day` decides when to stop while the two cursors supply the dates, so all three must
        // advance by the same step in each pass.
        for (; day <= last; day += step, ++i) {
            Occurrence& occurrence = out.emplace_back(Occurrence{i, base});
            Period& p = occurrence.period;
            p.startYear = startDate.year;
            p.startMonth = startDate.month;
            p.startDay = startDate.day;
            p.endYear = endDate.year;
            p.endMonth = endDate.month;
            p.endDay = endDate.day;
            startDate.Advance(static_cast<int>(step));
            endDate.Advance(static_cast<int>(step));
        }
        return;
    }

    // Month-based classes: occurrence i lies in month (start month + i) or, yearly, (start month + 12 i).
    const auto startDate = Civil::FromDayNumber(startDay);
    const int64_t startMonth = Civil::MonthIndex(startDate.year, startDate.month);
    // Months before the one that holds `lowest` can be skipped, since their occurrences start too
    // early.
    const int64_t monthsToWindow = MonthIndexOfDay(lowest) - startMonth;
    const bool yearly = rule.isYearly();
    const int64_t monthStep = yearly ? 12 : 1;
    const int startWeekday = Civil::DayOfWeek(startDay);
    // The yearly division rounds down, so the first candidate may start too early and is dropped
    // below. From May 2020 to February 2023 is 33 months, giving i = 2 (May 2022); the next pass
    // reaches May 2023. The loop has no condition of its own and ends by the returns inside.
    for (int64_t i = std::max<int64_t>(0, yearly ? monthsToWindow / 12 : monthsToWindow);; ++i) {
        const int64_t monthIndex = startMonth + monthStep * i;
        const int year = Civil::YearOfMonthIndex(monthIndex);
        const int month = Civil::MonthOfMonthIndex(monthIndex);
        const int length = Civil::DaysInMonth(year, month);
        const int64_t firstOfMonth = Civil::DayNumber(year, month, 1);
        // Has to come before the weekday branch: its `continue` skips the later test, and a run of
        // months without a match must still end.
        if (firstOfMonth > last) {
            return;
        }
        int day = std::min(startDate.day, length);
        if (byWeekday) {
            // Adding 7 keeps the remainder from going negative. For a Wednesday event in a month
            // that begins on a Friday the difference is -2, so the first Wednesday is 1 + 5 = 6
            // and the second is 13.
            day = 1 + (startWeekday - Civil::DayOfWeek(firstOfMonth) + 7) % 7 + 7 * (weekNumber - 1);
            if (day > length || year < DateTime::MinYear || year > DateTime::MaxYear) {
                continue; // no n-th such weekday this month
            }
        }
        const int64_t occurrenceStart = firstOfMonth + day - 1;
        // Start days grow with i, so no later occurrence can fit either.
        if (occurrenceStart > last) {
            return;
        }
        if (occurrenceStart >= lowest) {
            // The index counts months or years from the event, so months without a matching
            // weekday leave gaps in the sequence.
            out.push_back(MakeOccurrence(base, i, occurrenceStart, dateDistance));
        }
    }
}

} // namespace Marrowgate::Data
