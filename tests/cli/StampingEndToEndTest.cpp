// A month of shifts entered the way a user does: the built app, driven only by taps on names and texts and
// by keys, enters shift stamping over April 2024 (one workplace, templates Early, Late and Night), stamps
// the pattern Early, Early, Late, Late, Night, Night, off, off over the whole month, leaves and quits.
// talvorn-cli then pays exactly what the workplace's rules give for those shifts, and a restart draws the
// same month.

#include "cli/CliRunner.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

using CliTest::RunProgram;

const std::string kLeakOptions = std::string("LSAN_OPTIONS=suppressions=") + TALVORN_LSAN_SUPPRESSIONS;

// The fixture's rules: an hourly wage of 1100 and nothing else; the templates' working minutes (the span
// less the break).
constexpr double kHourlyWage = 1100.0;
struct Template {
    const char* name;
    int minutes;
};
constexpr Template kEarly{"Early", 8 * 60 - 60}; // 06:00-14:00, break 1:00
constexpr Template kLate{"Late", 8 * 60 - 30};   // 14:00-22:00, break 0:30
constexpr Template kNight{"Night", 8 * 60 - 60}; // 22:00-06:00, break 1:00

// Day 1.. of the pattern: the template, or null for a day off.
const Template* PatternDay(int day) {
    static const Template* const kPattern[8] = {&kEarly, &kEarly, &kLate,  &kLate,
                                                &kNight, &kNight, nullptr, nullptr};
    return kPattern[(day - 1) % 8];
}

struct DataDir {
    Talvorn::Testing::TemporaryDirectory data{"talvorn-stamping"};
    DataDir() { CliTest::CopyFolder(CliTest::Fixture("stamping"), data.path()); }
    std::vector<std::string> AppArgs(const std::filesystem::path& script) const {
        return {"--data-dir",
                data.path().string(),
                "--cache-dir",
                (data / "cache").string(),
                "--locale",
                "en-US",
                "--tz",
                "UTC",
                "--now",
                "2024-04-10T09:00",
                "--headless",
                "--script",
                script.string(),
                "--out",
                data.path().string()};
    }
};

TEST(StampingEndToEnd, AStampedMonthIsPaidByTheRulesAndDrawnAgainAfterARestart) {
    DataDir dir;
    // Each template by another of the ways in: a cell's name, a number key, a cell's text.
    const char* const kSteps[8] = {"tap-name ShiftCell-0",
                                   "key 1",
                                   "tap-name ShiftCell-1",
                                   "key 2",
                                   "tap-name ShiftCell-2",
                                   "key 3",
                                   "key 0",
                                   "tap-text Delete"};
    std::string script = "frames 10\n"
                         "tap-name MenuShift\n"
                         "wait-idle\n"
                         "expect-text Night\n";
    for (int day = 1; day <= 30; ++day) {
        script += std::string(kSteps[(day - 1) % 8]) + "\n";
    }
    script += "key escape\n"
              "wait-idle\n"
              "expect-no-text Enter manually\n"
              "dump stamped.json\n";
    const auto stampScript = dir.data / "stamp.script";
    CliTest::WriteFile(stampScript, script);
    const auto stamp = RunProgram(TALVORN_APP_PATH, dir.AppArgs(stampScript), "env " + kLeakOptions);
    ASSERT_EQ(stamp.status, 0) << stamp.err;

    double expected = 0.0;
    int shifts = 0;
    for (int day = 1; day <= 30; ++day) {
        if (const Template* shift = PatternDay(day)) {
            expected += shift->minutes * kHourlyWage / 60.0;
            ++shifts;
        }
    }
    ASSERT_EQ(shifts, 24);
    const auto salary =
        CliTest::RunCli({"--data-dir", dir.data.path().string(), "--locale", "en-US", "--tz", "UTC",
                         "--today", "2024-05-10", "salary", "--month", "2024-05", "--json"});
    ASSERT_EQ(salary.status, 0) << salary.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(salary.out).get(root), simdjson::SUCCESS) << salary.out;
    simdjson::dom::element shop = root["results"].at(0);
    EXPECT_EQ(std::string_view(shop["office"]), "Shop");
    EXPECT_EQ(std::string_view(shop["periodStart"]), "2024-04-01");
    EXPECT_EQ(std::string_view(shop["periodEnd"]), "2024-04-30");
    EXPECT_DOUBLE_EQ(double(shop["salaryProspective"]), expected);
    EXPECT_EQ(int64_t(shop["workingDates"]), shifts);
    std::size_t day = 0;
    for (simdjson::dom::element paid : shop["byDay"].get_array()) {
        ++day;
        const std::string_view date = paid["date"].get_string().value();
        const int dayOfMonth = std::stoi(std::string(date.substr(8, 2)));
        const Template* shift = PatternDay(dayOfMonth);
        ASSERT_NE(shift, nullptr) << date;
        EXPECT_EQ(std::string_view(paid["shiftName"]), shift->name) << date;
        EXPECT_DOUBLE_EQ(double(paid["totalSalary"]), shift->minutes * kHourlyWage / 60.0) << date;
    }
    EXPECT_EQ(day, static_cast<std::size_t>(shifts));

    // Started again, the month shows the same bars in the same places.
    const auto restartScript = dir.data / "restart.script";
    CliTest::WriteFile(restartScript, "frames 10\nwait-idle\ndump restarted.json\n");
    const auto restart = RunProgram(TALVORN_APP_PATH, dir.AppArgs(restartScript), "env " + kLeakOptions);
    ASSERT_EQ(restart.status, 0) << restart.err;
    const auto before = CliTest::PageBars(dir.data / "stamped.json");
    EXPECT_EQ(before.size(), static_cast<std::size_t>(shifts));
    EXPECT_EQ(CliTest::PageBars(dir.data / "restarted.json"), before);
}

} // namespace
