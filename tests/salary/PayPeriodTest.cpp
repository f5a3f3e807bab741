/*
 * Runs whole pay periods through the office calculation with shifts held in memory, and compares
 * pay, minutes, day counts, texts and JSON with figures worked out by hand. A test typically fills
 * the fixture's offices, adds shifts and side data, builds a context with a chosen today, and
 * reads back results by payday or a report over several offices. The context takes its office
 * names from the fixture, so the offices have to be in place before it is built. Many figures come
 * in pairs: the part up to yesterday, and the prospective part for the whole period.
 */
#include "base/Log.h"
#include "calendar/FakeTextSource.h"
#include "salary/CalcurateSalaryResult.h"
#include "salary/Office.h"
#include "salary/PayTestSupport.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryReport.h"
#include "salary/SalaryReportJson.h"
#include "salary/SalaryTestSupport.h"
#include "testing/FakePluginFactory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using PayTest::MakeShiftEvent;
using SalaryTest::DateText;
using SalaryTest::PeriodText;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
using Talvorn::Platform::FakePluginFactory;
using Talvorn::Platform::ScopedPluginFactoryOverride;

namespace {

// An office paid on the 25th for the calendar month before, 1000 an hour.
Office MonthlyOffice(const std::string& name) {
    Office office(name);
    office.monthlySalarySetting = MonthlySalarySetting(CalendarConstant::END_OF_MONTH, 1, 25);
    // Writes into the rule a new Office already carries. Tests that need another rule change this
    // entry or add a later-dated one beside it.
    office.salarySettings[0].salary = 1000;
    return office;
}

class PayPeriodTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePluginFactory> m_Plugins = std::make_shared<FakePluginFactory>();
    // Declared after m_Plugins because members are initialised in declaration order and this one
    // needs the finished factory. Destruction runs the other way, so the override ends before the
    // fixture lets go of the fake.
    ScopedPluginFactoryOverride m_PluginOverride{m_Plugins};
    PayTest::InMemoryEventSource m_Source;
    // Contexts keep the address of this linker, so it has to outlive them. As a fixture member it
    // does, since a test's contexts are locals of the test body.
    EventAdditionalDataLinker m_Linker;
    std::vector<Office> m_Offices;

    // Builds a context in which today and the fraction digits are fixed by hand, so results depend
    // neither on the clock nor on the currency plugin. Call it after m_Offices is filled: the
    // names are copied here, and an office added later would be unknown to the event context.
    SalaryCalculationContext Context(int y, int m, int d) {
        // The std::less<> comparator lets the event context look a name up by string_view without
        // building a string first.
        std::set<std::string, std::less<>> names;
        for (const Office& office : m_Offices) {
            names.insert(office.name);
        }
        SalaryCalculationContext context(m_Source, &m_Linker);
        context.SetEventContext(std::make_shared<PayTest::OfficeEventContext>(names, &m_Linker));
        context.SetToday(Date(y, m, d));
        context.SetFractionDigits(0);
        return context;
    }

    // A March 2024 shift of 09:00 to `endHour` (8 hours to 17:00: 8000 at 1000 an hour).
    void AddShift(const std::string& id, const std::string& office, int day, int endHour = 17,
                  const std::string& title = "Day") {
        // The source hands events back in the order they were added, so the order of AddShift
        // calls is itself test input. An endHour below 9 would end the shift on the following day.
        m_Source.events.push_back(MakeShiftEvent(id, title, office, 2024, 3, day, 9, 0, endHour, 0));
    }

    // Adds a day off rather than work: a whole-day event whose side data marks it both as a shift
    // and as a holiday. The side data is joined by event id, so ids must be unique within a test.
    void AddHolidayShift(const std::string& id, const std::string& office, int day,
                         const std::string& title) {
        EventData event = MakeShiftEvent(id, title, office, 2024, 3, day, 0, 0, 0, 0);
        // Has to happen before the push_back, which stores a copy.
        event.SetWholeday(true);
        m_Source.events.push_back(event);
        m_Linker.SetData(id, {{EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                              {EventAdditionalData::KEY_IS_HOLIDAY, true}});
    }

    // Asks for the paydays of April 2024. For a MonthlyOffice that is the single payday 25 April,
    // covering 1 to 31 March, which is the month the AddShift helpers fill.
    CalcurateSalaryResult OnlyResult(Office& office, const SalaryCalculationContext& context) {
        std::vector<CalcurateSalaryResult> results = office.GetCalcurateSalaryResults(2024, 4, context);
        // ASSERT_EQ cannot be used in a function that returns a value, so the size check does not
        // stop here. With an empty list at(0) then throws, which fails the test instead of reading
        // past the end.
        EXPECT_EQ(results.size(), 1u);
        return results.at(0);
    }
};

} // namespace

