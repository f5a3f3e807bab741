/*
 * Turns a shift's fixed pay amount into the texts of the shift editor. Both amount texts go
 * through the same CheckSpecified test first, which also takes the null pointer, so the amount is
 * read only after it succeeds. One text is a plain number for editing, the other is localised
 * money text for display.
 */
#include "salary/SalaryAmountText.h"

#include "platform/TextSource.h"
#include "salary/CalculateSalaryUtil.h"

#include <cmath>
#include <cstdio>

namespace Marrowgate::Data {

namespace {

// The culture-independent general format the number fields read back.
std::string InvariantNumberText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Catches negative zero too, which compares equal to 0.0 and would otherwise print as "-0".
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 1e20 gives "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // The exponent as "E+20" / "E-07": a sign and at least two digits.
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        const std::string mantissa = text.substr(0, e);
        const char sign = text[e + 1];
        std::string digits = text.substr(e + 2);
        // "E+020" becomes "E+20", while "E-07" keeps its zero because two digits must remain.
        while (digits.size() > 2 && digits.front() == '0') {
            digits.erase(0, 1);
        }
        text = mantissa + "E" + sign + digits;
    }
    return text;
}

} // namespace

std::string SalaryAmountText::GetSpecifiedAmount(const SalaryAmount* amount) {
    if (!SalaryAmount::CheckSpecified(amount)) {
        return {};
    }
    return InvariantNumberText(amount->m_SpecifiedAmount);
}

std::string SalaryAmountText::GetSettingValueString(const SalaryAmount* amount) {
    if (!SalaryAmount::CheckSpecified(amount)) {
        return {};
    }
    return Talvorn::Platform::TextSource::GetLocalizedString("SALARY_AMOUNT") + ": " +
           CalculateSalaryUtil::GetLocalizedAmountString(amount->m_SpecifiedAmount);
}

std::string SalaryAmountText::GetAutoCalculatedString() {
    using Talvorn::Platform::TextSource::GetLocalizedString;
    return GetLocalizedString("SALARY_AMOUNT") + ": " + GetLocalizedString("AUTOMATICALLY_CALCULATED");
}

} // namespace Marrowgate::Data
