/*
 * Turns parsed VEVENTs into event records for a range of days. AppendEvents drives the work:
 * Series groups the components by UID, the overrides of a group are turned into records first, and
 * ForEachOccurrence then feeds the master's starts to a visitor that builds the remaining records.
 * Starts are compared as WallTime keys, minutes of local time with 1440 to a day, so that rule
 * starts, EXDATE, RDATE and RECURRENCE-ID can be matched whatever form they were written in. The
 * series hold plain pointers into the calendar, which must outlive them.
 */
#include "desktop/vdir/IcsEventReader.h"

#include "calendar/Period.h"
#include "calendar/RecurrenceEnd.h"
#include "desktop/vdir/IcalTimeUtil.h"
#include "desktop/vdir/SimpleRecurrence.h"
#include "platform/CivilCalendar.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::RecurrenceDayOfWeek;
using Marrowgate::Data::RecurrenceEnd;
using Marrowgate::Data::RecurrenceRule;

namespace {

// Rules that would produce this many starts before reaching the window are cut off: no calendar needs
// them, and an unbounded loop must never hang the app.
constexpr int kMaxIterations = 200000;
// Zoned starts this much before the window are still read: a change of clocks may shift a start's
// local time against its length.
constexpr int64_t kSkipMarginMinutes = 120;

// Rules that step by seconds, minutes or hours take their own path in ForEachOccurrence:
// SkipToWindow moves their start forward, and libical's own jump is not used for them.
bool IsSubDaily(const icalrecurrencetype& rule) {
    return rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
           rule.freq == ICAL_HOURLY_RECURRENCE;
}

// libical ends a BY array with ICAL_RECURRENCE_ARRAY_MAX, so finding it in the first place means
// that the part is absent.
bool HasByParts(const icalrecurrencetype& rule) {
    return rule.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX ||
           rule.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
           rule.by_month_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
           rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX ||
           rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX ||
           rule.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

// Seconds of a time's own fields (as if UTC), the arithmetic libical steps sub-daily rules in.
int64_t FieldSeconds(const icaltimetype& t) {
    // A day counts as 86400 seconds whatever the clocks do, so the difference of two results is a
    // distance in calendar fields, not in elapsed time.
    return CivilCalendar::DayNumber(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 +
           t.second;
}

// Moves a sub-daily rule's start to its last step at least one step before the local time `fromKey`,
// so that the iterator walks the window and not every second since DTSTART. A
// COUNT is reduced by the steps skipped; a COUNT rule with BY parts cannot be skipped (its steps do not
// all count) and is walked from the start. False when the rule has no instance left.
bool SkipToWindow(icalrecurrencetype& rule, icaltimetype& start, int64_t fromKey) {
    if (rule.count > 0 && HasByParts(rule)) {
        return true;
    }
    const int64_t unit = rule.freq == ICAL_SECONDLY_RECURRENCE   ? 1
                         : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                                                 : 3600;
    // An interval of zero or less counts as 1, which also keeps the division below from dividing
    // by zero.
    const int64_t step = unit * std::max<int64_t>(1, rule.interval);
    // The window's start is put into the form of DTSTART, since the two are subtracted field by
    // field.
    icaltimetype from = IcalTimeUtil::FromWall(WallTime::FromKey(fromKey), start);
    const int64_t elapsed = FieldSeconds(from) - FieldSeconds(start);
    // Within one step there is nothing to skip. This also covers a series that starts after the
    // window's beginning, where the difference is negative.
    if (elapsed <= step) {
        return true;
    }
    // One step fewer than fits, so that the new start stays before the window. With a step of 7200
    // seconds and 100000 elapsed, 13 steps fit and 12 are skipped: the start moves by 86400
    // seconds and lies 13600 before the window.
    const int64_t steps = elapsed / step - 1;
    if (rule.count > 0) {
        // Each skipped step uses up one instance: after 12 skipped steps a COUNT of 12 has nothing
        // left, while a COUNT of 20 leaves 8.
        if (steps >= rule.count) {
            return false;
        }
        rule.count -= static_cast<int>(steps);
    }
    const int64_t offset = steps * step;
    // Days and seconds are passed apart because the offset in seconds can outgrow an int: 70 years
    // are about 2.2 billion seconds.
    icaltime_adjust(&start, static_cast<int>(offset / 86400), 0, 0, static_cast<int>(offset % 86400));
    return true;
}

// Reads the first property of the kind. A missing property, a null value and a kind that the
// switch does not list all give an empty string, so callers cannot tell them apart.
std::string TextOf(icalcomponent* vevent, icalproperty_kind kind) {
    icalproperty* property = icalcomponent_get_first_property(vevent, kind);
    if (property == nullptr) {
        return {};
    }
    const char* text = nullptr;
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY:
        text = icalproperty_get_summary(property);
        break;
    case ICAL_LOCATION_PROPERTY:
        text = icalproperty_get_location(property);
        break;
    case ICAL_DESCRIPTION_PROPERTY:
        text = icalproperty_get_description(property);
        break;
    case ICAL_UID_PROPERTY:
        text = icalproperty_get_uid(property);
        break;
    default:
        break;
    }
    return text != nullptr ? std::string(text) : std::string();
}

icaltimetype TimeOf(icalproperty* property, icalcomponent* vevent) {
    return IcalTimeUtil::PropertyTime(property, vevent);
}

// A missing DTSTART gives the null time, which LooksValid rejects; that is how HasUsableStart
// keeps such components out of the series.
icaltimetype StartOf(icalcomponent* vevent) {
    icalproperty* property = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    return property != nullptr ? TimeOf(property, vevent) : icaltime_null_time();
}

// Checks the fields one by one; the day is held against 31, not against the length of its month.
// EXDATE, RDATE and RECURRENCE-ID values that fail are skipped, and a DTEND that fails leaves the
// length to DURATION.
bool LooksValid(const icaltimetype& t) {
    return !icaltime_is_null_time(t) && t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 &&
           t.day >= 1 && t.day <= 31;
}

int WeekdayNumber(icalrecurrencetype_weekday weekday) {
    // libical numbers Sunday 1 ... Saturday 7, as the app does.
    return static_cast<int>(weekday);
}

// Copies up to the end marker or the end of the array, whichever comes first, so an array filled
// to its last place is still read within its bounds.
template <std::size_t N> std::vector<int> ArrayOf(const short (&values)[N]) {
    std::vector<int> result;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        result.push_back(values[i]);
    }
    return result;
}

struct Occurrence {
    WallTime start;
    WallTime end; // last covered day for whole-day events
    // Key of the start that the series itself gives this occurrence. For an override it comes from
    // RECURRENCE-ID and can differ from `start`; identifiers are built from it.
    int64_t originalKey = 0;
};

// The texts come from `vevent`, which is the master or an override, while the times come from
// `occurrence`. The rules are the master's even in an override's record.
EventData MakeRecord(icalcomponent* vevent, const std::string& id, const std::string& calendarId,
                     const Occurrence& occurrence, bool wholeday, const std::vector<RecurrenceRule>& rules,
                     const std::vector<Alarm>& alarms) {
    EventData event;
    event.SetId(id);
    event.SetTitle(TextOf(vevent, ICAL_SUMMARY_PROPERTY));
    Period period;
    period.startYear = occurrence.start.year;
    period.startMonth = occurrence.start.month;
    period.startDay = occurrence.start.day;
    // Whole-day records carry midnight at both ends; only their days have a meaning.
    period.startHour = wholeday ? 0 : occurrence.start.hour;
    period.startMinutes = wholeday ? 0 : occurrence.start.minute;
    period.endYear = occurrence.end.year;
    period.endMonth = occurrence.end.month;
    period.endDay = occurrence.end.day;
    period.endHour = wholeday ? 0 : occurrence.end.hour;
    period.endMinutes = wholeday ? 0 : occurrence.end.minute;
    period.wholeday = wholeday;
    event.SetupDate(period);
    event.SetCalendarID(calendarId);
    event.SetLocationRawData(TextOf(vevent, ICAL_LOCATION_PROPERTY));
    event.SetMemo(TextOf(vevent, ICAL_DESCRIPTION_PROPERTY));
    event.SetAlarms(alarms);
    event.SetRecurrenceRules(rules);
    return event;
}

// Start and end (or last day) of an occurrence that starts at `start`, lasting like `vevent`.
Occurrence OccurrenceAt(const icaltimetype& start, int64_t durationSeconds) {
    Occurrence occurrence;
    occurrence.start = IcalTimeUtil::ToWall(start);
    occurrence.originalKey = occurrence.start.Key();
    if (start.is_date) {
        // DTEND of a whole-day event is exclusive, the app's end is not: 172800 seconds from the
        // 10th are 2 days and end on the 11th. At least one day is covered, so the end cannot fall
        // before the start.
        int64_t days = std::max<int64_t>(1, durationSeconds / 86400);
        occurrence.end = WallTime::FromDayNumber(occurrence.start.DayNumber() + days - 1);
    } else {
        occurrence.end = IcalTimeUtil::WallAfter(start, std::max<int64_t>(0, durationSeconds));
    }
    return occurrence;
}

// Tests whether the occurrence covers a day of the window, both limits included. An event from
// 22:00 to 00:00 belongs to its first day alone, while one of zero length at midnight still covers
// the day it starts on.
bool Touches(const Occurrence& occurrence, bool wholeday, int64_t firstDay, int64_t lastDay) {
    int64_t startDay = occurrence.start.DayNumber();
    int64_t endDay = occurrence.end.DayNumber();
    if (!wholeday && endDay > startDay && occurrence.end.hour == 0 && occurrence.end.minute == 0) {
        --endDay; // ends at midnight: the last covered day is the day before
    }
    endDay = std::max(endDay, startDay);
    return startDay <= lastDay && endDay >= firstDay;
}

// A series without a master passes INT64_MIN as `masterKey`. No real start has that key, so its
// overrides get the long form.
std::string OccurrenceId(const std::string& uid, int64_t originalKey, int64_t masterKey) {
    if (originalKey == masterKey) {
        return uid;
    }
    return uid + std::string(IcsEventReader::RidMarker) + WallTime::FromKey(originalKey).RidText();
}

} // namespace

