#pragma once

// Where the pay computation gets its events and public holidays. The salary code sits below the device
// calendar bridge, so the bridge (or a test) implements this interface over its own store and cache.

#include "calendar/EventData.h"
#include "calendar/PeriodParam.h"

#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class ISalaryEventSource {
public:
    virtual ~ISalaryEventSource() = default;

    // Every event and occurrence whose start day lies in the period (first to last day, both included) and
    // whose office name (location before the break time, EventData::GetLocation) is exactly `officeName`,
    // from the visible calendars, in the bridge's order. Only such events can count for the office (as
    // shifts or as holiday shifts); the pay computation picks those out of them. Leaving out the other
    // events here is what keeps pricing independent of how many other events the calendars hold.
    virtual std::vector<EventData> GetOfficeEventsByStart(const PeriodParam& period,
                                                          std::string_view officeName) = 0;
    // Makes sure the visible holiday calendars' events of the period are in the cache that IsHoliday reads,
    // so that a period no calendar page has shown still knows its public holidays.
    virtual void EnsureHolidaysLoaded(const PeriodParam& period) = 0;
    // A visible holiday calendar has an event on that day (false while holidays are not displayed).
    virtual bool IsHoliday(int year, int month, int day) const = 0;
};

} // namespace Marrowgate::Data
