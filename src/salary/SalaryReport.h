#pragma once

// What the salary screen (and the command-line tool) shows for a month or a year: every office's results
// in the stored office order, and their summary. Nothing of it is saved.

#include "salary/CalcurateSalaryPeriodType.h"
#include "salary/CalcurateSalaryResult.h"
#include "salary/SalarySummary.h"

#include <vector>

namespace Marrowgate::Data {

class Office;
class SalaryCalculationContext;

class SalaryReport {
public:
    // MONTHLY: the paydays of month y/m; ANNUAL: the paydays of every month of year y (`month` unused).
    static SalaryReport Create(std::vector<Office>& offices, int year, int month,
                               CalcurateSalaryPeriodType type, const SalaryCalculationContext& context);
    static SalaryReport CreateMonthly(std::vector<Office>& offices, int year, int month,
                                      const SalaryCalculationContext& context) {
        return Create(offices, year, month, CalcurateSalaryPeriodType::MONTHLY, context);
    }
    static SalaryReport CreateAnnual(std::vector<Office>& offices, int year,
                                     const SalaryCalculationContext& context) {
        return Create(offices, year, 1, CalcurateSalaryPeriodType::ANNUAL, context);
    }

    std::vector<CalcurateSalaryResult> results;
    SalarySummary summary;
};

} // namespace Marrowgate::Data
