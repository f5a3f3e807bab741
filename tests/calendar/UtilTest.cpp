/*
 * Pins down the calendar helpers with fixed dates and small tables: finding weekdays in a month,
 * labels, period overlap, today's date, random identifiers, repeat suffixes and the recognition of
 * shifts. Most tests call static helpers and compare plain results. Two depend on shared state,
 * the current clock and the installed event context, and replace it through scoped override
 * objects that must stay alive while the helper is called. The n-th weekday lookup and the week
 * number are also checked against each other over a whole year.
 */
#include "calendar/Util.h"

#include "calendar/EventContext.h"
#include "calendar/EventData.h"
#include "calendar/RepeatEventIdConverter.h"
#include "calendar/StringUtil.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

using namespace Marrowgate::Data;
using Marrowgate::Util::RepeatEventIdConverter;
using Marrowgate::Util::StringUtil;

namespace {

// Weekdays count from 0 for Sunday: the table below expects weekday 0 on 31 March 2024, a Sunday.
constexpr int kThursday = 4;
constexpr int kFriday = 5;

} // namespace

TEST(Util, NthWeekdayOfAMonth) {
    struct Case {
        int year, month, nth, dow;
        bool found;
        int day;
    };
    // February 2024 starts on a Thursday and has 29 days, so Thursdays fall on 1, 8, 15, 22 and 29
    // and a fifth exists, while Fridays end with the fourth on the 23rd. An n of 0 or 6, month 13
    // and weekday 7 must give false rather than throw.
    const Case cases[] = {
        {2024, 2, 5, kThursday, true, 29}, {2024, 2, 5, kFriday, false, 0}, {2024, 2, 1, kThursday, true, 1},
        {2024, 3, 5, 0, true, 31},         {2024, 3, 1, 5, true, 1},        {2024, 3, 0, 5, false, 0},
        {2024, 3, 6, 0, false, 0},         {2024, 13, 1, 0, false, 0},      {2024, 3, 1, 7, false, 0},
    };
    for (const Case& c : cases) {
        DateTime result(2000, 1, 1);
        EXPECT_EQ(Util::GetDateByNthDow(c.year, c.month, c.nth, c.dow, result), c.found)
            << c.year << "-" << c.month << " #" << c.nth << " dow " << c.dow;
        if (c.found) {
            EXPECT_EQ(result, DateTime(c.year, c.month, c.day));
        }
    }
}

TEST(Util, WeekNumberCountsOnlyDaysOfTheSameMonth) {
    // Weeks are blocks of seven days from the 1st, not calendar rows: 1 March 2024 is a Friday,
    // yet the 7th is still in week 1 and the 8th opens week 2.
    EXPECT_EQ(Util::GetWeekNumberOfDOW(DateTime(2024, 3, 1)), 1);
    EXPECT_EQ(Util::GetWeekNumberOfDOW(DateTime(2024, 3, 7)), 1);
    EXPECT_EQ(Util::GetWeekNumberOfDOW(DateTime(2024, 3, 8)), 2);
    for (const int day : {29, 30, 31}) {
        EXPECT_EQ(Util::GetWeekNumberOfDOW(DateTime(2024, 1, day)), 5);
    }
    // The two helpers agree on every day of a year.
    for (DateTime day(2024, 1, 1); day < DateTime(2025, 1, 1); day = day.AddDays(1)) {
        DateTime found;
        // Round trip: 8 March 2024 is a Friday with week number 2, and the second Friday of that
        // March is the 8th again.
        ASSERT_TRUE(Util::GetDateByNthDow(day.Year(), day.Month(), Util::GetWeekNumberOfDOW(day),
                                          day.DayOfWeek(), found));
        EXPECT_EQ(found, day);
    }
}

