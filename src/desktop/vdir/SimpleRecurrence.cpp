/*
 * Turns a repeat rule into start days by arithmetic on day and month numbers, with one branch per
 * kind of step. Supports has to accept a rule before Expand gets it, since Expand ignores the rule
 * parts it has no branch for instead of reporting them. Each branch proposes candidate days in
 * rising order, and one shared lambda holds them against the start, COUNT, UNTIL and the window
 * before it calls the visitor. The first candidate past a limit ends the whole walk, which is why
 * the rising order matters.
 */
#include "desktop/vdir/SimpleRecurrence.h"

#include "desktop/vdir/IcalTimeUtil.h"
#include "platform/CivilCalendar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Talvorn::Platform::Desktop {

namespace {

// A rule that would need more instances than this before its end or the window is given up on.
constexpr int64_t kMaxInstances = 500000;

// The list ends at the ICAL_RECURRENCE_ARRAY_MAX marker, or at the array's end when it is full.
template <std::size_t N> std::vector<int> Values(const short (&values)[N]) {
    std::vector<int> result;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        result.push_back(values[i]);
    }
    return result;
}

int64_t DayOf(const icaltimetype& t) {
    return CivilCalendar::DayNumber(t.year, t.month, t.day);
}

int64_t SecondsOfDay(const icaltimetype& t) {
    return t.is_date ? 0 : t.hour * 3600 + t.minute * 60 + t.second;
}

// The last moment of the rule, as day * 86400 + seconds in the fields of DTSTART; INT64_MAX without UNTIL.
int64_t UntilKey(const icalrecurrencetype& rule, const icaltimetype& dtstart) {
    const icaltimetype& until = rule.until;
    if (icaltime_is_null_time(until)) {
        return INT64_MAX;
    }
    // A date-only UNTIL takes in its whole day: with a 09:00 start, the instance on that day has
    // key day * 86400 + 32400, which is below day * 86400 + 86399 and so is kept.
    if (until.is_date || dtstart.is_date) {
        return DayOf(until) * 86400 + 86399;
    }
    icaltimetype fields = until;
    // Instances are compared by their wall-clock fields, so a UTC limit has to be moved into the
    // clock of DTSTART first. In a zone one hour ahead, 23:00 UTC on the 10th becomes 00:00 on the
    // 11th, and an instance late on the 10th still counts.
    if (icaltime_is_utc(until) && !icaltime_is_utc(dtstart)) {
        time_t epoch = icaltime_as_timet_with_zone(until, icaltimezone_get_utc_timezone());
        if (dtstart.zone != nullptr) {
            fields = icaltime_from_timet_with_zone(epoch, 0, const_cast<icaltimezone*>(dtstart.zone));
        } else {
            WallTime w = IcalTimeUtil::EpochToLocal(epoch);
            fields = IcalTimeUtil::Floating(w, 0);
            fields.second = static_cast<int>(epoch % 60 < 0 ? 0 : epoch % 60);
        }
    }
    return DayOf(fields) * 86400 + SecondsOfDay(fields);
}

// Plain division rounds toward zero; this rounds down, so FloorDiv(-1, 7) is -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

bool SimpleRecurrence::Supports(const icalrecurrencetype& rule, const icaltimetype& dtstart) {
    // An interval below 1 is refused because Expand divides by it when it skips ahead.
    if (rule.rscale != nullptr || rule.interval < 1 || rule.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX ||
        rule.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX || icaltime_is_null_time(dtstart)) {
        return false;
    }
    bool hasDay = rule.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX;
    bool hasMonthDay = rule.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX;
    std::vector<int> months = Values(rule.by_month);
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return !hasDay && !hasMonthDay && months.empty();
    case ICAL_WEEKLY_RECURRENCE:
        if (hasMonthDay || !months.empty()) {
            return false;
        }
        // The weekly branch of Expand reads only the weekday of an entry, so one with a position,
        // such as 2MO, is turned away here.
        for (int day : Values(rule.by_day)) {
            if (icalrecurrencetype_day_position(static_cast<short>(day)) != 0) {
                return false;
            }
        }
        return true;
    case ICAL_MONTHLY_RECURRENCE:
        // Given both lists, Expand would use the weekdays and ignore the month days, so the
        // combination is refused.
        return months.empty() && !(hasDay && hasMonthDay);
    case ICAL_YEARLY_RECURRENCE: {
        std::vector<int> monthDays = Values(rule.by_month_day);
        return !hasDay && (months.empty() || (months.size() == 1 && months[0] == dtstart.month)) &&
               (monthDays.empty() || (monthDays.size() == 1 && monthDays[0] == dtstart.day));
    }
    default:
        return false;
    }
}

