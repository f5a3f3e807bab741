// The input field filters and the number texts behind them: live filters showing the device's decimal
// separator, post filters showing money, percentages and working-time texts, and the working-time text.

#include "LocalizationHarness.h"
#include "base/Log.h"
#include "localization/FoundationFrameworkBridge.h"
#include "localization/LocalizedDecimalPointLiveFilter.h"
#include "localization/LocalizedParser.h"
#include "localization/LocalizedPostFilters.h"
#include "localization/TextFormat.h"
#include "platform/plugin/IUtil.h"
#include "testing/FakePluginFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Marrowgate::Localization {
namespace {

using LocalizationTest::DesktopPluginScope;
using LocalizationTest::LocalizeHarness;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
namespace Platform = Talvorn::Platform;

TEST(LiveFilters, ShowTheDeviceSeparatorAndKeepTheRawText) {
    DesktopPluginScope plugins;
    Platform::ScopedDeviceLocaleOverride locale("de-DE");
    LocalizedCurrencyLiveFilter currency;
    LocalizedApplicationTimeLiveFilter time;
    LocalizedCurrencyOrPercentLiveFilter percent;
    // The flag switches this filter from currency to percent; the separator must be handled alike
    // in both forms.
    percent.isPercent = true;
    for (ILiveFilter* filter : std::vector<ILiveFilter*>{&currency, &time, &percent}) {
        const std::string raw = "12.5";
        // One character replaces another, so the shown text keeps the length of the raw text and
        // caret positions map one to one: 3, just behind the separator, stays 3 in both
        // directions.
        EXPECT_EQ(filter->Filter(raw, 4), "12,5");
        EXPECT_EQ(filter->Filter("1234", 2), "1234");
        EXPECT_EQ(filter->RawToShownCaret(raw, 3), 3);
        EXPECT_EQ(filter->ShownToRawCaret("12,5", 3), 3);
        // The raw text stays in the fixed form.
        double value = 0;
        // The parser takes the raw text, not the shown one: it reads a comma as a group separator,
        // so "12,5" would come out as 125.
        ASSERT_TRUE(LocalizedParser::TryParseDouble(raw, value));
        EXPECT_DOUBLE_EQ(value, 12.5);
    }
}

TEST(LiveFilters, AskTheSeparatorOnceUnlessTheAnswerWasEmpty) {
    auto fake = std::make_shared<Platform::FakePluginFactory>();
    Platform::ScopedPluginFactoryOverride installed(fake);
    fake->SetAnswer("GetLocalizedDecimalPoint", std::string());
    LocalizedCurrencyLiveFilter filter;
    // With an empty separator the point vanishes from the shown text, so "1.5" reads "15".
    EXPECT_EQ(filter.Filter("1.5", 0), "15");
    fake->SetAnswer("GetLocalizedDecimalPoint", std::string(","));
    // The empty answer was not kept, so the same filter asks again and now gets the comma.
    EXPECT_EQ(filter.Filter("1.5", 0), "1,5");
    EXPECT_EQ(filter.Filter("2.5", 0), "2,5");
    // Three Filter calls made two requests: the empty answer, then the comma, which the third call
    // reused.
    EXPECT_EQ(fake->CallCount("GetLocalizedDecimalPoint"), 2u);
}

class EnglishFilters : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against an app
    // that did not boot.
    void SetUp() override { ASSERT_TRUE(m_App.Boot()); }

    // Members are built in order and destroyed in reverse, so the plugins are installed before the
    // app starts and stay until it has shut down. Keep this member first.
    DesktopPluginScope m_Plugins;
    LocalizeHarness m_App{"en-US"};
};