bool IcsEventReader::HasUsableStart(icalcomponent* vevent) {
    return LooksValid(StartOf(vevent));
}

std::vector<IcsSeries> IcsEventReader::Series(icalcomponent* calendar) {
    std::vector<IcsSeries> result;
    // Holds positions in `result` rather than pointers, because the vector may move its elements
    // as it grows.
    std::map<std::string, std::size_t> byUid;
    auto add = [&](icalcomponent* vevent) {
        std::string uid = TextOf(vevent, ICAL_UID_PROPERTY);
        if (uid.empty() || !HasUsableStart(vevent)) {
            return;
        }
        // result.size() is the position that a new series is about to take; for a known UID
        // try_emplace leaves the stored position alone.
        auto [it, inserted] = byUid.try_emplace(uid, result.size());
        if (inserted) {
            result.push_back(IcsSeries{uid, nullptr, {}});
        }
        IcsSeries& series = result[it->second];
        // The first component without RECURRENCE-ID becomes the master, and further ones with the
        // same UID are ignored. A series can end up with overrides and no master, which
        // AppendEvents allows for.
        if (icalcomponent_get_first_property(vevent, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
            series.overrides.push_back(vevent);
        } else if (series.master == nullptr) {
            series.master = vevent;
        }
    };
    // A bare VEVENT is accepted in place of a calendar and gives at most one series.
    if (icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT) {
        add(calendar);
        return result;
    }
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c != nullptr;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        add(c);
    }
    return result;
}

