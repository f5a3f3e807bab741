// The desktop plugin's locale texts on real ICU data: dates by skeleton, weekday and month names, money,
// percent, ordinals and day counts, for the locales the app is tested in, plus the fallbacks for locales
// and zones ICU does not know.

#include "base/Log.h"
#include "desktop/DesktopDateTexts.h"
#include "desktop/DesktopGoogleCalendar.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/DesktopUtil.h"
#include "desktop/IcuLocale.h"
#include "platform/DeviceLocale.h"
#include "platform/plugin/IGoogleCalendar.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace Talvorn::Platform::Desktop {
namespace {

using Base::LogLevel;
using Base::ScopedLogCapture;

// Space characters that ICU puts into numbers: no-break space and narrow no-break space.
#define NBSP "\u00A0"
#define NNBSP "\u202F"

struct LocaleExpectation {
    std::string locale;
    std::map<std::string, std::string> dates; // 2024-03-09, a Saturday, by format name
    std::string amount;                       // 1234.5
    int fractionDigits;
    std::string decimalPoint;
    std::string currencyUnit;
    std::string percent; // 12.5 (percent)
    std::string ordinal1, ordinal2;
    std::string days1, days3;
    std::string sunday, march;
};

const std::vector<LocaleExpectation>& Expectations() {
    static const std::vector<LocaleExpectation> all = {
        {"en-US",
         {{"d", "9"},
          {"EEEE", "Saturday"},
          {"MMMd", "Mar 9"},
          {"MMMMd", "March 9"},
          {"MMMdEEE", "Sat, Mar 9"},
          {"yyyyMMM", "Mar 2024"},
          {"MMMdEEEE", "Saturday, Mar 9"},
          {"yyyyMMMd", "Mar 9, 2024"},
          {"yyyyMMddEEE", "Sat, 03/09/2024"}},
         "$1,234.50",
         2,
         ".",
         "$",
         "12.5%",
         "1st",
         "2nd",
         "1 day",
         "3 days",
         "Sunday",
         "March"},
        {"ja-JP",
         {{"d", "9日"},
          {"EEEE", "土曜日"},
          {"MMMd", "3月9日"},
          {"MMMMd", "3月9日"},
          {"MMMdEEE", "3月9日(土)"},
          {"yyyyMMM", "2024年3月"},
          {"MMMdEEEE", "3月9日土曜日"},
          {"yyyyMMMd", "2024年3月9日"},
          {"yyyyMMddEEE", "2024/03/09(土)"}},
         // Yen has no fraction: 1234.5 rounds half to even.
         "￥1,234",
         0,
         ".",
         "￥",
         "12.5%",
         "第1",
         "第2",
         "1 日",
         "3 日",
         "日曜日",
         "3月"},
        {"de-DE",
         {{"d", "9"},
          {"EEEE", "Samstag"},
          {"MMMd", "9. März"},
          {"MMMMd", "9. März"},
          {"MMMdEEE", "Sa., 9. März"},
          {"yyyyMMM", "März 2024"},
          {"MMMdEEEE", "Samstag, 9. März"},
          {"yyyyMMMd", "9. März 2024"},
          {"yyyyMMddEEE", "Sa., 09.03.2024"}},
         "1.234,50" NBSP "€",
         2,
         ",",
         "€",
         "12,5" NBSP "%",
         "1.",
         "2.",
         "1 Tag",
         "3 Tage",
         "Sonntag",
         "März"},
        {"fr-FR",
         {{"d", "9"},
          {"EEEE", "samedi"},
          {"MMMd", "9 mars"},
          {"MMMMd", "9 mars"},
          {"MMMdEEE", "sam. 9 mars"},
          {"yyyyMMM", "mars 2024"},
          {"MMMdEEEE", "samedi 9 mars"},
          {"yyyyMMMd", "9 mars 2024"},
          {"yyyyMMddEEE", "sam. 09/03/2024"}},
         "1" NNBSP "234,50" NBSP "€",
         2,
         ",",
         "€",
         "12,5" NBSP "%",
         "1er",
         "2e",
         "1" NBSP "jour",
         "3" NBSP "jours",
         "dimanche",
         "mars"},
    };
    return all;
}

class DesktopFormats : public ::testing::TestWithParam<LocaleExpectation> {
protected:
    ScopedDeviceLocaleOverride m_Locale{GetParam().locale};
    ScopedDeviceTimeZoneOverride m_Zone{"Europe/Berlin"};
};

TEST_P(DesktopFormats, DateTextsFollowTheLocaleForEverySkeleton) {
    DesktopGoogleCalendar calendar;
    for (const auto& [format, expected] : GetParam().dates) {
        EXPECT_EQ(IGoogleCalendar::EK_GetDateString(calendar, 2024, 3, 9, format), expected) << format;
    }
    EXPECT_EQ(calendar.GetLocalizedDayOfWeekString(1, false), GetParam().sunday);
    EXPECT_EQ(calendar.GetLocalizedMonthSymbol(3), GetParam().march);
}

TEST_P(DesktopFormats, NumbersAndMoneyFollowTheLocaleAndItsCurrency) {
    DesktopUtil util;
    const LocaleExpectation& expected = GetParam();
    EXPECT_EQ(util.GetLocalizedAmountString(1234.5), expected.amount);
    EXPECT_EQ(util.GetLocalizedCurrencyMaximumFractionDigits(), expected.fractionDigits);
    EXPECT_EQ(util.GetLocalizedDecimalPoint(), expected.decimalPoint);
    EXPECT_EQ(util.GetLocalizedCurrencyUnit(), expected.currencyUnit);
    EXPECT_EQ(util.GetLocalizedPercentageString(12.5), expected.percent);
    EXPECT_EQ(util.GetLocalizedOrdinalNumberString(1), expected.ordinal1);
    EXPECT_EQ(util.GetLocalizedOrdinalNumberString(2), expected.ordinal2);
    EXPECT_EQ(util.GetLocalizedDaysString(1), expected.days1);
    EXPECT_EQ(util.GetLocalizedDaysString(3), expected.days3);
}

INSTANTIATE_TEST_SUITE_P(Locales, DesktopFormats, ::testing::ValuesIn(Expectations()), [](const auto& info) {
    std::string name = info.param.locale;
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return name;
});

TEST(DesktopDateTexts, WeekdayAndMonthNamesCoverTheirRangesOnly) {
    ScopedDeviceLocaleOverride locale("en-US");
    const std::vector<std::string> full = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    for (int dow = 1; dow <= 7; ++dow) {
        EXPECT_EQ(DesktopDateTexts::DayOfWeekName(dow, false), full[static_cast<std::size_t>(dow - 1)]);
    }
    EXPECT_EQ(DesktopDateTexts::DayOfWeekName(2, true), "Mon");
    EXPECT_EQ(DesktopDateTexts::MonthName(12), "December");
    for (int outside : {0, 8, -1}) {
        EXPECT_EQ(DesktopDateTexts::DayOfWeekName(outside, false), "") << outside;
    }
    for (int outside : {0, 13}) {
        EXPECT_EQ(DesktopDateTexts::MonthName(outside), "") << outside;
    }
}

TEST(DesktopDateTexts, StandAloneMonthNamesInLanguagesThatInflectThem) {
    // Russian months are inflected inside a date ("9 марта") but stand alone as a title.
    ScopedDeviceLocaleOverride locale("ru-RU");
    EXPECT_EQ(DesktopDateTexts::MonthName(3), "март");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 3, 9, "MMMMd"), "9 марта");
}

