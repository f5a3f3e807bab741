/*
 * Checks the calendar date type and the day-with-monthly-offset type, which turns an offset in
 * months and a day number into a date. Field values that make no real date are clamped rather than
 * refused, and several tests trace that rule through construction, offset dates and stored
 * records. Tests that need "today" or label texts first install a scoped override, a fixed clock
 * or an English text source, which lasts until the test body ends. The last test fixes the JSON
 * keys and what happens when keys are missing or out of range.
 */
#include "calendar/Date.h"

#include "FakeTextSource.h"
#include "calendar/DayWithMonthlyOffset.h"
#include "calendar/StringUtil.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace Marrowgate::Data;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::ScopedClockOverride;
using Talvorn::Platform::ScopedTextSourceOverride;

namespace {

// Uses EXPECT rather than ASSERT, so one failure still reports all three fields.
void ExpectDate(const Date& date, int y, int m, int d) {
    EXPECT_EQ(date.year(), y);
    EXPECT_EQ(date.month(), m);
    EXPECT_EQ(date.day(), d);
}

} // namespace

// The upper limit for the day depends on year and month: 31 February becomes 28 in 2023 but 29 in
// 2024. Day 0 is raised to 1.
TEST(Date, ConstructorClampsTheDayToTheMonth) {
    ExpectDate(Date(2023, 2, 31), 2023, 2, 28);
    ExpectDate(Date(2024, 2, 31), 2024, 2, 29);
    ExpectDate(Date(2024, 4, 31), 2024, 4, 30);
    ExpectDate(Date(2024, 4, 0), 2024, 4, 1);
    // Fields from bad records still make a real date.
    ExpectDate(Date(2024, 13, 40), 2024, 12, 31);
}

// 1 January 1990 doubles as the "not set" value, so a date really meant as that day cannot be told
// apart from an empty one.
TEST(Date, NotSetIsNineteenNinetyNewYear) {
    EXPECT_TRUE(Date().isNotSet());
    EXPECT_TRUE(Date(1990, 1, 1).isNotSet());
    EXPECT_FALSE(Date(1990, 1, 2).isNotSet());
    EXPECT_EQ(Date(2024, 3, 9).ToString(), "{ 2024/3/9 }");
}

TEST(Date, EndOfMonthAndDayArithmetic) {
    EXPECT_TRUE(Date(2024, 2, 29).isEndOfMonth());
    EXPECT_FALSE(Date(2024, 2, 28).isEndOfMonth());
    EXPECT_TRUE(Date(2023, 2, 28).isEndOfMonth());
    // 2024 is a leap year, so two days after 28 February passes over the 29th and lands on 1
    // March.
    ExpectDate(Date(2024, 2, 28).AddDays(2), 2024, 3, 1);
    ExpectDate(Date(2024, 1, 1).AddDays(-1), 2023, 12, 31);
    EXPECT_EQ(Date(2024, 3, 9).CreateDateTime(), DateTime(2024, 3, 9));
    EXPECT_TRUE(Date(2024, 3, 9).IsEqual(Date(2024, 3, 9)));
    EXPECT_FALSE(Date(2024, 3, 9).IsEqual(Date(2024, 3, 10)));
}

TEST(Date, TodayComesFromTheCurrentClock) {
    ScopedClockOverride clock(std::make_shared<FixedClock>(DateTime(2024, 3, 13, 23, 59))); // a Wednesday
    ExpectDate(Date::CreateToday(), 2024, 3, 13);
    EXPECT_TRUE(Date(2024, 3, 13).isToday());
    EXPECT_FALSE(Date(2024, 3, 14).isToday());
    // Starts from a date that differs in year, month and day, so SetToday has to replace all three
    // fields.
    Date date(2000, 1, 1);
    date.SetToday();
    ExpectDate(date, 2024, 3, 13);

    ExpectDate(Date::CreateJustAfterTodayWithDOW(3), 2024, 3, 13); // today counts
    ExpectDate(Date::CreateJustAfterTodayWithDOW(4), 2024, 3, 14);
    // Weekday numbers start at 0 for Sunday, and the fixed day is a 3. Weekday 2 has already
    // passed, so the result is six days ahead, 19 March. A 7 is refused instead of wrapping round
    // to Sunday.
    ExpectDate(Date::CreateJustAfterTodayWithDOW(2), 2024, 3, 19);
    EXPECT_THROW(Date::CreateJustAfterTodayWithDOW(7), std::invalid_argument);
}

