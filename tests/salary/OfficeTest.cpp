/*
 * Checks how an office picks the salary rule for a date, keeps its list of rules usable, compares
 * itself with another office and takes over data in the older format. The tests work on
 * salarySettings directly as well as through the methods. That list starts with one undated rule,
 * which applies before the first dated one.
 */
#include "salary/Office.h"

#include "calendar/FakeTextSource.h"
#include "platform/TextSource.h"
#include "salary/SalaryTestSupport.h"

#include <gtest/gtest.h>

using namespace Marrowgate::Data;
using Talvorn::Platform::ScopedClockOverride;

namespace {

SalarySetting RuleFrom(int y, int m, int d, double wage) {
    SalarySetting rule;
    rule.startDate = Date(y, m, d);
    rule.salary = wage;
    return rule;
}

} // namespace

TEST(Office, RuleInForceOnADate) {
    Office office;
    office.salarySettings.front().salary = 1;
    // Added with the later date first, so the order checked below must come from AddSalarySetting.
    office.AddSalarySetting(RuleFrom(2024, 2, 1, 3));
    office.AddSalarySetting(RuleFrom(2024, 1, 31, 2));
    // Sorted: not set, 2024-01-31, 2024-02-01.
    ASSERT_EQ(office.salarySettings.size(), 3u);
    EXPECT_EQ(office.salarySettings[1].salary, 2);
    struct Case {
        int y, m, d;
        double wage;
    };
    // The rule with the latest start on or before the date wins. 1 February already has the
    // February rule, 31 January the one before it, and 2023-12-31 precedes both and falls to the
    // undated rule.
    const Case cases[] = {{2024, 2, 5, 3}, {2024, 2, 1, 3}, {2024, 1, 31, 2}, {2023, 12, 31, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(office.GetSalarySetting(c.y, c.m, c.d).salary, c.wage) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(Office, OnlyRuleStartingTomorrowStillPricesToday) {
    Office office;
    // The assignment also removes the undated rule, so no rule has started by 5 March and the
    // lookup falls back to the one there is.
    office.salarySettings = {RuleFrom(2024, 3, 6, 1500)};
    EXPECT_EQ(office.GetSalarySetting(2024, 3, 5).salary, 1500);
}

TEST(Office, AlwaysKeepsOneRule) {
    Office office;
    office.salarySettings.clear(); // as a hand-edited file may have it
    // Asking for the default on an empty list puts a fallback rule into it, as the size check
    // below shows.
    EXPECT_EQ(office.GetDefaultSalarySetting().salary, SalarySetting::FallbackHourlyWage);
    ASSERT_EQ(office.salarySettings.size(), 1u);

    EXPECT_FALSE(office.DeleteSalarySetting(office.salarySettings.front()));
    office.AddSalarySetting(RuleFrom(2024, 1, 1, 5));
    // A copy with the same values is not accepted: a rule is deleted by identity, so callers must
    // pass a reference to the element in the list.
    const SalarySetting notOurs = office.salarySettings.back();
    EXPECT_FALSE(office.DeleteSalarySetting(notOurs));
    EXPECT_TRUE(office.DeleteSalarySetting(office.salarySettings.back()));
    EXPECT_EQ(office.salarySettings.size(), 1u);
}

TEST(Office, EqualityComparesTheCycleInForceOnly) {
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 5));
    const Office office("Cafe");
    Office copy = office;
    EXPECT_TRUE(copy.IsEqual(office));
    copy.closingDate = 10; // older format only
    EXPECT_TRUE(copy.IsEqual(office));
    copy.semiMonthlySalarySetting.SetPayday(0, 1); // not in force
    EXPECT_TRUE(copy.IsEqual(office));
    copy.paymentFreq = PaymentFrequency::SEMI_MONTHLY;
    Office other = office;
    other.paymentFreq = PaymentFrequency::SEMI_MONTHLY;
    // Both offices are now semi-monthly, so the first payday that differed unnoticed above (1
    // against the default) counts.
    EXPECT_FALSE(copy.IsEqual(other));
    // A value outside the known frequencies leaves no cycle in force, so the payday difference
    // drops out again, and the getters below return null, nothing and empty text.
    copy.paymentFreq = static_cast<PaymentFrequency>(7);
    other.paymentFreq = static_cast<PaymentFrequency>(7);
    EXPECT_TRUE(copy.IsEqual(other));
    EXPECT_EQ(copy.GetSalarySettingByPaymentFreq(), nullptr);
    EXPECT_FALSE(copy.GetCalcurateSalaryPeriod(Date(2024, 3, 8)));
    EXPECT_EQ(copy.GetPaydayString(), "");

    Office rules = office;
    rules.AddSalarySetting(RuleFrom(2024, 1, 1, 5));
    EXPECT_FALSE(rules.IsEqual(office));
}

TEST(Office, DefaultOfficeUsesTheLocalisedDefaultWage) {
    Talvorn::Platform::ScopedTextSourceOverride texts(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"HOURLY_WAGE_DEFAULT", "1,000"}}));
    // The wage is read from localised text, so the thousands separator in "1,000" must not cut it
    // short at 1.
    EXPECT_EQ(Office::CreateDefault().GetDefaultSalarySetting().salary, 1000);
}

TEST(Office, ConvertNewFormatMovesTheOlderCycleAndStartMonths) {
    Office office("Cafe");
    office.closingDate = 20;
    office.paydayTiming = 1;
    office.paydayDate = 25;
    SalarySetting later;
    later.period.startYear = 2024;
    // Names the March pay period and not 1 March: startDate is still unset, and the conversion
    // derives it from this month and the closing day.
    later.period.startMonth = 3;
    later.period.startDay = 1;
    later.period.startHour = 0;
    later.period.startMinutes = 0;
    office.salarySettings.push_back(later);
    office.ConvertNewFormat();
    EXPECT_TRUE(office.monthlySalarySetting.IsEqual(MonthlySalarySetting(20, 1, 25)));
    EXPECT_TRUE(office.salarySettings[0].startDate.isNotSet());
    // The March period under closing day 20 starts on 21 February.
    EXPECT_EQ(SalaryTest::DateText(office.salarySettings[1].startDate), "2024-02-21");
}
