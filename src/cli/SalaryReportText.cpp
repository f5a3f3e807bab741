/*
 * Lays out a finished salary report as indented text, one block of three lines per result and then
 * the summary. The amounts, times and day counts come from the report's own objects as ready text;
 * only the pay period is formatted here.
 */
#include "cli/SalaryReportText.h"

#include <fmt/format.h>

namespace Talvorn::Cli {

std::string SalaryReportText::Write(const Marrowgate::Data::SalaryReport& report) {
    std::string out;
    for (const Marrowgate::Data::CalcurateSalaryResult& result : report.results) {
        const Marrowgate::Data::Period& period = result.m_CalcuratePeriod;
        out += fmt::format("{}: {} (pays {:04}-{:02}-{:02} to {:04}-{:02}-{:02})\n", result.m_OfficeName,
                           result.GetPaydayString(), period.startYear, period.startMonth, period.startDay,
                           period.endYear, period.endMonth, period.endDay);
        // True selects the figures until today, false the prospective ones. A result has a
        // separate method for its prospective times, while the summary takes the flag for all
        // three texts.
        out += fmt::format("  until today: {}  {}  {}\n", result.GetSalaryString(true),
                           result.GetWorkingTimesString(), result.GetWorkingDaysString());
        out += fmt::format("  prospective: {}  {}\n", result.GetSalaryString(false),
                           result.GetProspectiveWorkingTimesString());
    }
    // The summary follows even when there are no results.
    if (report.results.empty()) {
        out += "No paydays in this range.\n";
    }
    const Marrowgate::Data::SalarySummary& summary = report.summary;
    out += "Summary\n";
    out += fmt::format("  until today: {}  {}  {}\n", summary.GetSalaryString(true),
                       summary.GetWorkingTimesString(true), summary.GetWorkingDaysString(true));
    out += fmt::format("  prospective: {}  {}  {}\n", summary.GetSalaryString(false),
                       summary.GetWorkingTimesString(false), summary.GetWorkingDaysString(false));
    return out;
}

} // namespace Talvorn::Cli
