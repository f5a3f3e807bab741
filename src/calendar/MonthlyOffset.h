#pragma once

// A month relative to a reference month (closing days and pay period bounds). Stored as its integer.

#include <string>

namespace Marrowgate::Data {

enum class MonthlyOffset : int {
    THIS_MONTH = 0,
    NEXT_MONTH = 1,
    MONTH_AFTER_NEXT = 2,
    LAST_MONTH = 3,
    MONTH_BEFORE_LAST = 4,
};

struct MonthlyOffsetUtil {
    // Months to add: 0, +1, +2, -1, -2; any other value adds 0.
    static int GetOffsetValue(MonthlyOffset offset);
    // The localised name of the offset, or "(null)" for a value outside the enumeration.
    static std::string GetLocalizedString(MonthlyOffset offset);
};

} // namespace Marrowgate::Data
