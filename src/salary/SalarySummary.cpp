/*
 * Folds a list of results into one set of totals and turns those totals into localised texts.
 * Create adds up money and minutes as the results already hold them, whereas working days are
 * recounted from the day entries, because adding per-result counts would count a shared day twice.
 * Its date argument affects just the until-today day count; the sums arrive already split. The
 * text methods pick one of the two variants by their flag and leave the formatting to
 * CalculateSalaryUtil.
 */
#include "salary/SalarySummary.h"

#include "salary/CalculateSalaryUtil.h"

#include <algorithm>
#include <cstdint>

namespace Marrowgate::Data {

SalarySummary SalarySummary::Create(const std::vector<CalcurateSalaryResult>& results,
                                    DateTime untilTodayDateTime) {
    SalarySummary summary;
    std::vector<std::int64_t> days;
    for (const CalcurateSalaryResult& result : results) {
        summary.salaryUntilToday += result.m_SalaryUntilToday;
        summary.salaryProspective += result.m_SalaryProspective;
        summary.salaryWithoutTransportationUntilToday += result.m_SalaryWithoutTransportationUntilToday;
        summary.salaryWithoutTransportationProspective += result.m_SalaryWithoutTransportationProspective;
        summary.workingMinutesUntilToday += result.m_WorkingMinutesUntilToday;
        summary.workingMinutesProspective += result.m_WorkingMinutesProspective;
        for (const CalcurateSalaryResult::ByDay& entry : result.m_ByDays) {
            days.push_back(DateTime::FromFieldsClamped(entry.m_Year, entry.m_Month, entry.m_Day).DayNumber());
        }
    }
    // std::unique drops just neighbouring duplicates, so the sort must come first. Day numbers
    // 101, 100, 101 become 100, 101: that is 2 prospective days and, with a limit of 100, 1 day
    // until today.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const std::int64_t limit = untilTodayDateTime.DayNumber();
    summary.workingDaysProspective = static_cast<int>(days.size());
    summary.workingDaysUntilToday = static_cast<int>(
        std::count_if(days.begin(), days.end(), [limit](std::int64_t day) { return day <= limit; }));
    return summary;
}

std::string SalarySummary::GetSalaryString(bool untilToday) const {
    return CalculateSalaryUtil::GetLocalizedAmountString(untilToday ? salaryUntilToday : salaryProspective);
}

std::string SalarySummary::GetSalaryWithoutTransportationString(bool untilToday) const {
    return CalculateSalaryUtil::GetLocalizedAmountString(untilToday ? salaryWithoutTransportationUntilToday
                                                                    : salaryWithoutTransportationProspective);
}

std::string SalarySummary::GetWorkingTimesString(bool untilToday) const {
    return CalculateSalaryUtil::GetLocalizedTimesString(untilToday ? workingMinutesUntilToday
                                                                   : workingMinutesProspective);
}

std::string SalarySummary::GetWorkingDaysString(bool untilToday) const {
    return CalculateSalaryUtil::GetLocalizedDaysString(untilToday ? workingDaysUntilToday
                                                                  : workingDaysProspective);
}

} // namespace Marrowgate::Data
