/*
 * Decides whether a date earns the holiday wage. Both tests give up at once when the wage is off,
 * and a public holiday is enough by itself; otherwise the weekday is mapped to a position in
 * dayOfWeeks. The date version gathers its facts from the event source and the calendar plugin,
 * then hands the weekday to the other version.
 */
#include "salary/HolidaySalary.h"

#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/PluginFactory.h"
#include "salary/ISalaryEventSource.h"

#include <cstddef>

namespace Marrowgate::Data {

int HolidaySalary::DayOfWeekIndex(int weekdayValue) {
    // Sunday moves from the front of the week to its end: 1 becomes 6, while 2 becomes 0 and 7
    // becomes 5.
    if (weekdayValue == 1) {
        return 6;
    }
    if (weekdayValue >= 2 && weekdayValue <= 7) {
        return weekdayValue - 2;
    }
    return -1;
}

bool HolidaySalary::IsHoliday(int weekdayValue, bool isPublicHoliday) const {
    if (!isOn) {
        return false;
    }
    if (includePublicHoliday && isPublicHoliday) {
        return true;
    }
    const int index = DayOfWeekIndex(weekdayValue);
    return index >= 0 && static_cast<std::size_t>(index) < dayOfWeeks.size() &&
           dayOfWeeks[static_cast<std::size_t>(index)];
}

bool HolidaySalary::IsHoliday(int year, int month, int day, const ISalaryEventSource* publicHolidays) const {
    if (!isOn) {
        return false;
    }
    // Tested first, so a public holiday is settled without asking the plugin for the weekday.
    if (includePublicHoliday && publicHolidays != nullptr && publicHolidays->IsHoliday(year, month, day)) {
        return true;
    }
    const int weekday =
        Talvorn::Platform::Plugins::Create<Talvorn::Platform::IGoogleCalendar>()->GetWeekdayValue(year, month,
                                                                                                  day);
    // False is passed because the public holiday case was already handled above, which leaves the
    // weekday test.
    return IsHoliday(weekday, false);
}

bool HolidaySalary::IsEqual(const HolidaySalary& other) const {
    return isOn == other.isOn && salary == other.salary &&
           includePublicHoliday == other.includePublicHoliday && dayOfWeeks == other.dayOfWeeks;
}

} // namespace Marrowgate::Data
