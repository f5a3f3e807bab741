/*
 * Prices single shifts by constructing a Result from a rule, an event, an optional fixed amount,
 * an optional holiday source and the number of fraction digits. Small helpers build the rules step
 * by step, and tables of shifts state the expected minutes and amounts of each kind. The later
 * tests cover flooring, public holidays, and the two pieces of minute arithmetic: the cut points
 * of a span and the overlap of two ranges. Times are minutes from midnight of the start day, so
 * 03:00 on the next day is 1620.
 */
#include "salary/Result.h"

#include "salary/CalculateSalaryUtil.h"
#include "salary/CalcuratePoints.h"
#include "salary/PayTestSupport.h"
#include "testing/FakePluginFactory.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using Marrowgate::CalculateSalary::CalcuratePoints;
using Marrowgate::CalculateSalary::Result;
using PayTest::MakeShiftEvent;
using Talvorn::Platform::FakePluginFactory;
using Talvorn::Platform::ScopedPluginFactoryOverride;

namespace {

// 2024-03-06 is a Wednesday, 03-08 a Friday, 03-09 a Saturday, 03-10 a Sunday.
SalarySetting HourlyRule(double wage) {
    SalarySetting rule;
    // Leaves the rest at its defaults: an hourly rule with night, overtime, holiday and transport
    // pay off until a helper below switches them on.
    rule.salary = wage;
    return rule;
}

// Like the other With helpers it takes the rule by value and returns the changed copy, so calls
// can be nested without touching a shared rule. The wage is the full hourly pay for night minutes,
// not a supplement. An end earlier than the start runs over midnight: 22:00 to 05:00 is 1320 to
// 1740.
SalarySetting WithNight(SalarySetting rule, double wage, const char* start = "22:00",
                        const char* end = "05:00") {
    rule.midnightSalary.isOn = true;
    rule.midnightSalary.salary = wage;
    rule.midnightSalary.startTime = start;
    rule.midnightSalary.endTime = end;
    return rule;
}

SalarySetting WithOvertime(SalarySetting rule) {
    // The eight hours are counted from the start with the break added. The extra is 25 % of the
    // base wage even at night: 1250 + 250 = 1500 an hour with a base of 1000.
    rule.overtimePay.isOn = true; // 25 % after 8 hours
    return rule;
}

SalarySetting WithHoliday(SalarySetting rule, double wage) {
    rule.holidaySalary.isOn = true; // Saturday and Sunday
    rule.holidaySalary.salary = wage;
    return rule;
}

// Sets the wage for minutes that are both holiday and night. While this rule is off, such minutes
// fall back to the base wage, not to the night or holiday wage.
SalarySetting WithHolidayNight(SalarySetting rule, double wage) {
    rule.holidayMidnightSalary.isOn = true;
    rule.holidayMidnightSalary.salary = wage;
    return rule;
}

SalarySetting WithDailyTransport(SalarySetting rule, double amount) {
    rule.transportationExpenses.isOn = true;
    rule.transportationExpenses.amount = amount;
    return rule;
}

// Filled by position in the tables, so the order of the fields matters. The kinds do not overlap:
// five night hours of which the last is overtime are 240 night and 60 nightOvertime.
struct Minutes {
    int normal, normalOvertime, night, nightOvertime, holiday, holidayNight;
};

// Also filled by position. For hourly rules the overtime figure gathers overtime, holiday and
// holiday-night pay that the other columns already contain, so it is not part of total. For 21:00
// to 08:00 into a Saturday it is 2250 + 5000 = 7250.
struct Amounts {
    double normal, night, holiday, holidayNight, transport, overtime, specified, total;
};

struct ShiftCase {
    const char* name;
    SalarySetting rule;
    int d, sh, sm, eh, em, breakMinutes; // March 2024
    Minutes minutes;
    Amounts amounts;
};

class ResultTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePluginFactory> m_Plugins = std::make_shared<FakePluginFactory>();
    ScopedPluginFactoryOverride m_Override{m_Plugins};
};

