/*
 * Writes event records into libical components, as a new calendar or as changes to an existing
 * VEVENT. Times pass through FormOf and TimeProperty, so that new values keep the form of the
 * DTSTART already there. WriteAll and WriteChanges share the same small writers, which remove the
 * old properties before adding new ones. Their order matters: the rule reads DTSTART back, and the
 * alarms read the summary. EndSeriesBefore, AddExdate and ShiftExceptions adjust a repeating
 * master and its exceptions.
 */
#include "desktop/vdir/IcsEventWriter.h"

#include "calendar/Period.h"
#include "desktop/vdir/IcalTimeUtil.h"

#include <cstdlib>
#include <ctime>

namespace Talvorn::Platform::Desktop {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::RecurrenceRule;

namespace {

// The form of an event's DTSTART: a date, floating, UTC, or a zone with the TZID text as written.
struct StartForm {
    // Pattern for new values, handed to FromWall. It stays the null time when the event has no
    // DTSTART.
    icaltimetype like = icaltime_null_time();
    // Empty unless DTSTART names a zone that could be resolved.
    std::string tzid;
};

// The TZID text is kept beside the resolved zone so that new properties can refer to the zone by
// the same name as the old ones.
StartForm FormOf(icalcomponent* vevent) {
    StartForm form;
    icalproperty* dtstart = icalcomponent_get_first_property(vevent, ICAL_DTSTART_PROPERTY);
    if (dtstart == nullptr) {
        return form;
    }
    form.like = IcalTimeUtil::PropertyTime(dtstart, vevent);
    if (icalparameter* tzid = icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER)) {
        if (const char* text = icalparameter_get_tzid(tzid)) {
            form.tzid = text;
        }
        if (form.like.zone == nullptr) {
            form.tzid.clear(); // an unknown zone cannot be converted into: write floating time
        }
    }
    return form;
}

// Gives nullptr for other kinds; a kind has to be listed here before TimeProperty can be used with
// it.
icalproperty* NewTimeProperty(icalproperty_kind kind, const icaltimetype& t) {
    switch (kind) {
    case ICAL_DTSTART_PROPERTY:
        return icalproperty_new_dtstart(t);
    case ICAL_DTEND_PROPERTY:
        return icalproperty_new_dtend(t);
    case ICAL_EXDATE_PROPERTY:
        return icalproperty_new_exdate(t);
    case ICAL_RECURRENCEID_PROPERTY:
        return icalproperty_new_recurrenceid(t);
    default:
        return nullptr;
    }
}

// The returned property belongs to no component yet: the caller has to add it to one or free it.
icalproperty* TimeProperty(icalproperty_kind kind, const WallTime& w, const StartForm& form, int second = 0) {
    icaltimetype t = IcalTimeUtil::FromWall(w, form.like, second);
    icalproperty* property = NewTimeProperty(kind, t);
    // A TZID is written for zoned times alone. UTC is marked in the value itself, and dates and
    // floating times have no zone.
    if (!t.is_date && !icaltime_is_utc(t) && t.zone != nullptr && !form.tzid.empty()) {
        icalproperty_add_parameter(property, icalparameter_new_tzid(form.tzid.c_str()));
    }
    if (t.is_date) {
        // These properties hold a date with time by default, so a plain date has to be declared
        // with VALUE=DATE.
        icalproperty_add_parameter(property, icalparameter_new_value(ICAL_VALUE_DATE));
    }
    return property;
}

// Asks for the first property again after each removal, so no walk is under way while the list
// changes. Removing only detaches a property, which then has to be freed.
void RemoveAll(icalcomponent* component, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(component, kind)) {
        icalcomponent_remove_property(component, p);
        icalproperty_free(p);
    }
}

icaltimetype NowUtc() {
    return icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone());
}

WallTime StartWall(const Period& p) {
    return WallTime{p.startYear, p.startMonth, p.startDay, p.startHour, p.startMinutes};
}
WallTime EndWall(const Period& p) {
    return WallTime{p.endYear, p.endMonth, p.endDay, p.endHour, p.endMinutes};
}

// Compares position by position, so the same alarms in another order count as a change.
bool SameAlarms(const std::vector<Alarm>& a, const std::vector<Alarm>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i].IsEqual(b[i])) {
            return false;
        }
    }
    return true;
}

