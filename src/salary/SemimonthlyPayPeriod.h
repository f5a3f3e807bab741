#pragma once

// Which half of a month a twice-monthly pay period covers.

namespace Marrowgate::Data {

enum class SemimonthlyPayPeriod : int {
    FROM_1ST_TO_15TH = 0,
    FROM_16TH_TO_END = 1,
};

} // namespace Marrowgate::Data
