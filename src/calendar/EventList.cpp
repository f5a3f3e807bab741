#include "calendar/EventList.h"

#include "calendar/RepeatEventIdConverter.h"

#include <algorithm>

namespace Marrowgate::Data {

EventList::EventList(const EventList& first, const EventList& second) {
    events.reserve(first.events.size() + second.events.size());
    events = first.events;
    events.insert(events.end(), second.events.begin(), second.events.end());
}

const EventData* EventList::GetEvent(std::string_view id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->id() == id) {
            return &*it;
        }
    }
    return nullptr;
}

EventData* EventList::GetEvent(std::string_view id) {
    return const_cast<EventData*>(std::as_const(*this).GetEvent(id));
}

bool EventList::ReplaceEvent(const EventData& event) {
    EventData* stored = GetEvent(event.id());
    if (stored == nullptr) {
        return false;
    }
    *stored = event;
    return true;
}

bool EventList::DeleteEvent(const EventData& event) {
    const std::string id = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(event.id());
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->id() == id) {
            events.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void EventList::DeleteLongMemoEvents() {
    std::erase_if(events, [](const EventData& event) { return event.isLongMemo(); });
}

} // namespace Marrowgate::Data