// Two missing rules are equal, and a single missing one is a change. WriteChanges relies on this
// to decide whether RRULE is written again, so a difference that is not compared here would not
// reach the file.
bool SameRules(const EventData& a, const EventData& b) {
    const RecurrenceRule* ra = a.recurrenceRule();
    const RecurrenceRule* rb = b.recurrenceRule();
    if (ra == nullptr || rb == nullptr) {
        return ra == rb;
    }
    return ra->IsEqual(*rb) && ra->_daysOfTheMonth == rb->_daysOfTheMonth &&
           ra->_daysOfTheYear == rb->_daysOfTheYear && ra->_monthsOfTheYear == rb->_monthsOfTheYear &&
           ra->_weeksOfTheYear == rb->_weeksOfTheYear && ra->_setPositions == rb->_setPositions;
}

// Copies at most N - 1 values, because the last place is needed for the end marker; further values
// are dropped. An empty list puts the marker first, which libical reads as an absent part.
template <std::size_t N> void FillArray(short (&target)[N], const std::vector<int>& values) {
    std::size_t i = 0;
    for (; i < values.size() && i + 1 < N; ++i) {
        target[i] = static_cast<short>(values[i]);
    }
    target[i] = ICAL_RECURRENCE_ARRAY_MAX;
}

} // namespace

// Counterpart of IcsEventReader::ToRule. `dtstart` is needed only for the form of UNTIL.
icalrecurrencetype IcsEventWriter::ToRecurrence(const RecurrenceRule& rule, const icaltimetype& dtstart) {
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);
    switch (rule._frequency) {
    case RecurrenceRule::FREQUENCY_WEEKLY:
        r.freq = ICAL_WEEKLY_RECURRENCE;
        break;
    case RecurrenceRule::FREQUENCY_MONTHLY:
        r.freq = ICAL_MONTHLY_RECURRENCE;
        break;
    case RecurrenceRule::FREQUENCY_YEARLY:
        r.freq = ICAL_YEARLY_RECURRENCE;
        break;
    default:
        r.freq = ICAL_DAILY_RECURRENCE;
        break;
    }
    // Intervals outside 1 to 999 become 1.
    r.interval = static_cast<short>(rule._interval > 0 && rule._interval < 1000 ? rule._interval : 1);
    std::size_t n = 0;
    for (const auto& entry : rule._daysOfTheWeek) {
        // Entries with an impossible weekday are left out, and one place stays free for the
        // marker. `n` advances for accepted entries alone, so the array has no holes.
        if (entry._dayOfTheWeek < 1 || entry._dayOfTheWeek > 7 || n + 1 >= ICAL_BY_DAY_SIZE) {
            continue;
        }
        int position = entry._weekNumber;
        // libical's packing is position times 8 plus weekday, under the sign of the position: the
        // last Friday is (1 * 8 + 6) * -1 = -14, and a Monday without position is 2.
        int encoded = (std::abs(position) * 8 + entry._dayOfTheWeek) * (position < 0 ? -1 : 1);
        r.by_day[n++] = static_cast<short>(encoded);
    }
    r.by_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
    FillArray(r.by_month_day, rule._daysOfTheMonth);
    FillArray(r.by_year_day, rule._daysOfTheYear);
    FillArray(r.by_month, rule._monthsOfTheYear);
    FillArray(r.by_week_no, rule._weeksOfTheYear);
    FillArray(r.by_set_pos, rule._setPositions);
    if (rule._firstDayOfTheWeek >= 1 && rule._firstDayOfTheWeek <= 7) {
        r.week_start = static_cast<icalrecurrencetype_weekday>(rule._firstDayOfTheWeek);
    }
    int y = 0;
    int m = 0;
    int d = 0;
    if (rule.GetEndDate(y, m, d) && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
        // UNTIL is inclusive, so the last day runs to its final minute and a start late that
        // evening still belongs to the series.
        WallTime last{y, m, d, 23, 59};
        if (dtstart.is_date) {
            r.until = IcalTimeUtil::Date(last);
        } else if (IcalTimeUtil::IsZoned(dtstart)) {
            r.until = IcalTimeUtil::Utc(last, 59); // UNTIL of a zoned start must be UTC
        } else {
            r.until = IcalTimeUtil::Floating(last, 59);
        }
    } else if (rule.hasOccurrenceCount()) {
        // Reached only without a usable end day, because a rule must not have both UNTIL and
        // COUNT.
        r.count = static_cast<int>(rule._recurrenceEnd._occurrenceCount);
    }
    return r;
}

