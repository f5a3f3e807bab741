#pragma once

// The libical handling the calendar store's reader and writer share: parsed objects owned by a
// unique_ptr, text in and out, and libical's error mode made safe for the user's files.

#include <libical/ical.h>
#include <memory>
#include <string>

namespace Talvorn::Platform::Desktop {

struct IcalDeleter {
    void operator()(icalcomponent* component) const {
        if (component != nullptr) {
            icalcomponent_free(component);
        }
    }
};
using IcalPtr = std::unique_ptr<icalcomponent, IcalDeleter>;

class VdirIcal {
public:
    // libical may be built to abort() on malformed input; a user's files must never do that. The setting
    // is per thread in some builds, so every thread that parses calls this first.
    static void QuietErrors();
    // A VCALENDAR (a bare VEVENT is wrapped into one); nullptr for anything else.
    static IcalPtr Parse(const std::string& text);
    static std::string ToText(icalcomponent* component);
    // Whether the calendar holds any event, task or journal entry.
    static bool HasItems(icalcomponent* calendar);
};

} // namespace Talvorn::Platform::Desktop