void SimpleRecurrence::Expand(const icalrecurrencetype& rule, const icaltimetype& dtstart, int64_t fromDay,
                              int64_t lastDay, const std::function<bool(const icaltimetype&)>& visit) {
    const int64_t startDay = DayOf(dtstart);
    const int64_t timeOfDay = SecondsOfDay(dtstart);
    const int64_t untilKey = UntilKey(rule, dtstart);
    const int64_t count = rule.count > 0 ? rule.count : INT64_MAX;
    const int64_t interval = rule.interval;
    int64_t emitted = 0;
    bool stopped = false;

    // Handles one candidate day; false once the expansion is over.
    auto take = [&](int64_t day) {
        // The first week or month can hold days before the start, such as the Monday when a MO,WE
        // rule starts on a Wednesday. They are passed over without using up COUNT.
        if (day < startDay) {
            return true;
        }
        // `lastDay` and UNTIL are both inclusive. Without a COUNT or UNTIL the limit is INT64_MAX,
        // which is never reached.
        if (day > lastDay || emitted >= count || day * 86400 + timeOfDay > untilKey) {
            stopped = true;
            return false;
        }
        // Counted before the window check: with COUNT=10 and eight instances before `fromDay`, at
        // most two are visited.
        ++emitted;
        if (day < fromDay) {
            return true;
        }
        CivilDate date = CivilCalendar::FromDayNumber(day);
        // Copying DTSTART carries over its time of day, zone and date-only flag; only the date is
        // replaced.
        icaltimetype t = dtstart;
        t.year = date.year;
        t.month = date.month;
        t.day = date.day;
        if (!visit(t)) {
            stopped = true;
            return false;
        }
        return true;
    };
    // Without COUNT the walk may start near the window; with COUNT every instance must be counted.
    const bool canSkip = rule.count <= 0;

    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE: {
        // Lands on the last instance at or before `fromDay`: with start day 100, interval 3 and
        // `fromDay` 110, k is 3, giving day 109, which `take` passes over before 112. A window
        // that opens before the start gives a negative quotient, raised to 0.
        int64_t k = canSkip ? std::max<int64_t>(0, FloorDiv(fromDay - startDay, interval)) : 0;
        for (int64_t n = 0; n < kMaxInstances && take(startDay + k * interval); ++k, ++n) {
        }
        break;
    }
    case ICAL_WEEKLY_RECURRENCE: {
        std::vector<int> days = Values(rule.by_day);
        if (days.empty()) {
            int64_t k = canSkip ? std::max<int64_t>(0, FloorDiv(fromDay - startDay, 7 * interval)) : 0;
            for (int64_t n = 0; n < kMaxInstances && take(startDay + k * 7 * interval); ++k, ++n) {
            }
            break;
        }
        // libical numbers Sunday as 1, here it is 0, and Monday is the default. The week's first
        // day matters once INTERVAL exceeds 1: for a Tuesday start every two weeks on TU,SU, the
        // first Sunday comes 5 days later with weeks from Monday, but 12 days later with weeks
        // from Sunday.
        int weekStart = rule.week_start == ICAL_NO_WEEKDAY ? 1 : static_cast<int>(rule.week_start) - 1;
        std::vector<int> offsets; // days from the week's first day
        for (int day : days) {
            int dow = static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(day))) - 1;
            offsets.push_back((dow - weekStart + 7) % 7);
        }
        // BYDAY may come in any order and repeat a day. Unsorted days could end the walk too
        // early, and a duplicate would be visited and counted twice.
        std::sort(offsets.begin(), offsets.end());
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        const int64_t firstWeek = startDay - (CivilCalendar::DayOfWeek(startDay) - weekStart + 7) % 7;
        // Starts one period earlier than the division gives, as a margin; `take` drops the surplus
        // days.
        int64_t w = canSkip ? std::max<int64_t>(0, FloorDiv(fromDay - firstWeek, 7 * interval) - 1) : 0;
        for (int64_t n = 0; n < kMaxInstances && !stopped; ++w, ++n) {
            for (int offset : offsets) {
                int64_t day = firstWeek + w * 7 * interval + offset;
                if (!take(day)) {
                    break;
                }
            }
        }
        break;
    }
    case ICAL_MONTHLY_RECURRENCE:
    case ICAL_YEARLY_RECURRENCE: {
        const bool monthly = rule.freq == ICAL_MONTHLY_RECURRENCE;
        // A yearly rule is walked as a monthly one with steps of 12 months. Its two lists stay
        // empty, so it uses the start's day, and a 29 February start yields nothing in years
        // without that day.
        const int64_t step = monthly ? interval : 12 * interval;
        const int64_t firstMonth = CivilCalendar::MonthIndex(dtstart.year, dtstart.month);
        std::vector<int> monthDays = monthly ? Values(rule.by_month_day) : std::vector<int>{};
        std::vector<int> weekdays = monthly ? Values(rule.by_day) : std::vector<int>{};
        CivilDate from = CivilCalendar::FromDayNumber(std::max(fromDay, startDay));
        // For a monthly rule with interval 2 that starts in January and a window opening in June,
        // this is 5 / 2 rounded down, less 1, so the walk begins at k = 1, in March.
        int64_t k =
            canSkip
                ? std::max<int64_t>(
                      0, FloorDiv(CivilCalendar::MonthIndex(from.year, from.month) - firstMonth, step) - 1)
                : 0;
        std::vector<int64_t> candidates;
        for (int64_t n = 0; n < kMaxInstances && !stopped; ++k, ++n) {
            int64_t index = firstMonth + k * step;
            int year = CivilCalendar::YearOfMonthIndex(index);
            int month = CivilCalendar::MonthOfMonthIndex(index);
            int length = CivilCalendar::DaysInMonth(year, month);
            int64_t first = CivilCalendar::DayNumber(year, month, 1);
            candidates.clear();
            if (!weekdays.empty()) {
                for (int entry : weekdays) {
                    int dow =
                        static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(entry))) - 1;
                    int position = icalrecurrencetype_day_position(static_cast<short>(entry));
                    // In a month that begins on a Wednesday (3), the first Friday (5) is at offset
                    // 2, the 3rd.
                    int firstMatch = (dow - CivilCalendar::DayOfWeek(first) + 7) % 7; // 0-based day of month
                    std::vector<int> matches;
                    for (int d = firstMatch; d < length; d += 7) {
                        matches.push_back(d);
                    }
                    if (position == 0) {
                        for (int d : matches) {
                            candidates.push_back(first + d);
                        }
                    } else if (std::abs(position) <= static_cast<int>(matches.size())) {
                        // Negative positions count from the end: -1 with four matches picks index
                        // 3. A position with no match, such as a fifth Monday in a month of four,
                        // adds nothing.
                        int pick = position > 0 ? position - 1 : static_cast<int>(matches.size()) + position;
                        candidates.push_back(first + matches[static_cast<std::size_t>(pick)]);
                    }
                }
            } else if (!monthDays.empty()) {
                for (int v : monthDays) {
                    // -1 in a 30-day month gives 30, while 31 fails the range check and is left
                    // out.
                    int d = v > 0 ? v : length + v + 1;
                    if (d >= 1 && d <= length) {
                        candidates.push_back(first + d - 1);
                    }
                }
            } else if (dtstart.day <= length) {
                candidates.push_back(first + dtstart.day - 1); // months without that day are skipped
            }
            // Different entries can name the same day, as 30 and -1 do in a 30-day month, and list
            // order need not be date order.
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (int64_t day : candidates) {
                if (!take(day)) {
                    break;
                }
            }
            // A month without candidates never reaches `take`, so its window check cannot stop the
            // walk. A rule for the 30th that steps from February to February would otherwise run
            // through all kMaxInstances passes.
            if (first > lastDay) {
                break;
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Talvorn::Platform::Desktop
