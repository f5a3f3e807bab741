// Reminders in the running app: the boot step's permission, the month calendar's refresh of repeating
// events' reminders when it starts, and a reminder table found unreadable at boot.

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "base/Log.h"
#include "calendar/EventData.h"
#include "calendar/RecurrenceRule.h"
#include "data/Database.h"
#include "desktop/ScheduledNotificationFile.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/TextContext.h"
#include "notifications/NotificationManager.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/plugin/ILocalNotificationService.h"
#include "savedata/SaveDataManager.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::EventData;
using Platform::DateTime;
using Platform::NotificationPermission;

// Keeps notifications in memory in place of a platform service, so a test can see what is armed.
// Permission is reported as allowed from the start, which is why RequestPermission has nothing to
// do.
class RecordingService final : public Platform::ILocalNotificationService {
public:
    void RegisterChannel(const Platform::NotificationChannel& channel) override {
        channels.push_back(channel.id);
    }
    void RequestPermission() override {}
    NotificationPermission GetPermissionStatus() override { return NotificationPermission::Allowed; }
    std::optional<int> Schedule(const Platform::LocalNotification& notification, std::string_view) override {
        // Ids start at 1 and rise, and the map is sorted by id. So begin() is the entry armed
        // first and rbegin() the one armed last, which need not be the earliest and latest fire
        // times.
        scheduled.emplace(++lastId, notification.fireTime);
        return lastId;
    }
    // True only if the id was still armed; a second cancel of the same id returns false.
    bool Cancel(int id) override { return scheduled.erase(id) > 0; }
    // Counted so that a test can tell a full reset from single cancels. lastId is not reset, so an
    // id is not handed out twice.
    void CancelAll() override {
        ++cancelAllCount;
        scheduled.clear();
    }
    std::vector<std::string> channels;
    std::map<int, DateTime> scheduled;
    int lastId = 0;
    int cancelAllCount = 0;
};

// Kept apart from BootedApp so that several boots in one test share one folder, and a later app
// finds what an earlier one saved. It must be declared before the apps, so that it outlives them.
struct DataFolder {
    Testing::TemporaryDirectory scratch{"talvorn-app-reminders"};
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    std::string textLanguage = Engine::TextContext::Instance().Language();
    ~DataFolder() { Engine::TextContext::Instance().SetLanguage(textLanguage); }
};

