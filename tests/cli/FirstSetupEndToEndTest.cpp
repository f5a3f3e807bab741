// The first start as a user goes through it: the built app on an empty data folder, driven only by taps
// on names and texts, by typing and by keys, picks a text size, opens the setup from the Shift button,
// makes the workplace (name, hourly wage, monthly pay) and its first shift, and quits. talvorn-cli then
// knows the workplace, and a restart goes straight to the month.

#include "cli/CliRunner.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <simdjson.h>
#include <string>
#include <vector>

namespace {

using CliTest::RunProgram;

const std::string kLeakOptions = std::string("LSAN_OPTIONS=suppressions=") + TALVORN_LSAN_SUPPRESSIONS;

struct EmptyData {
    Talvorn::Testing::TemporaryDirectory data{"talvorn-first-setup"};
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

TEST(FirstSetupEndToEnd, AFirstStartSetsUpTheWorkplaceThatTheCliAndARestartSee) {
    EmptyData dir;
    std::string script = "frames 10\n"
                         "expect-text Text size\n"
                         "tap-name FontSize-3\n"
                         "tap-text Start\n"
                         "wait-idle\n"
                         "expect-no-text Text size\n"
                         // The first-use hint at the new event's button, tapped away.
                         "frames 10\n"
                         "wait-idle\n"
                         "tap-name TutorialHint/Locator/Balloon\n"
                         "wait-idle\n"
                         "tap-name MenuShift\n"
                         "wait-idle\n"
                         "expect-text Cancel setup\n"
                         "tap-name OfficeName/Field\n"
                         "type Harbour Cafe\n"
                         "key return\n"
                         "tap-name Salary\n"
                         "wait-idle\n";
    // The wage on the number keypad: the default cleared, then 1100 typed on the keyboard.
    for (int i = 0; i < 8; ++i) {
        script += "key backspace\n";
    }
    script += "key 1\nkey 1\nkey 0\nkey 0\n"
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
              "expect-text 08:00 - 17:00\n"
              "tap-name ShiftName/Field\n"
              "type Early\n"
              "key return\n"
              "tap-text Finish\n"
              "wait-idle\n"
              "expect-no-text Cancel setup\n"
              // Set up: the next hint points at the Shift button.
              "expect-text Tap here to start entering your shifts.\n"
              "tap-name TutorialHint/Locator/Balloon\n"
              "wait-idle\n";
    const auto setupScript = dir.data / "setup.script";
    CliTest::WriteFile(setupScript, script);
    const auto setup = RunProgram(TALVORN_APP_PATH, dir.AppArgs(setupScript), "env " + kLeakOptions);
    ASSERT_EQ(setup.status, 0) << setup.err;

    const auto paydays = CliTest::RunCli({"--data-dir", dir.data.path().string(), "--locale", "en-US", "--tz",
                                          "UTC", "paydays", "--month", "2024-05", "--json"});
    ASSERT_EQ(paydays.status, 0) << paydays.err;
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(paydays.out).get(root), simdjson::SUCCESS) << paydays.out;
    simdjson::dom::array list = root["paydays"].get_array();
    ASSERT_EQ(list.size(), 1u) << paydays.out;
    EXPECT_EQ(std::string_view(list.at(0)["office"]), "Harbour Cafe");

    // Started again: no text size page and no setup, the month and its menu at once; the Shift button
    // now stamps with the new template.
    const auto restartScript = dir.data / "restart.script";
    CliTest::WriteFile(restartScript, "frames 10\n"
                                      "expect-no-text Text size\n"
                                      "expect-text Wed\n"
                                      "tap-name MenuShift\n"
                                      "wait-idle\n"
                                      // Stamping for the first time: its hint, tapped away.
                                      "tap-name TutorialHint/Locator/Balloon\n"
                                      "wait-idle\n"
                                      "expect-text Early\n"
                                      "expect-no-text Cancel setup\n");
    const auto restart = RunProgram(TALVORN_APP_PATH, dir.AppArgs(restartScript), "env " + kLeakOptions);
    ASSERT_EQ(restart.status, 0) << restart.err;
}

} // namespace