// DTEND takes precedence, then DURATION, then a default of one day for a date and zero for a time.
// The result is never negative, and for a date never below 86400.
int64_t IcsEventReader::DurationSeconds(icalcomponent* vevent) {
    icaltimetype start = StartOf(vevent);
    icalproperty* endProperty = icalcomponent_get_first_property(vevent, ICAL_DTEND_PROPERTY);
    if (endProperty != nullptr) {
        icaltimetype end = TimeOf(endProperty, vevent);
        if (LooksValid(end)) {
            if (start.is_date) {
                // Dates are subtracted as day numbers, so a change of clocks cannot shorten a day:
                // from the 10th to the 12th is 2 days, 172800 seconds. A DTEND on the start day
                // counts as one day.
                WallTime a = IcalTimeUtil::ToWall(start);
                WallTime b = IcalTimeUtil::ToWall(end);
                return std::max<int64_t>(1, b.DayNumber() - a.DayNumber()) * 86400;
            }
            return std::max<int64_t>(0, IcalTimeUtil::ToSeconds(end) - IcalTimeUtil::ToSeconds(start));
        }
    }
    icalproperty* durationProperty = icalcomponent_get_first_property(vevent, ICAL_DURATION_PROPERTY);
    if (durationProperty != nullptr) {
        icaldurationtype duration = icalproperty_get_duration(durationProperty);
        if (!icaldurationtype_is_bad_duration(duration)) {
            return std::max<int64_t>(start.is_date ? 86400 : 0, icaldurationtype_as_int(duration));
        }
    }
    return start.is_date ? 86400 : 0;
}

