#pragma once

// A deterministic data set shaped like the local calendar save file, for the benchmarks: one local calendar
// and a list of events with reminders and repeat rules, about 5 MB of compact JSON for 20,000 events.
// The records mirror the persisted keys of the app's own event records; they are kept here so that the
// benchmarks do not depend on the calendar layer's state.

#include "json/Json.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Talvorn::Bench {

struct BenchAlarm {
    std::string _absoluteDate;
    double _relativeOffset = 0;
    MG_JSON_FIELDS(BenchAlarm, _absoluteDate, _relativeOffset)
    bool operator==(const BenchAlarm&) const = default;
};

struct BenchRecurrenceEnd {
    std::string _endDate;
    std::int64_t _occurrenceCount = 0;
    MG_JSON_FIELDS(BenchRecurrenceEnd, _endDate, _occurrenceCount)
    bool operator==(const BenchRecurrenceEnd&) const = default;
};

struct BenchRecurrenceDayOfWeek {
    int _dayOfTheWeek = 1;
    int _weekNumber = 0;
    MG_JSON_FIELDS(BenchRecurrenceDayOfWeek, _dayOfTheWeek, _weekNumber)
    bool operator==(const BenchRecurrenceDayOfWeek&) const = default;
};

struct BenchRecurrenceRule {
    int _frequency = 0;
    int _interval = 1;
    BenchRecurrenceEnd _recurrenceEnd;
    std::vector<BenchRecurrenceDayOfWeek> _daysOfTheWeek;
    std::vector<int> _daysOfTheMonth;
    std::vector<int> _daysOfTheYear;
    std::vector<int> _monthsOfTheYear;
    std::vector<int> _weeksOfTheYear;
    int _firstDayOfTheWeek = 2;
    std::vector<int> _setPositions;
    MG_JSON_FIELDS(BenchRecurrenceRule, _frequency, _interval, _recurrenceEnd, _daysOfTheWeek,
                   _daysOfTheMonth, _daysOfTheYear, _monthsOfTheYear, _weeksOfTheYear, _firstDayOfTheWeek,
                   _setPositions)
    bool operator==(const BenchRecurrenceRule&) const = default;
};

struct BenchEvent {
    std::string _id;
    std::string _title;
    std::string _start;
    std::string _end;
    bool _wholeday = false;
    std::string _calendarID;
    std::string _location;
    std::string _memo;
    std::vector<BenchAlarm> _alarms;
    std::vector<BenchRecurrenceRule> _recurrenceRules;
    MG_JSON_FIELDS(BenchEvent, _id, _title, _start, _end, _wholeday, _calendarID, _location, _memo, _alarms,
                   _recurrenceRules)
    bool operator==(const BenchEvent&) const = default;
};

struct BenchCalendarColor {
    float r = 1, g = 1, b = 1, a = 1;
    MG_JSON_FIELDS(BenchCalendarColor, r, g, b, a)
    bool operator==(const BenchCalendarColor&) const = default;
};

struct BenchCalendar {
    std::string _id;
    std::string _title;
    bool _allowModification = true;
    bool _isHoliday = false;
    BenchCalendarColor _color;
    MG_JSON_FIELDS(BenchCalendar, _id, _title, _allowModification, _isHoliday, _color)
    bool operator==(const BenchCalendar&) const = default;
};

struct BenchCalendarList {
    std::vector<BenchCalendar> calendars;
    MG_JSON_FIELDS(BenchCalendarList, calendars)
    bool operator==(const BenchCalendarList&) const = default;
};

struct BenchEventList {
    std::vector<BenchEvent> events;
    MG_JSON_FIELDS(BenchEventList, events)
    bool operator==(const BenchEventList&) const = default;
};

struct BenchLocalCalendarData {
    std::int64_t m_Revision = 0;
    BenchCalendarList m_CalendarList;
    BenchEventList m_EventList;
    MG_JSON_FIELDS(BenchLocalCalendarData, m_Revision, m_CalendarList, m_EventList)
    bool operator==(const BenchLocalCalendarData&) const = default;
};

// The same seed and count always give the same data (own generator, no std distributions).
constexpr std::size_t kDefaultEventCount = 20000;
constexpr std::uint64_t kDefaultSeed = 20240305;

BenchLocalCalendarData MakeLocalCalendarData(std::size_t eventCount = kDefaultEventCount,
                                             std::uint64_t seed = kDefaultSeed);

// Compact JSON of MakeLocalCalendarData(eventCount, seed), as the save file holds it.
std::string MakeLocalCalendarJson(std::size_t eventCount = kDefaultEventCount,
                                  std::uint64_t seed = kDefaultSeed);

} // namespace Talvorn::Bench
