#pragma once

// The plugin's number and money texts on ICU, in the device locale and the currency of its region.
//
// Percentages take the value in percent (25 -> "25%", "25 %" in fr-FR), the unit the pay rules store.
// The share sheet is not part of the desktop build yet: both share calls log that and do nothing.

#include "platform/plugin/IUtil.h"

namespace Talvorn::Platform::Desktop {

class DesktopUtil final : public IUtil {
public:
    std::string GetLocalizedDecimalPoint() override;
    std::string GetLocalizedCurrencyUnit() override;
    int GetLocalizedCurrencyMaximumFractionDigits() override;
    std::string GetLocalizedAmountString(double amount) override;
    std::string GetLocalizedPercentageString(double value) override;
    std::string GetLocalizedAmountStringWithCurrencyCode(double amount, const std::string& isoCode) override;
    std::string GetLocalizedOrdinalNumberString(int number) override;
    std::string GetLocalizedDaysString(int days) override;

    void ShowShareSheet(const std::string& title, const std::string& appName,
                        const std::string& text) override;
    void ShowShareSheetWithImage(const std::string& title, const std::string& appName,
                                 const std::string& text, const std::string& imagePath) override;
};

} // namespace Talvorn::Platform::Desktop
