/*
 * Writes a last day as end-date text and reads the date part back.
 */
#include "calendar/RecurrenceEnd.h"

#include "calendar/TimeText.h"

#include <array>

namespace Marrowgate::Data {

RecurrenceEnd RecurrenceEnd::FromLastDay(int year, int month, int day) {
    RecurrenceEnd end;
    end._endDate = TimeText::Format(year, month, day, 23, 59);
    return end;
}

bool RecurrenceEnd::GetEndDate(int& year, int& month, int& day) const {
    if (_endDate.empty()) {
        return false;
    }
    // The outputs are assigned after parsing succeeds, so a false result leaves the caller's
    // values untouched. Ranges are not checked here.
    std::array<int, 3> parts{};
    if (!TimeText::ParseParts(_endDate, parts)) {
        return false;
    }
    year = parts[0];
    month = parts[1];
    day = parts[2];
    return true;
}

} // namespace Marrowgate::Data
