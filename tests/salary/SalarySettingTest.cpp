/*
 * Covers the rules that turn a SalarySetting into a wage for each kind of minute, along with its
 * equality, its holiday and night parts, its start date text and the payment frequency picker.
 * Text lookups and today's date come from scoped overrides, which apply until the end of the block
 * that holds them.
 */
#include "salary/SalarySetting.h"

#include "calendar/FakeTextSource.h"
#include "salary/PaymentFrequency.h"
#include "salary/SalaryTestSupport.h"

#include <gtest/gtest.h>

using namespace Marrowgate::Data;
using Talvorn::Platform::ScopedClockOverride;
using Talvorn::Platform::ScopedTextSourceOverride;

namespace {
using Texts = std::map<std::string, std::string, std::less<>>;
}

// The steps build on one another: parts are switched on one at a time and stay on. The amounts are
// set beforehand and all wages differ, so a wage taken from the wrong part, or from one that is
// still off, gives a visibly wrong number.
TEST(SalarySetting, WageOfEachKindOfMinute) {
    SalarySetting rule;
    rule.salary = 1000;
    rule.holidaySalary.salary = 1500;
    rule.midnightSalary.salary = 1300;
    rule.holidayMidnightSalary.salary = 1800;
    rule.overtimePay.amount = 25;

    // All parts off: the base wage everywhere.
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(rule.GetSalary(static_cast<SalaryType>(type)), 1000) << type;
    }

    rule.overtimePay.isOn = true;
    EXPECT_EQ(rule.GetSalary(SalaryType::NORMAL_OVERTIME), 1250);
    EXPECT_EQ(rule.GetSalary(SalaryType::MIDNIGHT_OVERTIME), 1000); // night rule off
    rule.midnightSalary.isOn = true;
    EXPECT_EQ(rule.GetSalary(SalaryType::MIDNIGHT), 1300);
    // The percentage is taken of the base wage, not of the night wage: 1300 + 25% of 1000 = 1550,
    // where 25% of 1300 would give 1625.
    EXPECT_EQ(rule.GetSalary(SalaryType::MIDNIGHT_OVERTIME), 1550);
    rule.overtimePay.isPercent = false;
    rule.overtimePay.amount = 200;
    EXPECT_EQ(rule.GetSalary(SalaryType::NORMAL_OVERTIME), 1200);
    // A fixed supplement is added to the night wage as it is: 1300 + 200.
    EXPECT_EQ(rule.GetSalary(SalaryType::MIDNIGHT_OVERTIME), 1500);

    rule.holidaySalary.isOn = true;
    EXPECT_EQ(rule.GetSalary(SalaryType::HOLIDAY), 1500);
    // Holiday-night rule off: the base wage, not the holiday or the night wage.
    EXPECT_EQ(rule.GetSalary(SalaryType::HOLIDAY_MIDNIGHT), 1000);
    rule.holidayMidnightSalary.isOn = true;
    EXPECT_EQ(rule.GetSalary(SalaryType::HOLIDAY_MIDNIGHT), 1800);
    // A value outside the enum falls back to the base wage.
    EXPECT_EQ(rule.GetSalary(static_cast<SalaryType>(99)), 1000);
}

// The whole text has to be a number, with outer spaces and grouping commas allowed; otherwise the
// wage is 10. "1," and "10 00" are therefore refused outright and not read as 1 or 10 with a
// remainder. "nan" is refused although common number parsers accept it, since it would spoil each
// sum it entered.
TEST(SalarySetting, DefaultHourlyWageText) {
    struct Case {
        const char* text;
        double wage;
    };
    const Case cases[] = {
        {"1,000", 1000}, {"1000", 1000}, {" 12.5 ", 12.5}, {"15", 15},  {"", 10},
        {"abc", 10},     {"10 00", 10},  {"1,", 10},       {"nan", 10}, {"1,234,567.5", 1234567.5},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the check after the loop runs without a text table.
        ScopedTextSourceOverride texts(
            std::make_shared<TalvornTest::FakeTextSource>(Texts{{"HOURLY_WAGE_DEFAULT", c.text}}));
        EXPECT_EQ(SalarySetting::GetDefaultHourlyWage(), c.wage) << '"' << c.text << '"';
    }
    // No text table yet ("null").
    EXPECT_EQ(SalarySetting::GetDefaultHourlyWage(), 10);
}

TEST(SalarySetting, NewRuleStartsTomorrowAtTheDefaultWage) {
    // A leap day, so that "tomorrow" has to cross into March.
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 2, 29));
    ScopedTextSourceOverride texts(
        std::make_shared<TalvornTest::FakeTextSource>(Texts{{"HOURLY_WAGE_DEFAULT", "1,100"}}));
    const SalarySetting rule = SalarySetting::CreateNewSalarySetting();
    EXPECT_EQ(rule.salary, 1100);
    EXPECT_EQ(SalaryTest::DateText(rule.startDate), "2024-03-01");
}

