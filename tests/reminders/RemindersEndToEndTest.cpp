// End to end over a private session bus: the app's store schedules reminders, talvorn-reminders shows them
// through a recording notification service at their second, shows missed ones once marked as missed, waits
// for a service that is not there yet, and never shows a reminder whose event was deleted in time.

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "base/Log.h"
#include "calendar/EventData.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/ScheduledNotificationFile.h"
#include "engine/Runtime.h"
#include "notifications/NotificationManager.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "platform/plugin/ILocalNotificationService.h"
#include "savedata/SaveDataManager.h"
#include "support/RuntimeDriver.h"
#include "support/TemporaryDirectory.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX has each program declare this variable itself.
extern char** environ;

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::EventData;
using Platform::DateTime;
using Platform::TimeSpan;
namespace fs = std::filesystem;

// Ticks of 100 ns from the start of year 1 to the start of 1970; subtracting them turns a
// DateTime's ticks into Unix time.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Converts to UTC before subtracting, since the ticks of a local time are off by the zone's
// offset. The division drops fractions of a second.
std::int64_t UnixSeconds(DateTime local) {
    return (Platform::Clock::Current()->LocalToUtc(local).Ticks() - kUnixEpochTicks) /
           TimeSpan::TicksPerSecond;
}

// A file that does not exist yet reads as empty, so the waiting loops may ask for a log before the
// child has created it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Checks the condition first and the deadline second, so the condition is tried at least once even
// when no time is left. The tests also pass a condition that is never true, which makes this a
// plain pause.
bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Walks the folders of PATH in order and skips empty entries. With PATH unset there is nothing to
// walk and the answer is false.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// A program started with extra environment variables, its output in files; stopped with SIGTERM at the end.
class Child {
public:
    Child(std::vector<std::string> args, const std::vector<std::string>& extraEnvironment,
          const fs::path& out, const fs::path& err) {
        // The extra variables go in front of the inherited ones because getenv in glibc returns
        // the first match. A DBUS_SESSION_BUS_ADDRESS from the developer's own session therefore
        // loses to the private bus.
        std::vector<std::string> environment = extraEnvironment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            environment.emplace_back(*entry);
        }
        // argv and envp hold pointers into the strings of args and environment. Both vectors must
        // be complete before the pointers are taken, because growing them afterwards could move
        // the strings.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are opened inside the child, so the test's own output stays
        // untouched. O_TRUNC empties what an earlier run left under the same name.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn does not search PATH, so the first argument must be a path; the bus daemon
        // is found by going through /usr/bin/env.
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            // After a failed start the object behaves like a child that has already ended:
            // Running() is false and Stop() does nothing.
            m_Pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() { Stop(); }
    // A copy would hold the same process number, and two destructors would signal and reap it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_Pid; }
    // False once it has ended (it is reaped then, so its number is never signalled afterwards).
    bool Running() {
        // With WNOHANG, waitpid returns 0 while the child still runs and its number once it has
        // ended, so this both asks and reaps.
        if (m_Pid > 0 && ::waitpid(m_Pid, nullptr, WNOHANG) == m_Pid) {
            m_Pid = -1;
        }
        return m_Pid > 0;
    }
    // Asks with SIGTERM, waits up to three seconds, then kills and waits without a limit. It may
    // be called more than once, and the destructor calls it again after an explicit stop.
    void Stop() {
        if (m_Pid <= 0) {
            return;
        }
        ::kill(m_Pid, SIGTERM);
        if (!WaitFor([&] { return ::waitpid(m_Pid, nullptr, WNOHANG) == m_Pid; }, 3.0)) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        m_Pid = -1;
    }

private:
    pid_t m_Pid = -1;
};

// A value of /proc/<pid>/status in kB ("VmRSS").
long StatusKilobytes(pid_t pid, const std::string& key) {
    std::ifstream in(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(in, line);) {
        // The colon keeps a key from matching a longer one that starts with the same letters. For
        // "VmRSS:   9000 kB", stol skips the blanks and stops before the unit, giving 9000.
        if (line.rfind(key + ":", 0) == 0) {
            return std::stol(line.substr(key.size() + 1));
        }
    }
    return -1;
}