TEST(DesktopDateTexts, TheDateIsTheAskedOneInEveryZone) {
    // Far from UTC on both sides, and on a day whose midnight does not exist (Samoa skipped 2011-12-30,
    // Sao Paulo started summer time at midnight).
    ScopedDeviceLocaleOverride locale("en-US");
    for (const char* zone :
         {"Pacific/Kiritimati", "Pacific/Pago_Pago", "America/Sao_Paulo", "Pacific/Apia"}) {
        ScopedDeviceTimeZoneOverride tz(zone);
        EXPECT_EQ(DesktopDateTexts::Format(2024, 3, 9, "yyyyMMMd"), "Mar 9, 2024") << zone;
        EXPECT_EQ(DesktopDateTexts::Format(2018, 11, 4, "yyyyMMMd"), "Nov 4, 2018") << zone;
    }
}

TEST(DesktopDateTexts, DatesThatDoNotExistGiveNullAndOldDatesStayGregorian) {
    ScopedDeviceLocaleOverride locale("en-US");
    EXPECT_EQ(DesktopDateTexts::Format(2023, 2, 29, "yyyyMMMd"), "null");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 13, 1, "yyyyMMMd"), "null");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 2, 29, "yyyyMMMd"), "Feb 29, 2024");
    // The app's dates are proleptic Gregorian: 1 March 1500 stays 1 March, and its weekday agrees.
    EXPECT_EQ(DesktopDateTexts::Format(1500, 3, 1, "yyyyMMMd"), "Mar 1, 1500");
    const std::vector<std::string> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    EXPECT_EQ(DesktopDateTexts::Format(1500, 3, 1, "EEEE"),
              names[static_cast<std::size_t>(DesktopDateTexts::WeekdayValue(1500, 3, 1) - 1)]);
    EXPECT_EQ(DesktopDateTexts::WeekdayValue(2024, 3, 9), 7);
    EXPECT_EQ(DesktopDateTexts::WeekdayValue(2024, 2, 30), 0);
}