// With today on 15 March the cut-off is the 14th, so one shift of three is already earned: 8000
// against 24000, and 480 minutes against 1440. Today's own shift counts as still to come.
TEST_F(PayPeriodTest, UntilTodayCountsShiftsUpToYesterday) {
    m_Offices = {MonthlyOffice("Cafe")};
    // Added out of date order on purpose, 20 then 14 then 15, so that the by-day list checked
    // below has to be sorted by the calculation and cannot just echo the source.
    AddShift("c", "Cafe", 20);
    AddShift("a", "Cafe", 14, 17, "Early"); // yesterday
    AddShift("b", "Cafe", 15);              // today: prospective only

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 3, 15));
    EXPECT_EQ(DateText(result.payday()), "2024-04-25");
    EXPECT_EQ(result.m_OfficeName, "Cafe");
    EXPECT_EQ(PeriodText(result.m_CalcuratePeriod), "2024-03-01..2024-03-31");
    EXPECT_EQ(result.m_UntilTodayDateTime, DateTime::FromFieldsClamped(2024, 3, 14));

    EXPECT_DOUBLE_EQ(result.m_SalaryUntilToday, 8000);
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 24000);
    EXPECT_DOUBLE_EQ(result.m_SalaryWithoutTransportationUntilToday, 8000);
    EXPECT_DOUBLE_EQ(result.m_SalaryWithoutTransportationProspective, 24000);
    EXPECT_EQ(result.m_WorkingMinutesUntilToday, 480);
    EXPECT_EQ(result.m_WorkingMinutesProspective, 1440);
    // Counts days up to the cut-off, not of the whole period: the 14th alone, although three days
    // have shifts.
    EXPECT_EQ(result.m_WorkingDates, 1);
    EXPECT_DOUBLE_EQ(result.m_BreakdownUntilToday.m_NormalWork, 8000);
    EXPECT_DOUBLE_EQ(result.m_BreakdownProspective.m_NormalWork, 24000);

    ASSERT_EQ(result.m_ByDays.size(), 3u);
    EXPECT_EQ(result.m_ByDays[0].m_Day, 14);
    EXPECT_EQ(result.m_ByDays[0].m_ShiftName, "Early");
    EXPECT_EQ(result.m_ByDays[1].m_Day, 15);
    EXPECT_EQ(result.m_ByDays[2].m_Day, 20);
    EXPECT_EQ(result.m_ShiftBreakdownUntilToday.GetCount("Early"), 1);
    // Both "Day" shifts start on or after today, so their until-today count is 0. A name that
    // never occurs, such as "Night" below, gives 0 as well.
    EXPECT_EQ(result.m_ShiftBreakdownUntilToday.GetCount("Day"), 0);
    EXPECT_EQ(result.m_ShiftBreakdownProspective.GetCount("Day"), 2);
    EXPECT_EQ(result.m_ShiftBreakdownProspective.GetCount("Night"), 0);
}

// Working days are distinct dates, not shifts: two three-hour shifts on the 5th and one on the 6th
// make 2 days. Today is 1 April, so the whole of March is past and the until-today figures cover
// the full period.
TEST_F(PayPeriodTest, TwoShiftsOnOneDayAreOneWorkingDay) {
    m_Offices = {MonthlyOffice("Cafe")};
    AddShift("a", "Cafe", 5, 12, "Short");
    AddShift("b", "Cafe", 5, 12, "Short");
    AddShift("c", "Cafe", 6, 12, "Long");

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 4, 1));
    EXPECT_EQ(result.m_WorkingDates, 2);
    ASSERT_EQ(result.m_ShiftBreakdownProspective.m_ShiftCounts.size(), 2u);
    // "Short" stands before "Long", so the counts are not listed alphabetically.
    EXPECT_EQ(result.m_ShiftBreakdownProspective.m_ShiftCounts[0].shiftName, "Short");
    EXPECT_EQ(result.m_ShiftBreakdownProspective.m_ShiftCounts[0].count, 2);
    EXPECT_EQ(result.m_ShiftBreakdownProspective.m_ShiftCounts[1].shiftName, "Long");
    EXPECT_EQ(result.m_ShiftBreakdownUntilToday.GetCount("Short"), 2);
}