// User and system CPU time of a process, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream in(fmt::format("/proc/{}/stat", pid));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The second field is the program's name in parentheses and may itself contain blanks or
    // parentheses, so splitting starts after the last ')'. The first value is then field 3 of the
    // line, which puts user time (field 14) at index 11 and system time (field 15) at index 12.
    std::stringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
    return values.size() > 12 ? std::stol(values[11]) + std::stol(values[12]) : -1;
}

// One notification as the recording service wrote it, with the moment it arrived by the real
// clock.
struct Shown {
    std::int64_t unixMilliseconds = 0;
    std::string icon, title, text;
};

// Each line holds the time, icon, title and text, separated by tabs; the text takes the rest of
// the line. Entries keep the file's order, and the tests pick them by position. A missing file
// gives an empty list, so this can be polled before anything is shown.
std::vector<Shown> ReadShown(const fs::path& path) {
    std::vector<Shown> shown;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::stringstream fields(line);
        Shown entry;
        std::string millis;
        std::getline(fields, millis, '\t');
        std::getline(fields, entry.icon, '\t');
        std::getline(fields, entry.title, '\t');
        std::getline(fields, entry.text);
        entry.unixMilliseconds = std::stoll(millis);
        shown.push_back(entry);
    }
    return shown;
}

// One start of the app's services against the data directory, as the app wires them (desktop plugins and
// the desktop's notification service); quitting flushes the store.
struct AppRun {
    // Declared before the runtime, so it is built first and destroyed last and catches what the
    // runtime logs while starting and stopping.
    Base::ScopedLogCapture log;
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    bool booted = false;

    AppRun() {
        App::RegisterAppScenes(runtime);
        runtime.LoadScene(App::kBootScene);
        // Stays false when the launch scene never appears, and each test run asserts it before
        // touching the app's data.
        booted = Testing::TickUntil(runtime, [&] { return runtime.FindScene(App::kLaunchScene) != nullptr; });
    }
    ~AppRun() {
        // The next run and the reminder program work from what is on disk, so pending saves are
        // written before the runtime goes away. The check for null covers a start that never got
        // as far as creating the manager.
        if (auto* saves = Marrowgate::SaveData::SaveDataManager::Instance()) {
            saves->FlushPendingSaves();
        }
        runtime.Quit();
        runtime.Tick();
    }

    // A one-hour event starting on the minute after `fireAt` with one reminder at `fireAt` (whole seconds).
    static EventData MakeEvent(const std::string& title, DateTime fireAt, std::string& expectedText) {
        // The division cuts to the minute and + 1 moves to the next, so the start is strictly
        // after the reminder. A fireAt of 10:00:03 gives a start of 10:01:00, and so does
        // 10:00:00.
        const DateTime start =
            DateTime::FromTicks((fireAt.Ticks() / TimeSpan::TicksPerMinute + 1) * TimeSpan::TicksPerMinute);
        const DateTime end = start + TimeSpan::FromHours(1);
        Marrowgate::Data::Period period;
        period.startYear = start.Year();
        period.startMonth = start.Month();
        period.startDay = start.Day();
        period.startHour = start.Hour();
        period.startMinutes = start.Minute();
        period.endYear = end.Year();
        period.endMonth = end.Month();
        period.endDay = end.Day();
        period.endHour = end.Hour();
        period.endMinutes = end.Minute();
        EventData event;
        event.SetTitle(title);
        event.SetCalendarID("local_000");
        event.SetupDate(period);
        // An alarm is given in seconds relative to the start, negative when before it: 10:00:03
        // for a start of 10:01:00 is -57.
        event.SetAlarms({Marrowgate::Data::Alarm(
            static_cast<double>((fireAt - start).Ticks() / TimeSpan::TicksPerSecond))});
        // Builds the expected text separately from the notification code, in the form "Wed, May 15
        // 09:00 - 10:00".
        expectedText =
            Platform::TextSource::GetDateString(start.Year(), start.Month(), start.Day(), "MMMdEEE") +
            fmt::format(" {:02}:{:02} - {:02}:{:02}", start.Hour(), start.Minute(), end.Hour(), end.Minute());
        return event;
    }
};

