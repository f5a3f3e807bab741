/*
 * Answers day-range queries from events held in memory and takes in fresh reads. A store removes
 * the cached events touching the range, appends the new ones and only then records the range as
 * loaded. Event i and span i belong together, so whatever adds, moves or drops one must do the
 * same to the other. Queries test the spans alone and copy out the events that match.
 */
#include "calendar/Cache.h"

#include <algorithm>

namespace Marrowgate::Data {

bool Cache::IsLoaded(const PeriodParam& range) const {
    return std::any_of(m_LoadedPeriods.begin(), m_LoadedPeriods.end(), [&](const LoadedPeriod& period) {
        return period.Contains(range.start(), range.end());
    });
}

// A missing start or end leaves its day number at 0, and the flags keep that 0 from being taken
// for a real day.
Cache::DaySpan::DaySpan(const EventData& event)
    : hasStart(!event.period().IsStartNull()), hasEnd(!event.period().IsEndNull()) {
    if (hasStart) {
        first = event.period().StartDayNumber();
    }
    if (hasEnd) {
        last = event.period().EndDayNumberByDay();
    }
}

// Does not ask whether the range is loaded, so callers check IsLoaded first. An event on days 10
// to 12 matches a query for day 11 by touching it, but not with `byStart`, because 10 lies before
// 11.
EventList Cache::GetEvents(const PeriodParam& range, bool byStart) const {
    const int64_t firstDay = range.FirstDayNumber();
    const int64_t lastDay = range.LastDayNumber();
    const auto matches = [&](const DaySpan& span) {
        return byStart ? span.StartsIn(firstDay, lastDay) : span.Touches(firstDay, lastDay);
    };
    // Counted first so that the result is allocated once.
    std::size_t count = 0;
    for (const DaySpan& span : m_Spans) {
        count += matches(span) ? 1 : 0;
    }
    EventList result;
    result.events.reserve(count);
    for (std::size_t i = 0; i < m_Events.size(); ++i) {
        if (matches(m_Spans[i])) {
            result.events.push_back(m_Events[i]);
        }
    }
    return result;
}

bool Cache::HasEvent(DateTime day) const {
    const PeriodParam range(day.Date());
    // An event stored for another range may reach into this day, yet the answer stays false until
    // the day itself is loaded.
    if (!IsLoaded(range)) {
        return false;
    }
    const int64_t dayNumber = day.DayNumber();
    return std::any_of(m_Spans.begin(), m_Spans.end(),
                       [&](const DaySpan& span) { return span.Touches(dayNumber, dayNumber); });
}

// Compacts both vectors in place and keeps the order: if event 1 of 0..3 touches the range, 2
// moves to slot 1, 3 to slot 2, and the tail from slot 3 is cut off.
void Cache::EraseTouching(const PeriodParam& range) {
    const int64_t firstDay = range.FirstDayNumber();
    const int64_t lastDay = range.LastDayNumber();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Events.size(); ++i) {
        if (m_Spans[i].Touches(firstDay, lastDay)) {
            continue;
        }
        // Before the first dropped event both indexes are equal, and moving an event onto itself
        // could empty it.
        if (kept != i) {
            m_Events[kept] = std::move(m_Events[i]);
            m_Spans[kept] = m_Spans[i];
        }
        ++kept;
    }
    m_Events.erase(m_Events.begin() + static_cast<std::ptrdiff_t>(kept), m_Events.end());
    m_Spans.erase(m_Spans.begin() + static_cast<std::ptrdiff_t>(kept), m_Spans.end());
}

// An event reaching beyond the range is replaced by the copy just read for it.
void Cache::Store(const EventList& list, const PeriodParam& range) {
    EraseTouching(range);
    m_Events.reserve(m_Events.size() + list.events.size());
    m_Spans.reserve(m_Spans.size() + list.events.size());
    for (const EventData& event : list.events) {
        m_Events.push_back(event);
        m_Spans.emplace_back(m_Events.back());
    }
    RecordLoaded(range);
}

void Cache::Store(EventList&& list, const PeriodParam& range) {
    EraseTouching(range);
    m_Events.reserve(m_Events.size() + list.events.size());
    m_Spans.reserve(m_Spans.size() + list.events.size());
    for (EventData& event : list.events) {
        m_Events.push_back(std::move(event));
        // The span is read from the stored event because `event` has just been moved from.
        m_Spans.emplace_back(m_Events.back());
    }
    list.events.clear();
    RecordLoaded(range);
}

void Cache::RecordLoaded(const PeriodParam& range) {
    const auto first =
        std::find_if(m_LoadedPeriods.begin(), m_LoadedPeriods.end(),
                     [&](const LoadedPeriod& period) { return period.Overlaps(range.start(), range.end()); });
    if (first == m_LoadedPeriods.end()) {
        m_LoadedPeriods.emplace_back(range);
        return;
    }
    // With days 1-5 and 8-12 loaded, storing 4-9 widens the first period to 1-9, which then
    // overlaps the second and absorbs it into 1-12.
    first->Cover(range.start(), range.end());
    // Merge until no two periods overlap: a widened period may now reach several others.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < m_LoadedPeriods.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < m_LoadedPeriods.size(); ++j) {
                if (m_LoadedPeriods[i].Overlaps(m_LoadedPeriods[j].start(), m_LoadedPeriods[j].end())) {
                    m_LoadedPeriods[i].Cover(m_LoadedPeriods[j].start(), m_LoadedPeriods[j].end());
                    m_LoadedPeriods.erase(m_LoadedPeriods.begin() + static_cast<std::ptrdiff_t>(j));
                    // The widened period may reach one already compared, so both loops end and the
                    // scan starts over. Each restart follows the removal of one period, so the
                    // loop terminates.
                    merged = true;
                    break;
                }
            }
        }
    }
}

} // namespace Marrowgate::Data
