#pragma once

// What event orderings and the shift test need to know beyond the event itself: its side data (own colour,
// shift marker), the workplaces, the calendars, the event colour palette and the chosen display order.
// The central store implements IEventContext once those records exist and installs it with
// EventContext::SetCurrent; until then DefaultEventContext knows nothing (no colours, no shifts, no
// workplaces, empty calendar titles, order by start time).

#include "base/ServiceSlot.h"
#include "calendar/DisplayOrderOfEvents.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class EventData;

class IEventContext {
public:
    virtual ~IEventContext() = default;

    // The event's own colour choice from its side data; nullopt when it has none (the calendar colour is
    // not a choice of its own).
    virtual std::optional<int> GetOwnColorId(const EventData& event) const = 0;
    // The priority of a colour in the event palette, smaller first; INT_MAX when the palette lacks it.
    virtual int GetColorPriority(int colorId) const = 0;
    // The side data of this identifier, exactly as given, marks a stamped shift.
    virtual bool IsMarkedAsShift(std::string_view eventId) const = 0;
    virtual bool IsWorkplaceName(std::string_view name) const = 0;
    // The title of the calendar with this identifier (the first local calendar's for an unknown one).
    virtual std::string GetCalendarTitle(std::string_view calendarId) const = 0;
    virtual DisplayOrderOfEvents GetDisplayOrderOfEvents() const = 0;
};

class DefaultEventContext final : public IEventContext {
public:
    std::optional<int> GetOwnColorId(const EventData&) const override { return std::nullopt; }
    int GetColorPriority(int) const override { return INT_MAX; }
    bool IsMarkedAsShift(std::string_view) const override { return false; }
    bool IsWorkplaceName(std::string_view) const override { return false; }
    std::string GetCalendarTitle(std::string_view) const override { return {}; }
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override { return DisplayOrderOfEvents::START_TIME; }
};

namespace EventContext {
// Never null.
std::shared_ptr<const IEventContext> Current();
// nullptr restores DefaultEventContext.
void SetCurrent(std::shared_ptr<const IEventContext> context);
} // namespace EventContext

// Installs a context for the lifetime of the object and puts the previous one back afterwards.
class ScopedEventContextOverride : public Talvorn::Base::ServiceSlot<const IEventContext>::ScopedOverride {
public:
    explicit ScopedEventContextOverride(std::shared_ptr<const IEventContext> context);
};

} // namespace Marrowgate::Data
