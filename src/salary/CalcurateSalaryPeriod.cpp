/*
 * Turns a pair of month-relative days into real dates for a given payday, and into texts for
 * display and diagnostics. The two ends are stored unresolved, so one object serves any payday;
 * dates arise when GetCalcuratePeriod applies the payday to both ends. The semimonthly setup
 * writes the same two ends that the other methods read.
 */
#include "salary/CalcurateSalaryPeriod.h"

#include "salary/CalculateSalaryUtil.h"

#include <fmt/format.h>
#include <string_view>

namespace Marrowgate::Data {

namespace {

std::string_view OffsetName(MonthlyOffset offset) {
    switch (offset) {
    case MonthlyOffset::THIS_MONTH:
        return "THIS_MONTH";
    case MonthlyOffset::NEXT_MONTH:
        return "NEXT_MONTH";
    case MonthlyOffset::MONTH_AFTER_NEXT:
        return "MONTH_AFTER_NEXT";
    case MonthlyOffset::LAST_MONTH:
        return "LAST_MONTH";
    case MonthlyOffset::MONTH_BEFORE_LAST:
        return "MONTH_BEFORE_LAST";
    }
    // A number outside the enumerators gets an empty name, which DescribeEnd takes as the sign to
    // print the number itself.
    return {};
}

std::string DescribeEnd(const DayWithMonthlyOffset& end) {
    const std::string_view name = OffsetName(end.monthlyOffset());
    const std::string offset =
        name.empty() ? std::to_string(static_cast<int>(end.monthlyOffset())) : std::string(name);
    // Doubled braces are fmt's escape for one literal brace.
    return fmt::format("{{ m_MonthlyOffset:{0}, m_Date:{1} }}", offset, end.date());
}

} // namespace

Period CalcurateSalaryPeriod::GetCalcuratePeriod(const Date& payday) const {
    // Start and end are resolved separately from the same payday, so they may fall in different
    // months.
    return CalculateSalaryUtil::CreateDayPeriod(m_Start.GetOffsetDate(payday), m_End.GetOffsetDate(payday));
}

void CalcurateSalaryPeriod::SetupForSemimonthly(MonthlyOffset offset, SemimonthlyPayPeriod half) {
    m_Start.SetMonthlyOffset(offset);
    m_End.SetMonthlyOffset(offset);
    switch (half) {
    case SemimonthlyPayPeriod::FROM_1ST_TO_15TH:
        m_Start.SetDate(1);
        m_End.SetDate(15);
        break;
    case SemimonthlyPayPeriod::FROM_16TH_TO_END:
        m_Start.SetDate(16);
        // The marker is stored instead of a day number because the month's length depends on the
        // payday; GetDayText also recognises it and shows a text.
        m_End.SetDate(CalendarConstant::END_OF_MONTH);
        break;
    }
}

std::string CalcurateSalaryPeriod::GetCalcuratePeriodString() const {
    return MonthlyOffsetUtil::GetLocalizedString(m_Start.monthlyOffset()) + " " +
           CalculateSalaryUtil::GetDayText(m_Start.date()) + " - " +
           CalculateSalaryUtil::GetDayText(m_End.date());
}

std::string CalcurateSalaryPeriod::Description() const {
    return "{ m_Start:" + DescribeEnd(m_Start) + ", m_End:" + DescribeEnd(m_End) + " }";
}

} // namespace Marrowgate::Data