// Empty text removes the property instead of leaving an empty one behind.
void IcsEventWriter::WriteText(icalcomponent* vevent, icalproperty_kind kind, const std::string& text) {
    RemoveAll(vevent, kind);
    if (text.empty()) {
        return;
    }
    switch (kind) {
    case ICAL_SUMMARY_PROPERTY:
        icalcomponent_add_property(vevent, icalproperty_new_summary(text.c_str()));
        break;
    case ICAL_LOCATION_PROPERTY:
        icalcomponent_add_property(vevent, icalproperty_new_location(text.c_str()));
        break;
    case ICAL_DESCRIPTION_PROPERTY:
        icalcomponent_add_property(vevent, icalproperty_new_description(text.c_str()));
        break;
    default:
        break;
    }
}

void IcsEventWriter::WriteTimes(icalcomponent* vevent, const EventData& event) {
    // Has to be read before the removals below, as it comes from the old DTSTART.
    StartForm form = FormOf(vevent);
    const Period& period = event.period();
    RemoveAll(vevent, ICAL_DTSTART_PROPERTY);
    RemoveAll(vevent, ICAL_DTEND_PROPERTY);
    // DTEND is written below, and a VEVENT must not have a DURATION beside it.
    RemoveAll(vevent, ICAL_DURATION_PROPERTY);
    WallTime start = StartWall(period);
    WallTime end = EndWall(period);
    if (period.wholeday) {
        StartForm dateForm;
        dateForm.like = icaltime_null_date();
        start.hour = start.minute = 0;
        // DTEND is exclusive, so the day after the last covered one is written: an event up to the
        // 11th gets the 12th. A last day before the start is raised to the start day first.
        int64_t lastDay = std::max(end.DayNumber(), start.DayNumber());
        icalcomponent_add_property(vevent, TimeProperty(ICAL_DTSTART_PROPERTY, start, dateForm));
        icalcomponent_add_property(
            vevent, TimeProperty(ICAL_DTEND_PROPERTY, WallTime::FromDayNumber(lastDay + 1), dateForm));
        return;
    }
    // An event that was whole-day or had no DTSTART has no zone to keep, so its new times are
    // floating.
    if (form.like.is_date || icaltime_is_null_time(form.like)) {
        form = StartForm{}; // floating
        form.like.is_date = 0;
    }
    // An end before the start is moved to the start, which gives an event of zero length.
    if (end.Key() < start.Key()) {
        end = start;
    }
    icalcomponent_add_property(vevent, TimeProperty(ICAL_DTSTART_PROPERTY, start, form));
    icalcomponent_add_property(vevent, TimeProperty(ICAL_DTEND_PROPERTY, end, form));
}

void IcsEventWriter::WriteRule(icalcomponent* vevent, const RecurrenceRule* rule) {
    RemoveAll(vevent, ICAL_RRULE_PROPERTY);
    if (rule == nullptr) {
        // Without a rule the event must happen once. An RDATE left behind would still add
        // occurrences, since the reader collects RDATEs even when there is no RRULE.
        RemoveAll(vevent, ICAL_EXDATE_PROPERTY);
        RemoveAll(vevent, ICAL_RDATE_PROPERTY);
        return;
    }
    // DTSTART must already have its final form here, because the form of UNTIL follows it;
    // WriteAll and WriteChanges therefore write the times first.
    icaltimetype dtstart = FormOf(vevent).like;
    icalcomponent_add_property(vevent, icalproperty_new_rrule(ToRecurrence(*rule, dtstart)));
}

// Replaces the alarms as a whole: each one becomes a DISPLAY alarm with a trigger relative to the
// start, whatever action or trigger the old ones had.
void IcsEventWriter::WriteAlarms(icalcomponent* vevent, const std::vector<Alarm>& alarms) {
    while (icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT)) {
        icalcomponent_remove_component(vevent, alarm);
        icalcomponent_free(alarm);
    }
    // A DISPLAY alarm must have a description. It is taken from the summary, so a new title has to
    // be written before the alarms; a fixed word stands in when the summary is missing or empty.
    const char* summary = icalcomponent_get_summary(vevent);
    for (const Alarm& alarm : alarms) {
        icaltriggertype trigger;
        // The null time marks the trigger as relative, which is also how the reader tells the two
        // kinds apart. An offset of -900 then becomes 15 minutes before the start; fractions of a
        // second are cut off.
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(static_cast<int>(alarm._relativeOffset));
        icalcomponent* component = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(component, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(
            component, icalproperty_new_description(summary != nullptr && *summary ? summary : "Reminder"));
        icalcomponent_add_property(component, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(vevent, component);
    }
}

void IcsEventWriter::Touch(icalcomponent* vevent, bool isNew) {
    icaltimetype now = NowUtc();
    RemoveAll(vevent, ICAL_DTSTAMP_PROPERTY);
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(now));
    RemoveAll(vevent, ICAL_LASTMODIFIED_PROPERTY);
    icalcomponent_add_property(vevent, icalproperty_new_lastmodified(now));
    // A new event starts at 0; a change of one without SEQUENCE (which means 0) makes it 1.
    int sequence = isNew ? 0 : 1;
    // The old number is read before its property is freed: a change turns SEQUENCE 3 into 4.
    if (icalproperty* p = icalcomponent_get_first_property(vevent, ICAL_SEQUENCE_PROPERTY)) {
        sequence = isNew ? 0 : icalproperty_get_sequence(p) + 1;
        icalcomponent_remove_property(vevent, p);
        icalproperty_free(p);
    }
    icalcomponent_add_property(vevent, icalproperty_new_sequence(sequence));
}