TEST(SalarySetting, EqualityIgnoresTheOlderPeriodOnly) {
    const SalarySetting base;
    SalarySetting other = base;
    other.period.startYear = 2020;
    EXPECT_TRUE(other.IsEqual(base));

    // Each edit is applied to a fresh copy of the base, so one difference alone must make the
    // rules unequal. Removing a weekday entry counts too, which means the comparison has to cope
    // with lists of different lengths.
    const std::function<void(SalarySetting&)> edits[] = {
        [](SalarySetting& s) { s.isHourlyWage = false; },
        [](SalarySetting& s) { s.salary = 11; },
        [](SalarySetting& s) { s.startDate = Date(2024, 1, 1); },
        [](SalarySetting& s) { s.holidaySalary.dayOfWeeks[0] = true; },
        [](SalarySetting& s) { s.holidaySalary.dayOfWeeks.pop_back(); },
        [](SalarySetting& s) { s.holidaySalary.includePublicHoliday = true; },
        [](SalarySetting& s) { s.midnightSalary.endTime = "06:00"; },
        [](SalarySetting& s) { s.holidayMidnightSalary.salary = 1; },
        [](SalarySetting& s) { s.transportationExpenses.isDaily = false; },
        [](SalarySetting& s) { s.overtimePay.applicationTime = 7.5; },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SalarySetting edited = base;
        edits[i](edited);
        EXPECT_FALSE(edited.IsEqual(base)) << "edit " << i;
    }
}

TEST(SalarySetting, HolidayByWeekday) {
    HolidaySalary holiday;
    // Off: nothing is a holiday, public holidays included.
    EXPECT_FALSE(holiday.IsHoliday(7, true));
    EXPECT_FALSE(holiday.IsHoliday(1, false));
    holiday.isOn = true;
    // 1 Sunday, 2 Monday ... 7 Saturday; defaults are Saturday and Sunday.
    const bool expected[] = {false, true, false, false, false, false, false, true, false};
    // Goes one past each end on purpose: 0 and 8 are no weekdays and must give false. The list is
    // not in the order of these numbers: its last two entries are the ones set by default, and
    // they answer to 7 and 1.
    for (int value = 0; value <= 8; ++value) {
        EXPECT_EQ(holiday.IsHoliday(value, false), expected[value]) << value;
    }
    EXPECT_FALSE(holiday.IsHoliday(2, true)); // public holidays not included
    holiday.includePublicHoliday = true;
    EXPECT_TRUE(holiday.IsHoliday(2, true));
    // Sunday's entry is one of the last two, so it is now beyond the end of the list and must read
    // as not a holiday.
    holiday.dayOfWeeks.resize(2); // a short list from a damaged file
    EXPECT_FALSE(holiday.IsHoliday(1, false));
}

// The default window crosses midnight, so its end, 300 minutes, is smaller than its start, 1320.
// Unreadable text gives 0 minutes, the same as "00:00"; only the result of GetStart tells the two
// apart.
TEST(SalarySetting, NightWindowTimes) {
    MidnightSalary night;
    EXPECT_EQ(night.GetStartMinutes(), 22 * 60);
    EXPECT_EQ(night.GetEndMinutes(), 5 * 60);
    night.startTime = "late";
    int hour = -1;
    int minutes = -1;
    EXPECT_FALSE(night.GetStart(hour, minutes));
    EXPECT_EQ(night.GetStartMinutes(), 0);
}

TEST(SalarySetting, StartDateText) {
    ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    SalarySetting rule;
    // The default start date, 1990-01-01, is shown as covering all periods and not as a date.
    EXPECT_EQ(rule.GetStartDateString(), "All periods");
    rule.startDate = Date(2024, 4, 1);
    EXPECT_EQ(rule.GetStartDateString(), "yyyyMMMd:2024-4-1 〜");
}

TEST(PaymentFrequency, PickerAndTexts) {
    ScopedTextSourceOverride texts(
        std::make_shared<TalvornTest::FakeTextSource>(Texts{{"PAY_FREQ_MONTHLY", "Monthly"},
                                                            {"PAY_FREQ_SEMIMONTHLY", "Twice a month"},
                                                            {"PAY_FREQ_BIWEEKLY", "Biweekly"}}));
    EXPECT_EQ(PaymentFrequencyUtil::GetLocalizedString(PaymentFrequency::SEMI_MONTHLY), "Twice a month");
    EXPECT_EQ(PaymentFrequencyUtil::GetLocalizedString(static_cast<PaymentFrequency>(3)), "(null)");
    // Each pair is a number and the row expected for it, used for both directions. Numbers from 0
    // to 2 map to themselves; 3 and -1 fall back to row 0, monthly.
    const std::pair<int, int> pickers[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& [value, row] : pickers) {
        EXPECT_EQ(PaymentFrequencyUtil::GetPickerIndex(static_cast<PaymentFrequency>(value)), row) << value;
        EXPECT_EQ(static_cast<int>(PaymentFrequencyUtil::ConvertPickerIndex(value)), row) << value;
    }
}