TEST_F(PayPeriodTest, TransportPerPayPeriod) {
    Office office = MonthlyOffice("Cafe");
    // The second flag chooses between per day and per pay period. Here it is false, so 5000 is
    // owed once for the period however many shifts it has; the next test sets it to true.
    office.salarySettings[0].transportationExpenses = TransportationExpenses{true, false, 5000};
    // Stores a copy, so the rule must be complete by now. Later changes to the local office would
    // not reach the calculation.
    m_Offices = {office};

    // No shift in the period: nothing at all, not even the per-period transport.
    const CalcurateSalaryResult empty = OnlyResult(m_Offices[0], Context(2024, 3, 15));
    EXPECT_DOUBLE_EQ(empty.m_SalaryUntilToday, 0);
    EXPECT_DOUBLE_EQ(empty.m_SalaryProspective, 0);
    EXPECT_DOUBLE_EQ(empty.m_BreakdownProspective.m_TransportationExpenses, 0);
    EXPECT_EQ(empty.m_WorkingMinutesProspective, 0);
    EXPECT_EQ(empty.m_WorkingDates, 0);
    EXPECT_TRUE(empty.m_ByDays.empty());

    // One shift next week: the transport is owed until today already.
    AddShift("a", "Cafe", 22);
    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 3, 15));
    // The shift on the 22nd lies after today and has earned nothing yet, but it makes the period
    // one with work, so the full 5000 already appears here. The prospective figure adds its eight
    // hours: 5000 + 8000 = 13000.
    EXPECT_DOUBLE_EQ(result.m_SalaryUntilToday, 5000);
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 13000);
    EXPECT_DOUBLE_EQ(result.m_SalaryWithoutTransportationUntilToday, 0);
    EXPECT_DOUBLE_EQ(result.m_SalaryWithoutTransportationProspective, 8000);
    EXPECT_DOUBLE_EQ(result.m_BreakdownUntilToday.m_TransportationExpenses, 5000);
    EXPECT_DOUBLE_EQ(result.m_BreakdownProspective.m_TransportationExpenses, 5000);
}

TEST_F(PayPeriodTest, DailyTransportAndFixedAmountsFromSideData) {
    Office office = MonthlyOffice("Cafe");
    office.salarySettings[0].transportationExpenses = TransportationExpenses{true, true, 300};
    m_Offices = {office};
    AddShift("a", "Cafe", 4);
    AddShift("b", "Cafe", 5);
    // Attaches a fixed amount to the shift of the 5th through its id. The shift marker goes into
    // the same call, next to the amount.
    m_Linker.SetData("b", {{EventAdditionalData::KEY_IS_SHIFT_EVENT, true},
                           {EventAdditionalData::KEY_SALARY_AMOUNT, SalaryAmount(true, 5000)}});

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 4, 1));
    // The 4th pays 8000 plus 300 transport. The 5th pays its fixed 5000 and nothing else, because
    // a fixed amount replaces the daily transport too; that is why the transport breakdown shows
    // 300 and not 600.
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 8300 + 5000);
    EXPECT_DOUBLE_EQ(result.m_SalaryWithoutTransportationProspective, 13000);
    EXPECT_DOUBLE_EQ(result.m_BreakdownProspective.m_TransportationExpenses, 300);
    EXPECT_DOUBLE_EQ(result.m_BreakdownProspective.m_SpecifiedSalaryAmount, 5000);
    EXPECT_DOUBLE_EQ(result.m_BreakdownProspective.m_NormalWork, 8000);
    EXPECT_EQ(result.m_WorkingMinutesProspective, 960); // a fixed amount keeps its minutes
}

