#pragma once

// The pay computation's view of events and public holidays, answered by the device calendar bridge: events
// of the visible calendars by start day, and holidays from the visible holiday calendars' cache.

#include "salary/ISalaryEventSource.h"

namespace Marrowgate::Data {

class DeviceCalendarManager;

class DeviceSalaryEventSource final : public ISalaryEventSource {
public:
    explicit DeviceSalaryEventSource(DeviceCalendarManager& manager) : m_Manager(manager) {}

    std::vector<EventData> GetOfficeEventsByStart(const PeriodParam& period,
                                                  std::string_view officeName) override;
    void EnsureHolidaysLoaded(const PeriodParam& period) override;
    bool IsHoliday(int year, int month, int day) const override;

private:
    DeviceCalendarManager& m_Manager;
};

} // namespace Marrowgate::Data
