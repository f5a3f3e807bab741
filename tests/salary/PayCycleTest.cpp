/*
 * Checks the monthly, semi-monthly and bi-weekly pay cycles: which days of a month are paydays,
 * which working period a payday pays for, and how both are shown as text. Dates and periods are
 * turned into strings first, so that a failure prints readable values. Where a result depends on
 * today or on localised text, a scoped override supplies it and ends with its scope.
 */
#include "calendar/FakeTextSource.h"
#include "salary/BiWeeklySalarySetting.h"
#include "salary/MonthlySalarySetting.h"
#include "salary/SalaryTestSupport.h"
#include "salary/SemiMonthlySalarySetting.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using SalaryTest::DateText;
using SalaryTest::PeriodText;
using Talvorn::Platform::ScopedClockOverride;

namespace {

// Keeps the order and any duplicates, so a comparison checks the sequence and number of paydays
// too.
std::vector<std::string> Texts(const std::vector<Date>& dates) {
    std::vector<std::string> texts;
    for (const Date& date : dates) {
        texts.push_back(DateText(date));
    }
    return texts;
}

} // namespace

TEST(MonthlySalarySetting, PaydayIsClampedToTheMonth) {
    EXPECT_EQ(Texts(MonthlySalarySetting(32, 1, 31).GetPaydays(2024, 4)),
              std::vector<std::string>{"2024-04-30"});
    // 32 stands for the end of the month, as the texts below show, and becomes the 28th in
    // February 2023. A plain 31 is clamped in the same way, to 30 in April.
    EXPECT_EQ(Texts(MonthlySalarySetting(32, 1, 32).GetPaydays(2023, 2)),
              std::vector<std::string>{"2023-02-28"});
}

TEST(MonthlySalarySetting, PayPeriodsAreGapless) {
    struct Case {
        int closing, timing;
        Date payday;
        const char* period;
    };
    // Timing is the number of months from closing to payday. With closing day 30, the payday in
    // March covers up to 29 February, the clamped closing day; the April one must then start on 1
    // March, not on the 31st of some month. The last row passes the 10th although the payday is
    // 25, so the day need not match.
    const Case cases[] = {
        {20, 1, Date(2024, 3, 25), "2024-01-21..2024-02-20"},
        {30, 1, Date(2024, 3, 25), "2024-01-31..2024-02-29"},
        {30, 1, Date(2024, 4, 25), "2024-03-01..2024-03-30"},
        {32, 0, Date(2024, 2, 25), "2024-02-01..2024-02-29"},
        {32, 2, Date(2024, 1, 10), "2023-11-01..2023-11-30"},
    };
    for (const Case& c : cases) {
        const auto period = MonthlySalarySetting(c.closing, c.timing, 25).GetCalcuratePeriod(c.payday);
        ASSERT_TRUE(period);
        EXPECT_EQ(PeriodText(*period), c.period) << c.closing << "/" << c.timing;
        EXPECT_TRUE(period->wholeday);
    }
}

TEST(MonthlySalarySetting, TimingOutsideRangeIsADataError) {
    // The nearest values on either side of the valid timings 0 to 2.
    for (const int timing : {-1, 3}) {
        try {
            MonthlySalarySetting(20, timing, 25).GetCalcuratePeriod(Date(2024, 3, 25));
            // Reached only if nothing was thrown. FAIL returns from the test, so the second value
            // is then not tried.
            FAIL() << timing;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()),
                      "給料支払いタイミングの値が異常です:" + std::to_string(timing));
        }
    }
}

TEST(MonthlySalarySetting, Texts) {
    Talvorn::Platform::ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    EXPECT_EQ(MonthlySalarySetting(20, 1, 32).GetPaydayString(), "Next month  End of month");
    EXPECT_EQ(MonthlySalarySetting(20, 0, 5).GetPaydayString(), "This month  d:2000-5-5");
    // An unknown timing gives the text "null" here, whereas asking for a period throws.
    EXPECT_EQ(MonthlySalarySetting(20, 9, 5).GetPaydayString(), "null  d:2000-5-5");
    EXPECT_EQ(MonthlySalarySetting(20, 1, 5).GetClosingDateString(), "d:2000-5-20");
}

TEST(SemiMonthlySalarySetting, DefaultPeriods) {
    const SemiMonthlySalarySetting setting;
    EXPECT_EQ(Texts(setting.GetPaydays(2024, 3)), (std::vector<std::string>{"2024-03-08", "2024-03-23"}));
    // The first payday pays for the second half of the month before, whose end is clamped to 29
    // February; the second pays for the first half of its own month.
    EXPECT_EQ(PeriodText(*setting.GetCalcuratePeriod(Date(2024, 3, 8))), "2024-02-16..2024-02-29");
    EXPECT_EQ(PeriodText(*setting.GetCalcuratePeriod(Date(2024, 3, 23))), "2024-03-01..2024-03-15");
    // The 9th is not a payday of this setting, so there is no period to return.
    EXPECT_FALSE(setting.GetCalcuratePeriod(Date(2024, 3, 9)));
}