TEST(DesktopDateTexts, ALocaleWithItsOwnCalendarWritesItsOwnYears) {
    // Thai dates count Buddhist years; the asked Gregorian day is still the day shown.
    ScopedDeviceLocaleOverride locale("th-TH");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 3, 9, "yyyyMMMd"), "9 มี.ค. 2567");
}

TEST(DesktopUtil, PercentTakesPercentUnitsAndKeepsFractions) {
    ScopedDeviceLocaleOverride locale("en-US");
    DesktopUtil util;
    EXPECT_EQ(util.GetLocalizedPercentageString(25), "25%");
    EXPECT_EQ(util.GetLocalizedPercentageString(0), "0%");
    EXPECT_EQ(util.GetLocalizedPercentageString(150), "150%");
}

TEST(DesktopUtil, AmountsInAnotherCurrencyAndBrokenInput) {
    ScopedDeviceLocaleOverride locale("ja-JP");
    DesktopUtil util;
    EXPECT_EQ(util.GetLocalizedAmountStringWithCurrencyCode(1234.5, "USD"), "$1,234.50");
    EXPECT_EQ(util.GetLocalizedAmountString(-1200), "-￥1,200");
    EXPECT_THROW(util.GetLocalizedAmountStringWithCurrencyCode(1, "DOLLAR"), std::invalid_argument);
    EXPECT_THROW(util.GetLocalizedAmountString(std::numeric_limits<double>::quiet_NaN()),
                 std::invalid_argument);
    EXPECT_THROW(util.GetLocalizedAmountString(std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
}

TEST(DesktopUtil, ALocaleWithoutRegionStillHasACurrency) {
    // "de" alone names no country; its likely region (Germany) gives the currency.
    ScopedDeviceLocaleOverride locale("de");
    DesktopUtil util;
    EXPECT_EQ(util.GetLocalizedCurrencyUnit(), "€");
    EXPECT_EQ(util.GetLocalizedCurrencyMaximumFractionDigits(), 2);
}

TEST(DesktopUtil, ShareSheetIsLoggedAsNotYetAvailable) {
    ScopedLogCapture capture;
    DesktopUtil util;
    util.ShowShareSheet("Shifts", "Talvorn", "text");
    EXPECT_TRUE(
        capture.ContainsPrefix(LogLevel::Info, "[DesktopUtil.ShowShareSheet] sharing is not available"));
}

TEST(IcuLocale, AnUnknownLocaleFallsBackToEnglishWithOneWarning) {
    ScopedDeviceLocaleOverride locale("qx-QQ");
    ScopedLogCapture capture;
    DesktopUtil util;
    EXPECT_EQ(util.GetLocalizedAmountString(1234.5), "$1,234.50");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 3, 9, "MMMd"), "Mar 9");
    EXPECT_EQ(util.GetLocalizedDecimalPoint(), ".");
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              std::vector<std::string>{"[IcuLocale] unknown locale \"qx-QQ\", using en-US"});
}

