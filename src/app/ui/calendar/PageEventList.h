#pragma once

// The events of a month page as its rows share them: the list their bars point into, and each event's
// first and last day worked out once, since reading a period's day is not free and every row needs them.

#include "app/ui/calendar/WeekRowLayout.h"
#include "calendar/EventList.h"

#include <memory>
#include <span>
#include <vector>

namespace Marrowgate::MonthCalendar {

class PageEventList {
public:
    explicit PageEventList(Data::EventList list);
    static std::shared_ptr<const PageEventList> Make(Data::EventList list) {
        return std::make_shared<const PageEventList>(std::move(list));
    }

    const std::vector<Data::EventData>& events() const { return m_List.events; }
    // In the order of events().
    std::span<const EventDays> days() const { return m_Days; }

private:
    Data::EventList m_List;
    std::vector<EventDays> m_Days;
};

} // namespace Marrowgate::MonthCalendar
