/*
 * Forwards each query to a calendar manager held by reference, which must outlive this object.
 * EnsureHolidaysLoaded for a period comes before IsHoliday for its days, because IsHoliday itself
 * requests no load here.
 */
#include "device/DeviceSalaryEventSource.h"

#include "device/DeviceCalendarManager.h"

namespace Marrowgate::Data {

std::vector<EventData> DeviceSalaryEventSource::GetOfficeEventsByStart(const PeriodParam& period,
                                                                       std::string_view officeName) {
    return m_Manager.GetWorkplaceEventsByStart(period, officeName).events;
}

void DeviceSalaryEventSource::EnsureHolidaysLoaded(const PeriodParam& period) {
    m_Manager.LoadHolidaysToCache(period);
}

bool DeviceSalaryEventSource::IsHoliday(int year, int month, int day) const {
    return m_Manager.IsHoliday(year, month, day);
}

} // namespace Marrowgate::Data