TEST_F(EnglishFilters, PostFiltersShowLocalisedTexts) {
    LocalizedCurrencyFilter currency;
    LocalizedCurrencyOrPercentFilter currencyOrPercent;
    LocalizedCurrencyOrPercentFilter percent;
    percent.isPercent = true;
    LocalizedCurrencyFilterWithSalary salary;
    LocalizedCurrencyFilterWithHourlyWage hourly;
    hourly.SetIsHourlyWage(true);
    // Without the call to SetIsHourlyWage the same filter writes the daily wage label.
    LocalizedCurrencyFilterWithHourlyWage daily;
    LocalizedApplicationTimeFilter time;
    // Raw texts use the fixed form, with a point for decimals and optional group commas. Currency
    // is filled up to two digits, so 1,234.5 becomes $1,234.50, while a percentage keeps just the
    // digits it has: 25% and 12.5%.
    const std::vector<std::tuple<IPostFilter*, std::string, std::string>> cases = {
        {&currency, "1,234.5", "$1,234.50"},
        {&currencyOrPercent, "25", "$25.00"},
        {&percent, "25", "25%"},
        {&percent, "12.5", "12.5%"},
        {&salary, "96", "Pay: $96.00"},
        {&hourly, "1200", "Hourly wage  $1,200.00"},
        {&daily, "1200", "Daily wage  $1,200.00"},
        {&time, "8", "Over 8 hours worked"},
        {&time, "7.5", "Over 7.5 hours worked"},
    };
    for (const auto& [filter, raw, expected] : cases) {
        std::string shown;
        EXPECT_TRUE(filter->Filter(raw, shown)) << raw;
        EXPECT_EQ(shown, expected) << raw;
    }
    // Unreadable or empty input returns false and also writes the output. The "before" preset
    // shows that the old text is replaced by "(error)" and not left standing.
    for (IPostFilter* filter : std::vector<IPostFilter*>{&currency, &percent, &salary, &hourly, &time}) {
        for (const char* raw : {"", "12,5 €", "abc"}) {
            std::string shown = "before";
            EXPECT_FALSE(filter->Filter(raw, shown)) << raw;
            EXPECT_EQ(shown, "(error)") << raw;
        }
    }
}

TEST_F(EnglishFilters, TheHourlyWageFilterLogsWhatItRead) {
    LocalizedCurrencyFilterWithHourlyWage filter;
    std::string shown;
    // The capture must exist before the filter runs, since the test looks for the messages written
    // during that call.
    ScopedLogCapture capture;
    ASSERT_TRUE(filter.Filter("1200.5", shown));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[LocalizedCurrencyFilterWithHourlyWage] 1200.5"));
    EXPECT_TRUE(capture.Contains(LogLevel::Info,
                                 "[LocalizedCurrencyFilterWithHourlyWage] parse success, double = 1200.5"));
    // Clearing drops the success message of the first call; otherwise the check for its absence
    // after "x" would fail.
    capture.Clear();
    EXPECT_FALSE(filter.Filter("x", shown));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[LocalizedCurrencyFilterWithHourlyWage] x"));
    EXPECT_FALSE(
        capture.ContainsPrefix(LogLevel::Info, "[LocalizedCurrencyFilterWithHourlyWage] parse success"));
}

TEST(FoundationFrameworkBridge, WorkingTimeText) {
    // Hours are whole sixties and are not wrapped at a day: 6000 minutes give 100h 00m. Minutes
    // are padded to two digits, and a negative time carries one sign in front, so -90 reads -1h
    // 30m.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0h 00m"},     {5, "0h 05m"},      {90, "1h 30m"},   {600, "10h 00m"},
        {1439, "23h 59m"}, {6000, "100h 00m"}, {-90, "-1h 30m"},
    };
    for (const auto& [minutes, expected] : cases) {
        EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedTimesStringWrapper(minutes), expected) << minutes;
    }
}