// Fills in all fields from the record. Without `withRule`, RRULE, EXDATE and RDATE stay as they
// are.
void IcsEventWriter::WriteAll(icalcomponent* vevent, const EventData& event, bool withRule) {
    WriteText(vevent, ICAL_SUMMARY_PROPERTY, event.title());
    WriteTimes(vevent, event);
    WriteText(vevent, ICAL_LOCATION_PROPERTY, event.GetLocationRawData());
    WriteText(vevent, ICAL_DESCRIPTION_PROPERTY, event.memo());
    WriteAlarms(vevent, event.alarms());
    if (withRule) {
        WriteRule(vevent, event.recurrenceRule());
    }
}

// Writes only the fields in which the two records differ, so that details of the file that a
// record cannot hold survive a change to something else.
void IcsEventWriter::WriteChanges(icalcomponent* vevent, const EventData& previous, const EventData& modified,
                                  bool withRule) {
    if (previous.title() != modified.title()) {
        WriteText(vevent, ICAL_SUMMARY_PROPERTY, modified.title());
    }
    bool timesChanged = previous.startText() != modified.startText() ||
                        previous.endText() != modified.endText() ||
                        previous.wholeday() != modified.wholeday();
    if (timesChanged) {
        WriteTimes(vevent, modified);
    }
    if (previous.GetLocationRawData() != modified.GetLocationRawData()) {
        WriteText(vevent, ICAL_LOCATION_PROPERTY, modified.GetLocationRawData());
    }
    if (previous.memo() != modified.memo()) {
        WriteText(vevent, ICAL_DESCRIPTION_PROPERTY, modified.memo());
    }
    if (!SameAlarms(previous.alarms(), modified.alarms())) {
        WriteAlarms(vevent, modified.alarms());
    }
    if (withRule) {
        bool hasUntil = false;
        if (icalproperty* rrule = icalcomponent_get_first_property(vevent, ICAL_RRULE_PROPERTY)) {
            hasUntil = !icaltime_is_null_time(icalproperty_get_rrule(rrule).until);
        }
        // An UNTIL must keep the value type of DTSTART, so a change of times rewrites it as well.
        if (!SameRules(previous, modified) || (timesChanged && hasUntil)) {
            WriteRule(vevent, modified.recurrenceRule());
        }
    }
    // Runs even when no field differed, so each call raises SEQUENCE.
    Touch(vevent);
}

// The caller owns the returned calendar and has to free it; the VEVENT belongs to the calendar
// once it is added.
icalcomponent* IcsEventWriter::NewCalendar(const EventData& event, const std::string& uid) {
    icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid(ProductId));
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_created(NowUtc()));
    icalcomponent_add_component(calendar, vevent);
    WriteAll(vevent, event, true);
    Touch(vevent, true);
    return calendar;
}

