// The standard phrases built from the English and Japanese tables and the device's names (ICU): reminder
// titles, repeat rule names, monthly repeat titles, repeat ends, pay rule titles, and the date dispatcher.

#include "LocalizationHarness.h"
#include "base/Log.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "localization/LocalizeManager.h"
#include "testing/FakePluginFactory.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Marrowgate::Localization {
namespace {

using Data::Alarm;
using Data::EventData;
using Data::RecurrenceDayOfWeek;
using Data::RecurrenceEnd;
using Data::RecurrenceRule;
using LocalizationTest::DesktopPluginScope;
using LocalizationTest::LocalizeHarness;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
namespace Platform = Talvorn::Platform;

class EnglishPhrases : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_App.Boot()); }

    // The plugins come before the app, so they are in place for its boot and are removed after its
    // end.
    DesktopPluginScope m_Plugins;
    LocalizeHarness m_App{"en-US"};
};

// Builds an event from 09:00 to 17:00 on one day. The all-day flag is set on the period before
// SetupDate, so the event is set up with it.
EventData EventOn(int y, int m, int d, bool wholeday = false) {
    EventData event;
    Data::Period period(y, m, d, 9, 0, 17, 0);
    period.wholeday = wholeday;
    event.SetupDate(period);
    return event;
}

TEST_F(EnglishPhrases, ReminderTitlesOfTimedEvents) {
    // Offsets are seconds from the start, negative before it. A title needs a whole number of one
    // unit: minutes below an hour, hours below a day, then 1 to 6 days, then weeks. So -7200 is 2
    // hours, but -90000, which is 25 hours, fits none and reads "Custom", as do zero, positive and
    // fractional offsets.
    const std::vector<std::pair<double, std::string>> cases = {
        {-60, "1 min before"},
        {-600, "10 min before"},
        {-3540, "59 min before"},
        // 90 minutes is neither whole minutes below an hour nor whole hours.
        {-5400, "Custom"},
        {-3600, "1 hour(s) before"},
        {-7200, "2 hour(s) before"},
        {-82800, "23 hour(s) before"},
        {-86400, "1 day(s) before"},
        {-172800, "2 day(s) before"},
        {-518400, "6 day(s) before"},
        {-604800, "1 week(s) before"},
        {-1209600, "2 week(s) before"},
        {-90000, "Custom"},
        {-30, "Custom"},
        {0, "Custom"},
        {600, "Custom"},
        {-60.5, "Custom"},
    };
    for (const auto& [offset, expected] : cases) {
        const Alarm alarm(offset);
        EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitle(&alarm, false), expected) << offset;
    }
    // No alarm at all is "None", which differs from an alarm whose offset has no wording.
    EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitle(nullptr, false), "None");
}

TEST_F(EnglishPhrases, ReminderTitlesOfAllDayEvents) {
    // Here the offset counts from midnight of the event's day: 18000 is 05:00. Noon on an earlier
    // day is half a day off a whole number: -43200 is 12:00 the day before, and -561600, six and a
    // half days, is 12:00 seven days before, hence one week. 11:00 and plain midnight have no
    // wording and read "Custom".
    const std::vector<std::pair<double, std::string>> cases = {
        {18000, "Same day 05:00"},
        {21600, "Same day 06:00"},
        {25200, "Same day 07:00"},
        {28800, "Same day 08:00"},
        {32400, "Same day 09:00"},
        {36000, "Same day 10:00"},
        {-43200, "1 day(s) before 12:00"},
        {-129600, "2 day(s) before 12:00"},
        {-561600, "1 week(s) before 12:00"},
        {39600, "Custom"},
        {0, "Custom"},
        {-86400, "Custom"},
    };
    for (const auto& [offset, expected] : cases) {
        const Alarm alarm(offset);
        EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitle(&alarm, true), expected) << offset;
    }
}

TEST_F(EnglishPhrases, ReminderListsJoinTheirTitlesInOrder) {
    EventData event = EventOn(2024, 3, 9);
    EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitles(event), "None");
    // The titles keep the order of the list and are not sorted by time; an offset without its own
    // wording still takes its place as "Custom".
    event.SetAlarms({Alarm(-7200), Alarm(-600), Alarm(-5400)});
    EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitles(event), "2 hour(s) before, 10 min before, Custom");
    EventData allDay = EventOn(2024, 3, 9, true);
    // The event's all-day flag picks the wording, so the same 32400 that is "Custom" for a timed
    // event reads as 09:00 here.
    allDay.SetAlarms({Alarm(32400)});
    EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitles(allDay), "Same day 09:00");
}

