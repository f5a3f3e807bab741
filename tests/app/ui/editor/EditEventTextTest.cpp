// The editor rows' texts, read through a text source that shows which key and date format each part took.

#include "app/ui/editor/EditEventText.h"

#include "calendar/RecurrenceRule.h"
#include "platform/TextSource.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>

namespace Marrowgate::EventEditor {
namespace {

using Data::Alarm;
using Data::EventData;
using Data::Period;
using Data::RecurrenceRule;

// Answers a lookup with the key itself, so a test sees which key the code under test asked for.
// The four reminder keys return a short pattern instead, because their number has to show up in
// the result: an offset of -300 becomes "5m".
class KeyTextSource final : public Talvorn::Platform::ITextSource {
public:
    std::string GetLocalizedString(std::string_view key) const override {
        if (key == "ALARM_BEFORE_MINUTES") {
            return "{0}m";
        }
        if (key == "ALARM_BEFORE_HOUR") {
            return "{0}h";
        }
        if (key == "ALARM_BEFORE_DAY") {
            return "{0}d";
        }
        if (key == "ALARM_BEFORE_WEEK") {
            return "{0}w";
        }
        return std::string(key);
    }
    // Puts the requested format in front of the unpadded date, as in "MMMdEEEE:2026-3-9", so an
    // expectation checks both the layout chosen and the day passed in.
    std::string GetDateString(int year, int month, int day, std::string_view format) const override {
        return fmt::format("{}:{}-{}-{}", format, year, month, day);
    }
    std::string GetLocalizedDayOfWeekString(int, bool) const override { return "dow"; }
    std::string GetLocalizedMonthSymbol(int) const override { return "month"; }
};

// Has to be a named local in the test: the override lasts as long as this object, and a temporary
// would be gone before the first title is read.
struct WithKeys {
    Talvorn::Platform::ScopedTextSourceOverride scope{std::make_shared<KeyTextSource>()};
};

TEST(EditEventText, ReminderTitlesFollowTheTimedAndTheWholeDayLists) {
    WithKeys keys;
    struct Case {
        double offset;
        bool wholeday;
        const char* expected;
    };
    // Offsets are seconds from the start of the event, and for a whole day from its midnight. So
    // 18000 is 05:00 on the day itself, -43200 is 12:00 the day before, and -561600 (-604800 +
    // 43200) is 12:00 a week before. An offset found only in the other list, or in neither, is
    // CUSTOM.
    const Case cases[] = {
        {-300, false, "5m"},
        {-1800, false, "30m"},
        {-3600, false, "1h"},
        {-43200, false, "12h"},
        {-172800, false, "2d"},
        {-604800, false, "1w"},
        {18000, true, "THAT_DAY 05:00"},
        {36000, true, "THAT_DAY 10:00"},
        {-43200, true, "1d 12:00"},
        {-561600, true, "1w 12:00"},
        {-900, true, "CUSTOM"},
        {18000, false, "CUSTOM"},
        {-1000, false, "CUSTOM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditEventText::AlarmTitle(Alarm(c.offset), c.wholeday), c.expected) << c.offset;
    }
    EXPECT_EQ(EditEventText::AlarmsTitle({}, false), "ALARM_NONE");
    // Several reminders are joined in the order given: -600 is 10 minutes, -86400 is one day.
    const std::vector<Alarm> two{Alarm(-600), Alarm(-86400)};
    EXPECT_EQ(EditEventText::AlarmsTitle(two, false), "10m, 1d");
}

TEST(EditEventText, RepeatTitlesNameTheRuleClass) {
    WithKeys keys;
    // Without a rule the event is left untouched, which is how the REPEAT_NONE case is made.
    const auto title = [](std::optional<RecurrenceRule> rule) {
        EventData event;
        if (rule) {
            event.SetRecurrenceRule(*rule);
        }
        return EditEventText::RepeatTitle(event);
    };
    RecurrenceRule byWeekday(RecurrenceRule::FREQUENCY_MONTHLY, 1);
    // One default weekday entry is enough: the case only needs the list to be non-empty, to show
    // that a monthly rule by weekday keeps the plain monthly title.
    byWeekday._daysOfTheWeek.resize(1);
    EXPECT_EQ(title(std::nullopt), "REPEAT_NONE");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1)), "REPEAT_DAILY");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1)), "REPEAT_WEEKLY");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 2)), "REPEAT_BIWEEKLY");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_MONTHLY, 1)), "REPEAT_MONTHLY");
    EXPECT_EQ(title(byWeekday), "REPEAT_MONTHLY");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_YEARLY, 1)), "REPEAT_YEARLY");
    EXPECT_EQ(title(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 3)), "REPEAT_CUSTOM");
}

TEST(EditEventText, PeriodTextsTakeTheOneDayOrTheSeveralDaysLayout) {
    WithKeys keys;
    // Joins the five parts with bars, so an empty part shows as nothing between two bars and a
    // text in the wrong part fails the comparison.
    const auto texts = [](Period period, bool timesOnly = false) {
        EventData event;
        event.SetupDate(period);
        const PeriodTexts t = EditEventText::Period(event, timesOnly);
        return fmt::format("{}|{}|{}|{}|{}", t.sameDay, t.startMain, t.startSub, t.endMain, t.endSub);
    };
    Period wholeDay(2026, 3, 9, 0, 0, 0, 0);
    wholeDay.wholeday = true;
    Period wholeDays = wholeDay;
    wholeDays.endDay = 11;
    Period overnight(2026, 3, 9, 22, 0, 6, 0);
    overnight.endDay = 10;
    Period toMidnight(2026, 3, 9, 18, 0, 0, 0);
    toMidnight.endDay = 10;

    EXPECT_EQ(texts(Period(2026, 3, 9, 9, 0, 10, 30)), "true|09:00 - 10:30|MMMdEEEE:2026-3-9||");
    EXPECT_EQ(texts(wholeDay), "true|MMMdEEEE:2026-3-9|||");
    EXPECT_EQ(texts(wholeDays), "false|MMMMd:2026-3-9|EEEE:2026-3-9|MMMMd:2026-3-11|EEEE:2026-3-11");
    EXPECT_EQ(texts(overnight), "false|22:00|MMMdEEE:2026-3-9|06:00|MMMdEEE:2026-3-10");
    EXPECT_EQ(texts(toMidnight), "true|18:00 - 00:00|MMMdEEEE:2026-3-9||")
        << "an end at midnight closes the first day";
    // With times only, even a period that crosses midnight takes the one-day layout, and no date
    // is written.
    EXPECT_EQ(texts(overnight, true), "true|22:00 - 06:00|||");
}

} // namespace
} // namespace Marrowgate::EventEditor
