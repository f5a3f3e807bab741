// salary over a data directory written by hand in the save-file formats: three offices paid monthly;
// Cafe has an evening shift 17:00-03:00 on a Tuesday (night and overtime premiums), a Saturday day shift
// (holiday wage, the break taken from the holiday minutes) and a shift paid a fixed 5000, with daily
// transport 500; Bar has a shift on Cafe's Tuesday and one in the previous pay period; Kiosk pays a wage
// with more fraction digits than any currency has. "Today" is 12 March 2024.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <map>
#include <simdjson.h>
#include <string>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

const std::vector<std::string> kCommon = {
    "--data-dir", Fixture("payroll").string(), "--locale", "en-US", "--tz", "UTC", "--today", "2024-03-12"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class SalaryJson : public ::testing::Test {
protected:
    void SetUp() override {
        m_Run = RunCli(With(kCommon, {"salary", "--month", "2024-04", "--json"}));
        ASSERT_EQ(m_Run.status, 0) << m_Run.err;
        ASSERT_EQ(m_Parser.parse(m_Run.out).get(m_Root), simdjson::SUCCESS) << m_Run.out;
    }
    simdjson::dom::element Result(std::size_t index) { return m_Root["results"].at(index); }
    simdjson::dom::element Day(std::size_t index) { return Result(0)["byDay"].at(index); }

    CliTest::CliRun m_Run;
    simdjson::dom::parser m_Parser;
    simdjson::dom::element m_Root;
};

TEST_F(SalaryJson, EveryOfficeInStoredOrderWithItsPaydayAndPeriod) {
    ASSERT_EQ(m_Root["results"].get_array().size(), 3u);
    const struct {
        const char* office;
        const char* payday;
    } expected[] = {{"Cafe", "2024-04-25"}, {"Bar", "2024-04-10"}, {"Kiosk", "2024-04-05"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string_view(Result(i)["office"]), expected[i].office);
        EXPECT_EQ(std::string_view(Result(i)["payday"]), expected[i].payday);
        EXPECT_EQ(std::string_view(Result(i)["periodStart"]), "2024-03-01");
        EXPECT_EQ(std::string_view(Result(i)["periodEnd"]), "2024-03-31");
    }
}

TEST_F(SalaryJson, EachShiftIsPricedByThePayRules) {
    const struct {
        std::size_t day;
        const char* field;
        double value;
    } cases[] = {
        // 17:00-03:00, break 60, overtime after 8 h: N 240, M 240, MOT 60.
        {0, "normalSalary", 4000},
        {0, "midnightSalary", 6500},
        {0, "overtimeSalary", 1500},
        {0, "transportationExpenses", 500},
        {0, "totalSalary", 11000},
        {0, "workingMinutesNormal", 240},
        {0, "workingMinutesMidnight", 240},
        {0, "workingMinutesMidnightOvertime", 60},
        {0, "workingMinutesNormalOvertime", 0},
        // Saturday 09:00-18:00: every minute is a holiday minute, the break comes off them.
        {1, "normalSalary", 0},
        {1, "holidaySalary", 10800},
        {1, "workingMinutesHoliday", 480},
        {1, "totalSalary", 11300},
        // A fixed amount replaces every computed amount, transport included.
        {2, "specifiedSalaryAmount", 5000},
        {2, "transportationExpenses", 0},
        {2, "totalSalary", 5000},
        {2, "workingMinutesNormal", 240},
    };
    ASSERT_EQ(Result(0)["byDay"].get_array().size(), 3u);
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(double(Day(c.day)[c.field]), c.value) << "day " << c.day << " " << c.field;
    }
    EXPECT_EQ(std::string_view(Day(0)["date"]), "2024-03-05");
    EXPECT_EQ(std::string_view(Day(1)["date"]), "2024-03-09");
    EXPECT_EQ(std::string_view(Day(2)["date"]), "2024-03-20");
}

TEST_F(SalaryJson, UntilTodayStopsAtYesterdayAndProspectiveTakesThePeriod) {
    const struct {
        std::size_t result;
        const char* field;
        double value;
    } cases[] = {
        {0, "salaryUntilToday", 22300},
        {0, "salaryProspective", 27300},
        {0, "salaryWithoutTransportationUntilToday", 21300},
        {0, "salaryWithoutTransportationProspective", 26300},
        {0, "workingMinutesUntilToday", 1020},
        {0, "workingMinutesProspective", 1260},
        {0, "workingDates", 2},
        // Bar's shift of 28 February belongs to the March payday, not this one; Cafe's shifts are not Bar's.
        {1, "salaryProspective", 4000},
        {1, "workingMinutesProspective", 120},
        // 1234.567 for one hour, floored to the two fraction digits of the dollar.
        {2, "salaryProspective", 1234.56},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(double(Result(c.result)[c.field]), c.value) << c.result << " " << c.field;
    }
    EXPECT_DOUBLE_EQ(double(Result(0)["breakdownProspective"]["specifiedSalaryAmount"]), 5000);
    EXPECT_DOUBLE_EQ(double(Result(0)["breakdownUntilToday"]["specifiedSalaryAmount"]), 0);
    EXPECT_DOUBLE_EQ(double(Result(0)["breakdownProspective"]["transportationExpenses"]), 1000);
    EXPECT_EQ(Result(0)["shiftCountsUntilToday"].get_array().size(), 2u);
    EXPECT_EQ(Result(0)["shiftCountsProspective"].get_array().size(), 3u);
}

