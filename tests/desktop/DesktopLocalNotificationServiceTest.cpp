// The desktop's notification service: its records in the data directory, for talvorn-reminders.

#include "desktop/DesktopLocalNotificationService.h"

#include "desktop/ScheduledNotificationFile.h"
#include "platform/Clock.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace Talvorn::Platform;
using Desktop::DesktopLocalNotificationService;
using Desktop::ScheduledNotification;
using Desktop::ScheduledNotificationFile;
using Desktop::ScheduledNotificationStore;

// Members are built in declaration order, and the order matters: the folder must exist before the
// environment takes its path. On the way out the same order runs backwards, so the folder goes
// last.
struct DesktopNotifications : ::testing::Test {
    Talvorn::Testing::TemporaryDirectory folder{"talvorn-desktop-notifications"};
    PosixFileSystem files;
    ScopedEnvironment environment{files, folder.path().string()};
    // 2024-05-01 08:00 local is 06:00 UTC.
    ScopedClockOverride clock{std::make_shared<FixedClock>(DateTime(2024, 5, 1, 8, 0), 120)};
    bool allowed = true;
    // The lambda captures this and reads allowed at the moment it is called, so a test can change
    // the permission on a service that is already built.
    DesktopLocalNotificationService service{[this] { return allowed; }};

    static LocalNotification At(int hour, int minute, const char* title) {
        return {title, "Wed, May 1 09:00 - 10:00", DateTime(2024, 5, 1, hour, minute), "icon_0"};
    }
    ScheduledNotificationFile Read() const { return ScheduledNotificationStore::TryLoadData().data.value(); }
};

TEST_F(DesktopNotifications, SchedulingRecordsEachWithARisingIdentifierThatIsNeverGivenTwice) {
    EXPECT_EQ(service.GetPermissionStatus(), NotificationPermission::Allowed);
    EXPECT_EQ(service.Schedule(At(8, 50, "Dentist"), "MarrowgateChannel"), 1);
    EXPECT_EQ(service.ScheduleAll({At(9, 0, "a"), At(9, 5, "b")}, "MarrowgateChannel"),
              (std::vector<std::optional<int>>{2, 3}));
    ScheduledNotificationFile file = Read();
    ASSERT_EQ(file.notifications.size(), 3u);
    const ScheduledNotification& first = file.notifications[0];
    EXPECT_EQ(first.title, "Dentist");
    EXPECT_EQ(first.text, "Wed, May 1 09:00 - 10:00");
    EXPECT_EQ(first.fireTime, "2024-05-01T08:50:00");
    // The record holds the time twice: fireTime is the local wall time without an offset, while
    // this number fixes the instant. With the clock's offset of 120 minutes, 08:50 becomes 06:50
    // UTC.
    EXPECT_EQ(first.fireAtUnixSeconds, 1714546200); // 2024-05-01 06:50 UTC
    EXPECT_EQ(first.icon, "icon_0");
    EXPECT_EQ(first.channel, "MarrowgateChannel");

    EXPECT_TRUE(service.Cancel(2));
    EXPECT_FALSE(service.Cancel(2));
    // The unknown 42 is passed over without stopping the removal of 1, which leaves only record 3.
    service.CancelEach({1, 42});
    ASSERT_EQ(Read().notifications.size(), 1u);
    EXPECT_EQ(Read().notifications[0].id, 3);

    // Another service object (the next start of the app) goes on counting; the reset keeps the count too.
    service.CancelAll();
    EXPECT_TRUE(Read().notifications.empty());
    // A null permission callback does not block scheduling. The identifier is 4 although no record
    // is left, so the count comes from what is stored and not from the records present.
    DesktopLocalNotificationService next{nullptr};
    EXPECT_EQ(next.Schedule(At(9, 10, "c"), "MarrowgateChannel"), 4);
}

TEST_F(DesktopNotifications, RecordsTooOldToBeShownAreLeftOutOfTheNextWrite) {
    // Now is May 1 08:00, so this record is three days past and the next one is one day past. Both
    // still receive identifiers.
    const LocalNotification old{"old", "", DateTime(2024, 4, 28, 8, 0), "icon_0"};
    const LocalNotification recent{"recent", "", DateTime(2024, 4, 30, 8, 0), "icon_0"};
    ASSERT_EQ(service.ScheduleAll({old, recent}, "MarrowgateChannel"),
              (std::vector<std::optional<int>>{1, 2}));
    ASSERT_EQ(service.Schedule(At(9, 0, "new"), "MarrowgateChannel"), 3);
    std::vector<std::string> titles;
    for (const ScheduledNotification& record : Read().notifications) {
        titles.push_back(record.title);
    }
    // More than two days past: talvorn-reminders would never show it; one day past may still be shown.
    EXPECT_EQ(titles, (std::vector<std::string>{"recent", "new"}));
}

TEST_F(DesktopNotifications, RefusedPermissionAndAnUnreadableFileScheduleNothing) {
    allowed = false;
    EXPECT_EQ(service.GetPermissionStatus(), NotificationPermission::Denied);
    EXPECT_EQ(service.Schedule(At(8, 50, "x"), "MarrowgateChannel"), std::nullopt);
    // A refusal comes before any write, so not even an empty file appears.
    EXPECT_FALSE(std::filesystem::exists(folder / "ScheduledNotifications.json"));

    allowed = true;
    {
        // The inner block closes the stream, so the cut-off text is on disk before the service
        // reads it.
        std::ofstream out(folder / "ScheduledNotifications.json");
        out << "{\"lastId\": 9, \"notif";
    }
    // Writing over it would give its identifiers again.
    EXPECT_EQ(service.Schedule(At(8, 50, "x"), "MarrowgateChannel"), std::nullopt);
    EXPECT_TRUE(ScheduledNotificationStore::TryLoadData().isFailed());
    // The reset of all data leaves nothing armed even then.
    service.CancelAll();
    // Read takes the value of a successful load, so this also shows that the reset replaced the
    // broken file with a readable one.
    EXPECT_TRUE(Read().notifications.empty());
}

} // namespace
