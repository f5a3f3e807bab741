// events and paydays over the hand-written payroll data set.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <vector>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

// Returns the ids in the order the tool printed them. ASSERT macros need a void function, so text
// that is not JSON is recorded with ADD_FAILURE and gives an empty list, which then fails the
// caller's comparison too.
std::vector<std::string> EventIds(const std::string& json) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::vector<std::string> ids;
    if (parser.parse(json).get(root) != simdjson::SUCCESS) {
        ADD_FAILURE() << "not JSON: " << json;
        return ids;
    }
    for (auto event : root["events"].get_array()) {
        // The view points into the parser's memory, so each id is copied into a string that
        // outlives the parser.
        ids.emplace_back(std::string_view(event["id"]));
    }
    return ids;
}

TEST(EventsCommand, TouchingOrStartingInTheRange) {
    // The range is the single day 6 March, since --from and --to are both inclusive.
    const struct {
        bool byStart;
        std::vector<std::string> ids;
    } cases[] = {
        // The evening shift of 5 March runs into the 6th.
        {false, {"late-0305", "dentist"}},
        {true, {"dentist"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {
            "--data-dir", Fixture("payroll").string(), "events", "--from", "2024-03-06", "--to", "2024-03-06",
            "--json"};
        if (c.byStart) {
            args.push_back("--by-start");
        }
        const auto run = RunCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(EventIds(run.out), c.ids) << "by start: " << c.byStart;
    }
}

TEST(EventsCommand, JsonCarriesTheStoredFields) {
    const auto run = RunCli({"--data-dir", Fixture("payroll").string(), "events", "--from", "2024-03-06",
                             "--to", "2024-03-06", "--by-start", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared byte for byte, so the order of the fields, the missing spaces, the null colour and
    // the final newline are all part of what is promised.
    EXPECT_EQ(run.out, R"({"events":[{"id":"dentist","title":"Dentist","start":"2024.03.06.10.00",)"
                       R"("end":"2024.03.06.11.00","wholeday":false,"calendarID":"local_000","location":"",)"
                       R"("memo":"bring the card","isShift":false,"colorId":null}]})"
                       "\n");
}

TEST(EventsCommand, ShiftsAreMarkedByTheirOffice) {
    const auto run = RunCli({"--data-dir", Fixture("payroll").string(), "events", "--from", "2024-03-05",
                             "--to", "2024-03-05", "--by-start", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    std::size_t shifts = 0;
    for (auto event : root["events"].get_array()) {
        shifts += bool(event["isShift"]) ? 1 : 0;
        EXPECT_TRUE(bool(event["isShift"])) << std::string_view(event["id"]);
    }
    // Without this count an empty event list would pass, as the loop would have nothing to check.
    EXPECT_EQ(shifts, 2u);
}

TEST(PaydaysCommand, EachOfficesPaydaysWithTheirPeriods) {
    const auto run =
        RunCli({"--data-dir", Fixture("payroll").string(), "paydays", "--month", "2024-04", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Paydays in April pay for the work of March. The offices are not sorted by payday: the 25th
    // comes before the 10th and the 5th.
    EXPECT_EQ(
        run.out,
        R"({"paydays":[{"office":"Cafe","payday":"2024-04-25","periodStart":"2024-03-01","periodEnd":"2024-03-31"},)"
        R"({"office":"Bar","payday":"2024-04-10","periodStart":"2024-03-01","periodEnd":"2024-03-31"},)"
        R"({"office":"Kiosk","payday":"2024-04-05","periodStart":"2024-03-01","periodEnd":"2024-03-31"}]})"
        "\n");
    const auto text = RunCli({"--data-dir", Fixture("payroll").string(), "paydays", "--month", "2024-04"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Only the first line of the text form is compared, cut at the first newline.
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
              "Cafe  payday 2024-04-25  pays 2024-03-01 to 2024-03-31");
}

} // namespace
