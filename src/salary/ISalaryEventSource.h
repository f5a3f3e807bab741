#pragma once

// Where the pay computation gets its events and public holidays. The salary code sits below the device
// calendar bridge, so the bridge (or a test) implements this interface over its own store and cache.

#include "calendar/EventData.h"
#include "calendar/PeriodParam.h"

#include <vector>

namespace Marrowgate::Data {

class ISalaryEventSource {
public:
    virtual ~ISalaryEventSource() = default;

    // Every event and occurrence whose start day lies in the period (first to last day, both included),
    // from the visible calendars, in the bridge's order. The pay computation itself picks the shifts of an
    // office out of them.
    virtual std::vector<EventData> GetShiftEventsByStart(const PeriodParam& period) = 0;
    // Makes sure the visible holiday calendars' events of the period are in the cache that IsHoliday reads,
    // so that a period no calendar page has shown still knows its public holidays.
    virtual void EnsureHolidaysLoaded(const PeriodParam& period) = 0;
    // A visible holiday calendar has an event on that day (false while holidays are not displayed).
    virtual bool IsHoliday(int year, int month, int day) const = 0;
};

} // namespace Marrowgate::Data
