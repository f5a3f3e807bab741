#pragma once

// Reads the events of one parsed iCalendar object into the app's event records for a range of days.
//
// Events are grouped by UID: the master VEVENT (no RECURRENCE-ID) and its overriding instances. A
// repeating master is expanded with libical's RRULE iterator plus RDATE, minus EXDATE and minus the
// instances that an override replaces; each occurrence becomes its own record. The occurrence that starts
// at the master's DTSTART carries the plain UID as identifier, every other one "UID/RID=yyyyMMddTHHmm" of
// its original local start, so that a later change or delete finds exactly that occurrence again.
// Whole-day events end on their last covered day; alarms become offsets in seconds from the start.

#include "calendar/Alarm.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "desktop/vdir/OccurrenceBudget.h"
#include "desktop/vdir/WallTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <libical/ical.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform::Desktop {

struct IcsSeries {
    std::string uid;
    icalcomponent* master = nullptr;
    std::vector<icalcomponent*> overrides;
};

class IcsEventReader {
public:
    static constexpr std::string_view RidMarker = "/RID=";

    // The VEVENTs of `calendar` grouped by UID, in file order. Components without UID or without a
    // usable DTSTART are left out.
    static std::vector<IcsSeries> Series(icalcomponent* calendar);
    static bool HasUsableStart(icalcomponent* vevent);

    // Appends every occurrence touching the days `firstDay`..`lastDay` (day numbers, inclusive), as far
    // as `budget` allows; the UIDs of series that were cut short are added to `cutSeries`.
    static void AppendEvents(icalcomponent* calendar, const std::string& calendarId, int64_t firstDay,
                             int64_t lastDay, std::vector<Marrowgate::Data::EventData>& out,
                             OccurrenceBudget& budget, std::vector<std::string>& cutSeries);

    // Calls `visit` with each occurrence start of the master (in the zone of its DTSTART), in order,
    // until it returns false or the occurrences pass `lastDay`. Overrides are not consulted, EXDATEs are.
    // Starts before `fromKey` (a WallTime key) may be skipped; sub-daily rules are walked from there,
    // not from DTSTART. At most `maxStarts` starts from `fromKey` on are computed (EXDATEs aside): false
    // when the series has more.
    static bool ForEachOccurrence(icalcomponent* master, int64_t fromKey, int64_t lastDay,
                                  const std::function<bool(const icaltimetype&)>& visit,
                                  std::size_t maxStarts = SIZE_MAX);

    static Marrowgate::Data::RecurrenceRule ToRule(const icalrecurrencetype& recurrence);
    // Seconds from the event's start to its end (whole days for dates).
    static int64_t DurationSeconds(icalcomponent* vevent);
    static std::vector<Marrowgate::Data::Alarm> ReadAlarms(icalcomponent* vevent);

    // "UID/RID=..." split; the RID part is nullopt when absent or unreadable.
    static std::string UidOf(std::string_view id);
    static std::optional<WallTime> RidOf(std::string_view id);
};

} // namespace Talvorn::Platform::Desktop
