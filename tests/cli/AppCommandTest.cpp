// The app's own command: without a display it boots and reports, with one it opens its window, and
// --headless runs a script against the booted app.

#include "cli/CliRunner.h"
#include "support/TemporaryDirectory.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <vector>

namespace {

using CliTest::RunProgram;

struct AppRun {
    Talvorn::Testing::TemporaryDirectory data{"talvorn-app-data"};
    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--data-dir",  data.path().string(),
                                         "--cache-dir", (data / "cache").string(),
                                         "--locale",    "en-US",
                                         "--tz",        "UTC"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    bool Booted() const { return std::filesystem::exists(data / "ApplicationSetting.json"); }
};

// Under the address sanitizer the app reports what system libraries keep until exit; those are not ours.
const std::string kLeakOptions = std::string("LSAN_OPTIONS=suppressions=") + TALVORN_LSAN_SUPPRESSIONS;
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY " + kLeakOptions;
const std::string kAnyDisplay = "env " + kLeakOptions;

TEST(AppCommand, WithoutADisplayItBootsAndPrintsTheReport) {
    AppRun app;
    const auto run = RunProgram(TALVORN_APP_PATH, app.Args({}), kNoDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Boot: every step succeeded"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("first boot: yes"), std::string::npos);
    EXPECT_TRUE(app.Booted());

    // Asked for a window where there is no display: a clear failure, not a silent report.
    const auto window = RunProgram(TALVORN_APP_PATH, app.Args({"--window"}), kNoDisplay);
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.err.find("no display"), std::string::npos) << window.err;
}

TEST(AppCommand, WithADisplayItOpensTheWindowUnlessAReportIsAskedFor) {
    Talvorn::Testing::VirtualDisplay virtualDisplay;
    if (!virtualDisplay.Name()) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    AppRun app;
    // SDL loads the X11 libraries at run time and unloads them at exit, so what they keep cannot even be
    // named for a suppression: leak checks of the window stay with the in-process host tests.
    const std::string display =
        "env -u WAYLAND_DISPLAY DISPLAY=" + *virtualDisplay.Name() + " ASAN_OPTIONS=detect_leaks=0";
    const auto window = RunProgram(TALVORN_APP_PATH, app.Args({"--measure-seconds", "0.5"}), display);
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_NE(window.out.find("Window frame rate"), std::string::npos) << window.out << window.err;
    EXPECT_EQ(window.out.find("Boot:"), std::string::npos);
    EXPECT_TRUE(app.Booted());

    const auto report = RunProgram(TALVORN_APP_PATH, app.Args({"--report"}), display);
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("first boot: no"), std::string::npos) << report.out;
}

TEST(AppCommand, HeadlessRunsTheScriptAgainstTheBootedApp) {
    AppRun app;
    const auto script = app.data / "start.script";
    CliTest::WriteFile(script, "frames 3\nshot page.png\n");
    const auto out = app.data / "shots";
    std::filesystem::create_directories(out);
    const auto run =
        RunProgram(TALVORN_APP_PATH,
                   app.Args({"--headless", "--script", script.string(), "--out", out.string()}), kAnyDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out / "page.png"));
    EXPECT_TRUE(app.Booted());

    const auto noScript = RunProgram(TALVORN_APP_PATH, app.Args({"--headless"}), kAnyDisplay);
    EXPECT_EQ(noScript.status, 2);
    CliTest::WriteFile(script, "frames 1\nfly 3 4\n");
    const auto badScript =
        RunProgram(TALVORN_APP_PATH, app.Args({"--headless", "--script", script.string()}), kAnyDisplay);
    EXPECT_EQ(badScript.status, 1);
    EXPECT_FALSE(badScript.err.empty());
}

