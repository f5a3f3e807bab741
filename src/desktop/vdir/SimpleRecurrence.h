#pragma once

// RRULE expansion for the rules that calendars actually use, on plain day numbers: DAILY, WEEKLY (with or
// without a BYDAY list), MONTHLY (on the start's day, a BYMONTHDAY list, or BYDAY weekdays with or
// without positions) and YEARLY on the start's date, each with INTERVAL, UNTIL or COUNT. It gives exactly
// the instances of libical's iterator for these rules (a month without the start's day is skipped; a
// DTSTART that the rule does not match is not an instance, as in libical), at a fraction of its cost:
// libical 3.0 walks every instance through an ICU calendar. Anything else goes to libical.

#include <cstdint>
#include <functional>
#include <libical/ical.h>

namespace Talvorn::Platform::Desktop {

class SimpleRecurrence {
public:
    static bool Supports(const icalrecurrencetype& rule, const icaltimetype& dtstart);
    // Calls `visit` with each instance start (in the fields and zone of `dtstart`) whose date lies in
    // `fromDay`..`lastDay` (day numbers of those fields), in order, until it returns false. Instances
    // before `fromDay` are skipped without a call (but still counted for COUNT).
    static void Expand(const icalrecurrencetype& rule, const icaltimetype& dtstart, int64_t fromDay,
                       int64_t lastDay, const std::function<bool(const icaltimetype&)>& visit);
};

} // namespace Talvorn::Platform::Desktop