// Offsets count from the start and are negative before it. A VALARM without TRIGGER is left out,
// and nothing but its trigger is read from the others.
std::vector<Alarm> IcsEventReader::ReadAlarms(icalcomponent* vevent) {
    std::vector<Alarm> alarms;
    icaltimetype start = StartOf(vevent);
    for (icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT);
         alarm != nullptr; alarm = icalcomponent_get_next_component(vevent, ICAL_VALARM_COMPONENT)) {
        icalproperty* triggerProperty = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (triggerProperty == nullptr) {
            continue;
        }
        icaltriggertype trigger = icalproperty_get_trigger(triggerProperty);
        double offset = 0;
        // An absolute trigger is turned into a distance: 08:45 for a start at 09:00 gives -900. In
        // a repeating event the same distance then applies to each of the master's occurrences,
        // since AppendEvents reads the alarms once.
        if (!icaltime_is_null_time(trigger.time)) {
            offset =
                static_cast<double>(IcalTimeUtil::ToSeconds(trigger.time) - IcalTimeUtil::ToSeconds(start));
        } else {
            offset = icaldurationtype_as_int(trigger.duration);
            icalparameter* related =
                icalproperty_get_first_parameter(triggerProperty, ICAL_RELATED_PARAMETER);
            // A trigger tied to the end is moved by the event's length: 15 minutes before the end
            // of a one-hour event is -900 + 3600 = 2700 seconds after the start.
            if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) {
                offset += static_cast<double>(DurationSeconds(vevent));
            }
        }
        alarms.emplace_back(offset);
    }
    return alarms;
}

// Builds the rule that the records carry. The occurrences are computed from libical's own rule in
// ForEachOccurrence, so a detail lost in this conversion does not change which starts are found.
RecurrenceRule IcsEventReader::ToRule(const icalrecurrencetype& recurrence) {
    RecurrenceRule rule;
    switch (recurrence.freq) {
    case ICAL_WEEKLY_RECURRENCE:
        rule._frequency = RecurrenceRule::FREQUENCY_WEEKLY;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        rule._frequency = RecurrenceRule::FREQUENCY_MONTHLY;
        break;
    case ICAL_YEARLY_RECURRENCE:
        rule._frequency = RecurrenceRule::FREQUENCY_YEARLY;
        break;
    // Frequencies finer than a day have no case of their own and appear as daily.
    default:
        rule._frequency = RecurrenceRule::FREQUENCY_DAILY;
        break;
    }
    rule._interval = recurrence.interval > 0 ? recurrence.interval : 1;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && recurrence.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical packs position and weekday into one number, position times 8 plus weekday, with
        // the sign in front: -14 is position -1 and weekday 6, the last Friday. Position 0 means
        // every such weekday.
        short day = recurrence.by_day[i];
        rule._daysOfTheWeek.emplace_back(WeekdayNumber(icalrecurrencetype_day_day_of_week(day)),
                                         icalrecurrencetype_day_position(day));
    }
    rule._daysOfTheMonth = ArrayOf(recurrence.by_month_day);
    rule._daysOfTheYear = ArrayOf(recurrence.by_year_day);
    for (int month : ArrayOf(recurrence.by_month)) {
        // libical's value can carry a leap-month flag beside the number, so the month has to be
        // taken out of it.
        rule._monthsOfTheYear.push_back(icalrecurrencetype_month_month(static_cast<short>(month)));
    }
    rule._weeksOfTheYear = ArrayOf(recurrence.by_week_no);
    rule._setPositions = ArrayOf(recurrence.by_set_pos);
    if (recurrence.week_start != ICAL_NO_WEEKDAY) {
        rule._firstDayOfTheWeek = WeekdayNumber(recurrence.week_start);
    }
    // UNTIL wins over COUNT, and its day is kept without the time.
    if (!icaltime_is_null_time(recurrence.until)) {
        WallTime last = IcalTimeUtil::ToWall(recurrence.until);
        rule._recurrenceEnd = RecurrenceEnd::FromLastDay(last.year, last.month, last.day);
    } else if (recurrence.count > 0) {
        rule._recurrenceEnd = RecurrenceEnd(recurrence.count);
    }
    return rule;
}

