// gen-data writes a data set the app (and the tool) loads, with every pay cycle, and never overwrites
// save files it did not make unless told to. Asked for one person's calendar, it writes a rota in the
// offices' colours, day colours, a device and a holiday calendar into a calendar folder, and the
// settings that show them.

#include "cli/CliRunner.h"
#include "data/DataSetGenerator.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <simdjson.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using CliTest::RunCli;

TEST(GenData, WritesALoadableDataSetWithEveryPayCycle) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    // 2023 and 2024: 731 days, one shift a day per office.
    const auto made = RunCli({"gen-data", "--out", out.path().string(), "--years", "2", "--first-year",
                              "2023", "--other-events", "200", "--seed", "7"});
    ASSERT_EQ(made.status, 0) << made.err;
    // No --offices is given, so this also fixes the default of three: 365 + 366 = 731 days, times
    // 3 offices, makes 2193 shifts.
    EXPECT_NE(made.out.find("3 offices, 9 shift templates, 2193 stamped shifts"), std::string::npos)
        << made.out;
    for (const char* name :
         {"LocalData.json", "LocalCalendarData.json", "ApplicationSetting.json", "TemporaryData.json"}) {
        EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
    }

    // Reads the generated folder back through the salary command, which shows that the files load
    // and that the shifts are matched to their offices.
    const auto run = RunCli(
        {"--data-dir", out.path().string(), "--today", "2024-07-01", "salary", "--year", "2024", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    std::map<std::string, int, std::less<>> results;
    std::map<std::string, double, std::less<>> paid;
    // An office has one result for each of its pay periods, so counting results per office reveals
    // its pay cycle.
    for (auto result : root["results"].get_array()) {
        const std::string office{std::string_view(result["office"])};
        ++results[office];
        paid[office] += double(result["salaryProspective"]);
    }
    // Has to stop the test on a wrong count, and has to come before the lookups below: operator[]
    // adds an entry for a name it does not find.
    ASSERT_EQ(results.size(), 3u);
    // Monthly, twice a month and every two weeks.
    EXPECT_EQ(results["Harbour Hospital"], 12);
    // Twice a month over twelve months.
    EXPECT_EQ(results["Northside Depot"], 24);
    // 366 days hold 26 fortnights (364 days) and two days more, so a 27th payday fits only when
    // the first one falls on 1 or 2 January.
    EXPECT_GE(results["City Care Home"], 26);
    EXPECT_LE(results["City Care Home"], 27);
    for (const auto& [office, amount] : paid) {
        EXPECT_GT(amount, 0) << office;
    }
}

TEST(GenData, TheSameSeedGivesTheSameData) {
    Talvorn::Testing::TemporaryDirectory first("talvorn-cli-gen");
    Talvorn::Testing::TemporaryDirectory second("talvorn-cli-gen");
    // Pointers are listed because an initializer list of the directories themselves would have to
    // copy them.
    for (const auto* out : {&first, &second}) {
        // No --seed is passed, so it is the default seed that has to give the same result each
        // time.
        ASSERT_EQ(RunCli({"gen-data", "--out", out->path().string(), "--years", "1", "--other-events", "50"})
                      .status,
                  0);
    }
    // Compares file names and bytes, so nothing that differs between the runs, such as the output
    // path, may end up in a file.
    EXPECT_EQ(CliTest::Snapshot(first.path()), CliTest::Snapshot(second.path()));
}

TEST(GenData, RefusesAFolderHoldingSaveFilesUnlessForced) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    // The revision 9 marks the file as the test's own, so the checks below can tell whether it was
    // kept or replaced.
    CliTest::WriteFile(out / "LocalData.json", R"({"m_Revision":9})");
    const auto refused = RunCli({"gen-data", "--out", out.path().string(), "--years", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("already holds save files"), std::string::npos) << refused.err;
    // The refusal must come before anything is written over; at() also throws if the file has been
    // removed.
    EXPECT_EQ(CliTest::Snapshot(out.path()).at("LocalData.json"), R"({"m_Revision":9})");

    const auto forced = RunCli({"gen-data", "--out", out.path().string(), "--years", "1", "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(CliTest::Snapshot(out.path()).at("LocalData.json"), R"({"m_Revision":9})");
}

TEST(GenData, ARotaIsOneShiftADayAtMostWithTwoDaysOffAWeekInEachOfficesColour) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    // With no other events asked for, every event in the output has to be a shift, which the loop
    // below insists on.
    const auto made = RunCli({"gen-data", "--out", out.path().string(), "--offices", "2", "--years", "1",
                              "--first-year", "2024", "--other-events", "0", "--rota", "--colors"});
    ASSERT_EQ(made.status, 0) << made.err;
    // 29 December is the 364th day of this leap year, so the range holds exactly 52 whole weeks.
    const auto run = RunCli({"--data-dir", out.path().string(), "events", "--from", "2024-01-01", "--to",
                             "2024-12-29", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    std::map<std::string, int, std::less<>> shiftsOnDay;
    std::map<std::string, std::set<std::int64_t>, std::less<>> colorsOfOffice;
    for (auto event : root["events"].get_array()) {
        ASSERT_TRUE(bool(event["isShift"]));
        const std::string start{std::string_view(event["start"])};
        // The first ten characters of a start such as 2024.03.06.10.00 are its date, which makes
        // the key for the day.
        ++shiftsOnDay[start.substr(0, 10)];
        const std::string location{std::string_view(event["location"])};
        // The office name is looked for inside the location, and any shift without the first name
        // is counted for the second office.
        const std::string office =
            location.find("Harbour Hospital") != std::string::npos ? "first" : "second";
        // A shift without a colour is entered as -1, so one uncoloured shift among coloured ones
        // makes the set larger than one and fails the size check.
        colorsOfOffice[office].insert(event["colorId"].is_null() ? -1 : std::int64_t(event["colorId"]));
    }
    // Days off never get an entry, so the size of this map is the number of days worked.
    for (const auto& [day, count] : shiftsOnDay) {
        EXPECT_EQ(count, 1) << day;
    }
    // 52 weeks (from Monday 1 January to Saturday 29 December), 5 days at the first office, and a day
    // at the second in about every other week.
    EXPECT_GE(shiftsOnDay.size(), 52u * 5 + 10);
    // The bounds are 270 and 302 days. Five days a week give 260, and a sixth day in every other
    // week adds about 26, so roughly 286 lies in the middle.
    EXPECT_LE(shiftsOnDay.size(), 52u * 6 - 10);
    ASSERT_EQ(colorsOfOffice.size(), 2u);
    ASSERT_EQ(colorsOfOffice["first"].size(), 1u);
    ASSERT_EQ(colorsOfOffice["second"].size(), 1u);
    EXPECT_NE(*colorsOfOffice["first"].begin(), -1);
    EXPECT_NE(*colorsOfOffice["first"].begin(), *colorsOfOffice["second"].begin());
}

TEST(GenData, DayColoursFallOnThePaydayAndAFewDaysOfEveryMonth) {
    // Calls the generator directly instead of running the tool, so the colours can be looked up by
    // date in the data it returns.
    Marrowgate::Data::DataSetShape shape;
    shape.offices = 1;
    shape.years = 2;
    shape.firstYear = 2024;
    shape.otherEvents = 0;
    shape.dayColors = true;
    const auto set = Marrowgate::Data::DataSetGenerator::Make(shape);
    EXPECT_EQ(set.summary.dayColors, set.localData.backgroundColorInfos.size());
    for (int year : {2024, 2025}) {
        for (int month = 1; month <= 12; ++month) {
            int colorId = 0;
            // The 25th is the payday here. The return value tells whether the day has a colour;
            // the id written to colorId is not looked at.
            EXPECT_TRUE(set.localData.GetBackgroundColor(year, month, 25, colorId)) << year << "-" << month;
            int coloured = 0;
            // Stops at 28 because every month has that many days.
            for (int day = 1; day <= 28; ++day) {
                coloured += set.localData.GetBackgroundColor(year, month, day, colorId) ? 1 : 0;
            }
            // The payday is part of this count, so one or two more days of the first 28 carry a
            // colour.
            EXPECT_GE(coloured, 2) << year << "-" << month;
            EXPECT_LE(coloured, 3) << year << "-" << month;
        }
    }
    // Without the option no day has a colour.
    shape.dayColors = false;
    EXPECT_TRUE(Marrowgate::Data::DataSetGenerator::Make(shape).localData.backgroundColorInfos.empty());
}

TEST(GenData, DeviceEventsNeverTieInTheDisplayOrder) {
    // Their files get random names, so two that start together would swap places from run to run.
    Marrowgate::Data::DataSetShape shape;
    // One office and a large number of other events in a single year crowd the device calendar,
    // which makes equal start times likely unless the generator avoids them.
    shape.offices = 1;
    shape.years = 1;
    shape.otherEvents = 4000;
    shape.deviceCalendar = true;
    const auto set = Marrowgate::Data::DataSetGenerator::Make(shape);
    // A quarter of the 4000 other events go to the device calendar.
    ASSERT_EQ(set.deviceEvents.size(), 1000u);
    std::set<std::string> starts;
    for (const auto& event : set.deviceEvents) {
        // Whole-day and repeating events are ruled out because distinct start texts would not be
        // enough to keep those apart.
        EXPECT_FALSE(event.wholeday()) << event.description();
        EXPECT_FALSE(event.hasRecurrenceRules()) << event.description();
        // insert() reports false when the same start text is already in the set, so a tie is
        // caught at its second event.
        EXPECT_TRUE(starts.insert(std::string(event.startTextView())).second) << event.description();
    }
}

TEST(GenData, DayColoursAreKeyedByLocalMidnightInTheZoneGiven) {
    // A day colour is stored as the UTC ticks of the day's local midnight: in Tokyo nine hours earlier.
    std::map<std::string, std::int64_t, std::less<>> firstTicks;
    for (const char* zone : {"UTC", "Asia/Tokyo"}) {
        Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
        // The zone is a global option and stands before the command; everything else is the same
        // in both runs, so only the zone can move the ticks.
        const auto made = RunCli({"--tz", zone, "gen-data", "--out", out.path().string(), "--offices", "1",
                                  "--years", "1", "--other-events", "0", "--day-colors"});
        ASSERT_EQ(made.status, 0) << made.err;
        simdjson::dom::parser parser;
        simdjson::dom::element data;
        ASSERT_EQ(parser.load((out / "LocalData.json").string()).get(data), simdjson::SUCCESS);
        // Compares the first entry of each file, which stands for the same day in both.
        firstTicks[zone] = std::int64_t(data["backgroundColorInfos"].at(0)["m_TicksUTC"]);
    }
    // A tick is 100 nanoseconds, ten million to the second, so nine hours are 324,000,000,000
    // ticks. The LL keeps the product out of 32-bit arithmetic, where it would overflow.
    EXPECT_EQ(firstTicks["UTC"] - firstTicks["Asia/Tokyo"], 9LL * 3600 * 10'000'000);
}

// The data sets model a person who has used the app for long: every hint and card seen, unless asked
// to leave them due.
TEST(GenData, TheTutorialCountsAsSeenUnlessItIsLeftDue) {
    for (const bool due : {false, true}) {
        Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
        std::vector<std::string> args{"gen-data", "--out", out.path().string(), "--offices", "1",
                                      "--years",  "1",     "--other-events",    "0"};
        if (due) {
            args.emplace_back("--tutorial-due");
        }
        const auto made = RunCli(args);
        ASSERT_EQ(made.status, 0) << made.err;
        simdjson::dom::parser parser;
        simdjson::dom::element data;
        ASSERT_EQ(parser.load((out / "LocalData.json").string()).get(data), simdjson::SUCCESS);
        // Returns how many flags the list holds and how many of them are set. Both are needed: an
        // empty list would otherwise look the same as one where everything is still due.
        const auto count = [&](const char* key) {
            std::size_t entries = 0;
            std::size_t seen = 0;
            for (simdjson::dom::element entry : data["tutorialInfo"][key].get_array()) {
                ++entries;
                seen += bool(entry) ? 1 : 0;
            }
            return std::pair{entries, seen};
        };
        const auto [hints, hintsSeen] = count("tutorialDone");
        const auto [cards, cardsSeen] = count("tutorialCardDone");
        EXPECT_EQ(hints, 9u);
        EXPECT_EQ(cards, 2u);
        EXPECT_EQ(hintsSeen, due ? 0u : 9u) << "due " << due;
        EXPECT_EQ(cardsSeen, due ? 0u : 2u) << "due " << due;
    }
}

TEST(GenData, DeviceAndHolidayCalendarsGoIntoTheCalendarFolderAndTheSettingsShowThem) {
    Talvorn::Testing::TemporaryDirectory out("talvorn-cli-gen");
    // Neither subfolder exists yet, so the tool has to create both of them.
    const auto data = out / "data";
    const auto calendars = out / "calendars";
    // Kept as a list because the same command is run again below, first unchanged and then with
    // --force.
    const std::vector<std::string> generate = {"gen-data",
                                               "--out",
                                               data.string(),
                                               "--calendar-folder",
                                               calendars.string(),
                                               "--years",
                                               "1",
                                               "--first-year",
                                               "2024",
                                               "--other-events",
                                               "80",
                                               "--language",
                                               "ja",
                                               "--device-calendar",
                                               "--holidays",
                                               "--start-weekday",
                                               "1",
                                               "--font-size",
                                               "4",
                                               "--holiday-style",
                                               "0"};
    const auto made = RunCli(generate);
    ASSERT_EQ(made.status, 0) << made.err;
    // A quarter of the 80 other events makes 20. The text is cut off before the number of
    // holidays, which is not checked here.
    EXPECT_NE(made.out.find("Wrote 20 device calendar events and "), std::string::npos) << made.out;
    for (const char* marker : {"holiday", "readonly", "displayname", "color"}) {
        EXPECT_TRUE(std::filesystem::exists(calendars / "holidays" / marker)) << marker;
    }
    // The device calendar must not carry the marks of the holiday calendar, or it would be treated
    // as one.
    EXPECT_FALSE(std::filesystem::exists(calendars / "personal" / "readonly"));
    EXPECT_FALSE(std::filesystem::exists(calendars / "personal" / "holiday"));

    // This parser is used again for the events, and a new parse invalidates the earlier document,
    // so every setting has to be read before that.
    simdjson::dom::parser parser;
    simdjson::dom::element setting;
    ASSERT_EQ(parser.load((data / "ApplicationSetting.json").string()).get(setting), simdjson::SUCCESS);
    EXPECT_TRUE(bool(setting["m_UseDeviceCalendar"]));
    EXPECT_TRUE(bool(setting["m_DisplayHolidays"]));
    EXPECT_EQ(std::int64_t(setting["m_StartWeekday"]), 1);
    EXPECT_EQ(std::int64_t(setting["m_FontSize"]), 4);
    EXPECT_EQ(std::int64_t(setting["m_HolidayDisplayStyle"]), 0);

    // Golden Week 2024: Children's Day falls on a Sunday, so the Monday after is a substitute holiday.
    const auto run = RunCli({"--data-dir", data.string(), "--calendars", calendars.string(), "events",
                             "--from", "2024-01-01", "--to", "2024-12-31", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(run.out).get(root), simdjson::SUCCESS);
    std::map<std::string, std::string, std::less<>> holidays;
    std::map<std::string, int, std::less<>> perCalendar;
    for (auto event : root["events"].get_array()) {
        const std::string calendar{std::string_view(event["calendarID"])};
        ++perCalendar[calendar];
        if (calendar == "holidays") {
            EXPECT_TRUE(bool(event["wholeday"]));
            // Keyed by the date with dots, as the start text has it: 2024.05.03.
            holidays[std::string(std::string_view(event["start"])).substr(0, 10)] =
                std::string_view(event["title"]);
        }
    }
    // A date without a holiday gives an empty title through operator[], so a missing holiday shows
    // as a failed comparison.
    EXPECT_EQ(holidays["2024.05.03"], "憲法記念日");
    EXPECT_EQ(holidays["2024.05.05"], "こどもの日");
    EXPECT_EQ(holidays["2024.05.06"], "振替休日");
    EXPECT_EQ(holidays["2024.07.15"], "海の日");
    // The substitute holiday lasts a single day and must not spill into the Tuesday.
    EXPECT_EQ(holidays.count("2024.05.07"), 0u);
    EXPECT_GE(perCalendar["personal"], 20);
    // The year has 366 days with at least one shift each, and 60 of the 80 other events remain
    // once 20 have gone to the device calendar.
    EXPECT_GE(perCalendar["local_000"], 366 + 60);

    // The calendars are not replaced unless told to, and they need a folder to go to.
    const auto refused = RunCli(generate);
    EXPECT_EQ(refused.status, 1);
    std::vector<std::string> forced = generate;
    forced.push_back("--force");
    const auto again = RunCli(forced);
    EXPECT_EQ(again.status, 0) << again.err;
    // The output folder is a fresh one, so status 2 comes from the missing --calendar-folder and
    // not from files already there.
    EXPECT_EQ(RunCli({"gen-data", "--out", (out / "other").string(), "--holidays"}).status, 2);
}

} // namespace