// One timeline in a single test: the phases share a data folder, a bus and a record file, and each
// counts on what was shown before. Reordering them changes both the expected counts and the
// positions in the record.
TEST(RemindersEndToEnd, ScheduledByTheAppShownAtTheirSecondMissedOnesOnceDeletedOnesNever) {
    if (!OnPath("dbus-daemon")) {
        GTEST_SKIP()
            << "dbus-daemon is not installed (package dbus): skipping the reminder program's end to end test";
    }
    Testing::TemporaryDirectory scratch{"talvorn-reminders-e2e"};
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    Platform::PosixFileSystem files;
    // Uses the file system declared above it, which is destroyed later and so outlives it.
    Platform::ScopedEnvironment environment{files, data.string()};
    Platform::ScopedDeviceLocaleOverride locale("en-US");
    auto plugins = std::make_shared<Platform::PluginFactory>();
    Platform::Desktop::RegisterDesktopPlugins(*plugins);
    Platform::ScopedPluginFactoryOverride pluginScope(plugins);
    // Comes before InstallDesktopNotifications(), since setting null afterwards would replace the
    // service just installed.
    Platform::ScopedLocalNotificationServiceOverride notificationScope(nullptr);
    App::InstallDesktopNotifications();

    // A private session bus.
    const fs::path socket = scratch / "bus";
    const std::string address = "unix:path=" + socket.string();
    // --nofork keeps the daemon in the process that was started, so Stop() reaches it and no bus
    // is left running after the test.
    Child bus({"/usr/bin/env", "dbus-daemon", "--session", "--nofork", "--address=" + address}, {},
              scratch / "bus.out", scratch / "bus.err");
    // Programs given this address can connect only once the socket exists, so nothing else is
    // started before it.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 5.0)) << ReadText(scratch / "bus.err");
    const std::vector<std::string> busEnvironment = {"DBUS_SESSION_BUS_ADDRESS=" + address};

    // Reminders of a computer that was off: one missed an hour ago, one more than a day ago.
    const DateTime now = Platform::Clock::Current()->NowLocal();
    auto service = Platform::LocalNotificationService::Current();
    // One hour is inside the one-day window for missed reminders and 25 hours is outside, so of
    // these two only "Late one" may ever be shown.
    ASSERT_TRUE(service->Schedule({"Late one", "an hour ago", now - TimeSpan::FromHours(1), "icon_0"},
                                  "MarrowgateChannel"));
    ASSERT_TRUE(service->Schedule({"Ancient", "yesterday", now - TimeSpan::FromHours(25), "icon_0"},
                                  "MarrowgateChannel"));

    // The program starts before the desktop's notification service: the reminders wait, with one warning.
    const std::string program = TALVORN_REMINDERS_PATH;
    // Held by pointer because a second start replaces it near the end of the test.
    auto reminders =
        std::make_unique<Child>(std::vector<std::string>{program, "--data-dir", data.string()},
                                busEnvironment, scratch / "reminders.out", scratch / "reminders.err");
    // Also searched for at the end, to prove that the warning came only once.
    const std::string kWaiting = "no notification service on the session bus";
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(scratch / "reminders.err").find(kWaiting) != std::string::npos; }, 5.0))
        << ReadText(scratch / "reminders.err");

    const fs::path record = scratch / "shown.txt";
    Child recorder({TALVORN_RECORDING_SERVICE_PATH, record.string()}, busEnvironment,
                   scratch / "recorder.out", scratch / "recorder.err");
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(scratch / "recorder.out").find("ready") != std::string::npos; }, 5.0))
        << ReadText(scratch / "recorder.err");
    // Exactly one entry: the 25-hour-old reminder is dropped, and the waiting one is delivered now
    // that a service has appeared.
    ASSERT_TRUE(WaitFor([&] { return ReadShown(record).size() == 1; }, 5.0))
        << ReadText(scratch / "reminders.err");
    EXPECT_EQ(ReadShown(record)[0].title, "Missed: Late one");
    EXPECT_EQ(ReadShown(record)[0].text, "an hour ago");
    // The app's icon, from the source tree when the program runs from its build folder.
    EXPECT_TRUE(ReadShown(record)[0].icon.ends_with("packaging/talvorn.svg")) << ReadShown(record)[0].icon;

    // First run of the app: two events, reminders 3 s and 7 s ahead.
    std::string soonText;
    std::string laterText;
    DateTime soonAt;
    DateTime laterAt;
    std::string laterId;
    {
        // The block bounds the app's run. Its destructor saves the events, so the app is gone when
        // their reminders fall due and only the reminder program can show them.
        AppRun app;
        ASSERT_TRUE(app.booted);
        auto* manager = Marrowgate::Notifications::NotificationManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->permissionStatus(), Platform::NotificationPermission::Allowed);
        EXPECT_TRUE(
            app.log.Contains(Base::LogLevel::Info, "通知パーミッションリクエストが完了 status:Allowed"));
        const DateTime moment = Platform::Clock::Current()->NowLocal();
        // Cut to the whole second because reminders fire on whole seconds. At 10:00:00.7 the first
        // is due at 10:00:03, which is 2.3 seconds ahead.
        const DateTime wholeSecond =
            DateTime::FromTicks(moment.Ticks() / TimeSpan::TicksPerSecond * TimeSpan::TicksPerSecond);
        soonAt = wholeSecond + TimeSpan::FromSeconds(3);
        laterAt = wholeSecond + TimeSpan::FromSeconds(7);
        Database::SaveNewEvent(AppRun::MakeEvent("Dentist", soonAt, soonText));
        // The number is kept so that the second run can find this event in the stored data.
        laterId = Database::SaveNewEvent(AppRun::MakeEvent("Haircut", laterAt, laterText));
        // A date text that could not be looked up would show here, before it is used as the
        // expected value.
        EXPECT_EQ(soonText.find("null"), std::string::npos) << soonText;
    }

    ASSERT_TRUE(WaitFor([&] { return ReadShown(record).size() == 2; }, 6.0))
        << ReadText(scratch / "reminders.err");
    // Position 0 still holds the missed reminder from the first phase.
    const Shown dentist = ReadShown(record)[1];
    EXPECT_EQ(dentist.title, "Dentist");
    EXPECT_EQ(dentist.text, soonText);
    // The record is in milliseconds, the schedule in seconds. The reminder must not come early and
    // must arrive within the second it is due.
    const std::int64_t due = UnixSeconds(soonAt) * 1000;
    EXPECT_GE(dentist.unixMilliseconds, due);
    EXPECT_LT(dentist.unixMilliseconds, due + 1000)
        << "shown " << dentist.unixMilliseconds - due << " ms late";

    // Second run: the later event is deleted before its reminder is due; it is never shown.
    {
        AppRun app;
        ASSERT_TRUE(app.booted);
        // This run starts from the saved data alone, so finding the event also proves that the
        // first run stored it.
        const auto& events = Database::localCalendarData().eventList().events;
        const auto found = std::find_if(events.begin(), events.end(),
                                        [&](const EventData& event) { return event.id() == laterId; });
        ASSERT_NE(found, events.end());
        Database::DeleteEvent(*found);
    }
    // If starting and deleting took past the fire time, showing the reminder would have been
    // correct. The test then stops here with the reason instead of failing on the count below.
    ASSERT_LT(Platform::Clock::Current()->NowLocal(), laterAt)
        << "the machine was too slow to delete in time";
    // Pauses until 1.5 seconds after the deleted reminder was due, long enough for a wrong one to
    // be recorded. A time already past shortens the pause accordingly.
    WaitFor([] { return false; }, (laterAt - Platform::Clock::Current()->NowLocal()).TotalSeconds() + 1.5);
    EXPECT_EQ(ReadShown(record).size(), 2u);

    // Idle: no CPU time while it waits, and little memory.
    const long cpuBefore = CpuTicks(reminders->pid());
    WaitFor([] { return false; }, 1.0);
    // Equal readings one second apart mean the program used less than a clock tick, as it should
    // when it sleeps until the next event and does not poll.
    EXPECT_EQ(CpuTicks(reminders->pid()), cpuBefore);
    const long rss = StatusKilobytes(reminders->pid(), "VmRSS");
    // StatusKilobytes returns -1 when it finds no value, which would otherwise pass the upper
    // limit below.
    EXPECT_GT(rss, 0);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's shadow memory counts as resident
    EXPECT_LT(rss, 15 * 1024) << "resident " << rss << " kB";
