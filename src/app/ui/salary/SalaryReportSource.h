#pragma once

// Where the salary screen gets its figures: a function from the shown month or year to the report of
// every office. The running app prices the stored offices' shifts from the live calendars; tests pass
// results of their own.

#include "salary/CalcurateSalaryPeriodType.h"
#include "salary/SalaryReport.h"

#include <functional>

namespace Marrowgate::CalculateSalary {

class SalaryReportSource {
public:
    using Function =
        std::function<Data::SalaryReport(int year, int month, Data::CalcurateSalaryPeriodType type)>;

    // The offices of the store in their stored order, priced from the calendars the app shows; an empty
    // report while the calendar service is not up.
    static Data::SalaryReport Live(int year, int month, Data::CalcurateSalaryPeriodType type);
};

} // namespace Marrowgate::CalculateSalary
