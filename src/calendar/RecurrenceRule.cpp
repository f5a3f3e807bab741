/*
 * Compares two repeat rules field by field, leaving the weekday lists for last.
 */
#include "calendar/RecurrenceRule.h"

namespace Marrowgate::Data {

bool RecurrenceRule::IsEqual(const RecurrenceRule& other) const {
    if (_frequency != other._frequency || _interval != other._interval ||
        _firstDayOfTheWeek != other._firstDayOfTheWeek || !_recurrenceEnd.IsEqual(other._recurrenceEnd) ||
        _daysOfTheWeek.size() != other._daysOfTheWeek.size()) {
        return false;
    }
    // Equal sizes are established above, so one index fits both lists. Order matters: the same
    // weekdays listed differently are unequal.
    for (std::size_t i = 0; i < _daysOfTheWeek.size(); ++i) {
        if (!_daysOfTheWeek[i].IsEqual(other._daysOfTheWeek[i])) {
            return false;
        }
    }
    return true;
}

} // namespace Marrowgate::Data