#endif
    RecordProperty("talvorn_reminders_rss_kb", std::to_string(rss));
    // Shows that the program lived through all the phases; Stop() alone would not tell, since it
    // accepts a child that has already ended.
    ASSERT_TRUE(reminders->Running());
    // The old copy has to be gone before the new one starts. Assigning to the pointer launches the
    // new child first and destroys the old one afterwards, so without this stop the new copy would
    // find the folder taken and leave.
    reminders->Stop();
    const std::string firstLog = ReadText(scratch / "reminders.err");
    // The first and last occurrence are at the same place only if there is just one. The log is
    // read after the stop, when nothing more is added.
    EXPECT_EQ(firstLog.find(kWaiting), firstLog.rfind(kWaiting)) << "warned more than once:\n" << firstLog;

    // After a restart nothing is shown twice; a second copy for the same folder leaves at once.
    reminders = std::make_unique<Child>(std::vector<std::string>{program, "--data-dir", data.string()},
                                        busEnvironment, scratch / "again.out", scratch / "again.err");
    // Waits until this copy has taken the folder; if the second started sooner, either of them
    // could win.
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(scratch / "again.err").find("watching") != std::string::npos; }, 5.0))
        << ReadText(scratch / "again.err");
    Child second({program, "--data-dir", data.string()}, busEnvironment, scratch / "second.out",
                 scratch / "second.err");
    ASSERT_TRUE(WaitFor([&] { return !second.Running(); }, 5.0));
    EXPECT_NE(ReadText(scratch / "second.err").find("already running"), std::string::npos);
    // Gives a repeated notification time to arrive before the count is checked again.
    WaitFor([] { return false; }, 1.5);
    EXPECT_EQ(ReadShown(record).size(), 2u);
    // The rejected copy must not have disturbed the one already at work.
    EXPECT_TRUE(reminders->Running());
}

