#pragma once

// Writes the app's event records into iCalendar components. Changes to an existing VEVENT touch only the
// properties whose app-side value changed (title, times, location, memo, alarms, repeat rule), so that
// everything else another program put into the file (attendees, categories, time zones, its own
// properties) stays as it was.
//
// New timed events are written in floating local time, the app's own notion of time; an existing event
// keeps the TZID (or UTC form) of its DTSTART when its times change.

#include "calendar/Alarm.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "desktop/vdir/WallTime.h"

#include <libical/ical.h>
#include <string>
#include <vector>

namespace Talvorn::Platform::Desktop {

class IcsEventWriter {
public:
    static constexpr const char* ProductId = "-//Talvorn//Talvorn calendar//EN";

    // A VCALENDAR with VERSION and PRODID, holding a new VEVENT for `event` with `uid`.
    static icalcomponent* NewCalendar(const Marrowgate::Data::EventData& event, const std::string& uid);
    // Every app-side field of `event` into `vevent` (rule only when `withRule`).
    static void WriteAll(icalcomponent* vevent, const Marrowgate::Data::EventData& event, bool withRule);
    // The fields that differ between `previous` and `modified`.
    static void WriteChanges(icalcomponent* vevent, const Marrowgate::Data::EventData& previous,
                             const Marrowgate::Data::EventData& modified, bool withRule);

    static void WriteTimes(icalcomponent* vevent, const Marrowgate::Data::EventData& event);
    // Replaces the RRULE (none for nullptr); EXDATE and RDATE go with a removed rule.
    static void WriteRule(icalcomponent* vevent, const Marrowgate::Data::RecurrenceRule* rule);
    static void WriteAlarms(icalcomponent* vevent, const std::vector<Marrowgate::Data::Alarm>& alarms);
    static void WriteText(icalcomponent* vevent, icalproperty_kind kind, const std::string& text);
    // DTSTAMP and LAST-MODIFIED now, SEQUENCE one up: what sync peers use to see that the event changed.
    static void Touch(icalcomponent* vevent, bool isNew = false);

    // Ends the repetition of `master` before the occurrence that starts at `occurrence` (local time);
    // EXDATEs and RDATEs from there on are dropped. Returns false when no occurrence would be left.
    static bool EndSeriesBefore(icalcomponent* master, const WallTime& occurrence);
    // Adds an EXDATE for the occurrence that starts at `occurrence`, in the form of DTSTART.
    static void AddExdate(icalcomponent* master, const WallTime& occurrence);
    // A RECURRENCE-ID property for that occurrence, in the form of the master's DTSTART.
    static icalproperty* NewRecurrenceId(icalcomponent* master, const WallTime& occurrence);

    // Moves the EXDATEs of `master` and the RECURRENCE-IDs of its overrides by `minutes`, after the
    // series' start moved by as much, so that they keep naming the same occurrences.
    static void ShiftExceptions(icalcomponent* master, const std::vector<icalcomponent*>& overrides,
                                int64_t minutes);

    static icalrecurrencetype ToRecurrence(const Marrowgate::Data::RecurrenceRule& rule,
                                           const icaltimetype& dtstart);
};

} // namespace Talvorn::Platform::Desktop
