#pragma once

// Device calendar events already read, per calendar, with the ranges of days for which they are complete.
// Reading from the device is a synchronous plugin call that costs far more than a redraw may, so a query
// for a range inside one loaded range is answered from memory; anything else is read from the device
// ("GetEventsJson" of the .GoogleCalendar plugin) and stored. Only device calendars are cached; nothing is
// persisted. The owner drops or refreshes caches when the device or the app changes events.
//
// A throw from the plugin reaches the caller and nothing is stored. A reply that is not an event list is
// logged as an error and gives no events, without marking the range as loaded, so it is read again next
// time. Holiday calendars drop entries with a memo of 30 characters or more (observances and notes) before
// anything is stored or returned.

#include "calendar/Cache.h"
#include "calendar/CalendarData.h"
#include "calendar/EventList.h"
#include "calendar/PeriodParam.h"

#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class CalendarEventsCache {
public:
    EventList GetEvents(const CalendarData& calendar, const PeriodParam& range);
    EventList GetEventsByStart(const CalendarData& calendar, const PeriodParam& range);
    // Never reads from the device: a day that was never loaded has no event.
    bool HasEvent(const CalendarData& calendar, DateTime dateTime) const;
    // Reads the range from the device again and stores it.
    void ReloadEvents(const CalendarData& calendar, const PeriodParam& range);
    // Stores a read range (see Cache::Store); returns the calendar's cache.
    Cache& AddCache(EventList list, const CalendarData& calendar, const PeriodParam& range);

    void Clear() { m_Caches.clear(); }
    void Clear(std::string_view calendarId);

    const Cache* GetCache(std::string_view calendarId) const;
    const std::vector<Cache>& caches() const { return m_Caches; }

private:
    EventList Get(const CalendarData& calendar, const PeriodParam& range, bool byStart);
    // The events of the range from the device; nullopt when the reply was not an event list.
    static std::optional<EventList> ReadFromDevice(const CalendarData& calendar, const PeriodParam& range);
    Cache* FindCache(std::string_view calendarId);
    // The calendar's cache, made (with the calendar's holiday flag) when there is none yet.
    Cache& CacheFor(const CalendarData& calendar);

    std::vector<Cache> m_Caches;
};

} // namespace Marrowgate::Data