TEST(DayWithMonthlyOffset, OffsetDateIsClampedToTheTargetMonth) {
    struct Case {
        MonthlyOffset offset;
        int day;
        Date target;
        Date expected;
    };
    // The month is moved first and the day is then clamped to it: last month from 10 March 2024 is
    // February, so day 32 becomes 29. The target's own day plays no part, and the year follows
    // along, as from November 2024 to January 2025.
    const Case cases[] = {
        {MonthlyOffset::LAST_MONTH, 32, Date(2024, 3, 10), Date(2024, 2, 29)},
        {MonthlyOffset::NEXT_MONTH, 31, Date(2024, 1, 15), Date(2024, 2, 29)},
        {MonthlyOffset::THIS_MONTH, 15, Date(2024, 4, 30), Date(2024, 4, 15)},
        {MonthlyOffset::MONTH_AFTER_NEXT, 32, Date(2024, 11, 5), Date(2025, 1, 31)},
        {MonthlyOffset::MONTH_BEFORE_LAST, 31, Date(2024, 1, 31), Date(2023, 11, 30)},
        {static_cast<MonthlyOffset>(9), 20, Date(2024, 6, 1),
         Date(2024, 6, 20)}, // unknown offsets add nothing
    };
    for (const Case& c : cases) {
        const Date result = DayWithMonthlyOffset(c.offset, c.day).GetOffsetDate(c.target);
        EXPECT_TRUE(result.IsEqual(c.expected)) << static_cast<int>(c.offset) << " " << c.day << " from "
                                                << c.target.ToString() << " gave " << result.ToString();
    }
}

TEST(DayWithMonthlyOffset, DefaultsToTheEndOfLastMonth) {
    const DayWithMonthlyOffset day;
    EXPECT_EQ(day.monthlyOffset(), MonthlyOffset::LAST_MONTH);
    EXPECT_EQ(day.date(), CalendarConstant::END_OF_MONTH);
    EXPECT_TRUE(day.IsEqual(DayWithMonthlyOffset(MonthlyOffset::LAST_MONTH, 32)));
    // Equality compares the stored fields, not the dates they lead to: 31 and 32 both clamp to the
    // last day of a month, yet they differ here.
    EXPECT_FALSE(day.IsEqual(DayWithMonthlyOffset(MonthlyOffset::LAST_MONTH, 31)));
}

TEST(DayWithMonthlyOffset, LabelsComeFromTheTextTable) {
    ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    EXPECT_EQ(DayWithMonthlyOffset(MonthlyOffset::LAST_MONTH, 32).GetLocalizedString(),
              "Last month End of month");
    EXPECT_EQ(DayWithMonthlyOffset(MonthlyOffset::MONTH_AFTER_NEXT, 5).GetLocalizedString(),
              "Month after next 5");
    // An offset outside the enum gives "(null)" for its half of the label, while the day half is
    // still written.
    EXPECT_EQ(DayWithMonthlyOffset(static_cast<MonthlyOffset>(9), 5).GetLocalizedString(), "(null) 5");
    EXPECT_EQ(Marrowgate::Util::StringUtil::GetDayString(32), "End of month");
    EXPECT_EQ(Marrowgate::Util::StringUtil::GetDayString(31), "31");
}

TEST(DayWithMonthlyOffset, WithoutTextTablesLabelsReadNull) {
    // No text source is installed here, so both halves read "null". Day 32 is needed for this,
    // because other day numbers are written as plain digits without a text.
    EXPECT_EQ(DayWithMonthlyOffset(MonthlyOffset::THIS_MONTH, 32).GetLocalizedString(), "null null");
}

TEST(DayWithMonthlyOffset, PersistsItsTwoFieldsAndDateItsThree) {
    EXPECT_EQ(Marrowgate::Json::Serialize(DayWithMonthlyOffset(MonthlyOffset::NEXT_MONTH, 25)),
              R"({"m_MonthlyOffset":1,"m_Date":25})");
    // The offset key is absent, so the default of last month stays while the day is replaced.
    const DayWithMonthlyOffset read =
        *Marrowgate::Json::Deserialize<DayWithMonthlyOffset>(R"({"m_Date":20})");
    EXPECT_EQ(read.monthlyOffset(), MonthlyOffset::LAST_MONTH);
    EXPECT_EQ(read.date(), 20);

    EXPECT_EQ(Marrowgate::Json::Serialize(Date(2024, 2, 29)), R"({"m_Year":2024,"m_Month":2,"m_Day":29})");
    EXPECT_TRUE(Marrowgate::Json::Deserialize<Date>("{}")->isNotSet());
    // A stored date out of range still gives a real midnight.
    const Date bad = *Marrowgate::Json::Deserialize<Date>(R"({"m_Year":2024,"m_Month":13,"m_Day":40})");
    EXPECT_EQ(bad.CreateDateTime(), DateTime(2024, 12, 31));
    // Reading keeps the raw 13 and 40, and the clamping happens when the DateTime is made. That is
    // why this is no month end although the line above gives 31 December.
    EXPECT_FALSE(bad.isEndOfMonth());
}
