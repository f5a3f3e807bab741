/*
 * Resolves a day given relative to another month into a real date, and puts it into words.
 */
#include "calendar/DayWithMonthlyOffset.h"

#include "calendar/StringUtil.h"
#include "platform/CivilCalendar.h"

namespace Marrowgate::Data {

namespace Civil = Talvorn::Platform::CivilCalendar;

Date DayWithMonthlyOffset::GetOffsetDate(const Date& target) const {
    // The index numbers months continuously across years, so last month seen from January 2024 is
    // December 2023. Date's constructor then clamps day 32 to 31.
    const int64_t index =
        Civil::MonthIndex(target.year(), target.month()) + MonthlyOffsetUtil::GetOffsetValue(m_MonthlyOffset);
    return Date(Civil::YearOfMonthIndex(index), Civil::MonthOfMonthIndex(index), m_Date);
}

std::string DayWithMonthlyOffset::GetLocalizedString() const {
    return MonthlyOffsetUtil::GetLocalizedString(m_MonthlyOffset) + " " +
           Marrowgate::Util::StringUtil::GetDayString(m_Date);
}

bool DayWithMonthlyOffset::IsEqual(const DayWithMonthlyOffset& other) const {
    return m_MonthlyOffset == other.m_MonthlyOffset && m_Date == other.m_Date;
}

} // namespace Marrowgate::Data