// Uses EXPECT throughout, so one run reports every differing field of a case. The last check ties
// the two totals together: they may differ by the transport alone.
void ExpectResult(const Result& r, const Minutes& m, const Amounts& a) {
    EXPECT_EQ(r.workingMinutesNormal, m.normal);
    EXPECT_EQ(r.workingMinutesNormalOvertime, m.normalOvertime);
    EXPECT_EQ(r.workingMinutesMidnight, m.night);
    EXPECT_EQ(r.workingMinutesMidnightOvertime, m.nightOvertime);
    EXPECT_EQ(r.workingMinutesHoliday, m.holiday);
    EXPECT_EQ(r.workingMinutesHolidayMidnight, m.holidayNight);
    EXPECT_DOUBLE_EQ(r.normalSalary, a.normal);
    EXPECT_DOUBLE_EQ(r.midnightSalary, a.night);
    EXPECT_DOUBLE_EQ(r.holidaySalary, a.holiday);
    EXPECT_DOUBLE_EQ(r.holidayMidnightSalary, a.holidayNight);
    EXPECT_DOUBLE_EQ(r.transportationExpenses, a.transport);
    EXPECT_DOUBLE_EQ(r.overtimeSalary, a.overtime);
    EXPECT_DOUBLE_EQ(r.specifiedSalaryAmount, a.specified);
    EXPECT_DOUBLE_EQ(r.totalSalary(), a.total);
    EXPECT_DOUBLE_EQ(r.totalSalaryWithouttransportationExpenses(), a.total - a.transport);
}

} // namespace