TEST_F(EnglishPhrases, RepeatRuleNamesInPredicateOrder) {
    RecurrenceRule monthlyByDow(RecurrenceRule::FREQUENCY_MONTHLY, 1);
    // The first number is the weekday counted from 1 for Sunday, the second the week of the month:
    // the second Tuesday. A monthly rule keeps its plain name with such a day.
    monthlyByDow._daysOfTheWeek = {RecurrenceDayOfWeek(3, 2)};
    RecurrenceRule weeklyOnDays(RecurrenceRule::FREQUENCY_WEEKLY, 1);
    // Weekdays on a weekly rule, unlike on the monthly one, turn the name into "Custom", although
    // frequency and interval alone would read "Every week".
    weeklyOnDays._daysOfTheWeek = {RecurrenceDayOfWeek(2, 0), RecurrenceDayOfWeek(4, 0)};
    const std::vector<std::pair<RecurrenceRule, std::string>> cases = {
        {RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1), "Every day"},
        {RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1), "Every week"},
        {RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 2), "Every two weeks"},
        {RecurrenceRule(RecurrenceRule::FREQUENCY_MONTHLY, 1), "Every month"},
        {monthlyByDow, "Every month"},
        {RecurrenceRule(RecurrenceRule::FREQUENCY_YEARLY, 1), "Every year"},
        {RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 3), "Custom"},
        {weeklyOnDays, "Custom"},
    };
    for (const auto& [rule, expected] : cases) {
        EXPECT_EQ(LocalizeManager::GetLocalizedStringOfRecurrenceRule(&rule), expected)
            << rule._frequency << "/" << rule._interval;
    }
    // A missing rule has a text of its own and must not be mistaken for "Custom".
    EXPECT_EQ(LocalizeManager::GetLocalizedStringOfRecurrenceRule(nullptr), "Does not repeat");
}

TEST_F(EnglishPhrases, MonthlyRepeatTitles) {
    // 9 March 2024 is the second Saturday of its month.
    EventData event = EventOn(2024, 3, 9);
    // Option 0 names the day of the month, option 1 the week and weekday; any other number, such
    // as 2 or -1, gives an empty text.
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, 0), "Monthly on day 9");
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, 1), "Monthly on the 2nd Saturday");
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, 2), "");
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, -1), "");
    // A rule by weekday names its own week and weekday, whatever the start.
    RecurrenceRule rule(RecurrenceRule::FREQUENCY_MONTHLY, 1);
    // Weekday 3 in week 4, so the fourth Tuesday, although the event itself starts on a Saturday.
    rule._daysOfTheWeek = {RecurrenceDayOfWeek(3, 4)};
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, 1), "Monthly on the 4th Tuesday");
    // Day 31 falls in the fifth block of seven days, since (31 - 1) / 7 + 1 is 5, so the text must
    // know a fifth week and not stop at four.
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(EventOn(2024, 3, 31), 1),
              "Monthly on the 5th Sunday");
    // Without a readable start there is nothing to name.
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(EventData(), 0), "");
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(EventData(), 1), "");
}

TEST_F(EnglishPhrases, RepeatEnds) {
    EventData event = EventOn(2024, 3, 9);
    // No rule at all and, further down, a rule without an end both read "None".
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "None");
    RecurrenceRule rule(RecurrenceRule::FREQUENCY_WEEKLY, 1);
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "None");
    // The end is given as the last day included, and the text shows that same day, 30 June 2024,
    // without its year.
    rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2024, 6, 30));
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "Sun, Jun 30");
    // The shown number is one higher than the constructor's argument: 4 reads "5 times". Changing
    // either side alone would put the text off by one.
    rule.SetRecurrenceEnd(RecurrenceEnd(4));
    // The changed rule is handed to the event again before the text is read, as after each change
    // in this test.
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "5 times");
    // An end date that cannot be read falls through to the count, then to "None".
    RecurrenceEnd broken;
    broken._endDate = "someday";
    rule.SetRecurrenceEnd(broken);
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "None");
}

TEST_F(EnglishPhrases, LocationMemoAndPayRuleTitles) {
    EXPECT_EQ(LocalizeManager::GetLocalizedLocationTitle(""), "Location");
    EXPECT_EQ(LocalizeManager::GetLocalizedLocationTitle("Depot"), "Depot");
    EXPECT_EQ(LocalizeManager::GetLocalizedMemoTitle(""), "Notes");
    EXPECT_EQ(LocalizeManager::GetLocalizedMemoTitle("Bring keys"), "Bring keys");
    // The first flag turns the pay rule on; when it is false, the other two arguments do not
    // matter. The second flag picks hourly or daily.
    EXPECT_EQ(LocalizeManager::GetSalarySettingTitleString(false, true, 1200), "None");
    EXPECT_EQ(LocalizeManager::GetSalarySettingTitleString(true, true, 1200), "Hourly wage  $1,200.00");
    EXPECT_EQ(LocalizeManager::GetSalarySettingTitleString(true, false, 96.5), "Daily wage  $96.50");
}

TEST_F(EnglishPhrases, WeekdayNamesByBothNumberings) {
    // The int overload counts from 1 for Sunday to 7 for Saturday, and numbers on either side give
    // an empty text.
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(1), "Sunday");
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(7), "Saturday");
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(0), "");
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(8), "");
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(DayOfWeek::Sunday), "Sunday");
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(DayOfWeek::Saturday), "Saturday");
    // The overload for DayOfWeek answers an unknown value with "null", not with an empty text. The
    // 7 that means Saturday as an int is out of range here, so the argument's type matters.
    EXPECT_EQ(LocalizeManager::GetLocalizedDayOfTheWeek(static_cast<DayOfWeek>(7)), "null");
}

