#pragma once

// What event orderings and the shift test read from the store: side data, palettes, offices, calendars
// and the chosen order. Reads the live store on every call; before the store has loaded (or after it is
// gone) it answers like the default context.

#include "calendar/EventContext.h"

namespace Marrowgate::Data {

class DatabaseEventContext final : public IEventContext {
public:
    std::optional<int> GetOwnColorId(const EventData& event) const override;
    int GetColorPriority(int colorId) const override;
    bool IsMarkedAsShift(std::string_view eventId) const override;
    bool IsWorkplaceName(std::string_view name) const override;
    std::string GetCalendarTitle(std::string_view calendarId) const override;
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override;
};

} // namespace Marrowgate::Data
