#pragma once

// A plain list of events, {"events": [...]}: the local calendar's stored events, query results, and the
// event lists exchanged with the device calendar plugin.

#include "calendar/EventData.h"

#include "json/Json.h"
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class EventList {
public:
    std::vector<EventData> events;

    EventList() = default;
    explicit EventList(std::vector<EventData> list) : events(std::move(list)) {}
    // `first` followed by `second`.
    EventList(const EventList& first, const EventList& second);
    EventList(const EventList&) = default;
    EventList(EventList&&) noexcept = default;
    EventList& operator=(const EventList&) = default;
    EventList& operator=(EventList&&) noexcept = default;

    // The last event with exactly this identifier, or nullptr (valid until the list changes).
    const EventData* GetEvent(std::string_view id) const;
    EventData* GetEvent(std::string_view id);
    void AddEvent(const EventData& event) { events.push_back(event); }
    void AddEvents(const std::vector<EventData>& list) {
        events.insert(events.end(), list.begin(), list.end());
    }
    // Replaces the last event with the same identifier; nothing happens when there is none. Returns whether
    // one was replaced.
    bool ReplaceEvent(const EventData& event);
    // Removes the last event whose identifier equals the event's identifier without "/RID" suffix. Returns
    // whether one was removed.
    bool DeleteEvent(const EventData& event);
    // Removes every event whose memo is 30 characters or longer.
    void DeleteLongMemoEvents();

    const std::vector<EventData>& ToList() const { return events; }
    std::size_t size() const { return events.size(); }
    bool empty() const { return events.empty(); }

    MG_JSON_FIELDS(EventList, events)
};

} // namespace Marrowgate::Data
