/*
 * Works out the monthly pay cycle from three stored numbers: closing day, months of delay and
 * payday. A payday is mapped back to the month it pays for, and the same numbers feed the texts of
 * the settings screen. Either day may be 32 for the end of the month, which is why days go through
 * a checked helper or a special case.
 */
#include "salary/MonthlySalarySetting.h"

#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <fmt/format.h>
#include <stdexcept>

namespace Marrowgate::Data {

using Talvorn::Platform::TextSource::GetLocalizedString;

std::vector<Date> MonthlySalarySetting::GetPaydays(int year, int month) const {
    return {CalculateSalaryUtil::CreateDateTimeWithCheck(year, month, m_PaydayDate)};
}

std::optional<Period> MonthlySalarySetting::GetCalcuratePeriod(const Date& payday) const {
    if (m_PaydayTiming < 0 || m_PaydayTiming > MaxPaydayTiming) {
        throw std::out_of_range(fmt::format("給料支払いタイミングの値が異常です:{}", m_PaydayTiming));
    }
    // Only the payday's year and month matter here. With a timing of 1, a payday in May pays for
    // the period closing in April.
    int year = payday.year();
    int month = payday.month();
    CalculateSalaryUtil::AddMonths(year, month, -m_PaydayTiming);
    return CalculateSalaryUtil::CreateDayPeriod(
        CalculateSalaryUtil::GetSalaryStart(year, month, m_ClosingDate),
        CalculateSalaryUtil::CreateDateTimeWithCheck(year, month, m_ClosingDate));
}

std::string MonthlySalarySetting::GetDateString(int day) {
    if (day == CalendarConstant::END_OF_MONTH) {
        return GetLocalizedString("END_OF_MONTH");
    }
    // May has 31 days, so each day from 1 to 31 makes a valid date; only the day is shown.
    const Date date(2000, 5, day);
    return Talvorn::Platform::TextSource::GetDateString(date.year(), date.month(), date.day(), "d");
}

std::string MonthlySalarySetting::GetPaydayString() const {
    std::string timing;
    switch (m_PaydayTiming) {
    case 0:
        timing = GetLocalizedString("CURRENT_MONTH");
        break;
    case 1:
        timing = GetLocalizedString("NEXT_MONTH");
        break;
    case 2:
        timing = GetLocalizedString("2ND_FOLLOWING_MONTH");
        break;
    default:
        timing = "null";
        break;
    }
    return timing + "  " + GetDateString(m_PaydayDate);
}

std::string MonthlySalarySetting::GetClosingDateString() const {
    return GetDateString(m_ClosingDate);
}

std::string MonthlySalarySetting::Description() const {
    return fmt::format("m_ClosingDate: {}\nm_PaydayTiming: {}\nm_PaydayDate: {}", m_ClosingDate,
                       m_PaydayTiming, m_PaydayDate);
}

} // namespace Marrowgate::Data
