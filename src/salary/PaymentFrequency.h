#pragma once

// Which pay cycle of an office is in force (stored in Office::paymentFreq as its integer).

#include <string>

namespace Marrowgate::Data {

enum class PaymentFrequency : int {
    MONTHLY = 0,
    SEMI_MONTHLY = 1,
    BI_WEEKLY = 2,
};

struct PaymentFrequencyUtil {
    // The localised name of the cycle, or "(null)" for a value outside the enumeration.
    static std::string GetLocalizedString(PaymentFrequency freq);
    // The picker's rows are the enumeration values; anything unknown selects the first row.
    static int GetPickerIndex(PaymentFrequency freq);
    static PaymentFrequency ConvertPickerIndex(int index);
};

} // namespace Marrowgate::Data
