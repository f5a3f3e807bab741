#pragma once

// The text form of a salary report for a terminal: per result the office, payday, pay period and the
// localised money, duration and day texts of the salary screen; then the summary.

#include "salary/SalaryReport.h"

#include <string>

namespace Talvorn::Cli {

class SalaryReportText {
public:
    static std::string Write(const Marrowgate::Data::SalaryReport& report);
};

} // namespace Talvorn::Cli
