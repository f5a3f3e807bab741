/*
 * Reads the day numbers from the member list, because the constructor's argument has already been
 * moved from.
 */
#include "app/ui/calendar/PageEventList.h"

namespace Marrowgate::MonthCalendar {

PageEventList::PageEventList(Data::EventList list) : m_List(std::move(list)) {
    m_Days.reserve(m_List.events.size());
    for (const Data::EventData& event : m_List.events) {
        m_Days.push_back({event.period().StartDayNumber(), event.period().EndDayNumberByDay()});
    }
}

} // namespace Marrowgate::MonthCalendar