// Mixes in events that must not be paid: another office's shift, an office whose name only begins
// the same, days off and an ordinary appointment. One shift of 8000 and 480 minutes remains for
// "Cafe".
TEST_F(PayPeriodTest, OnlyThisOfficesWorkingShiftsArePaid) {
    m_Offices = {MonthlyOffice("Cafe"), MonthlyOffice("Bar")};
    AddShift("a", "Cafe", 4);
    AddShift("b", "Bar", 4);   // same rules, other office
    AddShift("c", "Cafe2", 4); // a name that merely starts alike
    // With today on 15 March, the day off on the 10th is past and the one on the 20th is to come,
    // which gives the counter 1 until today and 2 prospective. "Vacation" on the 21st gives 0 and
    // 1, as the entry for "Bar" belongs to the other office.
    AddHolidayShift("h1", "Cafe", 10, "Day off");
    AddHolidayShift("h2", "Cafe", 20, "Day off");
    AddHolidayShift("h3", "Cafe", 21, "Vacation");
    AddHolidayShift("h4", "Bar", 21, "Vacation");
    AddHolidayShift("h5", "Cafe", 22, ""); // no name: not counted
    EventData ordinary;                    // an ordinary event without a workplace
    ordinary.SetId("o");
    ordinary.SetTitle("Dentist");
    ordinary.SetupDate(Period(2024, 3, 4, 8, 0, 9, 0));
    m_Source.events.push_back(ordinary);

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 3, 15));
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 8000);
    EXPECT_EQ(result.m_WorkingMinutesProspective, 480);
    ASSERT_EQ(result.m_ByDays.size(), 1u);
    // Days off have their own breakdown and stay out of the counts of working shifts.
    EXPECT_EQ(result.m_ShiftBreakdownProspective.GetCount("Day off"), 0);

    const auto& counters = result.m_HolidayShiftBreakdown.counters();
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0].first, "Day off");
    EXPECT_EQ(counters[0].second.untilToday(), 1);
    EXPECT_EQ(counters[0].second.prospective(), 2);
    EXPECT_EQ(counters[1].first, "Vacation");
    EXPECT_EQ(counters[1].second.untilToday(), 0);
    EXPECT_EQ(counters[1].second.prospective(), 1);

    // The table rows carry the same counters as text: the until-today count in content1, the
    // prospective one in content2, and content3 left unset.
    const auto rows = result.m_HolidayShiftBreakdown.CreateDataTableParams();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, "Day off");
    EXPECT_EQ(rows[0].content1, "1");
    EXPECT_EQ(rows[0].content2, "2");
    EXPECT_FALSE(rows[0].content3.has_value());
    EXPECT_FALSE(rows[0].putLine);
}

// The rule changes on 16 March, in the middle of the period. The day shift on the 15th pays 8 x
// 1000, the one on the 16th pays 8 x 1200 = 9600.
TEST_F(PayPeriodTest, EachShiftIsPricedWithTheRuleOfItsStartDay) {
    Office office = MonthlyOffice("Cafe");
    SalarySetting raise;
    raise.salary = 1200;
    raise.startDate = Date(2024, 3, 16);
    // Transport is set on the later rule alone, so the 700 in the total shows which shift's rule
    // was used for the per-period amount.
    raise.transportationExpenses = TransportationExpenses{true, false, 700};
    office.AddSalarySetting(raise);
    m_Offices = {office};
    // The 16th is added before the 15th deliberately. The per-period transport depends on the
    // order in which the source lists the shifts, while the by-day list is sorted by date, and the
    // expectations below rely on both.
    AddShift("b", "Cafe", 16);
    AddShift("a", "Cafe", 15);
    // An overnight shift keeps the rule of the day it starts on.
    m_Source.events.push_back(MakeShiftEvent("n", "Night", "Cafe", 2024, 3, 15, 22, 0, 2, 0));

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 4, 1));
    ASSERT_EQ(result.m_ByDays.size(), 3u);
    EXPECT_DOUBLE_EQ(result.m_ByDays[0].m_CalcResult.totalSalary(), 8000);
    // The night from 22:00 to 02:00 is four hours at 1000. Its last two hours fall on the 16th but
    // do not get the new wage.
    EXPECT_DOUBLE_EQ(result.m_ByDays[1].m_CalcResult.totalSalary(), 4000);
    EXPECT_DOUBLE_EQ(result.m_ByDays[2].m_CalcResult.totalSalary(), 9600);
    // The per-period transport follows the first shift as listed (the 16th), not the earliest one.
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 8000 + 4000 + 9600 + 700);
}