TEST(Util, WeekdayNumberingAndLabels) {
    // Shifts 0..6 to 1..7, which leaves 0 free as the answer for a weekday out of range.
    EXPECT_EQ(Util::ConvertDOW(0), 1);
    EXPECT_EQ(Util::ConvertDOW(6), 7);
    EXPECT_EQ(Util::ConvertDOW(7), 0);
    EXPECT_EQ(Util::ConvertDOW(-1), 0);
    EXPECT_EQ(Util::GetWeekdayString(0), "日");
    EXPECT_EQ(Util::GetWeekdayString(6), "土");
    EXPECT_EQ(Util::GetWeekdayString(7), "");
    EXPECT_EQ(Util::GetWeekdayString(2025, 1, 1), "水");
    // 30 February does not exist, so the label is empty instead of that of a neighbouring day.
    EXPECT_EQ(Util::GetWeekdayString(2025, 2, 30), "");
}

TEST(Util, DayPickerLabelIsAlwaysJapanese) {
    struct Case {
        DateTime day;
        bool sameWidth;
        bool yearEnable;
        const char* expected;
    };
    // Same width pads month and day to two columns with a space. With the year enabled, it still
    // appears only at the turn of the year here: on 1 January and 31 December, but not on 15 March
    // or 30 December. The year 999 is padded to four columns even without same width.
    const Case cases[] = {
        {DateTime(2025, 1, 1), true, true, "2025  1月 1日(水)"},
        {DateTime(2025, 3, 15), true, false, " 3月15日(土)"},
        {DateTime(2025, 3, 15), false, true, "3月15日(土)"},
        {DateTime(2024, 12, 31), false, true, "2024 12月31日(火)"},
        {DateTime(2024, 12, 30), true, true, "12月30日(月)"},
        {DateTime(999, 1, 1), false, true, " 999 1月1日(火)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::CreateDateString(c.day, c.sameWidth, c.yearEnable), c.expected) << c.day;
    }
}

TEST(Util, OverlapIsInclusive) {
    const DateTime a(2024, 3, 1), b(2024, 3, 5), c(2024, 3, 9);
    EXPECT_TRUE(Util::CheckPeriodOverlap(a, b, b, c)); // touching on one day
    EXPECT_TRUE(Util::CheckPeriodOverlap(b, c, a, b));
    // Starting the second period on 6 March, one day after the first ends, is enough to separate
    // them.
    EXPECT_FALSE(Util::CheckPeriodOverlap(a, b, b.AddDays(1), c));
    EXPECT_TRUE(Util::CheckPeriodOverlap(a, c, b, b)); // containment
    EXPECT_EQ(Util::GetDeviceCalendarPrefix(), "Google");
}

TEST(Util, IsTodayUsesTheCurrentClock) {
    // The fixed clock stands at 23:59, so midnight of the same day still counts as today, while
    // midnight one minute later does not: only the date matters.
    Talvorn::Platform::ScopedClockOverride clock(
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2024, 3, 9, 23, 59)));
    EXPECT_TRUE(Util::IsToday(DateTime(2024, 3, 9, 0, 0)));
    EXPECT_FALSE(Util::IsToday(DateTime(2024, 3, 10, 0, 0)));
}

TEST(StringUtil, RandomStringsAreLowercaseHexOfTheAskedLength) {
    std::set<std::string> seen;
    // Twelve hex digits allow 16^12 values, about 2.8e14, so a repeat among 2000 evenly drawn
    // strings is practically ruled out.
    for (int i = 0; i < 2000; ++i) {
        const std::string id = StringUtil::CreateRandomString(12);
        ASSERT_EQ(id.size(), 12u);
        ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 2000u);
    EXPECT_EQ(StringUtil::CreateRandomString(32).size(), 32u);
    EXPECT_EQ(StringUtil::CreateRandomString(0), "");
    // 32 is the longest length accepted; one more, or a negative length, throws instead of being
    // cut to fit.
    EXPECT_THROW(StringUtil::CreateRandomString(33), std::out_of_range);
    EXPECT_THROW(StringUtil::CreateRandomString(-1), std::out_of_range);

    // Every hex digit turns up in every position: no position is stuck.
    std::set<char> firstDigits, lastDigits;
    // With even draws each digit is expected 25 times per position in 400 strings, so a missing
    // one points to a bias, not bad luck.
    for (int i = 0; i < 400; ++i) {
        const std::string id = StringUtil::CreateRandomString(4);
        firstDigits.insert(id.front());
        lastDigits.insert(id.back());
    }
    EXPECT_EQ(firstDigits.size(), 16u);
    EXPECT_EQ(lastDigits.size(), 16u);
}

