#pragma once

// Which calendar an identifier names, for the code below the device calendar bridge (orderings, event
// colours) that needs titles and display colours of device calendars too. The bridge installs itself when
// it starts and removes itself when it goes; without it, callers fall back to the local calendars they know.

#include "calendar/CalendarData.h"
#include "color/Color.h"

#include <memory>
#include <string_view>

namespace Marrowgate::Data {

class ICalendarDirectory {
public:
    virtual ~ICalendarDirectory() = default;
    // The calendar of this identifier; the first local calendar for an unknown one.
    virtual CalendarData GetCalendar(std::string_view calendarId) const = 0;
    // The colour that events without their own colour are drawn in.
    virtual Color GetCalendarColor(std::string_view calendarId) const = 0;
};

namespace CalendarDirectory {
// The installed directory, or null. Main thread only.
std::shared_ptr<const ICalendarDirectory> Current();
// nullptr removes it.
void SetCurrent(std::shared_ptr<const ICalendarDirectory> directory);
} // namespace CalendarDirectory

} // namespace Marrowgate::Data