TEST_F(SalaryJson, TheSummaryCountsADayWorkedAtTwoOfficesOnce) {
    const auto summary = m_Root["summary"];
    EXPECT_DOUBLE_EQ(double(summary["salaryUntilToday"]), 22300 + 4000 + 1234.56);
    EXPECT_DOUBLE_EQ(double(summary["salaryProspective"]), 27300 + 4000 + 1234.56);
    EXPECT_EQ(int64_t(summary["workingMinutesProspective"]), 1260 + 120 + 60);
    // 5 March (Cafe and Bar), 9 and 11 March; 20 March only prospectively.
    EXPECT_EQ(int64_t(summary["workingDaysUntilToday"]), 3);
    EXPECT_EQ(int64_t(summary["workingDaysProspective"]), 4);
}

TEST(SalaryCommand, FlooringFollowsTheCurrencyOfTheLocale) {
    const struct {
        const char* locale;
        double kiosk;
    } cases[] = {{"en-US", 1234.56}, {"ja-JP", 1234}};
    for (const auto& c : cases) {
        const auto run = RunCli({"--data-dir", Fixture("payroll").string(), "--locale", c.locale, "--today",
                                 "2024-03-12", "salary", "--month", "2024-04", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
        EXPECT_DOUBLE_EQ(double(root["results"].at(2)["salaryProspective"]), c.kiosk) << c.locale;
    }
}

TEST(SalaryCommand, AYearHasEveryMonthsPaydayOfEveryOffice) {
    const auto run = RunCli(With(kCommon, {"salary", "--year", "2024", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    const auto results = root["results"].get_array();
    ASSERT_EQ(results.size(), 36u);
    std::map<std::string, double, std::less<>> byOffice;
    for (auto result : results) {
        byOffice[std::string(std::string_view(result["office"]))] += double(result["salaryProspective"]);
    }
    EXPECT_DOUBLE_EQ(byOffice["Cafe"], 27300);
    // Both of Bar's shifts: the February one on the March payday, the March one on April's.
    EXPECT_DOUBLE_EQ(byOffice["Bar"], 8000);
    EXPECT_DOUBLE_EQ(byOffice["Kiosk"], 1234.56);
    EXPECT_DOUBLE_EQ(double(root["summary"]["salaryProspective"]), 27300 + 8000 + 1234.56);
}

TEST(SalaryCommand, TextShowsLocalisedMoneyAndTheSummary) {
    const auto run = RunCli(With(kCommon, {"salary", "--month", "2024-04"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Cafe: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("$22,300.00"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("$27,300.00"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Summary\n  until today: $27,534.56"), std::string::npos) << run.out;
    EXPECT_LT(run.out.find("Cafe: "), run.out.find("Bar: "));
}

TEST(SalaryCommand, TimingIsReportedOnStderrOnly) {
    const auto run =
        RunCli(With(kCommon, {"--timing", "--repeat", "2", "salary", "--month", "2024-04", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("timing: salary --month computation "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("timing: 2 repeats, best "), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("timing"), std::string::npos);
}

} // namespace

TEST(SalaryCommand, CsvListsEveryPricedShiftOfEveryOffice) {
    const auto run = RunCli(With(kCommon, {"salary", "--month", "2024-04", "--csv"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "office,payday,date,shift,hours,salary\r\n"
                       "Cafe,2024-04-25,2024-03-05,Late,9.00,10500\r\n"
                       "Cafe,2024-04-25,2024-03-09,Day,8.00,10800\r\n"
                       "Cafe,2024-04-25,2024-03-20,Event,4.00,5000\r\n"
                       "Bar,2024-04-10,2024-03-05,Bar,2.00,4000\r\n"
                       "Kiosk,2024-04-05,2024-03-11,Kiosk,1.00,1234.56\r\n");
    const auto both = RunCli(With(kCommon, {"salary", "--month", "2024-04", "--csv", "--json"}));
    EXPECT_NE(both.status, 0);
}