TEST(JapanesePhrases, UseTheJapaneseTableAndNames) {
    DesktopPluginScope plugins;
    // The English fixture cannot be used because the locale is fixed when the harness is built, so
    // this test sets up its own plugins and app in the same order.
    LocalizeHarness app("ja-JP");
    ASSERT_TRUE(app.Boot());
    const Alarm allDay(32400);
    EXPECT_EQ(LocalizeManager::GetLocalizedAlarmTitle(&allDay, true), "当日 09:00");
    EventData event = EventOn(2024, 3, 9);
    // The Japanese sentence has its own word order and number form, so the week and weekday must
    // come through the table's placeholders and not be joined in code.
    EXPECT_EQ(LocalizeManager::GetLocalizedMonthlyRepeatTitle(event, 1), "毎月第2土曜日");
    RecurrenceRule rule(RecurrenceRule::FREQUENCY_DAILY, 1);
    // As in the English test, the text shows one more than the argument: 9 reads as ten times.
    rule.SetRecurrenceEnd(RecurrenceEnd(9));
    event.SetRecurrenceRule(rule);
    EXPECT_EQ(LocalizeManager::GetLocalizedRepeatEnd(event), "10回");
    EXPECT_EQ(LocalizeManager::GetLocalizedDateStringMMMdEEE(2024, 3, 9), "3月9日(土)");
}

TEST(DateDispatcher, EachDateTextCallsThePluginMethodOfItsPattern) {
    auto fake = std::make_shared<Platform::FakePluginFactory>();
    Platform::ScopedPluginFactoryOverride installed(fake);
    using Operation = std::string (*)(int, int, int);
    // The operations share one signature, so a row can hold a plain function pointer. The names do
    // not always show the pattern: the one ending in Full asks for month, day and long weekday,
    // without a year.
    const std::vector<std::pair<Operation, std::string>> cases = {
        {&LocalizeManager::GetLocalizedDateString, "GetDateStringMMMd"},
        {&LocalizeManager::GetLocalizedDateStringMMMMd, "GetDateStringMMMMd"},
        {&LocalizeManager::GetLocalizedDateStringMMMdEEE, "GetDateStringMMMdEEE"},
        {&LocalizeManager::GetLocalizedDateStringyyyyMMMd, "GetDateStringyyyyMMMd"},
        {&LocalizeManager::GetLocalizedDateStringyyyyMMM, "GetDateStringyyyyMMM"},
        {&LocalizeManager::GetLocalizedDateStringd, "GetDateStringd"},
        {&LocalizeManager::GetLocalizedDateStringFull, "GetDateStringMMMdEEEE"},
        {&LocalizeManager::GetLocalizedDayOfTheWeekFull, "GetDateStringEEEE"},
    };
    for (const auto& [operation, method] : cases) {
        // The answer contains the method's name, so a call sent to the wrong plugin method cannot
        // return the expected text.
        fake->SetAnswer(method, std::string("text of ") + method);
        EXPECT_EQ(operation(2024, 3, 9), "text of " + method);
        const auto calls = fake->CallsOf(method);
        // A fatal check, because the next line reads calls[0] and must not run on an empty list.
        ASSERT_EQ(calls.size(), 1u) << method;
        // Year, month and day go over as given; the month stays 3 for March and is not moved to a
        // count from zero.
        EXPECT_EQ(calls[0].args, (std::vector<Platform::PluginValue>{2024, 3, 9})) << method;
    }
    // This pattern is known, but the fake has no answer set for its method. The result is "null"
    // even so, and the call count shows that the plugin was reached.
    EXPECT_EQ(LocalizeManager::GetLocalizedDateStringWithFormat(2024, 3, 9, "yyyyMMddEEE"), "null");
    EXPECT_EQ(fake->CallCount("GetDateStringyyyyMMddEEE"), 1u);
}

TEST(DateDispatcher, AnUnknownPatternIsLoggedAndGivesNull) {
    auto fake = std::make_shared<Platform::FakePluginFactory>();
    Platform::ScopedPluginFactoryOverride installed(fake);
    ScopedLogCapture capture;
    EXPECT_EQ(LocalizeManager::GetLocalizedDateStringWithFormat(2024, 3, 9, "yyyy"), "null");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "invalid format:yyyy"));
    // An unknown pattern is turned away before any plugin call. That sets this "null" apart from
    // the one for a known pattern without an answer.
    EXPECT_TRUE(fake->Calls().empty());
}

TEST(DateDispatcher, APluginFailureReachesTheCaller) {
    auto fake = std::make_shared<Platform::FakePluginFactory>();
    Platform::ScopedPluginFactoryOverride installed(fake);
    fake->SetThrow("GetDateStringMMMd", "calendar service died");
    // The exception is not turned into the text "null", so callers of the date texts must expect a
    // plugin failure to throw.
    EXPECT_THROW(LocalizeManager::GetLocalizedDateString(2024, 3, 9), std::runtime_error);
}

} // namespace
} // namespace Marrowgate::Localization