// The app booted into the month calendar at `now`, until its start-up has run.
struct BootedApp {
    explicit BootedApp(DateTime now) : clock(std::make_shared<Platform::FixedClock>(now)) {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Stops when the calendar reports its initialization done, or after 600 frames. Tests
        // assert Started() to tell the two apart.
        for (int frame = 0; frame < 600 && !Started(); ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
    }
    ~BootedApp() {
        // Writes out pending saves before the app goes, so that the next boot on the same folder
        // reads them. The manager may be missing if the boot did not get that far, hence the null
        // check.
        if (auto* saves = Marrowgate::SaveData::SaveDataManager::Instance()) {
            saves->FlushPendingSaves();
        }
        runtime.Quit();
        runtime.Tick();
    }
    // Finding the Calendar is not enough: its start-up work, which includes the refresh of
    // reminders, must have run too.
    bool Started() {
        auto* calendar = runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>();
        return calendar != nullptr && calendar->IsInitializeDone();
    }

    // The clock and the log capture come before the runtime, so the boot already sees the fixed
    // time and its log lines are caught.
    Platform::ScopedClockOverride clock;
    Base::ScopedLogCapture log;
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

// A daily event from 1 May, 09:00 to 17:00. The alarm offset is in seconds: -600 is ten minutes
// before the start, so each day's reminder is due at 08:50.
EventData DailyWithReminder() {
    EventData event;
    event.SetTitle("Early shift");
    event.SetCalendarID("local_000");
    event.SetupDate(Marrowgate::Data::Period(2024, 5, 1, 9, 0, 17, 0));
    event.SetAlarms({Marrowgate::Data::Alarm(-600)});
    event.SetRecurrenceRule(
        Marrowgate::Data::RecurrenceRule(Marrowgate::Data::RecurrenceRule::FREQUENCY_DAILY, 1));
    return event;
}

TEST(AppReminders, TheMonthCalendarMovesTheRepeatingRemindersOnAndAnUnreadableTableIsRebuilt) {
    DataFolder data;
    {
        auto service = std::make_shared<RecordingService>();
        Platform::ScopedLocalNotificationServiceOverride scope(service);
        BootedApp app(DateTime(2024, 5, 15, 8, 0));
        ASSERT_TRUE(app.Started());
        EXPECT_EQ(service->channels, std::vector<std::string>{"MarrowgateChannel"});
        EXPECT_TRUE(
            app.log.Contains(Base::LogLevel::Info, "通知パーミッションリクエストが完了 status:Allowed"));
        Database::SaveNewEvent(DailyWithReminder());
        ASSERT_FALSE(service->scheduled.empty());
        // It is 08:00, so the reminder at 08:50 today is still ahead and comes first; the days
        // from 1 to 14 May are skipped.
        EXPECT_EQ(service->scheduled.begin()->second, DateTime(2024, 5, 15, 8, 50));
    }
    {
        // Five days later, on a service that has nothing armed: the month calendar's start schedules the
        // window from today.
        auto service = std::make_shared<RecordingService>();
        Platform::ScopedLocalNotificationServiceOverride scope(service);
        BootedApp app(DateTime(2024, 5, 20, 12, 0));
        ASSERT_TRUE(app.Started());
        ASSERT_FALSE(service->scheduled.empty());
        // At noon today's 08:50 has passed, so the first one armed is tomorrow's.
        EXPECT_EQ(service->scheduled.begin()->second, DateTime(2024, 5, 21, 8, 50));
        // The window reaches two months ahead, from 20 May to 20 July, with the last day included.
        EXPECT_EQ(service->scheduled.rbegin()->second, DateTime(2024, 7, 20, 8, 50));
        // A readable table is carried on from, without a full reset of the service.
        EXPECT_EQ(service->cancelAllCount, 0);
    }
    {
        // Cut-off JSON that cannot be parsed. The temporary stream closes at the end of the
        // statement, so the file is complete on disk before the app boots.
        std::ofstream(data.scratch / "NotificationDataTable.json") << "{\"m_Datas\": [";
        auto service = std::make_shared<RecordingService>();
        service->scheduled.emplace(++service->lastId, DateTime(2024, 5, 21, 7, 0)); // of an unknown event
        Platform::ScopedLocalNotificationServiceOverride scope(service);
        BootedApp app(DateTime(2024, 5, 20, 12, 0));
        ASSERT_TRUE(app.Started());
        EXPECT_EQ(service->cancelAllCount, 1);
        // The leftover had id 1. New reminders continue from id 2, so a count of 0 here can only
        // mean that the leftover was removed.
        EXPECT_EQ(service->scheduled.count(1), 0u);
        EXPECT_EQ(service->scheduled.begin()->second, DateTime(2024, 5, 21, 8, 50));
        EXPECT_FALSE(app.log.Messages(Base::LogLevel::Error).empty());
        auto* manager = Marrowgate::Notifications::NotificationManager::Instance();
        ASSERT_NE(manager, nullptr);
        // After the rebuild the scheduler no longer reports the table as unreadable.
        EXPECT_FALSE(manager->scheduler()->TableWasUnreadable());
    }
}

TEST(AppReminders, SwitchedOffOnTheDesktopNothingIsScheduledAndSwitchedOnTheStoredOnesAre) {
    DataFolder data;
    std::string error;
    // The switch is set before the boot, because the boot step asks for the permission and logs
    // the answer.
    ASSERT_TRUE(App::SetNotificationsAllowed(false, error)) << error;
    Platform::ScopedLocalNotificationServiceOverride scope(nullptr);
    App::InstallDesktopNotifications();
    EventData single;
    single.SetTitle("Dentist");
    single.SetCalendarID("local_000");
    single.SetupDate(Marrowgate::Data::Period(2024, 5, 16, 9, 0, 10, 0));
    // -3600 seconds is one hour before the start at 09:00, so this reminder is due at 08:00.
    single.SetAlarms({Marrowgate::Data::Alarm(-3600)});
    {
        BootedApp app(DateTime(2024, 5, 15, 8, 0));
        ASSERT_TRUE(app.Started());
        EXPECT_TRUE(
            app.log.Contains(Base::LogLevel::Info, "通知パーミッションリクエストが完了 status:Denied"));
        Database::SaveNewEvent(DailyWithReminder());
        Database::SaveNewEvent(single);
        // Without permission neither the schedule nor the reminder table is written, though both
        // events are saved.
        EXPECT_FALSE(std::filesystem::exists(data.scratch / "ScheduledNotifications.json"));
        EXPECT_FALSE(std::filesystem::exists(data.scratch / "NotificationDataTable.json"));
    }
    ASSERT_TRUE(App::SetNotificationsAllowed(true, error)) << error;
    // Same folder and same time, and no event is saved again: whatever is scheduled now comes from
    // the stored events.
    BootedApp app(DateTime(2024, 5, 15, 8, 0));
    ASSERT_TRUE(app.Started());
    // This test uses the desktop service, so the result is read back from its schedule file and
    // not from a recording.
    const auto schedule = Platform::Desktop::ScheduledNotificationStore::TryLoadData();
    ASSERT_TRUE(schedule.isSuccess());
    std::vector<std::string> dentist;
    for (const auto& record : schedule.data->notifications) {
        if (record.title == "Dentist") {
            dentist.push_back(record.fireTime);
        }
    }
    // The series' window and the single event, each once, although they were saved without permission.
    EXPECT_EQ(dentist, std::vector<std::string>{"2024-05-16T08:00:00"});
    // The daily series gives 62 reminders from 15 May to 15 July: 17 in May, 30 in June and 15 in
    // July. The single event adds one.
    EXPECT_EQ(schedule.data->notifications.size(), 62u + 1u);
}

} // namespace
