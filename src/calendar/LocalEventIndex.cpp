/*
 * Reduces events to day-number entries from which a range query picks its candidates. Each indexed
 * event goes into one of three groups, short plain, long plain or repeating, so a query gives a
 * position at most once. Only the short plain group is sorted, and every way of changing the index
 * has to keep that order, because Candidates finds its starting point there by binary search.
 */
#include "calendar/LocalEventIndex.h"

#include "calendar/EventData.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace Marrowgate::Data {

namespace {

// Compared with last minus first: days 100 to 162 still count as short, days 100 to 163 as long.
constexpr int64_t kLongSpanDays = 62;
// No rule class puts an occurrence more than a month before the event's own start.
constexpr int64_t kEarliestOccurrenceSlackDays = 31;

} // namespace

void LocalEventIndex::Clear() {
    m_Plain.clear();
    m_LongPlain.clear();
    m_Repeating.clear();
    m_MaxPlainSpan = 0;
}

void LocalEventIndex::Add(const EventData& event, uint32_t position) {
    const Period& period = event.period();
    if (period.IsStartNull() || period.IsEndNull()) {
        return;
    }
    const int64_t first = period.StartDayNumber();
    const int64_t last = period.EndDayNumberByDay();
    if (const RecurrenceRule* rule = event.recurrenceRule()) {
        if (rule->isCustom()) {
            return;
        }
        // When GetEndDate gives no date, the maximum stays and the rule's end never excludes the
        // event.
        int64_t latestStart = std::numeric_limits<int64_t>::max();
        if (int y = 0, m = 0, d = 0; rule->GetEndDate(y, m, d)) {
            latestStart = DateTime::FromFieldsClamped(y, m, d).DayNumber();
        }
        m_Repeating.push_back(Repeating{first - kEarliestOccurrenceSlackDays, latestStart,
                                        std::max<int64_t>(0, last - first), position});
        return;
    }
    if (last - first > kLongSpanDays) {
        m_LongPlain.push_back(Span{first, last, position});
    } else {
        m_MaxPlainSpan = std::max(m_MaxPlainSpan, last - first);
        m_Plain.push_back(Span{first, last, position});
    }
}

bool LocalEventIndex::ByFirstDay(const Span& a, const Span& b) {
    return a.first != b.first ? a.first < b.first : a.position < b.position;
}

void LocalEventIndex::Finish() {
    std::sort(m_Plain.begin(), m_Plain.end(), ByFirstDay);
}

void LocalEventIndex::Update(const std::vector<EventData>& events, uint32_t position) {
    const auto same = [position](const auto& entry) { return entry.position == position; };
    // All three groups are searched, as the edit may have added a rule or stretched the event into
    // another group.
    std::erase_if(m_Plain, same);
    std::erase_if(m_LongPlain, same);
    std::erase_if(m_Repeating, same);
    if (position >= events.size()) {
        return;
    }
    const std::size_t plain = m_Plain.size();
    // The widest span only ever grows here: a bound that is too wide still finds every event.
    Add(events[position], position);
    // Growth means that Add put the entry at the back, which may break the order, so it is taken
    // off and inserted at its sorted place.
    if (m_Plain.size() != plain) {
        const Span added = m_Plain.back();
        m_Plain.pop_back();
        m_Plain.insert(std::lower_bound(m_Plain.begin(), m_Plain.end(), added, ByFirstDay), added);
    }
}

void LocalEventIndex::Build(const std::vector<EventData>& events) {
    Clear();
    m_Plain.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        Add(events[i], static_cast<uint32_t>(i));
    }
    Finish();
}

void LocalEventIndex::Build(const std::vector<EventData>& events, const std::vector<uint32_t>& positions) {
    Clear();
    m_Plain.reserve(positions.size());
    for (const uint32_t position : positions) {
        Add(events[position], position);
    }
    Finish();
}

void LocalEventIndex::InsertAppended(const EventData& event, uint32_t position) {
    const std::size_t plainBefore = m_Plain.size();
    Add(event, position);
    if (m_Plain.size() == plainBefore) {
        return;
    }
    // The newest position sorts last among its first day.
    const Span added = m_Plain.back();
    // With first days 3, 5, 5, 9 and a new 5 at the back, the search stops at 9 and the rotation
    // gives 3, 5, 5, 5, 9.
    const auto at = std::upper_bound(m_Plain.begin(), std::prev(m_Plain.end()), added.first,
                                     [](int64_t day, const Span& span) { return day < span.first; });
    std::rotate(at, std::prev(m_Plain.end()), m_Plain.end());
}

void LocalEventIndex::RemovePosition(uint32_t position) {
    const auto shift = [position](auto& entries) {
        std::erase_if(entries, [position](const auto& entry) { return entry.position == position; });
        // Later positions all drop by the same amount, so the order by day and position holds
        // without a new sort.
        for (auto& entry : entries) {
            if (entry.position > position) {
                --entry.position;
            }
        }
    };
    shift(m_Plain);
    shift(m_LongPlain);
    shift(m_Repeating);
}

void LocalEventIndex::Candidates(int64_t firstDay, int64_t lastDay, std::vector<uint32_t>& out) const {
    const std::size_t begin = out.size();
    // Plain events that touch the range start no earlier than firstDay - the longest span.
    const int64_t lowestStart = firstDay - m_MaxPlainSpan;
    // With a widest span of 3 and a query from day 100, the scan starts at first day 97: an event
    // over 97 to 100 is taken, one over 97 to 99 fails the test on its last day.
    auto it = std::lower_bound(m_Plain.begin(), m_Plain.end(), lowestStart,
                               [](const Span& span, int64_t day) { return span.first < day; });
    for (; it != m_Plain.end() && it->first <= lastDay; ++it) {
        if (it->last >= firstDay) {
            out.push_back(it->position);
        }
    }
    for (const Span& span : m_LongPlain) {
        if (span.first <= lastDay && span.last >= firstDay) {
            out.push_back(span.position);
        }
    }
    for (const Repeating& repeating : m_Repeating) {
        // An event of days 100 to 102 has span 2; if its rule ends on day 120, a query from day
        // 122 keeps it (120 <= 120) and one from 123 does not. Adding the span to latestStart
        // instead would overflow for a rule without an end date.
        if (repeating.earliestStart <= lastDay && firstDay - repeating.spanDays <= repeating.latestStart) {
            out.push_back(repeating.position);
        }
    }
    // The groups were appended one after another, so sorting restores stored order; what the
    // caller already had in the vector is left alone.
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

} // namespace Marrowgate::Data
