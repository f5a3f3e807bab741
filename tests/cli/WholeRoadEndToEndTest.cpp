// The whole road of a new user, as the built app is driven by taps on names and texts and by keys: the
// first start on an empty data folder (the text size page), the first-run setup (a workplace with a
// monthly cycle and an hourly wage typed on the keypad, a first shift with its times and break), ten days
// stamped with that shift, and then, started again, the same month with its ten bars, the salary screen
// and the detail page of the payday, whose every figure must be what talvorn-cli reports on the same data
// folder, and the CSV export of that page. The pay is also worked out here from the wage and the stamped
// spans, so that the tool and the screen cannot agree on a wrong figure.

#include "cli/CliRunner.h"
#include "support/TemporaryDirectory.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using CliTest::RunProgram;

const std::string kLeakOptions = std::string("LSAN_OPTIONS=suppressions=") + TALVORN_LSAN_SUPPRESSIONS;

// What the user types: the workplace, its wage (on the keypad: 1 8 . 7 5) and a shift from 07:30 to
// 18:30 with a break of 0:45, so 615 paid minutes a day.
constexpr const char* kOffice = "Harbour Cafe";
constexpr const char* kShift = "Long day";
constexpr double kHourlyWage = 18.75;
constexpr int kShiftMinutes = 11 * 60 - 45;
constexpr int kStamps = 10;
// The clock stands at 6 April 2024. Stamping starts on the first day of the month shown, so the stamps
// fall on 1 to 10 April; "until today" ends yesterday, which takes in 1 to 5 April. The month page shown
// is April, so the salary screen opens on May: the payday of April's work.
constexpr const char* kNow = "2024-04-06T09:00";
constexpr const char* kToday = "2024-04-06";
constexpr int kStampsUntilToday = 5;
constexpr const char* kPayMonth = "2024-05";

struct RoadData {
    Talvorn::Testing::TemporaryDirectory data{"talvorn-whole-road"};
    std::filesystem::path Documents() const { return data / "Documents"; }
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
                kNow,
                "--headless",
                "--script",
                script.string(),
                "--out",
                data.path().string()};
    }
    // The app with the documents folder (where the CSV export goes) inside the scratch folder.
    CliTest::CliRun RunApp(const std::string& name, const std::string& script) const {
        const auto path = data / (name + ".script");
        CliTest::WriteFile(path, script);
        return RunProgram(TALVORN_APP_PATH, AppArgs(path),
                          "env " + kLeakOptions + " 'XDG_DOCUMENTS_DIR=" + Documents().string() + "'");
    }
    CliTest::CliRun Salary(const std::string& format) const {
        return CliTest::RunCli({"--data-dir", data.path().string(), "--locale", "en-US", "--tz", "UTC",
                                "--today", kToday, "salary", "--month", kPayMonth, format});
    }
};

// ----- The texts of the screen for en-US, built from plain numbers.

// "$1,921.80": the currency format of en-US (two fraction digits, comma groups).
std::string Money(double amount) {
    const std::string plain = fmt::format("{:.2f}", std::fabs(amount));
    const auto point = plain.find('.');
    std::string whole = plain.substr(0, point);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
        whole.insert(static_cast<std::size_t>(at), ",");
    }
    return (amount < 0 ? "-$" : "$") + whole + plain.substr(point);
}

// "102h 30m": a sum of working minutes.
std::string Hours(long long minutes) {
    return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}

// "10h15m": the working time of one day in the by-day table.
std::string DayHours(long long minutes) {
    return fmt::format("{:>2}h{:02}m", minutes / 60, minutes % 60);
}

std::string Days(long long days) {
    return fmt::format("{} {}", days, days == 1 ? "day" : "days");
}

std::chrono::year_month_day ParseDate(std::string_view iso) {
    return {std::chrono::year(std::stoi(std::string(iso.substr(0, 4)))),
            std::chrono::month(static_cast<unsigned>(std::stoi(std::string(iso.substr(5, 2))))),
            std::chrono::day(static_cast<unsigned>(std::stoi(std::string(iso.substr(8, 2)))))};
}

const char* MonthName(const std::chrono::year_month_day& date) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return kMonths[static_cast<unsigned>(date.month()) - 1];
}