TEST_F(PayPeriodTest, PublicHolidayOfAPeriodNoPageLoadedStillPaysItsPremium) {
    Office office = MonthlyOffice("Cafe");
    office.salarySettings[0].holidaySalary.isOn = true;
    office.salarySettings[0].holidaySalary.salary = 1500;
    // Without this flag a public holiday on a weekday would be paid as a normal day; 20 March is a
    // Wednesday, so the weekend rule does not cover it.
    office.salarySettings[0].holidaySalary.includePublicHoliday = true;
    m_Offices = {office};
    m_Source.AddPublicHoliday(2024, 3, 20); // Wednesday; the calendar never showed March
    m_Source.AddPublicHoliday(2024, 4, 1);  // the Monday after the period's last day
    AddShift("a", "Cafe", 20);
    m_Source.events.push_back(MakeShiftEvent("n", "Night", "Cafe", 2024, 3, 31, 20, 0, 2, 0));
    // The fake source reports a holiday only for days it was asked to load. Starting with none
    // loaded proves that the premium below comes from the calculation's own loading.
    ASSERT_TRUE(m_Source.loadedDays.empty());

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 4, 10));
    ASSERT_EQ(result.m_ByDays.size(), 2u);
    // Eight hours at the holiday wage: 480 minutes x 1500 / 60 = 12000.
    EXPECT_EQ(result.m_ByDays[0].m_CalcResult.workingMinutesHoliday, 480);
    EXPECT_DOUBLE_EQ(result.m_ByDays[0].m_CalcResult.holidaySalary, 12000);
    // Sunday 31 March is a weekend holiday anyway; its night runs into the public holiday of 1 April,
    // which is loaded too.
    EXPECT_EQ(result.m_ByDays[1].m_CalcResult.workingMinutesHoliday, 360);
    // The loaded range is the period plus one day, 1 March to 1 April, because a shift that starts
    // on the last day can run into the next. Without that day the night of the 31st would have 240
    // holiday minutes instead of 360.
    ASSERT_FALSE(m_Source.ensureCalls.empty());
    EXPECT_EQ(m_Source.ensureCalls[0].first, PayTest::InMemoryEventSource::DayNumber(2024, 3, 1));
    EXPECT_EQ(m_Source.ensureCalls[0].second, PayTest::InMemoryEventSource::DayNumber(2024, 4, 1));
}

// Results are picked by the month of the payday, not by the month worked. One month can therefore
// hold one, two or three results, and a period can begin in the year before.
TEST_F(PayPeriodTest, ResultsOfAMonthAndAYearForEveryCycle) {
    Office semi = MonthlyOffice("Semi");
    semi.paymentFreq = PaymentFrequency::SEMI_MONTHLY; // paydays 8 and 23
    Office biWeekly = MonthlyOffice("BiWeekly");
    biWeekly.paymentFreq = PaymentFrequency::BI_WEEKLY;
    // Any known payday fixes the two-week rhythm. The period ends 11 days before the payday and
    // lasts 14 days: 3 January minus 11 is 23 December, so it runs from 10 to 23 December.
    biWeekly.biWeeklySalarySetting.SetPaydaySample(Date(2024, 1, 3));
    biWeekly.biWeeklySalarySetting.SetDaysBeforeSalary(11);
    m_Offices = {semi, biWeekly, MonthlyOffice("Monthly")};
    const SalaryCalculationContext context = Context(2024, 3, 15);

    // The office is an index into m_Offices in the order set above, and month is the payday month
    // passed to the call.
    struct Case {
        std::size_t office;
        int month;
        std::vector<std::string> paydays;
        std::vector<std::string> periods;
    } cases[] = {
        {0, 3, {"2024-03-08", "2024-03-23"}, {"2024-02-16..2024-02-29", "2024-03-01..2024-03-15"}},
        {1,
         1,
         {"2024-01-03", "2024-01-17", "2024-01-31"},
         {"2023-12-10..2023-12-23", "2023-12-24..2024-01-06", "2024-01-07..2024-01-20"}},
        {1, 2, {"2024-02-14", "2024-02-28"}, {"2024-01-21..2024-02-03", "2024-02-04..2024-02-17"}},
        {2, 3, {"2024-03-25"}, {"2024-02-01..2024-02-29"}},
    };
    // Compares whole lists, so a missing, extra or misplaced payday fails, not just a wrong date.
    // The trace names the office and month of the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(m_Offices[c.office].name + " " + std::to_string(c.month));
        std::vector<std::string> paydays;
        std::vector<std::string> periods;
        for (const CalcurateSalaryResult& result :
             m_Offices[c.office].GetCalcurateSalaryResults(2024, c.month, context)) {
            paydays.push_back(DateText(result.payday()));
            periods.push_back(PeriodText(result.m_CalcuratePeriod));
        }
        EXPECT_EQ(paydays, c.paydays);
        EXPECT_EQ(periods, c.periods);
    }

    // Two paydays in each of twelve months.
    EXPECT_EQ(m_Offices[0].GetCalcurateAnnualSalaryResults(2024, context).size(), 24u);
    // 25 steps of 14 days lead from 3 January to 18 December. The next payday would be 1 January
    // 2025, which no longer belongs to the year.
    EXPECT_EQ(m_Offices[1].GetCalcurateAnnualSalaryResults(2024, context).size(), 26u); // 3 Jan to 18 Dec
    const auto monthly = m_Offices[2].GetCalcurateAnnualSalaryResults(2024, context);
    ASSERT_EQ(monthly.size(), 12u);
    EXPECT_EQ(DateText(monthly.front().payday()), "2024-01-25");
    EXPECT_EQ(DateText(monthly.back().payday()), "2024-12-25");
}

