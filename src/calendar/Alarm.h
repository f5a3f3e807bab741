#pragma once

// A reminder of an event: seconds relative to the event's start (negative = before). For whole-day events
// the start is midnight at the beginning of the first day, so +32400 is 09:00 that day.

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class Alarm {
public:
    // Absolute fire time as text; empty for every alarm the app creates.
    std::string _absoluteDate;
    double _relativeOffset = 0.0;

    Alarm() = default;
    explicit Alarm(double relativeOffset) : _relativeOffset(relativeOffset) {}

    // By offset when this alarm has no absolute date, otherwise by the absolute date texts.
    bool IsEqual(const Alarm& other) const {
        return _absoluteDate.empty() ? _relativeOffset == other._relativeOffset
                                     : _absoluteDate == other._absoluteDate;
    }

    MG_JSON_FIELDS(Alarm, _absoluteDate, _relativeOffset)
};

} // namespace Marrowgate::Data
