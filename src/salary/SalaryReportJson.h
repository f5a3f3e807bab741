#pragma once

// The machine-readable form of a salary report (the command-line tool's "--json" answer): every result
// with its sums, breakdowns, counts and priced days, then the summary. Amounts are plain numbers, dates
// "YYYY-MM-DD".

#include "salary/SalaryReport.h"

#include "json/Style.h"
#include <string>

namespace Marrowgate::Data {

class SalaryReportJson {
public:
    static std::string Write(const SalaryReport& report,
                             Marrowgate::Json::Style style = Marrowgate::Json::Style::Compact);
};

} // namespace Marrowgate::Data