TEST(FoundationFrameworkBridge, EachOperationCallsItsPluginMethodOnAFreshObject) {
    auto fake = std::make_shared<Platform::FakePluginFactory>();
    Platform::ScopedPluginFactoryOverride installed(fake);
    fake->SetAnswer("GetLocalizedAmountString", std::string("A"));
    fake->SetAnswer("GetLocalizedPercentageString", std::string("P"));
    fake->SetAnswer("GetLocalizedDaysString", std::string("D"));
    fake->SetAnswer("GetLocalizedCurrencyUnit", std::string("U"));
    fake->SetAnswer("GetLocalizedCurrencyMaximumFractionDigits", 0);
    EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedAmountString(1.5), "A");
    EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedPercentageString(25), "P");
    EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedDaysString(3), "D");
    EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedCurrencyUnit(), "U");
    EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedCurrencyMaximumFractionDigits(), 0);
    // The arguments are compared as typed plugin values: the amount goes over as a double, the
    // number of days as an int.
    EXPECT_EQ(fake->CallsOf("GetLocalizedAmountString")[0].args, std::vector<Platform::PluginValue>{1.5});
    EXPECT_EQ(fake->CallsOf("GetLocalizedDaysString")[0].args, std::vector<Platform::PluginValue>{3});
    // Five operations ran, so five objects were created; none may be alive afterwards, which shows
    // that each call releases its own.
    EXPECT_EQ(fake->CreatedCount(Platform::IUtil::ClassName), 5u);
    EXPECT_EQ(fake->LiveObjects(), 0u);
    fake->SetThrow("GetLocalizedAmountString", "no formatter");
    // A plugin exception passes through the bridge to the caller instead of becoming an empty
    // text.
    EXPECT_THROW(FoundationFrameworkBridge::NS_GetLocalizedAmountString(1), std::runtime_error);
}

TEST(FoundationFrameworkBridge, DeviceTextsForTheTestedLocales) {
    DesktopPluginScope plugins;
    struct Case {
        const char* locale;
        const char* days;
        const char* decimalPoint;
        int digits;
    };
    // The yen has no minor unit in use, hence 0 digits for ja-JP. French puts a no-break space
    // between number and word, so an ordinary space in the expected text would not match.
    for (const Case& c : {Case{"en-US", "3 days", ".", 2}, Case{"ja-JP", "3 日", ".", 0},
                          Case{"de-DE", "3 Tage", ",", 2}, Case{"fr-FR", "3\u00A0jours", ",", 2}}) {
        // The override is made anew in each round and ends with it, so no locale carries over to
        // the next case.
        Platform::ScopedDeviceLocaleOverride locale(c.locale);
        EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedDaysString(3), c.days) << c.locale;
        EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedDecimalPoint(), c.decimalPoint) << c.locale;
        EXPECT_EQ(FoundationFrameworkBridge::NS_GetLocalizedCurrencyMaximumFractionDigits(), c.digits)
            << c.locale;
    }
}

TEST(TextFormat, FillsPlaceholdersByIndex) {
    EXPECT_EQ(TextFormat::Format("Monthly on the {0} {1}", {"2nd", "Saturday"}),
              "Monthly on the 2nd Saturday");
    // The number in the braces picks the argument, whatever the order in the text, and an index
    // may be used more than once.
    EXPECT_EQ(TextFormat::Format("{1} before {0}", {"a", "b"}), "b before a");
    // The ":00" inside the braces pads to two digits, so "9" becomes "09"; the ":00" behind them
    // is plain text.
    EXPECT_EQ(TextFormat::Format("{0} {1:00}:00", {"Same day", "9"}), "Same day 09:00");
    // The sign does not count as one of the two digits: "-5" gives "-05".
    EXPECT_EQ(TextFormat::Format("{0:00}", {"-5"}), "-05");
    EXPECT_EQ(TextFormat::Format("{0}{0}", {"x"}), "xx");
    // A placeholder without its argument shows as written; braces are escaped by doubling.
    EXPECT_EQ(TextFormat::Format("{0} and {2}", {"a"}), "a and {2}");
    // The doubled braces come out as single ones and their content is not replaced. The last "{0"
    // is never closed, so it stays as written although argument 0 exists.
    EXPECT_EQ(TextFormat::Format("{{0}} {0", {"a"}), "{0} {0");
    EXPECT_EQ(TextFormat::Format("", {"a"}), "");
}

} // namespace
} // namespace Marrowgate::Localization
