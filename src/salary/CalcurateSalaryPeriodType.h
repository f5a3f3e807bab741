#pragma once

// The span the salary screen shows.

namespace Marrowgate::Data {

enum class CalcurateSalaryPeriodType : int {
    MONTHLY = 0,
    ANNUAL = 1,
};

} // namespace Marrowgate::Data