// The built app, driven by a script as a user would, makes two events with a reminder five minutes ahead
// and quits; a second run deletes one of them in the day detail. The reminder program, its clock set two
// seconds before the fire time, then shows the one left at its second, and never the deleted one.
TEST(RemindersEndToEnd, TheBuiltAppsEventsRemindViaTheProgramAndADeletedOneNever) {
    if (!OnPath("dbus-daemon")) {
        GTEST_SKIP()
            << "dbus-daemon is not installed (package dbus): skipping the reminder program's end to end test";
    }
    Testing::TemporaryDirectory scratch{"talvorn-reminders-app"};
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    const fs::path socket = scratch / "bus";
    const std::string address = "unix:path=" + socket.string();
    Child bus({"/usr/bin/env", "dbus-daemon", "--session", "--nofork", "--address=" + address}, {},
              scratch / "bus.out", scratch / "bus.err");
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); }, 5.0)) << ReadText(scratch / "bus.err");
    const std::vector<std::string> busEnvironment = {"DBUS_SESSION_BUS_ADDRESS=" + address};
    const fs::path record = scratch / "shown.txt";
    // Here the recording service is up before the reminder program starts, so the timing checked
    // below includes no wait for a service.
    Child recorder({TALVORN_RECORDING_SERVICE_PATH, record.string()}, busEnvironment,
                   scratch / "recorder.out", scratch / "recorder.err");
    ASSERT_TRUE(
        WaitFor([&] { return ReadText(scratch / "recorder.out").find("ready") != std::string::npos; }, 5.0))
        << ReadText(scratch / "recorder.err");

    // A new event from the menu starts at the next full hour (09:00 here); its first reminder option is
    // five minutes before.
    const auto runApp = [&](const std::string& name, const std::string& script) {
        const fs::path file = scratch / (name + ".script");
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before the app opens it.
        std::ofstream(file) << script;
        Child app({TALVORN_APP_PATH, "--headless", "--data-dir", data.string(), "--cache-dir",
                   (scratch / "cache").string(), "--locale", "en-US", "--tz", "UTC", "--now",
                   "2024-05-15T08:00", "--script", file.string()},
                  {}, scratch / (name + ".out"), scratch / (name + ".err"));
        // Waits for the script to end the app by itself. EXPECT is used because ASSERT returns
        // without a value, which a lambda returning a string does not allow. An app that hangs is
        // stopped by the destructor of Child.
        EXPECT_TRUE(WaitFor([&] { return !app.Running(); }, 60.0)) << name;
        return ReadText(scratch / (name + ".err"));
    };
    // A first start: past the text size page, and the first-use hint at the new event's button tapped away.
    std::string newEvents = "frames 30\nwait-idle\ntap-name LandingStart\nwait-idle\n"
                            "frames 10\nwait-idle\ntap-name TutorialHint/Locator/Balloon\nwait-idle\n";
    // Both events get the same start and the same reminder and differ only in title, so nothing
    // but the deletion can decide which one is shown.
    for (const char* title : {"Standup", "Cancelled"}) {
        newEvents += fmt::format("tap-name MenuAddNewEvent\nwait-idle\ntap-name EditTitle\ntype {}\n"
                                 "key Return\ntap-name EditReminders\nwait-idle\ntap-name ReminderCell-1\n"
                                 "tap-text Done\nwait-idle\ntap-name EditSave\nwait-idle\n",
                                 title);
    }
    const std::string firstErrors = runApp("first", newEvents);
    const fs::path schedule = data / "ScheduledNotifications.json";
    // Proves that both reminders had been scheduled, without which the later absence of
    // "Cancelled" would mean nothing. The app's error output goes into the message, as a failed
    // tap in the script would show up here first.
    ASSERT_NE(ReadText(schedule).find("\"title\": \"Cancelled\""), std::string::npos) << firstErrors;
    ASSERT_NE(ReadText(schedule).find("\"title\": \"Standup\""), std::string::npos) << firstErrors;

    // Opens the day, switches to deleting and removes the item numbered 1; the check that follows
    // confirms by title that it was "Cancelled".
    const std::string secondErrors = runApp(
        "second", "frames 30\nwait-idle\ntap-name Day-2024-05-15\nwait-idle\ntap-name DayDetailDelete\n"
                  "wait-idle\ntap-name EventItem-1/DeleteButton\nwait-idle\nwait 1\n");
    ASSERT_EQ(ReadText(schedule).find("Cancelled"), std::string::npos) << "withdrawn\n" << secondErrors;

    // 2024-05-15 08:55:00 UTC.
    constexpr std::int64_t kFireAt = 1'715'763'300;
    // Added to the real time, this gives two seconds before the fire time. With a real time of
    // 1,800,000,000 the offset is -84,236,702, and the program's clock starts at 1,715,763,298.
    const std::int64_t offset = kFireAt - 2 - static_cast<std::int64_t>(std::time(nullptr));
    Child reminders(
        {TALVORN_REMINDERS_PATH, "--data-dir", data.string(), "--clock-offset", std::to_string(offset)},
        busEnvironment, scratch / "reminders.out", scratch / "reminders.err");
    ASSERT_TRUE(WaitFor([&] { return !ReadShown(record).empty(); }, 6.0))
        << ReadText(scratch / "reminders.err");
    const Shown standup = ReadShown(record)[0];
    EXPECT_EQ(standup.title, "Standup");
    EXPECT_EQ(standup.text, "Wed, May 15 09:00 - 10:00");
    // The recording service stamps entries with the real clock, so the offset is taken out again.
    // In the same example the reminder is due at 1,800,000,002 real seconds, two seconds after the
    // offset was worked out.
    const std::int64_t due = (kFireAt - offset) * 1000;
    EXPECT_GE(standup.unixMilliseconds, due);
    EXPECT_LT(standup.unixMilliseconds, due + 1000)
        << "shown " << standup.unixMilliseconds - due << " ms late";
    // The deleted reminder would have been due at the same second as the one shown, so a short
    // pause is enough to catch it.
    WaitFor([] { return false; }, 1.5);
    EXPECT_EQ(ReadShown(record).size(), 1u) << "the deleted event's reminder is never shown";
}

} // namespace