// A period without shifts still gives a result, as the transport test shows, so an empty list here
// means that no calculation was made. It covers an office with the calculation switched off and
// one whose payment frequency is not a known cycle.
TEST_F(PayPeriodTest, OfficesWithoutACalculationGiveNoResults) {
    Office off = MonthlyOffice("Off");
    off.enableCalcurateSalary = false;
    Office unknownCycle = MonthlyOffice("Unknown");
    unknownCycle.paymentFreq = static_cast<PaymentFrequency>(7);
    m_Offices = {off, unknownCycle};
    AddShift("a", "Off", 4);
    AddShift("b", "Unknown", 4);
    const SalaryCalculationContext context = Context(2024, 3, 15);
    EXPECT_TRUE(m_Offices[0].GetCalcurateSalaryResults(2024, 4, context).empty());
    EXPECT_TRUE(m_Offices[0].GetCalcurateAnnualSalaryResults(2024, context).empty());
    EXPECT_TRUE(m_Offices[1].GetCalcurateSalaryResults(2024, 4, context).empty());
}

// A timing value the calculation refuses is logged as an error with the office's name, and the
// report goes on. The broken office is listed first, so the result for "Cafe" shows that the loop
// continued past it.
TEST_F(PayPeriodTest, BrokenPaydayTimingLosesOnlyThatOffice) {
    Office broken = MonthlyOffice("Broken");
    broken.monthlySalarySetting.SetPaydayTiming(5);
    m_Offices = {broken, MonthlyOffice("Cafe")};
    AddShift("a", "Broken", 4);
    AddShift("b", "Cafe", 4);

    // Has to exist before the report is made, as the message is logged during CreateMonthly.
    ScopedLogCapture capture;
    const SalaryReport report = SalaryReport::CreateMonthly(m_Offices, 2024, 4, Context(2024, 3, 15));
    ASSERT_EQ(report.results.size(), 1u);
    EXPECT_EQ(report.results[0].m_OfficeName, "Cafe");
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "[Office.GetCalcurateSalaryResults] Broken: 給料支払いタイミングの値が異常です:5"));
}

// Money and minutes are summed over the results, but working days are united by date. "Cafe" and
// "Semi" have two days each until today, yet share the 20th, so the summary says 3 and not 4.
TEST_F(PayPeriodTest, SummaryCountsADayWorkedAtTwoOfficesOnce) {
    Office semi = MonthlyOffice("Semi");
    semi.paymentFreq = PaymentFrequency::SEMI_MONTHLY;
    m_Offices = {MonthlyOffice("Cafe"), semi, MonthlyOffice("Idle")};
    AddShift("a", "Cafe", 4);
    AddShift("b", "Cafe", 20);
    AddShift("c", "Cafe", 28);     // after today
    AddShift("d", "Semi", 20, 13); // the same day at another office; paid on 8 April
    AddShift("e", "Semi", 25, 13);
    AddShift("f", "Semi", 4, 13); // paid on 23 March, not in April
    const SalaryCalculationContext context = Context(2024, 3, 26);

    const SalaryReport report = SalaryReport::CreateMonthly(m_Offices, 2024, 4, context);
    // April has two "Semi" paydays: the 8th covers 16 to 31 March, and the 23rd covers 1 to 15
    // April, which has no shifts but still gives a result. "Idle" likewise appears without any
    // work.
    ASSERT_EQ(report.results.size(), 4u); // Cafe, Semi 8th and 23rd, Idle: stored office order
    EXPECT_EQ(report.results[0].m_OfficeName, "Cafe");
    EXPECT_EQ(DateText(report.results[1].payday()), "2024-04-08");
    EXPECT_EQ(DateText(report.results[2].payday()), "2024-04-23");
    EXPECT_EQ(report.results[3].m_OfficeName, "Idle");
    EXPECT_EQ(report.results[0].m_WorkingDates, 2);
    EXPECT_EQ(report.results[1].m_WorkingDates, 2);
    EXPECT_DOUBLE_EQ(report.summary.salaryUntilToday, 16000 + 8000);
    EXPECT_DOUBLE_EQ(report.summary.salaryProspective, 24000 + 8000);
    EXPECT_EQ(report.summary.workingMinutesUntilToday, 960 + 480);
    EXPECT_EQ(report.summary.workingMinutesProspective, 1440 + 480);
    EXPECT_EQ(report.summary.workingDaysUntilToday, 3); // 4, 20 and 25 March
    EXPECT_EQ(report.summary.workingDaysProspective, 4);

    const SalaryReport year = SalaryReport::CreateAnnual(m_Offices, 2024, context);
    EXPECT_EQ(year.results.size(), 12u + 24u + 12u);
    // The year also takes in the "Semi" shift of 4 March that the April report left out, but
    // "Cafe" worked on that date too, so the count of days stays at 4.
    EXPECT_EQ(year.summary.workingDaysProspective, 4);

    // No offices: nothing, and zero sums.
    std::vector<Office> none;
    const SalaryReport empty = SalaryReport::CreateMonthly(none, 2024, 4, Context(2024, 3, 15));
    EXPECT_TRUE(empty.results.empty());
    EXPECT_EQ(empty.summary.workingDaysProspective, 0);
    EXPECT_DOUBLE_EQ(empty.summary.salaryProspective, 0);
}