TEST(IcuLocale, AnUnknownTimeZoneFallsBackToUtcWithOneWarning) {
    ScopedDeviceLocaleOverride locale("en-US");
    ScopedDeviceTimeZoneOverride zone("Mars/Olympus_Mons");
    ScopedLogCapture capture;
    EXPECT_EQ(IcuLocale::CurrentTimeZoneId(), "UTC");
    EXPECT_EQ(DesktopDateTexts::Format(2024, 3, 9, "MMMd"), "Mar 9");
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              std::vector<std::string>{"[IcuLocale] unknown time zone \"Mars/Olympus_Mons\", using UTC"});
}

TEST(IcuLocale, KnownNamesAreRecognised) {
    for (const char* name : {"en-US", "ja-JP", "pt-PT", "zh-Hant-TW", "sr-RS", "de"}) {
        EXPECT_TRUE(IcuLocale::IsKnownLocale(name)) << name;
    }
    for (const char* name : {"qx-QQ", "", "-", "12"}) {
        EXPECT_FALSE(IcuLocale::IsKnownLocale(name)) << name;
    }
    EXPECT_TRUE(IcuLocale::IsKnownTimeZone("Asia/Tokyo"));
    EXPECT_FALSE(IcuLocale::IsKnownTimeZone("Asia/Atlantis"));
}

TEST(DesktopPlugins, ApplyForcesLocaleAndZoneAndReplacesUnknownOnesForTheWholeApp) {
    ScopedDeviceLocaleOverride restoreLocale("");
    ScopedDeviceTimeZoneOverride restoreZone("");
    {
        const AppliedLocale applied = ApplyLocaleAndTimeZone("ja_JP.UTF-8", "Asia/Tokyo");
        EXPECT_EQ(applied.locale, "ja-JP");
        EXPECT_EQ(applied.timeZone, "Asia/Tokyo");
        EXPECT_EQ(DeviceLocale::Name(), "ja-JP");
        EXPECT_EQ(DeviceTimeZone::Name(), "Asia/Tokyo");
        const SampleTexts samples = MakeSampleTexts(2024, 3, 9, 1234.5);
        EXPECT_EQ(samples.date, "2024/03/09(土)");
        EXPECT_EQ(samples.money, "￥1,234");
    }
    {
        ScopedLogCapture capture;
        const AppliedLocale applied = ApplyLocaleAndTimeZone("zz-ZZ", "Nowhere/Land");
        EXPECT_EQ(applied.locale, "en-US");
        EXPECT_EQ(applied.timeZone, "UTC");
        // Texts, formats and the clock agree on the fallback.
        EXPECT_EQ(DeviceLocale::Name(), "en-US");
        EXPECT_EQ(DeviceTimeZone::Name(), "UTC");
        EXPECT_EQ(capture.Messages(LogLevel::Warning).size(), 2u);
    }
    {
        // Absent flags keep what is set.
        const AppliedLocale applied = ApplyLocaleAndTimeZone(std::nullopt, std::nullopt);
        EXPECT_EQ(applied.locale, "en-US");
    }
}

TEST(DesktopPlugins, RegisteredClassesAreWhatPluginCallsGet) {
    ScopedDeviceLocaleOverride locale("de-DE");
    auto factory = std::make_shared<PluginFactory>();
    RegisterDesktopPlugins(*factory);
    ScopedPluginFactoryOverride installed(factory);
    EXPECT_EQ(Plugins::Create<IUtil>()->GetLocalizedDecimalPoint(), ",");
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetDateStringMMMd(2024, 3, 9), "9. März");
    // The calendar part answers like a device without calendars until the desktop calendar store exists.
    EXPECT_EQ(Plugins::Create<IGoogleCalendar>()->GetCalendarsJson(false), "{\"calendars\":[]}");
}

} // namespace
} // namespace Talvorn::Platform::Desktop