TEST(RepeatEventIdConverter, SuffixMarksAnOccurrenceAndCutsBackToTheEvent) {
    const std::string occurrence = RepeatEventIdConverter::AddRandomRepeatID("9f1c2ab07e44");
    // The 12 characters of the event, 5 for "/RID=" and 4 random ones.
    ASSERT_EQ(occurrence.size(), 12u + 5u + 4u);
    EXPECT_EQ(occurrence.substr(0, 17), "9f1c2ab07e44/RID=");
    EXPECT_TRUE(RepeatEventIdConverter::ExistRepeatID(occurrence));
    EXPECT_EQ(RepeatEventIdConverter::RemoveRepeatID(occurrence), "9f1c2ab07e44");
    EXPECT_EQ(RepeatEventIdConverter::AddRandomRepeatID(occurrence), occurrence); // never doubled
    EXPECT_FALSE(RepeatEventIdConverter::ExistRepeatID("9f1c2ab07e44"));
    EXPECT_EQ(RepeatEventIdConverter::RemoveRepeatID("plain"), "plain");
    // Opaque device identifiers are cut at the first marker.
    EXPECT_EQ(RepeatEventIdConverter::RemoveRepeatID("dev/RIDx/RID=abcd"), "dev");
}

namespace {

// Knows one marked identifier and one workplace; the other overrides give neutral answers that the
// interface demands.
class ShiftContext final : public IEventContext {
public:
    std::optional<int> GetOwnColorId(const EventData&) const override { return std::nullopt; }
    int GetColorPriority(int) const override { return INT_MAX; }
    bool IsMarkedAsShift(std::string_view eventId) const override { return eventId == "marked"; }
    bool IsWorkplaceName(std::string_view name) const override { return name == "Main store"; }
    std::string GetCalendarTitle(std::string_view) const override { return {}; }
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override { return DisplayOrderOfEvents::START_TIME; }
};

EventData WithIdAndLocation(std::string id, std::string location) {
    EventData event;
    event.SetId(std::move(id));
    event.SetLocationRawData(std::move(location));
    return event;
}

} // namespace

TEST(Util, ShiftEventsAreMarkedOrNameAnExistingWorkplace) {
    const ShiftContext context;
    struct Case {
        const char* id;
        const char* location;
        bool shift;
    };
    // The encoding is three parts split at ';': "Main store;BT=60;" gives the name, "BT=60" and an
    // empty end. Without the last ';' there are two parts, with one inside the name four.
    const Case cases[] = {
        {"marked", "", true},              // side data says so
        {"marked/RID=abcd", "", false},    // looked up with the identifier as it is
        {"x", "Main store;BT=60;", true},  // came back from a device calendar
        {"x", "Main store;BT=;", true},    // the encoding, even without minutes
        {"x", "Other shop;BT=60;", false}, // no such workplace
        {"x", "Main store", false},        // no encoding
        {"x", "Main store;BT=60", false},  // two parts
        {"x", "Main;store;BT=60;", false}, // a ';' in the name breaks the encoding
        {"x", "Main store;XT=60;", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::IsShiftEvent(WithIdAndLocation(c.id, c.location), context), c.shift)
            << c.id << " " << c.location;
    }
    // Without an installed context nothing is known to be a shift.
    EXPECT_FALSE(Util::IsShiftEvent(WithIdAndLocation("marked", "Main store;BT=60;")));
    // Serves the calls without a context argument until the end of the test.
    ScopedEventContextOverride installed(std::make_shared<ShiftContext>());
    EXPECT_TRUE(Util::IsShiftEvent(WithIdAndLocation("marked", "")));
}