TEST(AppCommand, TheBootedAppOpensTheMonthCalendarWithItsMenu) {
    AppRun app;
    const auto script = app.data / "month.script";
    // A first start: the text size page, then today's month with its weekday header; Page Down and the
    // Today button bring the month back; without a workplace the pay button opens the first-run setup,
    // and the menu button opens the settings menu, whose calendar settings ask the first-use questions (one
    // answered goes), and Escape goes back and closes. The new event's first-use hint points at its button
    // until it is tapped away.
    CliTest::WriteFile(script, "frames 10\n"
                               "expect-text Text size\n"
                               "tap-name LandingStart\n"
                               "wait-idle\n"
                               "expect-text Wed\n"
                               "frames 10\n"
                               "wait-idle\n"
                               "expect-text Tap here to add an event.\n"
                               "tap-name TutorialHint/Locator/Balloon\n"
                               "wait-idle\n"
                               "expect-no-text Tap here to add an event.\n"
                               "tap-name MenuToday\n"
                               "wait-idle\n"
                               "key PageDown\n"
                               "wait-idle\n"
                               "tap-name Day-2024-06-20\n"
                               "tap-name MenuToday\n"
                               "wait-idle\n"
                               "tap-name Day-2024-05-20\n"
                               "tap-name MenuSalary\n"
                               "wait-idle\n"
                               "expect-text Cancel setup\n"
                               "tap-text Cancel setup\n"
                               "wait-idle\n"
                               "expect-no-text Cancel setup\n"
                               "tap-name MenuEtc\n"
                               "wait-idle\n"
                               "expect-text Calendar settings\n"
                               "tap-name EtcItem-SETTING_OF_CALENDAR\n"
                               "wait-idle\n"
                               "expect-text Show public holidays on the calendar?\n"
                               "tap-name TutorialCardDisplayHolidays/TutorialCardNo\n"
                               "wait-idle\n"
                               "expect-no-text Show public holidays on the calendar?\n"
                               "key escape\n"
                               "wait-idle\n"
                               "key escape\n"
                               "wait-idle\n"
                               "expect-no-text Calendar settings\n");
    const auto run = RunProgram(
        TALVORN_APP_PATH, app.Args({"--headless", "--now", "2024-05-15T08:00", "--script", script.string()}),
        kAnyDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Every event of 2024 as one line of its fields each, sorted, as talvorn-cli lists them.
std::vector<std::string> EventsOf2024(const std::filesystem::path& data) {
    const auto run = CliTest::RunCli({"--data-dir", data.string(), "--today", "2024-05-15", "events",
                                      "--from", "2024-01-01", "--to", "2024-12-31", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    std::vector<std::string> lines;
    if (parser.parse(run.out).get(root) != simdjson::SUCCESS) {
        ADD_FAILURE() << run.out;
        return lines;
    }
    for (simdjson::dom::object event : root["events"]) {
        // Occurrences of a series get fresh identifiers in each listing: everything else is compared.
        std::string line;
        for (auto field : event) {
            if (field.key != "id") {
                line += std::string(field.key) + "=" + simdjson::to_string(field.value) + ";";
            }
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A user's session on a generated year: three months forward by drags, back with Today, a day opened, one
// of its events deleted. Afterwards the command-line tool lists every event as before but that one.
TEST(AppCommand, APagedMonthTodayAndADeletionAreWhatTheToolSeesAfterwards) {
    AppRun app;
    const auto generated =
        CliTest::RunCli({"gen-data", "--out", app.data.path().string(), "--offices", "2", "--years", "1",
                         "--first-year", "2024", "--other-events", "300", "--seed", "1", "--force"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    const std::vector<std::string> before = EventsOf2024(app.data.path());
    ASSERT_GT(before.size(), 100u);

    const auto script = app.data / "session.script";
    CliTest::WriteFile(script, "frames 10\n"
                               "wait-idle\n"
                               "drag 900 1200 100 1200 0.3\n"
                               "wait-idle\n"
                               "drag 900 1200 100 1200 0.3\n"
                               "wait-idle\n"
                               "drag 900 1200 100 1200 0.3\n"
                               "wait-idle\n"
                               // Only August's page shows this day, only May's the one after Today.
                               "tap-name Day-2024-08-15\n"
                               "wait-idle\n"
                               "tap-name MenuToday\n"
                               "wait-idle\n"
                               "tap-name Day-2024-05-22\n"
                               "wait-idle\n"
                               "tap-name DayDetailDelete\n"
                               "wait-idle\n"
                               "tap-name EventItem-0/DeleteButton\n"
                               "wait-idle\n"
                               "wait 1\n");
    const auto run = RunProgram(
        TALVORN_APP_PATH, app.Args({"--headless", "--now", "2024-05-15T08:00", "--script", script.string()}),
        kAnyDisplay);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> after = EventsOf2024(app.data.path());
    ASSERT_EQ(after.size() + 1, before.size()) << "exactly one event is gone";
    std::vector<std::string> gone;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    ASSERT_EQ(gone.size(), 1u);
    // The first row of the day's list: that day's shift.
    EXPECT_NE(gone[0].find("start=\"2024.05.22."), std::string::npos) << gone[0];
    EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()))
        << "every other event is unchanged";
}

TEST(AppCommand, DamagedSettingsAreKeptAndTheReportSaysSo) {
    AppRun app;
    ASSERT_EQ(RunProgram(TALVORN_APP_PATH, app.Args({}), kNoDisplay).status, 0); // a first boot
    const std::string damaged = "{\"m_Revision\":3,";
    CliTest::WriteFile(app.data / "ApplicationSetting.json", damaged);
    CliTest::WriteFile(app.data / "ApplicationSetting.bak", "[1");
    const auto run = RunProgram(TALVORN_APP_PATH, app.Args({"--now", "2024-03-05T08:30"}), kNoDisplay);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string kept = (app.data / "ApplicationSetting.json.damaged-20240305T083000Z").string();
    const std::string keptBackup = (app.data / "ApplicationSetting.bak.damaged-20240305T083000Z").string();
    EXPECT_NE(run.out.find("Boot: every step succeeded, with warnings (see Data)"), std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("  warning: ApplicationSetting.json and ApplicationSetting.bak were damaged; kept as " +
                     kept + ", " + keptBackup + "; using defaults\n"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(CliTest::Snapshot(app.data.path())["ApplicationSetting.json.damaged-20240305T083000Z"],
              damaged);
    // The run's saves (the defaults written back at exit) left the kept copies alone; the next start is
    // clean.
    const auto again = RunProgram(TALVORN_APP_PATH, app.Args({"--now", "2024-03-05T08:30"}), kNoDisplay);
    EXPECT_NE(again.out.find("Boot: every step succeeded (target"), std::string::npos) << again.out;
    EXPECT_EQ(CliTest::Snapshot(app.data.path())["ApplicationSetting.json.damaged-20240305T083000Z"],
              damaged);
    EXPECT_EQ(CliTest::Snapshot(app.data.path())["ApplicationSetting.bak.damaged-20240305T083000Z"], "[1");
}

TEST(AppCommand, DamagedLocalDataBootsIntoTheErrorPageAndAResetStartsAfresh) {
    AppRun app;
    ASSERT_EQ(RunProgram(TALVORN_APP_PATH, app.Args({}), kNoDisplay).status, 0); // a first boot
    CliTest::WriteFile(app.data / "LocalData.json", "{\"m_Revision\":");
    CliTest::WriteFile(app.data / "LocalData.bak", "[1");
    const auto script = app.data / "reset.script";
    CliTest::WriteFile(script,
                       "frames 60\n"
                       "expect-text Failed to load data\n"
                       "tap-text Reset data and restart\n"
                       "expect-text Reset app data?\n"
                       "tap-text Delete and restart\n"
                       "wait-idle\n"
                       "frames 60\n"
                       "expect-text First start: every step succeeded and the save files were created.\n");
    const auto run = RunProgram(
        TALVORN_APP_PATH, app.Args({"--headless", "--status", "--script", script.string()}), kAnyDisplay);
    EXPECT_EQ(run.status, 0) << run.err;

    // After the exit: fresh save files, neither the damaged ones nor the copies kept of them.
    const auto files = CliTest::Snapshot(app.data.path());
    for (const char* name :
         {"ApplicationSetting.json", "LocalData.json", "LocalCalendarData.json", "TemporaryData.json"}) {
        EXPECT_EQ(files.count(name), 1u) << name;
    }
    for (const auto& [name, text] : files) {
        EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
    }
    EXPECT_EQ(files.count("LocalData.bak"), 0u);
    EXPECT_NE(files.at("LocalData.json"), "{\"m_Revision\":");
    const auto again = RunProgram(TALVORN_APP_PATH, app.Args({}), kNoDisplay);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("Boot: every step succeeded (target"), std::string::npos) << again.out;
}

} // namespace
