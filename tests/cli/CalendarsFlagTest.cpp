// A calendar folder named on the command line is read although the app's switches for device calendars
// and holidays are off (as on every new data set): the user asked for it. The run says so, and neither the
// data directory nor the folder changes.

#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using CliTest::Fixture;
using CliTest::RunCli;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(CalendarsFlag, AFolderGivenIsReadEvenWithTheSwitchesOffAndNothingChanges) {
    Talvorn::Testing::TemporaryDirectory data("talvorn-cli-switches-off");
    std::filesystem::copy(Fixture("holidays") / "data", data.path(),
                          std::filesystem::copy_options::recursive);
    std::string setting = ReadAll(data.path() / "ApplicationSetting.json");
    Replace(setting, R"("m_UseDeviceCalendar": true)", R"("m_UseDeviceCalendar": false)");
    Replace(setting, R"("m_DisplayHolidays": true)", R"("m_DisplayHolidays": false)");
    CliTest::WriteFile(data.path() / "ApplicationSetting.json", setting);

    const auto calendars = Fixture("holidays") / "calendars";
    const auto dataBefore = CliTest::Snapshot(data.path());
    const auto calendarsBefore = CliTest::Snapshot(calendars);
    const auto run = RunCli({"--data-dir", data.path().string(), "--calendars", calendars.string(), "events",
                             "--from", "2024-05-15", "--to", "2024-05-15", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("title":"Founders' Day")"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("device calendars are off in the app's settings; reading \"" + calendars.string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(CliTest::Snapshot(data.path()), dataBefore);
    EXPECT_EQ(CliTest::Snapshot(calendars), calendarsBefore);

    // Without the flag the stored switches hold: no device events, no word about them.
    const auto plain = RunCli({"--data-dir", data.path().string(), "events", "--from", "2024-05-15", "--to",
                               "2024-05-15", "--json"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("Founders' Day"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.err.find("device calendars are off"), std::string::npos) << plain.err;
}

} // namespace
