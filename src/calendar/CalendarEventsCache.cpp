/*
 * Answers event queries from one in-memory cache per calendar and turns to the plugin when no
 * loaded period holds the range. On a miss the list read from the device passes the holiday
 * filter, is stored, and is then returned. A reload takes the same path without looking in the
 * cache first. A reply that cannot be parsed ends the path before storing, so earlier events and
 * loaded periods stay as they were.
 */
#include "calendar/CalendarEventsCache.h"

#include "base/Log.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"

#include "json/Json.h"
#include <algorithm>

namespace Marrowgate::Data {

// The pointer leads into m_Caches, so it must not be kept across a call that adds or clears a
// cache.
Cache* CalendarEventsCache::FindCache(std::string_view calendarId) {
    const auto found = std::find_if(m_Caches.begin(), m_Caches.end(),
                                    [&](const Cache& cache) { return cache.calendarID() == calendarId; });
    return found == m_Caches.end() ? nullptr : &*found;
}

const Cache* CalendarEventsCache::GetCache(std::string_view calendarId) const {
    // The cast only lets both versions share one search: FindCache changes nothing, and the result
    // is handed out as const.
    return const_cast<CalendarEventsCache*>(this)->FindCache(calendarId);
}

void CalendarEventsCache::Clear(std::string_view calendarId) {
    std::erase_if(m_Caches, [&](const Cache& cache) { return cache.calendarID() == calendarId; });
}

std::optional<EventList> CalendarEventsCache::ReadFromDevice(const CalendarData& calendar,
                                                             const PeriodParam& range) {
    // The plugin call stays outside the try, so its exceptions reach the caller. Only a JsonError
    // from parsing becomes nullopt.
    const std::string json = [&] {
        auto plugin = Talvorn::Platform::Plugins::Create<Talvorn::Platform::IGoogleCalendar>();
        return plugin->GetEventsJson(range.sy(), range.sm(), range.sd(), range.ey(), range.em(), range.ed(),
                                     calendar._id);
    }();
    try {
        std::optional<EventList> list = Marrowgate::Json::Deserialize<EventList>(json);
        // A reply that parses to no value counts as a successful read without events, so the range
        // does become loaded, unlike after a parse error.
        return list ? std::move(*list) : EventList();
    } catch (const Marrowgate::Json::JsonError& error) {
        Talvorn::Base::Log::Error(std::string("[CalendarEventsCache.ReadFromDevice] not an event list from ")
                                      .append(calendar._id)
                                      .append(": ")
                                      .append(error.what()));
        return std::nullopt;
    }
}

Cache& CalendarEventsCache::CacheFor(const CalendarData& calendar) {
    Cache* cache = FindCache(calendar._id);
    // A new cache may reallocate m_Caches, which invalidates references to the other caches.
    return cache != nullptr ? *cache : m_Caches.emplace_back(calendar._id, calendar._isHoliday);
}

Cache& CalendarEventsCache::AddCache(EventList list, const CalendarData& calendar, const PeriodParam& range) {
    Cache& cache = CacheFor(calendar);
    // The flag the cache was made with counts too: a holiday cache keeps its filter.
    if (calendar._isHoliday || cache.isHolidayCalendar()) {
        list.DeleteLongMemoEvents();
    }
    cache.Store(std::move(list), range);
    return cache;
}

EventList CalendarEventsCache::Get(const CalendarData& calendar, const PeriodParam& range, bool byStart) {
    if (const Cache* cache = FindCache(calendar._id); cache != nullptr && cache->IsLoaded(range)) {
        return cache->GetEvents(range, byStart);
    }
    std::optional<EventList> read = ReadFromDevice(calendar, range);
    if (!read) {
        return EventList();
    }
    // Filtered once, then one copy goes to the cache and the read list itself is the answer.
    Cache& cache = CacheFor(calendar);
    // Filtering has to come before Store, or a later answer from memory would hold entries that
    // this first answer left out.
    if (calendar._isHoliday || cache.isHolidayCalendar()) {
        read->DeleteLongMemoEvents();
    }
    cache.Store(*read, range);
    // Narrowed only after storing: the cache needs the events that began before the range too, or
    // a later GetEvents for it would miss them.
    if (byStart) {
        std::erase_if(read->events, [&](const EventData& event) { return !event.IsRelatedStartDate(range); });
    }
    // The list inside the optional is not moved implicitly, so without std::move it would be
    // copied.
    return std::move(*read);
}

EventList CalendarEventsCache::GetEvents(const CalendarData& calendar, const PeriodParam& range) {
    return Get(calendar, range, false);
}

EventList CalendarEventsCache::GetEventsByStart(const CalendarData& calendar, const PeriodParam& range) {
    return Get(calendar, range, true);
}

bool CalendarEventsCache::HasEvent(const CalendarData& calendar, DateTime dateTime) const {
    const Cache* cache = GetCache(calendar._id);
    return cache != nullptr && cache->HasEvent(dateTime);
}

void CalendarEventsCache::ReloadEvents(const CalendarData& calendar, const PeriodParam& range) {
    if (std::optional<EventList> read = ReadFromDevice(calendar, range)) {
        AddCache(std::move(*read), calendar, range);
    }
}

} // namespace Marrowgate::Data