TEST_F(ResultTest, HourlyShiftsAreCutIntoKindsOfMinutes) {
    const SalarySetting nightAndOvertime = WithOvertime(WithNight(HourlyRule(1000), 1250));
    const SalarySetting holiday = WithHoliday(HourlyRule(1000), 1500);
    // The holiday-night rule stays off here, so Saturday hours before 05:00 pay 1000 an hour in
    // the cases that use this rule.
    const SalarySetting nightHoliday = WithHoliday(WithNight(HourlyRule(1000), 1250), 1500);
    const SalarySetting earlyNightOnly = WithNight(HourlyRule(1000), 1250, "00:00", "05:00");

    // The break is taken whole from one count and never split. Friday 21:30 to 02:00 with 45
    // minutes: 30 normal minutes are too few, there are no daytime holiday minutes, so the 120
    // night minutes drop to 75 and pay 1562.5. With 90 minutes against counts of 60 and 60 nothing
    // is deducted, although together they would suffice.
    const std::vector<ShiftCase> cases = {
        // 17:00-03:00: 1020-1320 normal, 1320-1560 night, 1560-1620 night overtime; the break comes off the
        // normal minutes. The overtime figure is not added to the total.
        {"worked example 17:00-03:00",
         nightAndOvertime,
         6,
         17,
         0,
         3,
         0,
         60,
         {240, 0, 240, 60, 0, 0},
         {4000, 6500, 0, 0, 0, 1500, 0, 10500}},
        // Overtime starts at 09:00 + 60 + 480 = 18:00, which is the end: none.
        {"09:00-18:00 has no overtime",
         nightAndOvertime,
         6,
         9,
         0,
         18,
         0,
         60,
         {480, 0, 0, 0, 0, 0},
         {8000, 0, 0, 0, 0, 0, 0, 8000}},
        {"09:00-19:00 has 60 overtime minutes",
         nightAndOvertime,
         6,
         9,
         0,
         19,
         0,
         60,
         {480, 60, 0, 0, 0, 0},
         {9250, 0, 0, 0, 0, 1250, 0, 9250}},
        {"end equal to start is no work, only daily transport",
         WithDailyTransport(nightAndOvertime, 500),
         6,
         9,
         0,
         9,
         0,
         0,
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 500, 0, 0, 500}},
        // Friday 23:00 into Saturday: 60 normal minutes cannot carry a 90-minute break, the holiday can.
        {"break taken from holiday minutes",
         holiday,
         8,
         23,
         0,
         8,
         0,
         90,
         {60, 0, 0, 0, 390, 0},
         {1000, 0, 9750, 0, 0, 9750, 0, 10750}},
        {"break longer than every count is not taken",
         holiday,
         8,
         23,
         0,
         1,
         0,
         90,
         {60, 0, 0, 0, 60, 0},
         {1000, 0, 1500, 0, 0, 1500, 0, 2500}},
        // The break comes off the first count that can carry it: normal, then holiday, then night.
        {"break from normal before holiday",
         holiday,
         8,
         20,
         0,
         4,
         0,
         60,
         {180, 0, 0, 0, 240, 0},
         {3000, 0, 6000, 0, 0, 6000, 0, 9000}},
        {"break from holiday before night",
         nightHoliday,
         8,
         21,
         0,
         8,
         0,
         90,
         {60, 0, 120, 0, 90, 300},
         {1000, 2500, 2250, 5000, 0, 7250, 0, 10750}},
        {"break from night when the others are too short",
         nightHoliday,
         8,
         21,
         30,
         2,
         0,
         45,
         {30, 0, 75, 0, 0, 120},
         {500, 1562.5, 0, 2000, 0, 2000, 0, 4062.5}},
        // A window that does not run over midnight covers 00:00-05:00 of the start day only.
        {"00:00-05:00 window misses an overnight 22:00-06:00",
         earlyNightOnly,
         6,
         22,
         0,
         6,
         0,
         0,
         {480, 0, 0, 0, 0, 0},
         {8000, 0, 0, 0, 0, 0, 0, 8000}},
        {"00:00-05:00 window covers 01:00-06:00 of the start day",
         earlyNightOnly,
         6,
         1,
         0,
         6,
         0,
         0,
         {60, 0, 240, 0, 0, 0},
         {1000, 5000, 0, 0, 0, 0, 0, 6000}},
        {"Friday night into a Saturday holiday",
         WithHolidayNight(nightHoliday, 1800),
         8,
         22,
         0,
         6,
         0,
         0,
         {0, 0, 120, 0, 60, 300},
         {0, 2500, 1500, 9000, 0, 10500, 0, 13000}},
        {"holiday-night rule off pays the base wage",
         nightHoliday,
         8,
         22,
         0,
         6,
         0,
         0,
         {0, 0, 120, 0, 60, 300},
         {0, 2500, 1500, 5000, 0, 6500, 0, 9000}},
        {"Saturday into Sunday is holiday throughout",
         holiday,
         9,
         20,
         0,
         4,
         0,
         0,
         {0, 0, 0, 0, 480, 0},
         {0, 0, 12000, 0, 0, 12000, 0, 12000}},
        {"Sunday into Monday is holiday until midnight",
         holiday,
         10,
         20,
         0,
         4,
         0,
         0,
         {240, 0, 0, 0, 240, 0},
         {4000, 0, 6000, 0, 0, 6000, 0, 10000}},
        // Overtime begins at midnight, but holiday minutes have no overtime kind.
        {"holiday minutes past the threshold stay holiday",
         WithOvertime(holiday),
         8,
         16,
         0,
         2,
         0,
         0,
         {480, 0, 0, 0, 120, 0},
         {8000, 0, 3000, 0, 0, 3000, 0, 11000}},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const EventData event =
            MakeShiftEvent("e", "Shift", "Office", 2024, 3, c.d, c.sh, c.sm, c.eh, c.em, c.breakMinutes);
        // The weekend holidays in the table come from the date itself, so no holiday source is
        // needed. Two fraction digits keep amounts such as 1562.5 intact.
        ExpectResult(Result(c.rule, event, nullptr, nullptr, 2), c.minutes, c.amounts);
    }
}

