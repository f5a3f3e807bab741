// Public holidays from a holiday calendar of the calendar folder enter pay although no calendar page has
// ever shown that month: Shop pays 1000 an hour and 1500 on public holidays (no weekday is a holiday), and
// its two four-hour shifts fall on Founders' Day (15 May 2024) and the day after.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <vector>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

TEST(PublicHolidays, AHolidayOfAPeriodNoPageShowedIsStillPaidAsOne) {
    const struct {
        bool withCalendars;
        double holidayWork;
        double salary;
    } cases[] = {
        {true, 6000, 10000},
        {false, 0, 8000},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data-dir", (Fixture("holidays") / "data").string(), "--today",
                                         "2024-06-01"};
        if (c.withCalendars) {
            args.insert(args.end(), {"--calendars", (Fixture("holidays") / "calendars").string()});
        }
        args.insert(args.end(), {"salary", "--month", "2024-06", "--json"});
        const auto run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS) << run.out;
        const auto result = root["results"].at(0);
        EXPECT_DOUBLE_EQ(double(result["breakdownProspective"]["holidayWork"]), c.holidayWork)
            << c.withCalendars;
        EXPECT_DOUBLE_EQ(double(result["breakdownProspective"]["normalWork"]), c.salary - c.holidayWork);
        EXPECT_DOUBLE_EQ(double(result["salaryProspective"]), c.salary) << c.withCalendars;
    }
}

TEST(PublicHolidays, TheHolidayCalendarIsListedAndLeftAsItWas) {
    const auto calendars = Fixture("holidays") / "calendars";
    const auto before = CliTest::Snapshot(calendars);
    const auto run =
        RunCli({"--data-dir", (Fixture("holidays") / "data").string(), "--calendars", calendars.string(),
                "events", "--from", "2024-05-15", "--to", "2024-05-15", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("title":"Founders' Day")"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("id":"wed")"), std::string::npos) << run.out;
    EXPECT_EQ(CliTest::Snapshot(calendars), before);
}

} // namespace
