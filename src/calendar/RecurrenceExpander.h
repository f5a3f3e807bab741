#pragma once

// Occurrences of a repeating period.
//
// Occurrence i of a rule is computed from the event's own period (times and whole-day flag stay):
//  daily: +i days; weekly: +7i days; every two weeks: +14i days;
//  monthly on the date: start date + i months (day clamped, always counted from the event's own start);
//  monthly on the n-th weekday: the n-th day, in the start month + i, of the start date's weekday, where n
//    is the week number of the rule's one weekday entry; months without such a day have no occurrence;
//  yearly: start date + i years (29 February becomes 28 February in common years).
// The monthly and yearly classes move the end date with the start date, so every occurrence covers as many
// days as the event. Custom rules have no occurrences.
//
// An occurrence counts for a window [first, last] of whole days when its day span touches the window, or,
// with by_start, when it starts inside it; a rule end earlier than `last` cuts the window there. Start dates
// grow with i and every occurrence spans the same number of days, so the expansion computes the first index
// that can count and walks only the occurrences inside the window: the cost does not grow with the age of
// the event.

#include "calendar/CalendarTypes.h"
#include "calendar/Period.h"
#include "calendar/RecurrenceRule.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Marrowgate::Data {

struct Occurrence {
    int64_t index = 0;
    Period period;
};

class RecurrenceExpander {
public:
    // Occurrence i, or nullopt when it does not exist (a month without the n-th weekday, a custom rule, an
    // event without start or end).
    static std::optional<Period> GetOccurrence(const Period& base, const RecurrenceRule& rule, int64_t index);

    // The counted occurrences for the window from `start` to `end` (midnights of its first and last day), in
    // increasing index. Appends to `out`.
    static void Expand(const Period& base, const RecurrenceRule& rule, DateTime start, DateTime end,
                       bool by_start, std::vector<Occurrence>& out);
    // The same with the rule's last day already read (a day number, nullopt for none), as
    // EventData::recurrenceLastDay keeps it.
    static void Expand(const Period& base, const RecurrenceRule& rule, std::optional<int64_t> ruleLastDay,
                       DateTime start, DateTime end, bool by_start, std::vector<Occurrence>& out);
};

} // namespace Marrowgate::Data