TEST(SemiMonthlySalarySetting, EndOfMonthPaydayMatchesItsClampedDay) {
    SemiMonthlySalarySetting setting;
    setting.SetPayday(0, 15);
    setting.SetPayday(1, 31);
    setting.SetPayday(5, 1); // no such position: ignored
    // Reading a position that does not exist gives 0 and does not throw.
    EXPECT_EQ(setting.GetPayday(5), 0);
    EXPECT_EQ(Texts(setting.GetPaydays(2024, 4)), (std::vector<std::string>{"2024-04-15", "2024-04-30"}));
    // The 30th pays for the period at the second position.
    EXPECT_EQ(PeriodText(*setting.GetCalcuratePeriod(Date(2024, 4, 30))), "2024-04-01..2024-04-15");
}

TEST(SemiMonthlySalarySetting, TextsAndEquality) {
    Talvorn::Platform::ScopedTextSourceOverride texts(TalvornTest::MakeEnglishTexts());
    SemiMonthlySalarySetting setting;
    EXPECT_EQ(setting.GetPaydayString(), "8, 23");
    EXPECT_EQ(setting.GetClosingDateString(), "Last month End of month, This month 15");
    EXPECT_EQ(setting.GetCalcuratePeriodString(0), "Last month 16 - End of month");
    EXPECT_EQ(setting.GetCalcuratePeriodString(2), "(null)");
    EXPECT_EQ(setting.Description(), "m_PaydayDates:\n[0] 8\n[1] 23\nm_CalcurateSalaryPeriods:\n"
                                     "[0] { m_Start:{ m_MonthlyOffset:LAST_MONTH, m_Date:16 }, "
                                     "m_End:{ m_MonthlyOffset:LAST_MONTH, m_Date:32 } }\n"
                                     "[1] { m_Start:{ m_MonthlyOffset:THIS_MONTH, m_Date:1 }, "
                                     "m_End:{ m_MonthlyOffset:THIS_MONTH, m_Date:15 } }");
    SemiMonthlySalarySetting other;
    EXPECT_TRUE(other.IsEqual(setting));
    // The period is changed in place inside the setting. The paydays stay equal, so this shows
    // that equality covers the periods as well.
    other.GetCalcurateSalaryPeriod(1)->SetupForSemimonthly(MonthlyOffset::THIS_MONTH,
                                                           SemimonthlyPayPeriod::FROM_16TH_TO_END);
    EXPECT_FALSE(other.IsEqual(setting));
}

TEST(BiWeeklySalarySetting, PaydaysStayInPhaseWithTheSample) {
    BiWeeklySalarySetting setting;
    setting.SetPaydaySample(Date(2024, 1, 3));
    EXPECT_EQ(Texts(setting.GetPaydays(2024, 1)),
              (std::vector<std::string>{"2024-01-03", "2024-01-17", "2024-01-31"}));
    EXPECT_EQ(Texts(setting.GetPaydays(2024, 2)), (std::vector<std::string>{"2024-02-14", "2024-02-28"}));
    // The period ends 11 days before the payday, on 6 January, and runs for 14 days, so it starts
    // on 24 December.
    EXPECT_EQ(PeriodText(*setting.GetCalcuratePeriod(Date(2024, 1, 17))), "2023-12-24..2024-01-06");

    // A sample after the month asked.
    setting.SetPaydaySample(Date(2024, 6, 5)); // 22 weeks after the first sample
    // 22 weeks are 11 whole cycles, so the later sample gives the same paydays when counted
    // backwards. For December, 3 January less 14 and 28 days gives the 20th and the 6th.
    EXPECT_EQ(Texts(setting.GetPaydays(2024, 2)), (std::vector<std::string>{"2024-02-14", "2024-02-28"}));
    EXPECT_EQ(Texts(setting.GetPaydays(2023, 12)), (std::vector<std::string>{"2023-12-06", "2023-12-20"}));
}

TEST(BiWeeklySalarySetting, DefaultSampleAndClosingDay) {
    {
        // The inner scope ends this clock before the next one starts. A Wednesday is its own
        // default sample; from Thursday the 7th the sample moves on to Wednesday the 13th.
        ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 6)); // a Wednesday
        EXPECT_EQ(DateText(BiWeeklySalarySetting().paydaySample()), "2024-03-06");
    }
    ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 7));
    BiWeeklySalarySetting setting;
    EXPECT_EQ(DateText(setting.paydaySample()), "2024-03-13");
    EXPECT_EQ(setting.daysBeforeSalary(), 11);
    // 13 March less 11 days is 2 March.
    EXPECT_EQ(DateText(setting.GetClosingDate()), "2024-03-02");
    setting.SetClosingDate(Date(2024, 3, 6));
    // The closing day is kept as a distance from the payday: from 6 to 13 March is 7 days.
    EXPECT_EQ(setting.daysBeforeSalary(), 7);

    Talvorn::Platform::ScopedTextSourceOverride texts(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"ALARM_BEFORE_DAY", "{0} days before"}}));
    EXPECT_EQ(setting.GetClosingDateString(), "7 days before");
    // The payday is described by its weekday: the sample date is formatted with EEEE, the pattern
    // for a full weekday name.
    EXPECT_EQ(setting.GetPaydayString(), "EEEE:2024-3-13");
}
