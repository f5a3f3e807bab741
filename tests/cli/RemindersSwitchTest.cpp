// `talvorn-cli reminders [on|off]`: the desktop's answer to the notification permission.

#include "cli/CliRunner.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using CliTest::RunCli;

// The runs share one data directory, so their order matters: each sees what the earlier ones left
// in its files.
TEST(RemindersSwitch, ShowsSwitchesOffWithdrawingWhatIsArmedAndOnAgain) {
    Talvorn::Testing::TemporaryDirectory data{"talvorn-cli-reminders"};
    const std::string dir = data.path().string();
    // The fire time is decades ahead, so the reminder is still pending when the switch goes off.
    CliTest::WriteFile(data / "ScheduledNotifications.json",
                       R"({"lastId": 4, "notifications": [{"id": 4, "title": "Dentist", "text": "",)"
                       R"( "fireTime": "2099-05-01T08:50:00", "fireAtUnixSeconds": 4081567800,)"
                       R"( "icon": "icon_0", "channel": "MarrowgateChannel"}]})");
    // Event "a" refers to the notification above by its id, here the string "4" rather than a
    // number.
    CliTest::WriteFile(data / "NotificationDataTable.json",
                       R"({"m_Datas": [{"m_EventID": "a", "m_NotificationIDs": ["4"]}]})");

    const auto shown = RunCli({"--data-dir", dir, "reminders"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "Reminders: on\n"); // allowed until switched off

    const auto off = RunCli({"--data-dir", dir, "reminders", "off"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, "Reminders: off\n");
    // The table must be gone as a file, while the schedule must remain without its entry: at()
    // throws if the name is missing.
    const auto files = CliTest::Snapshot(data.path());
    EXPECT_EQ(files.count("NotificationDataTable.json"), 0u);
    EXPECT_EQ(files.at("ScheduledNotifications.json").find("Dentist"), std::string::npos);
    EXPECT_NE(files.at("DesktopSettings.json").find("\"notificationsAllowed\": false"), std::string::npos);
    // Asking again without an argument shows that "off" outlasts the run that set it.
    EXPECT_EQ(RunCli({"--data-dir", dir, "reminders"}).out, "Reminders: off\n");

    const auto on = RunCli({"--data-dir", dir, "reminders", "on"});
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.out, "Reminders: on\n");

    // Any nonzero status will do for an unknown word or a missing data directory.
    EXPECT_NE(RunCli({"--data-dir", dir, "reminders", "maybe"}).status, 0);
    EXPECT_NE(RunCli({"--data-dir", (data / "missing").string(), "reminders", "off"}).status, 0);
}

} // namespace