const char* WeekdayName(const std::chrono::year_month_day& date) {
    static const char* const kWeekdays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return kWeekdays[std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()];
}

// "Apr 1, 2024": a day of the pay period.
std::string PeriodDay(std::string_view iso) {
    const auto date = ParseDate(iso);
    return fmt::format("{} {}, {}", MonthName(date), static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()));
}

// "Mon, Apr 1": a day of the by-day table.
std::string TableDay(std::string_view iso) {
    const auto date = ParseDate(iso);
    return fmt::format("{}, {} {}", WeekdayName(date), MonthName(date), static_cast<unsigned>(date.day()));
}

// "Pay for Fri, 05/31/2024": the detail page's title.
std::string PaydayTitle(std::string_view iso) {
    const auto date = ParseDate(iso);
    return fmt::format("Pay for {}, {:02}/{:02}/{}", WeekdayName(date), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
}

// ----- Reading what the app and the tool wrote.

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// RFC 4180 records (CRLF ends a record; quoted fields may hold commas, quotes and line breaks).
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && record.empty()) << "the last record has no CRLF";
    return records;
}

// ----- The script of the first start.

std::string FirstStartScript() {
    std::string script = "frames 10\n"
                         "expect-text Text size\n"
                         "tap-text Start\n"
                         "wait-idle\n"
                         "expect-no-text Text size\n"
                         // First sight of the month screen: its first-use hint points at the new event's
                         // button; a tap on the balloon puts it away.
                         "frames 10\n"
                         "wait-idle\n"
                         "expect-text Tap here to add an event.\n"
                         "tap-name TutorialHint/Locator/Balloon\n"
                         "wait-idle\n"
                         "tap-name MenuShift\n"
                         "wait-idle\n"
                         "expect-text Cancel setup\n"
                         "tap-name OfficeName/Field\n"
                         "type " +
                         std::string(kOffice) +
                         "\n"
                         "key return\n"
                         "tap-name Salary\n"
                         "wait-idle\n";
    // The wage on the number keypad: the default cleared, then 18.75 typed.
    for (int i = 0; i < 8; ++i) {
        script += "key backspace\n";
    }
    script += "key 1\n"
              "key 8\n"
              "key period\n"
              "key 7\n"
              "key 5\n"
              "key return\n"
              "wait-idle\n"
              "tap-name PayFrequency\n"
              "wait-idle\n"
              "tap-text Monthly\n"
              "wait-idle\n"
              "tap-text Done\n"
              "wait-idle\n"
              "tap-text Next\n"
              "wait-idle\n"
              "tap-name ShiftName/Field\n"
              "type " +
              std::string(kShift) +
              "\n"
              "key return\n"
              // The working time typed into each time row: 7.30 and 18.30.
              "tap-name ShiftTime\n"
              "wait-idle\n"
              "tap-name StartTimes\n"
              "key 7\n"
              "key period\n"
              "key 3\n"
              "key 0\n"
              "tap-name EndTimes\n"
              "key 1\n"
              "key 8\n"
              "key period\n"
              "key 3\n"
              "key 0\n"
              "key return\n"
              "wait-idle\n"
              "expect-text 07:30 - 18:30\n"
              // The break as on a microwave: 4, 5 is 0:45.
              "tap-name ShiftBreakTime\n"
              "wait-idle\n"
              "key 4\n"
              "key 5\n"
              "key return\n"
              "wait-idle\n"
              "expect-text 0h 45m\n"
              "tap-text Finish\n"
              "wait-idle\n"
              "expect-no-text Cancel setup\n"
              // The setup done, a hint points at the Shift button; then one at the first template.
              "tap-name TutorialHint/Locator/Balloon\n"
              "wait-idle\n"
              "tap-name MenuShift\n"
              "wait-idle\n"
              "tap-name TutorialHint/Locator/Balloon\n"
              "wait-idle\n"
              "expect-text " +
              std::string(kShift) + "\n";
    for (int i = 0; i < kStamps; ++i) {
        script += "tap-name ShiftCell-0\n";
    }
    script += "tap-name StampClose\n"
              "wait-idle\n"
              "expect-no-text Enter manually\n"
              // Stamping over, a hint points at the pay button.
              "tap-name TutorialHint/Locator/Balloon\n"
              "wait-idle\n"
              "dump stamped.json\n";
    return script;
}

