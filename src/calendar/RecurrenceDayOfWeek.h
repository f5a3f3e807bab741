#pragma once

// A weekday entry of a repeat rule: 1 = Sunday ... 7 = Saturday, and which occurrence of that weekday in
// the month it means (1 to 5 in rules the app creates).

#include "json/Json.h"

namespace Marrowgate::Data {

class RecurrenceDayOfWeek {
public:
    int _dayOfTheWeek = 0;
    int _weekNumber = 0;

    RecurrenceDayOfWeek() = default;
    RecurrenceDayOfWeek(int dayOfTheWeek, int weekNumber)
        : _dayOfTheWeek(dayOfTheWeek), _weekNumber(weekNumber) {}

    bool IsEqual(const RecurrenceDayOfWeek& other) const {
        return _dayOfTheWeek == other._dayOfTheWeek && _weekNumber == other._weekNumber;
    }

    MG_JSON_FIELDS(RecurrenceDayOfWeek, _dayOfTheWeek, _weekNumber)
};

} // namespace Marrowgate::Data