// A fixed amount leaves the minutes as they were cut but sets every calculated amount to zero, the
// daily transport of 500 included.
TEST_F(ResultTest, SpecifiedAmountReplacesEveryCalculatedAmount) {
    const SalarySetting rule = WithDailyTransport(WithOvertime(WithNight(HourlyRule(1000), 1250)), 500);
    const EventData event = MakeShiftEvent("e", "Shift", "Office", 2024, 3, 6, 17, 0, 3, 0, 60);

    // The flag says whether the amount applies. With false, as further down, the 5000 is ignored.
    const SalaryAmount fixed(true, 5000);
    ExpectResult(Result(rule, event, &fixed, nullptr, 2), {240, 0, 240, 60, 0, 0},
                 {0, 0, 0, 0, 0, 0, 5000, 5000});

    // Present but not specified, or absent: calculated as usual.
    const SalaryAmount notSpecified(false, 5000);
    // The worked example's 4000 + 6500 plus the daily transport of 500.
    EXPECT_DOUBLE_EQ(Result(rule, event, &notSpecified, nullptr, 2).totalSalary(), 11000);
    EXPECT_DOUBLE_EQ(Result(rule, event, nullptr, nullptr, 2).totalSalary(), 11000);
}

TEST_F(ResultTest, DailyRulePaysOneDayWageWhateverTheLength) {
    SalarySetting rule = WithDailyTransport(WithHoliday(HourlyRule(8000), 12000), 500);
    // Makes the 8000 the wage of a day instead of an hour, and the 12000 that of a holiday.
    rule.isHourlyWage = false;
    rule.midnightSalary.isOn = true; // not used by a daily rule
    rule.overtimePay.isOn = true;

    struct Case {
        const char* name;
        int d, sh, eh;
        Amounts amounts;
    } cases[] = {
        {"short weekday shift", 6, 9, 10, {8000, 0, 0, 0, 500, 0, 0, 8500}},
        {"long overnight weekday shift", 6, 17, 9, {8000, 0, 0, 0, 500, 0, 0, 8500}},
        {"Saturday pays the holiday day wage", 9, 9, 18, {0, 0, 12000, 0, 500, 0, 0, 12500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventData event = MakeShiftEvent("e", "Day", "Office", 2024, 3, c.d, c.sh, 0, c.eh, 0, 60);
        // A daily rule does not cut the shift into kinds, so all minute counts stay at zero
        // whatever the length. The Saturday wage is not repeated in the overtime figure either,
        // unlike with hourly rules.
        ExpectResult(Result(rule, event, nullptr, nullptr, 2), {0, 0, 0, 0, 0, 0}, c.amounts);
    }

    const SalaryAmount fixed(true, 3000);
    const EventData event = MakeShiftEvent("e", "Day", "Office", 2024, 3, 6, 9, 0, 18, 0);
    // The fixed 3000 replaces both the day wage and the transport, just as with an hourly rule.
    ExpectResult(Result(rule, event, &fixed, nullptr, 2), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 3000, 3000});
}

TEST_F(ResultTest, AmountsAreFlooredToTheCurrencyFractionDigits) {
    const EventData oneHour = MakeShiftEvent("e", "Shift", "Office", 2024, 3, 6, 9, 0, 10, 0);
    // Cut off, not rounded: rounding to two digits would give 1234.57.
    EXPECT_DOUBLE_EQ(Result(HourlyRule(1234.567), oneHour, nullptr, nullptr, 2).normalSalary, 1234.56);
    EXPECT_DOUBLE_EQ(Result(HourlyRule(1234.99), oneHour, nullptr, nullptr, 0).normalSalary, 1234);
    // Transport and a fixed amount are floored too.
    const SalaryAmount fixed(true, 99.999);
    const Result withFixed(WithDailyTransport(HourlyRule(10), 12.345), oneHour, &fixed, nullptr, 2);
    EXPECT_DOUBLE_EQ(withFixed.specifiedSalaryAmount, 99.99);
    EXPECT_DOUBLE_EQ(Result(WithDailyTransport(HourlyRule(10), 12.345), oneHour, nullptr, nullptr, 2)
                         .transportationExpenses,
                     12.34);

    // Binary rounding must not cost a whole smallest unit: 0.29 x 100 is 28.999999999999996.
    struct Case {
        double value;
        int digits;
        double expected;
    } cases[] = {{1234.567, 2, 1234.56}, {1234.99, 0, 1234}, {0.29, 2, 0.29}, {4.35, 2, 4.35},
                 {1.005, 3, 1.005},      {0.0, 2, 0.0},      {10.5, 0, 10}};
    // 4.35 and 1.005 are the same trap as 0.29: multiplied by 100 and by 1000 they land just below
    // 435 and 1005, so a plain floor would lose one smallest unit.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CalculateSalaryUtil::FloorToFractionDigits(c.value, c.digits), c.expected)
            << c.value << " / " << c.digits;
    }
}

