/*
 * Resolves an event's colour in steps: side data, then the older colour records, then the
 * calendar. GetEventColorId does the first two and returns COLOR_ID_NULL when neither has a
 * colour, which useDeviceCalendarColor and GetEventColor take as the sign to use the calendar's
 * colour.
 */
#include "calendar/EventColor.h"

#include "calendar/RepeatEventIdConverter.h"
#include "color/ColorConstant.h"
#include "color/ColorTable.h"

namespace Marrowgate::Data {

LocalEventColorInfo* EventColor::FindLocalEventColor(std::vector<LocalEventColorInfo>& eventColorInfos,
                                                     std::string_view eventId) {
    if (eventId.empty()) {
        return nullptr;
    }
    // Returns a pointer into the caller's vector, so it holds only until that vector reallocates
    // or the record is removed.
    for (LocalEventColorInfo& info : eventColorInfos) {
        if (info.eventID == eventId) {
            return &info;
        }
    }
    return nullptr;
}

int EventColor::GetEventColorId(const EventData& event, const EventAdditionalDataLinker& linker,
                                std::vector<LocalEventColorInfo>& eventColorInfos,
                                const ColorTable& colorTable) {
    // Both lookups use the identifier without its repeat part, so recolouring a series reaches all
    // its occurrences.
    const std::string seriesId = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(event.idView());
    if (const int own = linker.GetEventColor(seriesId); own != ColorConstant::COLOR_ID_NULL) {
        return own;
    }
    if (LocalEventColorInfo* info = FindLocalEventColor(eventColorInfos, seriesId)) {
        return info->GetColorID(colorTable);
    }
    return ColorConstant::COLOR_ID_NULL;
}

bool EventColor::useDeviceCalendarColor(const EventData& event, const EventAdditionalDataLinker& linker,
                                        std::vector<LocalEventColorInfo>& eventColorInfos,
                                        const ColorTable& colorTable) {
    return GetEventColorId(event, linker, eventColorInfos, colorTable) == ColorConstant::COLOR_ID_NULL;
}

Color EventColor::GetEventColor(const EventData& event, const EventAdditionalDataLinker& linker,
                                std::vector<LocalEventColorInfo>& eventColorInfos,
                                const ColorTable& colorTable, const CalendarColorLookup& calendarColor) {
    const int colorId = GetEventColorId(event, linker, eventColorInfos, colorTable);
    // COLOR_ID_NULL is handled before the table is asked. An empty calendarColor function cannot
    // be called, so plain green stands in for it.
    if (colorId == ColorConstant::COLOR_ID_NULL) {
        return calendarColor ? calendarColor(event.calendarID()) : Color::PureGreen();
    }
    return colorTable.GetColor(colorId);
}

} // namespace Marrowgate::Data
