/*
 * Turns the raw text of a numeric field into its final shown text. Each filter first calls Read,
 * which parses the fixed number form, and then formats the value with the device's amount or
 * percentage text, a table text, or both. If parsing fails, Read has already put the error text in
 * place and the filter just returns false.
 */
#include "localization/LocalizedPostFilters.h"

#include "base/Log.h"
#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizeManager.h"
#include "localization/LocalizedParser.h"
#include "localization/TextFormat.h"

namespace Marrowgate::Localization {

namespace {

// On failure shownText holds the error text and the caller must return without touching it; on
// success it is left for the caller to fill.
bool Read(std::string_view rawText, double& value, std::string& shownText) {
    if (!LocalizedParser::TryParseDouble(rawText, value)) {
        shownText = std::string(IPostFilter::ErrorText);
        return false;
    }
    return true;
}

} // namespace

bool LocalizedCurrencyFilter::Filter(std::string_view rawText, std::string& shownText) {
    double value = 0.0;
    if (!Read(rawText, value, shownText)) {
        return false;
    }
    shownText = FoundationFrameworkBridge::NS_GetLocalizedAmountString(value);
    return true;
}

bool LocalizedCurrencyOrPercentFilter::Filter(std::string_view rawText, std::string& shownText) {
    double value = 0.0;
    if (!Read(rawText, value, shownText)) {
        return false;
    }
    // The value is passed on unscaled in both cases: 12.5 goes to the percentage text as 12.5, not
    // 0.125.
    shownText = isPercent ? FoundationFrameworkBridge::NS_GetLocalizedPercentageString(value)
                          : FoundationFrameworkBridge::NS_GetLocalizedAmountString(value);
    return true;
}

bool LocalizedCurrencyFilterWithSalary::Filter(std::string_view rawText, std::string& shownText) {
    double value = 0.0;
    if (!Read(rawText, value, shownText)) {
        return false;
    }
    shownText = LocalizeManager::GetLocalizedString("SALARY_AMOUNT") + ": " +
                FoundationFrameworkBridge::NS_GetLocalizedAmountString(value);
    return true;
}

bool LocalizedCurrencyFilterWithHourlyWage::Filter(std::string_view rawText, std::string& shownText) {
    // Logged before parsing, so refused input appears in the log as well.
    Talvorn::Base::Log::Info(std::string("[LocalizedCurrencyFilterWithHourlyWage] ").append(rawText));
    double value = 0.0;
    if (!Read(rawText, value, shownText)) {
        return false;
    }
    Talvorn::Base::Log::Info("[LocalizedCurrencyFilterWithHourlyWage] parse success, double = " +
                             LocalizedParser::DoubleToString(value));
    // The wage kind only selects the label; the amount is not converted between hourly and daily.
    shownText = TextFormat::Format(
        "{0}  {1}", {LocalizeManager::GetLocalizedString(m_IsHourlyWage ? "HOURLY_WAGE" : "DAILY_WAGE"),
                     FoundationFrameworkBridge::NS_GetLocalizedAmountString(value)});
    return true;
}

bool LocalizedApplicationTimeFilter::Filter(std::string_view rawText, std::string& shownText) {
    double value = 0.0;
    if (!Read(rawText, value, shownText)) {
        return false;
    }
    // The number is rewritten in the fixed form, so "8.50" appears as "8.5", with "." whatever the
    // device's separator is.
    shownText = TextFormat::Format(LocalizeManager::GetLocalizedString("WORKING_FOR_MORE_THAN"),
                                   {LocalizedParser::DoubleToString(value)});
    return true;
}

} // namespace Marrowgate::Localization
