#pragma once

// A day index over the stored local events, so that a month page does not walk every event. It only
// narrows the search: it returns the positions (in stored order) of every event that can touch a range of
// days, and the caller runs the exact test on those. So an answer through the index is exactly the answer
// of the plain walk, as long as the index was built from the current list.
//
//  - Plain events are kept sorted by first day; those spanning more than two months are kept apart and
//    always tested, so one very long event cannot widen every search.
//  - Repeating events are kept with the first day an occurrence can have (a month before the event's own
//    start covers every rule class) and the last day the rule end allows.
//  - Events without start or end, and custom rules, have no days and are left out.

#include <cstdint>
#include <vector>

namespace Marrowgate::Data {

class EventData;

class LocalEventIndex {
public:
    void Build(const std::vector<EventData>& events);
    // Indexes only the events at `positions` (ascending), e.g. the events of one workplace.
    void Build(const std::vector<EventData>& events, const std::vector<uint32_t>& positions);
    // After one event of an indexed list changed in place or was appended (`position` is then the last
    // one): only its entry is replaced, so that an edit does not pay for a whole rebuild. The other
    // positions must be unchanged.
    void Update(const std::vector<EventData>& events, uint32_t position);
    // Keep a built index in step with one change of its list, instead of building it again.
    // The event was appended to the list at `position`, the list's last one (and, for an index of some
    // positions, it belongs among them).
    void InsertAppended(const EventData& event, uint32_t position);
    // The event at `position` left the list: its entry goes and the positions after it move down by one.
    // (The longest plain span is kept: it only widens a search.)
    void RemovePosition(uint32_t position);
    // Appends the candidate positions for the days [firstDay, lastDay] (day numbers), ascending.
    void Candidates(int64_t firstDay, int64_t lastDay, std::vector<uint32_t>& out) const;

private:
    void Clear();
    void Add(const EventData& event, uint32_t position);
    void Finish();

    struct Span {
        int64_t first;
        int64_t last;
        uint32_t position;
    };
    static bool ByFirstDay(const Span& a, const Span& b);
    struct Repeating {
        int64_t earliestStart;
        int64_t latestStart;
        int64_t spanDays;
        uint32_t position;
    };

    std::vector<Span> m_Plain;     // by first day
    std::vector<Span> m_LongPlain; // spans longer than kLongSpanDays
    std::vector<Repeating> m_Repeating;
    int64_t m_MaxPlainSpan = 0;
};

} // namespace Marrowgate::Data
