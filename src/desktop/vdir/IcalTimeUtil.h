#pragma once

// Conversions between libical times and the app's local wall-clock times. Zoned times (TZID or UTC) are
// converted through the process's local time zone (TZ); floating times and dates are wall-clock already.
// Times whose TZID cannot be resolved are read as floating rather than dropped.

#include "desktop/vdir/WallTime.h"

#include <cstdint>
#include <libical/ical.h>

namespace Talvorn::Platform::Desktop {

class IcalTimeUtil {
public:
    static bool IsZoned(const icaltimetype& t) { return !t.is_date && t.zone != nullptr; }
    // The local wall-clock form of `t` (00:00 for a date).
    static WallTime ToWall(const icaltimetype& t);
    // Seconds on the time line: real seconds for zoned times, wall-clock seconds (as if UTC) otherwise.
    static int64_t ToSeconds(const icaltimetype& t);
    // `t` moved by `seconds` on its own time line, returned as local wall-clock time.
    static WallTime WallAfter(const icaltimetype& t, int64_t seconds);
    // A time of the same kind as `like` (date, floating, or in like's zone) for the wall-clock time `w`.
    static icaltimetype FromWall(const WallTime& w, const icaltimetype& like, int second = 0);
    static icaltimetype Date(const WallTime& w);
    static icaltimetype Floating(const WallTime& w, int second = 0);
    static icaltimetype Utc(const WallTime& w, int second = 0);
    // The zone of a property's TZID parameter: libical's built-in zone when the TZID is a zone identifier,
    // else the VTIMEZONE of that TZID in `calendar` (or a component above it) when libical can expand it;
    // nullptr when there is no TZID or it is unknown. A TZID is never looked up as a path.
    static icaltimezone* ResolveZone(icalproperty* property, icalcomponent* calendar);
    // The time of a date-time valued property (DTSTART, EXDATE, RECURRENCE-ID) of `owner`, TZID resolved
    // with ResolveZone (the owner's calendar first).
    static icaltimetype PropertyTime(icalproperty* property, icalcomponent* owner);
    // Seconds since the epoch of local wall-clock time `w` (mktime).
    static int64_t LocalToEpoch(const WallTime& w, int second = 0);
    static WallTime EpochToLocal(int64_t epochSeconds);
};

} // namespace Talvorn::Platform::Desktop
