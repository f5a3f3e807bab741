/*
 * Declares the interface through which callers get finished texts for amounts, percentages,
 * ordinals and day counts, and pass content to a share sheet.
 */
#pragma once

// The number formats and share sheet of the native plugin (static methods of its Util class).

#include "platform/plugin/IPluginObject.h"
#include "platform/plugin/PluginClassNames.h"

#include <string>
#include <string_view>

namespace Talvorn::Platform {

class IUtil : public IPluginObject {
public:
    // Plugins::Create<IUtil> looks up the maker by this name and then checks the object with
    // dynamic_cast, so whatever is registered under it must derive from IUtil.
    static constexpr std::string_view ClassName = PluginClassNames::AndroidClassNameUtil;

    virtual std::string GetLocalizedDecimalPoint() = 0;
    virtual std::string GetLocalizedCurrencyUnit() = 0;
    virtual int GetLocalizedCurrencyMaximumFractionDigits() = 0;
    virtual std::string GetLocalizedAmountString(double amount) = 0;
    // UnavailableUtil takes the value in percent units: 12.5 becomes "12.5%".
    virtual std::string GetLocalizedPercentageString(double value) = 0;
    virtual std::string GetLocalizedAmountStringWithCurrencyCode(double amount,
                                                                 const std::string& isoCode) = 0;
    virtual std::string GetLocalizedOrdinalNumberString(int number) = 0;
    virtual std::string GetLocalizedDaysString(int days) = 0;

    // Neither share call returns a result, so the caller cannot tell from it whether anything was
    // shared.
    virtual void ShowShareSheet(const std::string& title, const std::string& appName,
                                const std::string& text) = 0;
    virtual void ShowShareSheetWithImage(const std::string& title, const std::string& appName,
                                         const std::string& text, const std::string& imagePath) = 0;
};

} // namespace Talvorn::Platform
