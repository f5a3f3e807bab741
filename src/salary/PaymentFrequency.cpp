/*
 * Maps the stored pay frequency to its display text and to a picker row and back. Values outside
 * the enumeration can arrive from stored integers, so each mapping has a fallback.
 */
#include "salary/PaymentFrequency.h"

#include "platform/TextSource.h"

namespace Marrowgate::Data {

std::string PaymentFrequencyUtil::GetLocalizedString(PaymentFrequency freq) {
    using Talvorn::Platform::TextSource::GetLocalizedString;
    switch (freq) {
    case PaymentFrequency::MONTHLY:
        return GetLocalizedString("PAY_FREQ_MONTHLY");
    case PaymentFrequency::SEMI_MONTHLY:
        return GetLocalizedString("PAY_FREQ_SEMIMONTHLY");
    case PaymentFrequency::BI_WEEKLY:
        return GetLocalizedString("PAY_FREQ_BIWEEKLY");
    }
    return "(null)";
}

int PaymentFrequencyUtil::GetPickerIndex(PaymentFrequency freq) {
    const int value = static_cast<int>(freq);
    // Checked by number, so that a stored 5 selects row 0 instead of a row that doesn't exist.
    return value == 1 || value == 2 ? value : 0;
}

PaymentFrequency PaymentFrequencyUtil::ConvertPickerIndex(int index) {
    return index == 1 || index == 2 ? static_cast<PaymentFrequency>(index) : PaymentFrequency::MONTHLY;
}

} // namespace Marrowgate::Data
