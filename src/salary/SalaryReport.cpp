/*
 * Collects the results of all offices, in the order given, into one list and has that list summed
 * up.
 */
#include "salary/SalaryReport.h"

#include "salary/Office.h"
#include "salary/SalaryCalculationContext.h"

#include <iterator>

namespace Marrowgate::Data {

SalaryReport SalaryReport::Create(std::vector<Office>& offices, int year, int month,
                                  CalcurateSalaryPeriodType type, const SalaryCalculationContext& context) {
    SalaryReport report;
    for (Office& office : offices) {
        std::vector<CalcurateSalaryResult> results =
            type == CalcurateSalaryPeriodType::ANNUAL
                ? office.GetCalcurateAnnualSalaryResults(year, context)
                : office.GetCalcurateSalaryResults(year, month, context);
        std::move(results.begin(), results.end(), std::back_inserter(report.results));
    }
    // Comes after the loop because the summary is made from the complete list; the day handed over
    // is the one before the context's today.
    report.summary = SalarySummary::Create(report.results, context.today().CreateDateTime().AddDays(-1));
    return report;
}

} // namespace Marrowgate::Data
