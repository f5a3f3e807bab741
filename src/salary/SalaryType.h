#pragma once

// The kinds of working minute a shift is cut into; each is paid at its own wage (SalarySetting::GetSalary).
// The values are fixed: results keep per-kind sums indexed by them.

namespace Marrowgate::Data {

enum class SalaryType : int {
    NORMAL = 0,
    NORMAL_OVERTIME = 1,
    MIDNIGHT = 2,
    MIDNIGHT_OVERTIME = 3,
    HOLIDAY = 4,
    HOLIDAY_MIDNIGHT = 5,
};

} // namespace Marrowgate::Data