// Works in two passes: the starts of the rule and of RDATE are first collected in `starts`, then
// sorted, stripped of duplicates and exclusions, and handed to `visit`.
bool IcsEventReader::ForEachOccurrence(icalcomponent* master, int64_t fromKey, int64_t lastDay,
                                       const std::function<bool(const icaltimetype&)>& visit,
                                       std::size_t maxStarts) {
    icaltimetype dtstart = StartOf(master);
    std::set<int64_t> excludedKeys;
    std::set<int64_t> excludedDays;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
        icaltimetype t = TimeOf(p, master);
        if (!LooksValid(t)) {
            continue;
        }
        // An EXDATE given as a date removes all starts of that day; one with a time removes the
        // start at that minute.
        WallTime w = IcalTimeUtil::ToWall(t);
        (t.is_date ? excludedDays.insert(w.DayNumber()) : excludedKeys.insert(w.Key()));
    }
    // Excluded starts do not count against the limit: they are dropped below.
    if (maxStarts != SIZE_MAX) {
        // SIZE_MAX stands for no limit, and adding to it would wrap round to a tiny one.
        maxStarts += excludedKeys.size() + excludedDays.size();
    }
    // Starts this far before `fromKey` cannot touch the window even across a change of clocks.
    const int64_t margin = IcalTimeUtil::IsZoned(dtstart) ? kSkipMarginMinutes : 0;
    // INT64_MIN means that there is no lower limit; subtracting the margin from it would overflow.
    const int64_t skipBefore = fromKey == INT64_MIN ? INT64_MIN : fromKey - margin;
    std::size_t inWindow = 0;
    bool truncated = false;
    // Key of the start that reached the limit. RDATEs after it are dropped as well, or they would
    // appear beyond a gap of missing rule starts.
    int64_t truncatedAt = INT64_MAX;
    std::vector<icaltimetype> starts;
    // Keeps a start of the rule; false once the limit is reached.
    auto keep = [&](const icaltimetype& t, int64_t key) {
        starts.push_back(t);
        if (key > fromKey && ++inWindow >= maxStarts) {
            truncated = true;
            truncatedAt = key;
            return false;
        }
        return true;
    };

    // There are three ways to collect starts: DTSTART alone when there is no rule,
    // SimpleRecurrence for the rules it supports, and libical's iterator for the rest.
    icalproperty* rrule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    if (rrule == nullptr) {
        starts.push_back(dtstart);
    } else if (icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
               SimpleRecurrence::Supports(recurrence, dtstart)) {
        // The rule's own fields may differ from local time by up to a day either way.
        int64_t fromDay = fromKey == INT64_MIN ? INT64_MIN / 2 : fromKey / 1440 - 2;
        // For a `fromKey` of 14400, day 10, the expansion begins at day 8. The extra days can let
        // in starts outside the window: later ones are stopped by the `lastDay` test in the final
        // loop, earlier ones are left to `visit`.
        SimpleRecurrence::Expand(recurrence, dtstart, fromDay, lastDay + 1, [&](const icaltimetype& t) {
            return keep(t, IcalTimeUtil::ToWall(t).Key());
        });
    } else {
        // SkipToWindow moves this copy; `dtstart` has to stay as read, because its zone and date
        // flag are put on the starts below.
        icaltimetype first = dtstart;
        // Separates a rule that ran out before the window, which gives no starts, from an iterator
        // that libical could not create, where DTSTART alone is kept.
        bool none = false;
        if (fromKey != INT64_MIN && IsSubDaily(recurrence)) {
            none = !SkipToWindow(recurrence, first, fromKey - margin);
            // libical looks for a step matching the rule's BY parts second by second, past the window
            // if none matches in it (BYMONTH=2;BYMONTHDAY=31 for ever): the window's end ends the rule.
            // (libical gives nothing for a rule with both COUNT and UNTIL.)
            icaltimetype windowEnd = IcalTimeUtil::FromWall(WallTime::FromDayNumber(lastDay + 2), dtstart);
            // The window's end may only shorten the rule: an earlier UNTIL stays in force.
            if (recurrence.count == 0 && (icaltime_is_null_time(recurrence.until) ||
                                          icaltime_compare(windowEnd, recurrence.until) < 0)) {
                recurrence.until = windowEnd;
            }
        }
        icalrecur_iterator* it = none ? nullptr : icalrecur_iterator_new(recurrence, first);
        if (it == nullptr) {
            if (!none) {
                starts.push_back(dtstart);
            }
        } else {
            // Jump close to the window when the rule allows it (COUNT rules must be walked from the start).
            // libical's jump does not keep a sub-daily rule's steps: those start at the window instead.
            if (recurrence.count == 0 && fromKey != INT64_MIN && !IsSubDaily(recurrence) &&
                fromKey > IcalTimeUtil::ToWall(dtstart).Key() + 2 * 1440) {
                // Landing two days early, 2 * 1440 minutes, leaves room for the difference between
                // the rule's own fields and local time.
                icaltimetype from = IcalTimeUtil::FromWall(WallTime::FromKey(fromKey - 2 * 1440), dtstart);
                // When libical refuses the jump, a new iterator begins at DTSTART, and the starts
                // before the window are passed over one by one.
                if (!icalrecur_iterator_set_start(it, from)) {
                    icalrecur_iterator_free(it);
                    it = icalrecur_iterator_new(recurrence, dtstart);
                }
            }
            // Starts passed over before the window use up iterations too.
            for (int n = 0; it != nullptr && n < kMaxIterations; ++n) {
                icaltimetype next = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(next)) {
                    break;
                }
                // The iterator steps in plain fields, so the zone and date flag of DTSTART are put
                // back before the conversion to local time.
                next.zone = dtstart.zone;
                next.is_date = dtstart.is_date;
                WallTime wall = IcalTimeUtil::ToWall(next);
                // The iterator's starts ascend, so the first one past the window ends the walk.
                if (wall.DayNumber() > lastDay) {
                    break;
                }
                if (wall.Key() < skipBefore) {
                    continue;
                }
                if (!keep(next, wall.Key())) {
                    break;
                }
            }
            if (it != nullptr) {
                icalrecur_iterator_free(it);
            }
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
        icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        // An RDATE holds either a time or a period. Of a period the start alone is used: `visit`
        // receives no length, and AppendEvents applies the master's.
        icaltimetype t = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (!LooksValid(t)) {
            continue;
        }
        if (!t.is_date && t.zone == nullptr) {
            t.zone = IcalTimeUtil::ResolveZone(p, icalcomponent_get_parent(master));
        }
        if (IcalTimeUtil::ToWall(t).Key() > truncatedAt) {
            continue; // past the point where the rule's starts were cut off
        }
        starts.push_back(t);
    }
    // The position beside each start settles ties: with equal keys, a start of the rule comes
    // before an RDATE, as it was collected first.
    std::vector<std::pair<WallTime, std::size_t>> ordered;
    ordered.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ordered.emplace_back(IcalTimeUtil::ToWall(starts[i]), i);
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first.Key() != b.first.Key() ? a.first.Key() < b.first.Key() : a.second < b.second;
    });
    int64_t previousKey = INT64_MIN;
    for (const auto& [w, index] : ordered) {
        // An RDATE that repeats a start of the rule is visited once, since equal keys are
        // neighbours after the sort.
        if (w.Key() == previousKey || excludedKeys.count(w.Key()) != 0 ||
            excludedDays.count(w.DayNumber()) != 0) {
            continue;
        }
        previousKey = w.Key();
        if (w.DayNumber() > lastDay) {
            break;
        }
        if (!visit(starts[index])) {
            break;
        }
    }
    // A stop requested by `visit` does not make the result false; AppendEvents records that case
    // in its own flag.
    return !truncated;
}

