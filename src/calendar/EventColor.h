#pragma once

// Which colour an event is drawn in. An event's own colour comes from its side data (looked up with the
// series identifier, so every occurrence shares it), else from the per-event colour list of earlier
// versions; without either the event takes its calendar's display colour.

#include "calendar/EventAdditionalDataLinker.h"
#include "calendar/EventData.h"
#include "calendar/LocalEventColorInfo.h"
#include "color/Color.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class ColorTable;

class EventColor {
public:
    using CalendarColorLookup = std::function<Color(std::string_view calendarId)>;

    // The side data's colour of the series, else the first older colour record of the series (its
    // GetColorID, which may convert the record), else COLOR_ID_NULL.
    static int GetEventColorId(const EventData& event, const EventAdditionalDataLinker& linker,
                               std::vector<LocalEventColorInfo>& eventColorInfos,
                               const ColorTable& colorTable);
    static bool useDeviceCalendarColor(const EventData& event, const EventAdditionalDataLinker& linker,
                                       std::vector<LocalEventColorInfo>& eventColorInfos,
                                       const ColorTable& colorTable);
    // The colour table's colour of GetEventColorId, or the calendar's display colour when there is none.
    static Color GetEventColor(const EventData& event, const EventAdditionalDataLinker& linker,
                               std::vector<LocalEventColorInfo>& eventColorInfos,
                               const ColorTable& colorTable, const CalendarColorLookup& calendarColor);
    // The side data of the identifier as it is marks a holiday shift.
    static bool isHolidayShift(const EventData& event, const EventAdditionalDataLinker& linker) {
        return linker.IsHolidayShift(event.id());
    }
    // The first older colour record of that identifier; nullptr for an empty identifier or no match.
    static LocalEventColorInfo* FindLocalEventColor(std::vector<LocalEventColorInfo>& eventColorInfos,
                                                    std::string_view eventId);
};

} // namespace Marrowgate::Data
