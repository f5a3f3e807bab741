#pragma once

// The post filters of the numeric fields: once editing ends, the raw number is shown as a localised amount,
// percentage or working-time text. Unreadable input shows "(error)".

#include "localization/IPostFilter.h"

namespace Marrowgate::Localization {

// The localised amount text.
class LocalizedCurrencyFilter final : public IPostFilter {
public:
    bool Filter(std::string_view rawText, std::string& shownText) override;
};

// The percentage text when `isPercent` (the raw number in percent), else the amount text.
class LocalizedCurrencyOrPercentFilter final : public IPostFilter {
public:
    bool isPercent = false;
    bool Filter(std::string_view rawText, std::string& shownText) override;
};

// "<SALARY_AMOUNT>: <amount>".
class LocalizedCurrencyFilterWithSalary final : public IPostFilter {
public:
    bool Filter(std::string_view rawText, std::string& shownText) override;
};

// "<HOURLY_WAGE or DAILY_WAGE>  <amount>" (two blanks).
class LocalizedCurrencyFilterWithHourlyWage final : public IPostFilter {
public:
    bool isHourlyWage() const { return m_IsHourlyWage; }
    void SetIsHourlyWage(bool isHourlyWage) { m_IsHourlyWage = isHourlyWage; }
    bool Filter(std::string_view rawText, std::string& shownText) override;

private:
    bool m_IsHourlyWage = false;
};

// The WORKING_FOR_MORE_THAN text filled with the number of hours.
class LocalizedApplicationTimeFilter final : public IPostFilter {
public:
    bool Filter(std::string_view rawText, std::string& shownText) override;
};

} // namespace Marrowgate::Localization