// False means that nothing was changed: there is no rule, or the occurrence is not after the first
// one, so no part of the series would remain before it.
bool IcsEventWriter::EndSeriesBefore(icalcomponent* master, const WallTime& occurrence) {
    StartForm form = FormOf(master);
    WallTime first = IcalTimeUtil::ToWall(form.like);
    icalproperty* rrule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY);
    // Whole-day series are also compared by day, so that a time of day in `occurrence` cannot make
    // the first day look later than itself.
    if (rrule == nullptr || occurrence.Key() <= first.Key() ||
        (form.like.is_date && occurrence.DayNumber() <= first.DayNumber())) {
        return false;
    }
    icalrecurrencetype r = icalproperty_get_rrule(rrule);
    // The UNTIL set below takes the place of COUNT, as a rule cannot have both.
    r.count = 0;
    bool daily = r.freq == ICAL_DAILY_RECURRENCE || r.freq == ICAL_WEEKLY_RECURRENCE ||
                 r.freq == ICAL_MONTHLY_RECURRENCE || r.freq == ICAL_YEARLY_RECURRENCE;
    // For day-or-coarser rules the series ends with the day before, which is what the app shows as its
    // last day; finer rules end one minute before the occurrence.
    WallTime last = daily ? WallTime::FromDayNumber(occurrence.DayNumber() - 1) : occurrence.AddMinutes(-1);
    int second = 0;
    // For a daily rule an occurrence on the 10th at 09:00 gives the 9th at 23:59:59; for an hourly
    // rule one at 10:00 gives 09:59 on the same day.
    if (daily) {
        last.hour = 23;
        last.minute = 59;
        second = 59;
    }
    if (form.like.is_date) {
        r.until = IcalTimeUtil::Date(last);
    } else if (IcalTimeUtil::IsZoned(form.like)) {
        r.until = IcalTimeUtil::Utc(last, second);
    } else {
        r.until = IcalTimeUtil::Floating(last, second);
    }
    icalproperty_set_rrule(rrule, r);
    for (icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
        // Gathered first and removed after the walk, because libical keeps the position of the
        // walk in the component itself.
        std::vector<icalproperty*> drop;
        for (icalproperty* p = icalcomponent_get_first_property(master, kind); p != nullptr;
             p = icalcomponent_get_next_property(master, kind)) {
            icaltimetype t = kind == ICAL_EXDATE_PROPERTY ? IcalTimeUtil::PropertyTime(p, master)
                                                          : icalproperty_get_rdate(p).time;
            // Exceptions before the occurrence still belong to the shortened series. An RDATE from
            // the occurrence on would bring back a start after the new end, since UNTIL does not
            // bind RDATEs.
            if (!icaltime_is_null_time(t) && IcalTimeUtil::ToWall(t).Key() >= occurrence.Key()) {
                drop.push_back(p);
            }
        }
        for (icalproperty* p : drop) {
            icalcomponent_remove_property(master, p);
            icalproperty_free(p);
        }
    }
    return true;
}

// The EXDATE takes the form of DTSTART. For a whole-day series it is a date, which the reader
// matches by day; otherwise it is matched by the minute.
void IcsEventWriter::AddExdate(icalcomponent* master, const WallTime& occurrence) {
    icalcomponent_add_property(master, TimeProperty(ICAL_EXDATE_PROPERTY, occurrence, FormOf(master)));
}

// Moves the exceptions along with a master whose start has moved, or they would no longer meet the
// starts they stand for. When a series goes from 09:00 to 10:30, `minutes` is 90 and an EXDATE at
// 09:00 becomes 10:30. The overrides keep their own DTSTART.
void IcsEventWriter::ShiftExceptions(icalcomponent* master, const std::vector<icalcomponent*>& overrides,
                                     int64_t minutes) {
    if (minutes == 0) {
        return;
    }
    // Local times are copied out first, because the old properties are freed before the new ones
    // are added.
    std::vector<WallTime> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
        excluded.push_back(IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(p, master)));
    }
    RemoveAll(master, ICAL_EXDATE_PROPERTY);
    for (const WallTime& w : excluded) {
        AddExdate(master, w.AddMinutes(minutes));
    }
    for (icalcomponent* instance : overrides) {
        icalproperty* rid = icalcomponent_get_first_property(instance, ICAL_RECURRENCEID_PROPERTY);
        if (rid == nullptr) {
            continue;
        }
        // Read before the property is freed; the new RECURRENCE-ID takes the form of the master's
        // DTSTART, not that of the old value.
        WallTime w = IcalTimeUtil::ToWall(IcalTimeUtil::PropertyTime(rid, instance));
        icalcomponent_remove_property(instance, rid);
        icalproperty_free(rid);
        icalcomponent_add_property(instance, NewRecurrenceId(master, w.AddMinutes(minutes)));
    }
}

// The returned property is not attached to `master`, which only lends its form; the caller adds it
// to the override.
icalproperty* IcsEventWriter::NewRecurrenceId(icalcomponent* master, const WallTime& occurrence) {
    return TimeProperty(ICAL_RECURRENCEID_PROPERTY, occurrence, FormOf(master));
}

} // namespace Talvorn::Platform::Desktop
