#pragma once

// The events cache of one device calendar: every event read so far (occurrences of repeating device events
// arrive expanded, one record each) and the ranges of days for which that list is complete.

#include "calendar/EventList.h"
#include "calendar/LoadedPeriod.h"
#include "calendar/PeriodParam.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Marrowgate::Data {

class Cache {
public:
    Cache(std::string calendarId, bool isHolidayCalendar)
        : m_CalendarID(std::move(calendarId)), m_IsHolidayCalendar(isHolidayCalendar) {}

    const std::string& calendarID() const { return m_CalendarID; }
    bool isHolidayCalendar() const { return m_IsHolidayCalendar; }
    const std::vector<EventData>& events() const { return m_Events; }
    const std::vector<LoadedPeriod>& loadedPeriods() const { return m_LoadedPeriods; }

    // One single loaded period holds the whole range (ranges covered only by two periods together are
    // read again).
    bool IsLoaded(const PeriodParam& range) const;
    // The cached events touching the range, or starting in it with `byStart`, in cache order.
    EventList GetEvents(const PeriodParam& range, bool byStart) const;
    bool HasEvent(DateTime day) const;

    // Stores a fresh read of `range`: the cached events touching the range give way to `list`, and the
    // range joins the loaded periods (merged with every period it overlaps).
    void Store(const EventList& list, const PeriodParam& range);
    void Store(EventList&& list, const PeriodParam& range);

private:
    // The days of one cached event, worked out once when it is stored, so that a query, which tests every
    // cached event, compares plain day numbers instead of working them out of the date fields each time.
    struct DaySpan {
        int64_t first = 0;
        int64_t last = 0; // the last day it touches (an end at midnight belongs to the day before)
        bool hasStart = false;
        bool hasEnd = false;

        explicit DaySpan(const EventData& event);
        // The same tests as EventData::IsRelated / IsRelatedStartDate.
        bool Touches(int64_t firstDay, int64_t lastDay) const {
            return hasStart && hasEnd && first <= lastDay && last >= firstDay;
        }
        bool StartsIn(int64_t firstDay, int64_t lastDay) const {
            return hasStart && firstDay <= first && first <= lastDay;
        }
    };

    void EraseTouching(const PeriodParam& range);
    void RecordLoaded(const PeriodParam& range);

    std::string m_CalendarID;
    bool m_IsHolidayCalendar = false;
    std::vector<EventData> m_Events;
    std::vector<DaySpan> m_Spans; // one per event of m_Events, same order
    std::vector<LoadedPeriod> m_LoadedPeriods;
};

} // namespace Marrowgate::Data