TEST_F(PayPeriodTest, TextsOfAResult) {
    Talvorn::Platform::ScopedTextSourceOverride texts(std::make_shared<TalvornTest::FakeTextSource>(
        std::map<std::string, std::string, std::less<>>{{"SALARY_FOR", "Salary of {0}"}}));
    // Turns an amount into plain text that can be compared exactly. std::get<double> throws if the
    // argument arrives as another type, so the responder also checks how the amount is passed.
    m_Plugins->SetResponder("GetLocalizedAmountString", [](const Talvorn::Platform::PluginCall& call) {
        return Talvorn::Platform::PluginValue(
            "$" + std::to_string(static_cast<int>(std::get<double>(call.args[0]))));
    });
    m_Plugins->SetResponder("GetLocalizedDaysString", [](const Talvorn::Platform::PluginCall& call) {
        return Talvorn::Platform::PluginValue(std::to_string(std::get<int>(call.args[0])) + " days");
    });
    Office office = MonthlyOffice("Cafe");
    office.salarySettings[0].transportationExpenses = TransportationExpenses{true, true, 300};
    m_Offices = {office};
    AddShift("a", "Cafe", 4, 17);
    // 08:00 to 20:30 less a 60-minute break is 690 minutes, or 11500. It falls on today, so it
    // appears in the prospective texts alone.
    m_Source.events.push_back(MakeShiftEvent("b", "Long", "Cafe", 2024, 3, 5, 8, 0, 20, 30, 60));

    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], Context(2024, 3, 5));
    // No responder is set here for dates, so the expected text holds the pattern name and the
    // plain date fields instead of a localized date.
    EXPECT_EQ(result.GetPaydayString(), "Salary of yyyyMMddEEE:2024-4-25");
    EXPECT_EQ(result.GetPaydaySimpleString(), "04/25");
    EXPECT_EQ(result.GetCalcuratePeriodString(), "03/01 - 03/31");
    // True selects the until-today figure: 8000 + 300 for the 4th. False gives the whole period:
    // 8000 + 11500 + 2 x 300 = 20100.
    EXPECT_EQ(result.GetSalaryString(true), "$8300");
    EXPECT_EQ(result.GetSalaryString(false), "$20100");
    EXPECT_EQ(result.GetWorkingTimesString(), "8h 00m");
    EXPECT_EQ(result.GetProspectiveWorkingTimesString(), "19h 30m");
    EXPECT_EQ(result.GetWorkingDaysString(), "1 days");
    ASSERT_EQ(result.m_ByDays.size(), 2u);
    EXPECT_EQ(result.m_ByDays[0].GetDateString(), "MMMdEEE:2024-3-4");
    // The hours of a single day are padded to two places, so " 8h00m" lines up with "11h30m"; the
    // period totals above have no such padding.
    EXPECT_EQ(result.m_ByDays[0].GetWorkHoursString(), " 8h00m");
    EXPECT_EQ(result.m_ByDays[1].GetWorkHoursString(), "11h30m");
    EXPECT_EQ(result.m_ByDays[0].GetSalaryString(), "$8000"); // the day's pay leaves transport out
    EXPECT_EQ(result.m_OvertimeProspective.CreateTimesString(), "0h 00m");
    EXPECT_EQ(result.m_OvertimeProspective.CreateSalaryString(), "$0");
}