TEST_F(ResultTest, PublicHolidayCountsOnlyWhenIncluded) {
    PayTest::InMemoryEventSource source;
    source.AddPublicHoliday(2024, 3, 20); // a Wednesday
    // The fake source answers false for a day that is not loaded, so without this call the second
    // check below would find no holiday minutes.
    source.EnsureHolidaysLoaded(PeriodParam(2024, 3));
    const EventData event = MakeShiftEvent("e", "Shift", "Office", 2024, 3, 20, 9, 0, 17, 0);

    SalarySetting rule = WithHoliday(HourlyRule(1000), 1500);
    // The same source is passed in all three checks, so the change from 0 to 480 and back comes
    // from the rule's two flags alone.
    EXPECT_EQ(Result(rule, event, nullptr, &source, 2).workingMinutesHoliday, 0);
    rule.holidaySalary.includePublicHoliday = true;
    EXPECT_EQ(Result(rule, event, nullptr, &source, 2).workingMinutesHoliday, 480);
    rule.holidaySalary.isOn = false; // off: no date is a holiday, public holidays included
    EXPECT_EQ(Result(rule, event, nullptr, &source, 2).workingMinutesHoliday, 0);
}

// The span's two ends are in the list from the start. Of the added minutes, 0 and 1700 lie
// outside, 1620 equals the end and the second 1320 is a duplicate, so all four are dropped. 1021
// is added last but appears in sorted position.
TEST(CalcuratePoints, KeepsOnlyNewPointsStrictlyInsideTheSpan) {
    CalcuratePoints points(1020, 1620);
    for (int minute : {1320, 0, 1620, 1560, 1320, 1700, 1021}) {
        points.Add(minute);
    }
    EXPECT_EQ(points.points(), (std::vector<int>{1020, 1021, 1320, 1560, 1620}));
}

TEST(SettingRange, OverlapOfTouchingRangesIsZero) {
    using Range = Result::SettingRange;
    // The end of a range is not part of it, so ranges that meet at 300 share no minute.
    EXPECT_EQ(Range(0, 300).GetOverlap(Range(300, 600)), 0);
    // A gap between the ranges gives 0 as well, not a negative length.
    EXPECT_EQ(Range(0, 300).GetOverlap(Range(400, 600)), 0);
    // The night window 22:00 to 05:00 against 17:00 to 02:00 shares 1320 to 1560, the 240 night
    // minutes of the worked example.
    EXPECT_EQ(Range(1320, 1740).GetOverlap(Range(1020, 1560)), 240);
    // A range spanning two days, 0 to 2880, fully contains the hour after the first midnight.
    EXPECT_EQ(Range(0, 2880).GetOverlap(Range(1440, 1500)), 60);
}
