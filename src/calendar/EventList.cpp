/*
 * Searches and edits a list of events by identifier. Lookups run from the back, so among
 * duplicates the last in the list is the one found, replaced or removed, and earlier ones stay.
 */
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
        if (it->idView() == id) {
            return &*it;
        }
    }
    return nullptr;
}

EventData* EventList::GetEvent(std::string_view id) {
    return const_cast<EventData*>(std::as_const(*this).GetEvent(id));
}

bool EventList::ReplaceEvent(const EventData& event) {
    EventData* stored = GetEvent(event.idView());
    if (stored == nullptr) {
        return false;
    }
    *stored = event;
    return true;
}

bool EventList::DeleteEvent(const EventData& event) {
    // An occurrence's identifier leads back to its stored event: "a1/RID=xxxx" removes "a1".
    const std::string id = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(event.idView());
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->idView() == id) {
            // A reverse iterator's base() is one element further on, so stepping once first gives
            // the match itself: for the last of three, index 2 instead of end().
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
