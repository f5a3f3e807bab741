#include "calendar/Cache.h"

#include <algorithm>

namespace Marrowgate::Data {

bool Cache::IsLoaded(const PeriodParam& range) const {
    return std::any_of(m_LoadedPeriods.begin(), m_LoadedPeriods.end(), [&](const LoadedPeriod& period) {
        return period.Contains(range.start(), range.end());
    });
}

EventList Cache::GetEvents(const PeriodParam& range, bool byStart) const {
    EventList result;
    for (const EventData& event : m_Events) {
        if (byStart ? event.IsRelatedStartDate(range) : event.IsRelated(range)) {
            result.events.push_back(event);
        }
    }
    return result;
}

bool Cache::HasEvent(DateTime day) const {
    const PeriodParam range(day.Date());
    if (!IsLoaded(range)) {
        return false;
    }
    return std::any_of(m_Events.begin(), m_Events.end(),
                       [&](const EventData& event) { return event.IsRelated(day); });
}

void Cache::Store(const EventList& list, const PeriodParam& range) {
    // An event reaching beyond the range is replaced by the copy just read for it.
    std::erase_if(m_Events, [&](const EventData& event) { return event.IsRelated(range); });
    m_Events.insert(m_Events.end(), list.events.begin(), list.events.end());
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
                    merged = true;
                    break;
                }
            }
        }
    }
}

} // namespace Marrowgate::Data