std::string Str(simdjson::dom::element value) {
    return std::string(value.get_string().value());
}

std::string ExpectText(const std::string& text) {
    return "expect-text " + text + "\n";
}

TEST(WholeRoadEndToEnd, ANewUsersFirstMonthIsPaidOnTheScreenAsTheCliReportsAndExportedAlike) {
    RoadData dir;
    const auto first = dir.RunApp("first", FirstStartScript());
    ASSERT_EQ(first.status, 0) << first.err;

    // ----- What the tool reports, against the pay worked out here.
    const auto json = dir.Salary("--json");
    ASSERT_EQ(json.status, 0) << json.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(json.out).get(root), simdjson::SUCCESS) << json.out;
    simdjson::dom::array results = root["results"].get_array();
    ASSERT_EQ(results.size(), 1u) << json.out;
    simdjson::dom::element shop = results.at(0);
    // Each shift's pay is floored to the cent (615 minutes at 18.75 is 192.1875); the sums are not.
    const double dayPay = std::floor(kShiftMinutes * kHourlyWage / 60.0 * 100.0) / 100.0;
    EXPECT_EQ(std::string_view(shop["office"]), kOffice);
    EXPECT_EQ(std::string_view(shop["periodStart"]), "2024-04-01");
    EXPECT_EQ(std::string_view(shop["periodEnd"]), "2024-04-30");
    EXPECT_NEAR(double(shop["salaryProspective"]), kStamps * dayPay, 1e-9);
    EXPECT_NEAR(double(shop["salaryUntilToday"]), kStampsUntilToday * dayPay, 1e-9);
    EXPECT_EQ(int64_t(shop["workingMinutesProspective"]), kStamps * kShiftMinutes);
    EXPECT_EQ(int64_t(shop["workingMinutesUntilToday"]), kStampsUntilToday * kShiftMinutes);
    // The office's day count is of the days until today.
    EXPECT_EQ(int64_t(shop["workingDates"]), kStampsUntilToday);
    simdjson::dom::array byDay = shop["byDay"].get_array();
    ASSERT_EQ(byDay.size(), static_cast<std::size_t>(kStamps));
    int dayOfMonth = 0;
    for (simdjson::dom::element paid : byDay) {
        ++dayOfMonth;
        const std::string_view date = paid["date"].get_string().value();
        EXPECT_EQ(date, fmt::format("2024-04-{:02}", dayOfMonth));
        EXPECT_EQ(std::string_view(paid["shiftName"]), kShift) << date;
        EXPECT_DOUBLE_EQ(double(paid["totalSalary"]), dayPay) << date;
        EXPECT_EQ(int64_t(paid["workingMinutesNormal"]), kShiftMinutes) << date;
    }
    simdjson::dom::element summary = root["summary"];
    EXPECT_EQ(int64_t(summary["workingDaysProspective"]), kStamps);
    EXPECT_EQ(int64_t(summary["workingDaysUntilToday"]), kStampsUntilToday);

    // ----- The texts the screen must show, built from the tool's figures.
    const std::string payday = Str(shop["payday"]);
    const std::vector<std::string> summaryTexts = {
        Money(double(summary["salaryUntilToday"])),
        Money(double(summary["salaryProspective"])),
        Hours(int64_t(summary["workingMinutesUntilToday"])),
        Hours(int64_t(summary["workingMinutesProspective"])),
        Days(int64_t(summary["workingDaysUntilToday"])),
        Days(int64_t(summary["workingDaysProspective"])),
    };
    // The payday cell: the workplace, "MM/DD", the projected pay and the period as "MM/DD - MM/DD".
    const std::string periodStart = Str(shop["periodStart"]);
    const std::string periodEnd = Str(shop["periodEnd"]);
    const std::vector<std::string> cellTexts = {
        kOffice,
        payday.substr(5, 2) + "/" + payday.substr(8, 2),
        Money(double(shop["salaryProspective"])),
        fmt::format("{}/{} - {}/{}", periodStart.substr(5, 2), periodStart.substr(8, 2),
                    periodEnd.substr(5, 2), periodEnd.substr(8, 2)),
    };

    // The detail page as (title, value) rows, then its tables as the CSV holds them: a title, the column
    // heads, the rows.
    using Record = std::vector<std::string>;
    std::vector<Record> detail = {
        {kOffice, PaydayTitle(payday)},
        {"Pay period", PeriodDay(periodStart) + " - " + PeriodDay(periodEnd)},
        {"Pay to date", Money(double(shop["salaryUntilToday"]))},
        {"Projected pay", Money(double(shop["salaryProspective"]))},
        {"Hours to date", Hours(int64_t(shop["workingMinutesUntilToday"]))},
        {"Projected hours", Hours(int64_t(shop["workingMinutesProspective"]))},
    };
    struct Table {
        std::string title;
        bool heads;
        std::vector<Record> rows;
    };
    std::vector<Table> tables;
    ASSERT_EQ(shop["holidayShifts"].get_array().size(), 0u) << "no holiday rule: no holiday shifts";
    {
        Table counts{"Shift count", true, {}};
        simdjson::dom::array until = shop["shiftCountsUntilToday"].get_array();
        for (simdjson::dom::element count : shop["shiftCountsProspective"].get_array()) {
            const std::string_view name = count["shiftName"].get_string().value();
            int64_t untilCount = 0;
            for (simdjson::dom::element before : until) {
                if (std::string_view(before["shiftName"]) == name) {
                    untilCount = int64_t(before["count"]);
                }
            }
            counts.rows.push_back(
                {std::string(name), std::to_string(untilCount), std::to_string(int64_t(count["count"]))});
        }
        EXPECT_EQ(counts.rows, (std::vector<Record>{
                                   {kShift, std::to_string(kStampsUntilToday), std::to_string(kStamps)}}));
        tables.push_back(std::move(counts));
    }
    {
        simdjson::dom::element until = shop["breakdownUntilToday"];
        simdjson::dom::element all = shop["breakdownProspective"];
        Table breakdown{"Breakdown", true, {}};
        const std::pair<const char*, const char*> kKinds[] = {
            {"Commuting allowance", "transportationExpenses"},
            {"Regular work", "normalWork"},
            {"Night work", "midnightWork"},
            {"Holiday work", "holidayWork"},
            {"Holiday night work", "holidayMidnightWork"},
            {"Fixed pay", "specifiedSalaryAmount"},
        };
        for (const auto& [title, key] : kKinds) {
            breakdown.rows.push_back({title, Money(double(until[key])), Money(double(all[key]))});
        }
        EXPECT_NEAR(double(all["normalWork"]), kStamps * dayPay, 1e-9);
        tables.push_back(std::move(breakdown));
    }
    tables.push_back({"Overtime",
                      true,
                      {{"Overtime hours", Hours(int64_t(shop["overtimeUntilToday"]["workingMinutes"])),
                        Hours(int64_t(shop["overtimeProspective"]["workingMinutes"]))},
                       {"Overtime pay", Money(double(shop["overtimeUntilToday"]["salary"])),
                        Money(double(shop["overtimeProspective"]["salary"]))}}});
    {
        Table days{"By day", false, {}};
        for (simdjson::dom::element paid : byDay) {
            const double withoutTransport =
                double(paid["totalSalary"]) - double(paid["transportationExpenses"]);
            const int64_t minutes =
                int64_t(paid["workingMinutesNormal"]) + int64_t(paid["workingMinutesMidnight"]) +
                int64_t(paid["workingMinutesNormalOvertime"]) +
                int64_t(paid["workingMinutesMidnightOvertime"]) + int64_t(paid["workingMinutesHoliday"]) +
                int64_t(paid["workingMinutesHolidayMidnight"]);
            days.rows.push_back({TableDay(paid["date"].get_string().value()),
                                 std::string(std::string_view(paid["shiftName"])), DayHours(minutes),
                                 Money(withoutTransport)});
        }
        tables.push_back(std::move(days));
    }

    // ----- Started again: the month with its ten bars, the salary screen, the detail page, the export.
    std::string script = "frames 10\n"
                         "wait-idle\n"
                         "dump restarted.json\n"
                         "tap-name MenuSalary\n"
                         "wait-idle\n"
                         // First sight of the salary screen: a hint at the pay so far, then one at the
                         // pay to come, each put away by a tap on its balloon.
                         "tap-name TutorialHint/Locator/Balloon\n"
                         "wait-idle\n"
                         "tap-name TutorialHint/Locator/Balloon\n"
                         "wait-idle\n"
                         "expect-text Pay for May 2024\n";
    for (const std::string& text : summaryTexts) {
        script += ExpectText(text);
    }
    for (const std::string& text : cellTexts) {
        script += ExpectText(text);
    }
    script += "tap-name PaydayCell-0\n"
              "wait-idle\n";
    for (const Record& row : detail) {
        script += ExpectText(row[0]) + ExpectText(row[1]);
    }
    script += "expect-no-text Holiday shifts\n";
    // The tables above the by-day table fit on the page as it opens; the by-day table (ten rows) is looked
    // for once the page has scrolled down.
    for (const Table& table : tables) {
        if (&table == &tables.back()) {
            script += "key pagedown\n"
                      "wait-idle\n";
        }
        script += ExpectText(table.title);
        if (table.heads) {
            script += ExpectText("To date") + ExpectText("Projected");
        }
        for (const Record& row : table.rows) {
            for (const std::string& text : row) {
                script += ExpectText(text);
            }
        }
    }
    const std::filesystem::path exported =
        dir.Documents() / fmt::format("salary-{}-{}.csv", payday, std::string(kOffice));
    script += "tap-name SalaryPageExport\n"
              "wait-idle\n"
              "expect-text Saved as CSV\n" +
              ExpectText(exported.string()) +
              "tap-text OK\n"
              "wait-idle\n"
              "expect-no-text Saved as CSV\n";
    const auto again = dir.RunApp("again", script);
    ASSERT_EQ(again.status, 0) << again.err;

    const auto stampedBars = CliTest::PageBars(dir.data / "stamped.json");
    EXPECT_EQ(stampedBars.size(), static_cast<std::size_t>(kStamps));
    for (const auto& bar : stampedBars) {
        EXPECT_EQ(std::get<0>(bar), kShift);
    }
    EXPECT_EQ(CliTest::PageBars(dir.data / "restarted.json"), stampedBars);

    // ----- The exported file holds the detail page as it was shown: the heading rows, then each table with
    // an empty record before it.
    ASSERT_TRUE(std::filesystem::exists(exported)) << exported;
    std::vector<Record> expected = detail;
    for (const Table& table : tables) {
        expected.push_back({""});
        expected.push_back({table.title});
        if (table.heads) {
            expected.push_back({"", "To date", "Projected"});
        }
        expected.insert(expected.end(), table.rows.begin(), table.rows.end());
    }
    const std::vector<Record> file = ParseCsv(ReadText(exported));
    EXPECT_EQ(file, expected);

    // Its by-day table holds the same shifts as the tool's CSV of the office, day by day.
    const auto csv = dir.Salary("--csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<Record> tool = ParseCsv(csv.out);
    ASSERT_FALSE(tool.empty());
    EXPECT_EQ(tool.front(), (Record{"office", "payday", "date", "shift", "hours", "salary"}));
    std::vector<Record> toolDays;
    for (std::size_t i = 1; i < tool.size(); ++i) {
        ASSERT_EQ(tool[i].size(), 6u);
        if (tool[i][0] != kOffice) {
            continue;
        }
        EXPECT_EQ(tool[i][1], payday);
        const long long minutes = std::llround(std::stod(tool[i][4]) * 60.0);
        toolDays.push_back(
            {TableDay(tool[i][2]), tool[i][3], DayHours(minutes), Money(std::stod(tool[i][5]))});
    }
    ASSERT_GE(file.size(), tables.back().rows.size());
    const std::vector<Record> fileDays(file.end() - static_cast<std::ptrdiff_t>(tables.back().rows.size()),
                                       file.end());
    EXPECT_EQ(toolDays.size(), static_cast<std::size_t>(kStamps));
    EXPECT_EQ(fileDays, toolDays);
}

} // namespace
