#pragma once

// A repeat rule. The app creates only the six simple classes below (each optionally with an end date);
// anything else ("custom") arrives from device calendars, is kept and copied as it is, and has no
// occurrences in the app's own expansion. The arrays other than the weekday list are never filled by the
// app; the class tests only look at whether they are empty.
//
// An absent array and an empty one are the same thing here, and so are an absent end and an empty one:
// a rule compares equal to its own saved and reloaded copy.

#include "calendar/RecurrenceDayOfWeek.h"
#include "calendar/RecurrenceEnd.h"

#include "json/Json.h"
#include <utility>
#include <vector>

namespace Marrowgate::Data {

class RecurrenceRule {
public:
    static constexpr int FREQUENCY_DAILY = 0;
    static constexpr int FREQUENCY_WEEKLY = 1;
    static constexpr int FREQUENCY_MONTHLY = 2;
    static constexpr int FREQUENCY_YEARLY = 3;
    // Monday in the repeat-rule numbering (1 = Sunday).
    static constexpr int DefaultFirstDayOfTheWeek = 2;

    int _frequency = FREQUENCY_DAILY;
    int _interval = 1;
    RecurrenceEnd _recurrenceEnd;
    std::vector<RecurrenceDayOfWeek> _daysOfTheWeek;
    std::vector<int> _daysOfTheMonth;
    std::vector<int> _daysOfTheYear;
    std::vector<int> _monthsOfTheYear;
    std::vector<int> _weeksOfTheYear;
    int _firstDayOfTheWeek = DefaultFirstDayOfTheWeek;
    std::vector<int> _setPositions;

    RecurrenceRule() = default;
    RecurrenceRule(int frequency, int interval) : _frequency(frequency), _interval(interval) {}

    // The six classes; a rule is in exactly one of them or custom.
    bool isDaily() const { return _frequency == FREQUENCY_DAILY && _interval == 1 && !hasDaysOfTheWeek(); }
    bool isWeekly() const { return _frequency == FREQUENCY_WEEKLY && _interval == 1 && !hasDaysOfTheWeek(); }
    bool isBiWeekly() const {
        return _frequency == FREQUENCY_WEEKLY && _interval == 2 && !hasDaysOfTheWeek();
    }
    bool isMonthlyByDate() const {
        return _frequency == FREQUENCY_MONTHLY && _interval == 1 && !hasDaysOfTheMonth() &&
               !hasDaysOfTheWeek();
    }
    bool isMonthlyByDOW() const {
        return _frequency == FREQUENCY_MONTHLY && _interval == 1 && !hasDaysOfTheMonth() &&
               _daysOfTheWeek.size() == 1;
    }
    bool isYearly() const {
        return _frequency == FREQUENCY_YEARLY && _interval == 1 && !hasDaysOfTheYear() &&
               !hasMonthsOfTheYear() && !hasWeeksOfTheYear();
    }
    bool isMonthly() const { return isMonthlyByDate() || isMonthlyByDOW(); }
    bool isCustom() const {
        return !isDaily() && !isWeekly() && !isBiWeekly() && !isMonthlyByDate() && !isMonthlyByDOW() &&
               !isYearly();
    }

    bool hasDaysOfTheWeek() const { return !_daysOfTheWeek.empty(); }
    bool hasDaysOfTheMonth() const { return !_daysOfTheMonth.empty(); }
    bool hasDaysOfTheYear() const { return !_daysOfTheYear.empty(); }
    bool hasMonthsOfTheYear() const { return !_monthsOfTheYear.empty(); }
    bool hasWeeksOfTheYear() const { return !_weeksOfTheYear.empty(); }
    bool hasSetPositions() const { return !_setPositions.empty(); }
    bool hasEndDate() const { return _recurrenceEnd.hasEndDate(); }
    bool hasOccurrenceCount() const { return _recurrenceEnd.hasOccurrenceCount(); }

    const RecurrenceEnd& recurrenceEnd() const { return _recurrenceEnd; }
    void SetRecurrenceEnd(RecurrenceEnd end) { _recurrenceEnd = std::move(end); }
    // The last day of the repetition; false when there is none (or it cannot be read).
    bool GetEndDate(int& year, int& month, int& day) const {
        return _recurrenceEnd.GetEndDate(year, month, day);
    }

    // Same frequency, interval and first weekday, equal ends and equal weekday lists. The other arrays are
    // not compared.
    bool IsEqual(const RecurrenceRule& other) const;

    MG_JSON_FIELDS(RecurrenceRule, _frequency, _interval, _recurrenceEnd, _daysOfTheWeek, _daysOfTheMonth,
                   _daysOfTheYear, _monthsOfTheYear, _weeksOfTheYear, _firstDayOfTheWeek, _setPositions)
};

} // namespace Marrowgate::Data
