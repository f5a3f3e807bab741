/*
 * Checks the texts shown for wages, travel costs, overtime, durations and fixed amounts. Labels
 * come from a fake text table and currency formatting from a fake plugin, so the results do not
 * depend on the device's language or region. The fixture installs both before each test body runs,
 * and a test may give the plugin further answers of its own.
 */
#include "calendar/FakeTextSource.h"
#include "salary/CalculateSalaryUtil.h"
#include "salary/OvertimePay.h"
#include "salary/SalaryAmountText.h"
#include "salary/SalarySetting.h"
#include "salary/Shift.h"
#include "salary/TransportationExpenses.h"
#include "testing/FakePluginFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Marrowgate::Data;
using Talvorn::Platform::FakePluginFactory;
using Talvorn::Platform::PluginCall;
using Talvorn::Platform::PluginValue;
using Talvorn::Platform::ScopedPluginFactoryOverride;
using Talvorn::Platform::ScopedTextSourceOverride;

namespace {

// Member order matters: m_Plugins has to be built before the override that receives it, and is
// destroyed after it. The constructor body runs last, so the amount responder is added to a fake
// that is already installed. Amounts must reach the plugin as double, because std::get throws for
// another type.
class SalaryTextsTest : public ::testing::Test {
protected:
    SalaryTextsTest() {
        m_Plugins->SetResponder("GetLocalizedAmountString", [](const PluginCall& call) {
            return PluginValue(fmt::format("${:.2f}", std::get<double>(call.args[0])));
        });
    }
    std::shared_ptr<FakePluginFactory> m_Plugins = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride m_PluginOverride{m_Plugins};
    ScopedTextSourceOverride m_Texts{std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"NONE", "None"},
                                                        {"HOURLY_WAGE", "Hourly"},
                                                        {"DAILY_WAGE", "Daily"},
                                                        {"FREQ_DAILY", "Per day"},
                                                        {"FREQ_MONTHLY", "Per period"},
                                                        {"WORKING_FOR_MORE_THAN", "Over {0} h"},
                                                        {"BREAK_TIME", "Break"},
                                                        {"SALARY_AMOUNT", "Pay"},
                                                        {"AUTOMATICALLY_CALCULATED", "Automatic"}})};
};

} // namespace

TEST_F(SalaryTextsTest, WageItemTitles) {
    SalarySetting rule;
    rule.salary = 1050.5;
    EXPECT_EQ(rule.GetSalaryString(), "Hourly  $1050.50");
    rule.isHourlyWage = false;
    EXPECT_EQ(rule.GetSalaryString(), "Daily  $1050.50");
    // When the first argument is false the title is "None", whatever the wage kind and amount are.
    EXPECT_EQ(SalarySetting::GetSalarySettingTitleString(false, true, 5), "None");
    EXPECT_EQ(SalarySetting::GetSalarySettingTitleString(true, true, 5), "Hourly  $5.00");

    TransportationExpenses transport{true, true, 300};
    EXPECT_EQ(transport.GetItemTitleString(), "Per day  $300.00");
    transport.isDaily = false;
    EXPECT_EQ(transport.GetItemTitleString(), "Per period  $300.00");

    OvertimePay overtime;
    EXPECT_EQ(overtime.GetItemTitleString(), "None");
    overtime.isOn = true;
    // The hours fill the {0} of the text without needless decimals: 8 stays "8", while 7.5 keeps
    // its fraction.
    EXPECT_EQ(overtime.GetItemTitleString(), "Over 8 h");
    overtime.applicationTime = 7.5;
    EXPECT_EQ(overtime.GetItemTitleString(), "Over 7.5 h");
}

TEST_F(SalaryTextsTest, DurationTexts) {
    // Minutes are padded to two digits, hours are not. A negative duration carries a single sign
    // in front: -90 is split as 90, giving 1 and 30, and becomes "-1h 30m".
    struct Case {
        int minutes;
        const char* text;
    } cases[] = {{0, "0h 00m"}, {90, "1h 30m"}, {600, "10h 00m"}, {-90, "-1h 30m"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CalculateSalaryUtil::GetLocalizedTimesString(c.minutes), c.text);
    }

    Shift shift;
    // A break of zero shows the label "Break" and not "0h 00m".
    EXPECT_EQ(shift.GetBreakTimeString(), "Break");
    shift.breakTime = "01:30";
    EXPECT_EQ(shift.GetBreakTimeString(), "1h 30m");
}

// The answer changes three times within one test, so the digit count must be asked for on each
// call and not kept from the first.
TEST_F(SalaryTextsTest, CurrencyFractionDigitsComeFromThePlugin) {
    m_Plugins->SetAnswer("GetLocalizedCurrencyMaximumFractionDigits", 0);
    EXPECT_EQ(CalculateSalaryUtil::GetCurrencyFractionDigits(), 0);
    m_Plugins->SetAnswer("GetLocalizedCurrencyMaximumFractionDigits", 3);
    EXPECT_EQ(CalculateSalaryUtil::GetCurrencyFractionDigits(), 3);
    m_Plugins->SetAnswer("GetLocalizedCurrencyMaximumFractionDigits", -4); // nonsense: the common 2
    EXPECT_EQ(CalculateSalaryUtil::GetCurrencyFractionDigits(), 2);
}

// GetSpecifiedAmount gives the bare number, 1234.5 or 5000, without currency formatting, while
// GetSettingValueString puts the label in front and uses the plugin's form, $1234.50. An amount
// that is not specified gives empty text even though it still holds 1234.5.
TEST_F(SalaryTextsTest, FixedAmountTexts) {
    const SalaryAmount fixed(true, 1234.5);
    const SalaryAmount notSpecified(false, 1234.5);
    EXPECT_EQ(SalaryAmountText::GetSpecifiedAmount(&fixed), "1234.5");
    EXPECT_EQ(SalaryAmountText::GetSpecifiedAmount(&notSpecified), "");
    EXPECT_EQ(SalaryAmountText::GetSpecifiedAmount(nullptr), "");
    const SalaryAmount whole(true, 5000);
    EXPECT_EQ(SalaryAmountText::GetSpecifiedAmount(&whole), "5000");
    EXPECT_EQ(SalaryAmountText::GetSettingValueString(&fixed), "Pay: $1234.50");
    EXPECT_EQ(SalaryAmountText::GetSettingValueString(&notSpecified), "");
    EXPECT_EQ(SalaryAmountText::GetAutoCalculatedString(), "Pay: Automatic");
}
