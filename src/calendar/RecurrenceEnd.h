#pragma once

// The end of a repetition. An empty end date and a count of 0 mean "no end". The app writes the end date
// as the last minute of the last day ("yyyy.MM.dd.23.59") and reads only the date part. The occurrence
// count is kept and compared (device rules carry it) but never limits the app's own expansion.

#include "json/Json.h"
#include <cstdint>
#include <string>

namespace Marrowgate::Data {

class RecurrenceEnd {
public:
    std::string _endDate;
    int64_t _occurrenceCount = 0;

    RecurrenceEnd() = default;
    explicit RecurrenceEnd(int64_t occurrenceCount) : _occurrenceCount(occurrenceCount) {}
    // Ends on the given day, at 23:59.
    static RecurrenceEnd FromLastDay(int year, int month, int day);

    bool hasEndDate() const { return !_endDate.empty(); }
    bool hasOccurrenceCount() const { return _occurrenceCount > 0; }
    bool IsNoEnd() const { return !hasEndDate() && !hasOccurrenceCount(); }

    // The last day, from the first three "."-separated parts of the end date; false when there is no end
    // date, fewer than three parts, or a part that is not an integer.
    bool GetEndDate(int& year, int& month, int& day) const;

    bool IsEqual(const RecurrenceEnd& other) const {
        return _endDate == other._endDate && _occurrenceCount == other._occurrenceCount;
    }

    MG_JSON_FIELDS(RecurrenceEnd, _endDate, _occurrenceCount)
};

} // namespace Marrowgate::Data
