/*
 * Builds the events that the calendar tests store, and shortens what queries return to plain
 * strings that are easy to compare. The series builder starts from the timed one, so both share
 * the same title pattern and default calendar.
 */
#pragma once

// Small builders for local calendar tests: events by date and time, daily series, id helpers.

#include "calendar/EventData.h"
#include "calendar/RepeatEventIdConverter.h"

#include <string>
#include <vector>

namespace TalvornTest {

using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::RecurrenceRule;

// Start and end fall on the same day at full hours. For an event past midnight the caller must
// change the period afterwards.
inline EventData MakeTimedEvent(const std::string& id, int y, int m, int d, int startHour, int endHour,
                                const std::string& calendarId = "local_000") {
    EventData event;
    event.SetId(id);
    event.SetTitle("title " + id);
    event.SetCalendarID(calendarId);
    event.SetupDate(Period(y, m, d, startHour, 0, endHour, 0));
    return event;
}

inline EventData MakeDailySeries(const std::string& id, int y, int m, int d,
                                 int frequency = RecurrenceRule::FREQUENCY_DAILY) {
    EventData event = MakeTimedEvent(id, y, m, d, 9, 10);
    // Interval 1 and no end, so the series goes on without limit.
    event.SetRecurrenceRule(RecurrenceRule(frequency, 1));
    return event;
}

// "yyyy.MM.dd" of each event's start, in order.
inline std::vector<std::string> StartDays(const std::vector<EventData>& events) {
    std::vector<std::string> days;
    for (const EventData& event : events) {
        // "2024.06.01.09.00" becomes "2024.06.01".
        days.push_back(event.startText().substr(0, 10));
    }
    return days;
}

inline std::string SeriesId(const EventData& event) {
    return Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(event.id());
}

} // namespace TalvornTest
