#pragma once

// Time-zone names and VTIMEZONEs in calendar files come from other programs, and libical trusts both:
// it looks a TZID up as a file path under the zone directory ("../../etc/passwd" opens that file, a
// FIFO blocks the reader for good), and it expands a file's own VTIMEZONE rule by rule from the rule's
// start up to 2037 (a SECONDLY rule means billions of changes). Everything here decides, before libical
// sees a name or a zone, whether it may.

#include <filesystem>
#include <libical/ical.h>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform::Desktop {

class IcalZoneLookup {
public:
    // A time-zone database identifier ("Europe/Berlin", "Etc/GMT+5", "UTC"): letters, digits, "_", "+"
    // and "-" in segments joined by "/", starting with a letter, bounded length. Never a path that can
    // leave the zone directory.
    static bool IsZoneIdentifier(std::string_view name);
    // Whether `name` is an identifier naming a regular file (links followed) under `zoneDirectory`.
    // Looks with stat only: a FIFO or device is never opened.
    static bool IsZoneFile(const std::filesystem::path& zoneDirectory, std::string_view name);
    // libical's built-in zone for an identifier or for libical's own TZID form
    // ("/freeassociation.sourceforge.net/Europe/Berlin"); nullptr for anything else, without touching
    // any file for it.
    // Safe to call from several threads at once: libical's own lookup is not (it fills its table of
    // zones on first use and loads each zone on its first lookup, and another thread can read the
    // table while it grows), so lookups take turns.
    static icaltimezone* BuiltinZone(std::string_view tzid);
    // Makes libical fill its table of zones now, on this thread: call before reading on several
    // threads, whose other libical calls (the UTC zone, for one) would otherwise race to fill it.
    static void PrepareBuiltinZones();

    // Whether libical may expand `vtimezone`: no observance rule repeats more often than daily, and all
    // of them together make at most a few thousand changes (real zones have a handful of yearly rules).
    static bool IsExpandable(icalcomponent* vtimezone);
    // The TZIDs of the calendar's VTIMEZONEs that are not expandable, in file order.
    static std::vector<std::string> UnexpandableZones(icalcomponent* calendar);
};

} // namespace Talvorn::Platform::Desktop
