/*
 * Ranks events for display: each comparison settles absent events first, then its own criterion
 * (colour, shift or calendar title), and leaves ties to CompareStart, so lists under those orders
 * still run by start inside a group. SortEvents picks one comparison from the display order and
 * hands it to std::sort. Colour priorities, calendar titles and the shift test draw on the event
 * context, so its answers must not change while a sort runs.
 */
#include "calendar/EventContext.h"
#include "calendar/EventData.h"
#include "calendar/Util.h"

#include <algorithm>

namespace Marrowgate::Data {

namespace {

// Absent events go last; 0 means "both present, compare further".
int CompareAbsence(const EventData* a, const EventData* b, bool& decided) {
    // The flag is needed because 0 has two meanings: two absent events are a final tie, while two
    // present ones still have to be dereferenced and compared by the caller.
    decided = a == nullptr || b == nullptr;
    if (a == nullptr && b == nullptr) {
        return 0;
    }
    if (a == nullptr) {
        return 1;
    }
    if (b == nullptr) {
        return -1;
    }
    return 0;
}

template <class T> int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int EventData::CompareStart(const EventData* a, const EventData* b) {
    bool decided = false;
    if (const int absence = CompareAbsence(a, b, decided); decided) {
        return absence;
    }
    // Whole-day events come before timed ones whatever their dates: a whole-day event on the 20th
    // sorts ahead of a timed one on the 10th.
    if (a->_wholeday != b->_wholeday) {
        return a->_wholeday ? -1 : 1;
    }
    const Period& pa = a->m_Period;
    const Period& pb = b->m_Period;
    if (const int byDay = Order(pa.StartDayNumber(), pb.StartDayNumber()); byDay != 0) {
        return byDay;
    }
    return Order(pa.startDateTime(), pb.startDateTime());
}

int EventData::CompareColor(const EventData* a, const EventData* b, const IEventContext& context) {
    bool decided = false;
    if (const int absence = CompareAbsence(a, b, decided); decided) {
        return absence;
    }
    const std::optional<int> colorA = context.GetOwnColorId(*a);
    const std::optional<int> colorB = context.GetOwnColorId(*b);
    if (!colorA && !colorB) {
        return CompareStart(a, b);
    }
    // An event with a colour of its own precedes one without; only two coloured events reach the
    // priorities, where the smaller number goes first.
    if (!colorA || !colorB) {
        return colorA ? -1 : 1;
    }
    if (const int byPriority = Order(context.GetColorPriority(*colorA), context.GetColorPriority(*colorB));
        byPriority != 0) {
        return byPriority;
    }
    return CompareStart(a, b);
}

int EventData::CompareShift(const EventData* a, const EventData* b, const IEventContext& context) {
    bool decided = false;
    if (const int absence = CompareAbsence(a, b, decided); decided) {
        return absence;
    }
    const bool shiftA = Util::IsShiftEvent(*a, context);
    const bool shiftB = Util::IsShiftEvent(*b, context);
    if (shiftA != shiftB) {
        return shiftA ? -1 : 1;
    }
    return CompareStart(a, b);
}

int EventData::CompareCalendar(const EventData* a, const EventData* b, const IEventContext& context) {
    bool decided = false;
    if (const int absence = CompareAbsence(a, b, decided); decided) {
        return absence;
    }
    // Ordinal: byte order of the UTF-8 titles.
    const int byTitle =
        context.GetCalendarTitle(a->calendarID()).compare(context.GetCalendarTitle(b->calendarID()));
    // Calendars with equal titles are not told apart here, so their events mix by start.
    if (byTitle != 0) {
        return byTitle < 0 ? -1 : 1;
    }
    return CompareStart(a, b);
}

int EventData::CompareColor(const EventData* a, const EventData* b) {
    return CompareColor(a, b, *EventContext::Current());
}

int EventData::CompareShift(const EventData* a, const EventData* b) {
    return CompareShift(a, b, *EventContext::Current());
}

int EventData::CompareCalendar(const EventData* a, const EventData* b) {
    return CompareCalendar(a, b, *EventContext::Current());
}

void EventData::SortEvents(std::vector<EventData>& list, DisplayOrderOfEvents order,
                           const IEventContext& context) {
    const auto sortBy = [&list](auto compare) {
        // Only a negative result counts as "before", so ties give false both ways, as std::sort
        // requires. The pointers are to list elements and so never null.
        std::sort(list.begin(), list.end(),
                  [&](const EventData& a, const EventData& b) { return compare(&a, &b) < 0; });
    };
    switch (order) {
    case DisplayOrderOfEvents::START_TIME:
        sortBy([](const EventData* a, const EventData* b) { return CompareStart(a, b); });
        break;
    case DisplayOrderOfEvents::ENTER:
        break;
    case DisplayOrderOfEvents::COLOR:
        sortBy([&](const EventData* a, const EventData* b) { return CompareColor(a, b, context); });
        break;
    case DisplayOrderOfEvents::SHIFT:
        sortBy([&](const EventData* a, const EventData* b) { return CompareShift(a, b, context); });
        break;
    case DisplayOrderOfEvents::CALENDAR:
        sortBy([&](const EventData* a, const EventData* b) { return CompareCalendar(a, b, context); });
        break;
    }
}

void EventData::SortEvents(std::vector<EventData>& list) {
    // Current() is read once, so that the display order and every comparison use the same context.
    const auto context = EventContext::Current();
    SortEvents(list, context->GetDisplayOrderOfEvents(), *context);
}

} // namespace Marrowgate::Data