TEST_F(PayPeriodTest, ReportAsJson) {
    Office office = MonthlyOffice("Cafe");
    // A reference into the local office, not into the copy made for m_Offices below, so both
    // changes have to come before that copy.
    SalarySetting& rule = office.salarySettings[0];
    rule.midnightSalary = MidnightSalary{true, 1250, "22:00", "05:00"};
    rule.overtimePay.isOn = true;
    m_Offices = {office};
    // The 17:00-03:00 worked example, and a day off.
    m_Source.events.push_back(MakeShiftEvent("a", "Late", "Cafe", 2024, 3, 6, 17, 0, 3, 0, 60));
    AddHolidayShift("h", "Cafe", 7, "Off");

    const SalaryReport report = SalaryReport::CreateMonthly(m_Offices, 2024, 4, Context(2024, 3, 7));
    // Compares the complete text, so key order and number format count as well as values. The
    // night pay of 6500 is 240 minutes at 1250 plus 60 overtime minutes at 1500; the 1500 shown as
    // overtime is part of it, which is why the total is 10500. The day off is today, hence 0 until
    // today and 1 prospective.
    EXPECT_EQ(
        SalaryReportJson::Write(report),
        R"({"results":[{"office":"Cafe","payday":"2024-04-25","periodStart":"2024-03-01","periodEnd":"2024-03-31",)"
        R"("salaryUntilToday":10500,"salaryProspective":10500,"salaryWithoutTransportationUntilToday":10500,)"
        R"("salaryWithoutTransportationProspective":10500,"workingMinutesUntilToday":540,)"
        R"("workingMinutesProspective":540,"workingDates":1,)"
        R"("breakdownUntilToday":{"transportationExpenses":0,"normalWork":4000,"midnightWork":6500,)"
        R"("holidayWork":0,"holidayMidnightWork":0,"specifiedSalaryAmount":0},)"
        R"("breakdownProspective":{"transportationExpenses":0,"normalWork":4000,"midnightWork":6500,)"
        R"("holidayWork":0,"holidayMidnightWork":0,"specifiedSalaryAmount":0},)"
        R"("overtimeUntilToday":{"workingMinutes":60,"salary":1500},)"
        R"("overtimeProspective":{"workingMinutes":60,"salary":1500},)"
        R"("shiftCountsUntilToday":[{"shiftName":"Late","count":1}],)"
        R"("shiftCountsProspective":[{"shiftName":"Late","count":1}],)"
        R"("holidayShifts":[{"shiftName":"Off","untilToday":0,"prospective":1}],)"
        R"("byDay":[{"date":"2024-03-06","shiftName":"Late","normalSalary":4000,"midnightSalary":6500,)"
        R"("holidaySalary":0,"holidayMidnightSalary":0,"transportationExpenses":0,"overtimeSalary":1500,)"
        R"("specifiedSalaryAmount":0,"totalSalary":10500,"workingMinutesNormal":240,"workingMinutesMidnight":240,)"
        R"("workingMinutesNormalOvertime":0,"workingMinutesMidnightOvertime":60,"workingMinutesHoliday":0,)"
        R"("workingMinutesHolidayMidnight":0}]}],)"
        R"("summary":{"salaryUntilToday":10500,"salaryProspective":10500,"workingMinutesUntilToday":540,)"
        R"("workingMinutesProspective":540,"workingDaysUntilToday":1,"workingDaysProspective":1}})");
}

// Leaves today and the digits unset, unlike the fixture's Context, so that they have to come from
// the clock override and the plugin.
TEST_F(PayPeriodTest, ContextTakesTodayFromTheClockAndDigitsFromThePlugin) {
    Office office = MonthlyOffice("Cafe");
    office.salarySettings[0].salary = 1234.99;
    m_Offices = {office};
    AddShift("a", "Cafe", 14, 10); // one hour, yesterday
    AddShift("b", "Cafe", 15, 10); // one hour, today
    m_Plugins->SetAnswer("GetLocalizedCurrencyMaximumFractionDigits", 0);
    // Put in place before the context is built, and active until the test ends, so the calculation
    // sees 15 March as today.
    Talvorn::Platform::ScopedClockOverride clock(SalaryTest::MakeClock(2024, 3, 15));

    SalaryCalculationContext context(m_Source, &m_Linker);
    context.SetEventContext(
        std::make_shared<PayTest::OfficeEventContext>(std::set<std::string, std::less<>>{"Cafe"}, &m_Linker));
    const CalcurateSalaryResult result = OnlyResult(m_Offices[0], context);
    EXPECT_DOUBLE_EQ(result.m_SalaryUntilToday, 1234);
    // 1234.99 is floored to 1234 for each shift. Adding first and flooring afterwards would give
    // 2469.
    EXPECT_DOUBLE_EQ(result.m_SalaryProspective, 2468); // each shift floored, the sum not again
    // Two shifts are priced but the plugin is asked once, so the digits are not fetched again per
    // shift.
    EXPECT_EQ(m_Plugins->CallCount("GetLocalizedCurrencyMaximumFractionDigits"), 1u);
}