void IcsEventReader::AppendEvents(icalcomponent* calendar, const std::string& calendarId, int64_t firstDay,
                                  int64_t lastDay, std::vector<EventData>& out, OccurrenceBudget& budget,
                                  std::vector<std::string>& cutSeries) {
    for (const IcsSeries& series : Series(calendar)) {
        icalcomponent* master = series.master;
        std::vector<RecurrenceRule> rules;
        int64_t masterKey = INT64_MIN;
        std::set<int64_t> overridden;
        if (master != nullptr) {
            if (icalproperty* rrule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY)) {
                rules.push_back(ToRule(icalproperty_get_rrule(rrule)));
            }
            masterKey = IcalTimeUtil::ToWall(StartOf(master)).Key();
        }
        // Overrides come before the master because `overridden` has to be complete when the master
        // is expanded. They take nothing from the budget.
        for (icalcomponent* instance : series.overrides) {
            icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
            icaltimetype ridTime = TimeOf(rid, instance);
            if (!LooksValid(ridTime)) {
                continue;
            }
            int64_t key = IcalTimeUtil::ToWall(ridTime).Key();
            // Noted before the status and window tests: an instance that was cancelled or moved
            // out of the window must still hide the master's occurrence at the old time.
            overridden.insert(key);
            icaltimetype start = StartOf(instance);
            Occurrence occurrence = OccurrenceAt(start, DurationSeconds(instance));
            // OccurrenceAt took the key from the instance's own start. An occurrence moved from
            // 10:00 to 14:00 has to keep the identifier of 10:00, so the key of RECURRENCE-ID
            // replaces it.
            occurrence.originalKey = key;
            if (icalcomponent_get_status(instance) == ICAL_STATUS_CANCELLED ||
                !Touches(occurrence, start.is_date != 0, firstDay, lastDay)) {
                continue;
            }
            out.push_back(MakeRecord(instance, OccurrenceId(series.uid, key, masterKey), calendarId,
                                     occurrence, start.is_date != 0, rules, ReadAlarms(instance)));
        }
        // A cancelled master gives no occurrences of its own, but its overrides have already been
        // handled above.
        if (master == nullptr || icalcomponent_get_status(master) == ICAL_STATUS_CANCELLED) {
            continue;
        }
        icaltimetype dtstart = StartOf(master);
        bool wholeday = dtstart.is_date != 0;
        int64_t duration = DurationSeconds(master);
        std::vector<Alarm> alarms = ReadAlarms(master);
        // An occurrence that began earlier can still reach into the window, so the search starts
        // one duration before the window's first midnight: at 23:00 the day before for a one-hour
        // event.
        int64_t fromKey = firstDay * 1440 - duration / 60;
        int64_t given = 0;
        bool cut = false;
        // The limit is raised by the number of overridden starts, because ForEachOccurrence counts
        // them while the visitor passes over them.
        bool complete = ForEachOccurrence(
            master, fromKey, lastDay,
            [&](const icaltimetype& start) {
                Occurrence occurrence = OccurrenceAt(start, duration);
                if (overridden.count(occurrence.originalKey) != 0 ||
                    !Touches(occurrence, wholeday, firstDay, lastDay)) {
                    return true;
                }
                // The budget is asked only once an occurrence is sure to become a record, and is
                // told how many this series has had from the master so far.
                if (!budget.Take(given)) {
                    cut = true;
                    return false;
                }
                ++given;
                out.push_back(MakeRecord(master, OccurrenceId(series.uid, occurrence.originalKey, masterKey),
                                         calendarId, occurrence, wholeday, rules, alarms));
                return true;
            },
            static_cast<std::size_t>(budget.PerSeries()) + overridden.size());
        // `cut` reports a refusal by the budget, `complete` the limit on computed starts; either
        // one marks the series.
        if (cut || !complete) {
            cutSeries.push_back(series.uid);
        }
    }
}

std::string IcsEventReader::UidOf(std::string_view id) {
    std::size_t at = id.find("/RID");
    return std::string(at == std::string_view::npos ? id : id.substr(0, at));
}

std::optional<WallTime> IcsEventReader::RidOf(std::string_view id) {
    // An identifier without the marker is the plain UID of the occurrence at DTSTART and gives
    // nullopt.
    std::size_t at = id.find(RidMarker);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return WallTime::FromRidText(id.substr(at + RidMarker.size()));
}

} // namespace Talvorn::Platform::Desktop
