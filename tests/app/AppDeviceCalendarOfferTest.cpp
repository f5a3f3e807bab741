// A calendar folder is configured while the app's switch for device calendars is off (as on every new data
// set): the month screen offers once to switch them on; yes asks for access, turns device calendars and
// holidays on, and the folder's events show on the month.

#include "app/AppScenes.h"
#include "app/DesktopSettings.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/tutorial/TutorialHint.h"
#include "calendar/LocalCalendarData.h"
#include "data/ApplicationSetting.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "device/NativeCallbackReceiver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/plugin/PluginFactory.h"
#include "savedata/SaveFilePath.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include "json/Json.h"
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace Talvorn;
using Platform::DateTime;

// Runs the whole app headlessly against a calendar folder in a temporary directory, with the date
// fixed at 15 May 2024 and frames stepped by hand. The fixture writes the folder and registers
// plugins over it; Boot then loads the scenes and steps frames until the month screen exists. The
// tests tap nodes by name and judge the result by drawn text and by the live settings in Database.
// Save files and extra events that the start must see have to be written between constructing the
// fixture and calling Boot.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct OfferedApp {
    OfferedApp() {
        const std::filesystem::path calendars = scratch.path() / "calendars";
        WriteFile(calendars / "work" / "displayname", "Work");
        WriteFile(calendars / "work" / "color", "#1E88E5");
        // The times carry no zone, so they are local ones. 16 May is the day after the fixed
        // clock's today, which puts the event on the first month shown.
        WriteFile(calendars / "work" / "audit.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\nBEGIN:VEVENT\r\n"
                  "UID:audit\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:20240516T090000\r\n"
                  "DTEND:20240516T100000\r\nSUMMARY:Stock audit\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        App::ResolveCalendarsDirectory(calendars.string());
        // The second argument is the function the store is given for sending its messages to the
        // app. The store reads the same folder that was named to the app just above.
        store = std::make_shared<Platform::Desktop::VdirCalendarStore>(
            calendars, &Marrowgate::Platform::NativeCallbackReceiver::SendNativeMessage);
        plugins = std::make_shared<Platform::PluginFactory>();
        Platform::Desktop::RegisterDesktopPlugins(*plugins, store);
        // Filled here and not in the member list, because the factory must exist and have its
        // plugins registered before it replaces the current one. The boot has to come after this.
        pluginScope.emplace(plugins);
    }
    // Save files of a data set that has device calendars and holidays switched on already.
    void SwitchDeviceCalendarsOnBeforeBoot() {
        using Marrowgate::SaveData::eSaveFile;
        using Marrowgate::SaveData::SaveFilePath;
        // These are fresh objects, not the ones Database hands out. They reach the app only as
        // JSON files that the boot loads, so this has no use after Boot.
        Marrowgate::Data::LocalData local;
        local.SetCurrentAppVersion();
        TestSupport::MarkTutorialSeen(local.tutorialInfo);
        Marrowgate::Data::ApplicationSetting setting;
        setting.SetUseDeviceCalendar(true);
        setting.SetDisplayHolidays(true);
        WriteFile(SaveFilePath(eSaveFile::LocalData).JsonPath(), Marrowgate::Json::Serialize(local));
        WriteFile(SaveFilePath(eSaveFile::LocalCalendarData).JsonPath(),
                  Marrowgate::Json::Serialize(Marrowgate::Data::LocalCalendarData()));
        WriteFile(SaveFilePath(eSaveFile::ApplicationSetting).JsonPath(),
                  Marrowgate::Json::Serialize(setting));
    }
    // The uid names both the file and the event, so a second call with the same uid replaces the
    // first. The day is written as YYYYMMDD: "20240603" gives an event on 3 June from 09:00 to
    // 10:00. The title goes in as it stands, so it must hold no character that iCalendar text
    // escapes, such as a comma.
    void AddEvent(const std::string& uid, const std::string& day, const std::string& title) {
        WriteFile(scratch.path() / "calendars" / "work" / (uid + ".ics"),
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\nBEGIN:VEVENT\r\nUID:" +
                      uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART:" + day + "T090000\r\nDTEND:" + day +
                      "T100000\r\nSUMMARY:" + title + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    void Boot(TestSupport::Tutorial tutorial = TestSupport::Tutorial::Seen) {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // The number of frames until the month appears is not fixed, so the loop looks before each
        // one and gives up after 600. Reaching the limit raises no failure here; it shows in the
        // caller's own checks.
        for (int frame = 0;
             frame < 600 && runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>() == nullptr;
             ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime, tutorial);
        }
        host.Wait(1.0);
    }
    ~OfferedApp() {
        // The destructor body runs before any member is destroyed, so the scenes shut down while
        // the store, the plugins and the folder are still there. The text language belongs to the
        // whole process and would otherwise carry over into the next test.
        runtime.Quit();
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(textLanguage);
    }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    bool TapName(std::string_view name) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithName(name));
        // No match and several matches both return false without a tap, so an ambiguous name stops
        // the calling test and never presses the wrong button.
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets[0].point);
        host.Wait(1.0);
        return true;
    }

    // Members are destroyed from the bottom up: host and runtime go first, then the plugin
    // override and the store, and the temporary directory last. Moving one changes what is still
    // alive during teardown.
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock{std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    std::shared_ptr<Platform::Desktop::VdirCalendarStore> store;
    std::shared_ptr<Platform::PluginFactory> plugins;
    std::optional<Platform::ScopedPluginFactoryOverride> pluginScope;
    // Read while the fixture is being built, before Boot can change the language, so the
    // destructor puts back what the process had.
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(AppDeviceCalendarOffer, AConfiguredFolderWithTheSwitchOffIsOfferedOnceAndYesShowsItsEvents) {
    OfferedApp app;
    app.Boot();
    EXPECT_FALSE(Marrowgate::Data::Database::applicationSetting().useDeviceCalendar());
    EXPECT_TRUE(app.Shows("Use Google Calendar"));
    // Checked before the answer, so that the same text appearing later is known to come from the
    // tap.
    EXPECT_FALSE(app.Shows("Stock audit"));
    ASSERT_TRUE(app.TapName("PositiveButton"));
    app.host.Frames(5);
    EXPECT_TRUE(Marrowgate::Data::Database::applicationSetting().useDeviceCalendar());
    EXPECT_TRUE(app.Shows("Stock audit")) << "the folder's event is on the month";
}

// With device calendars on at start, the first pages get the folder's events from one read of the folder
// for all three; the months reached later by paging read theirs as they come, and nothing is missing.
TEST(AppDeviceCalendarOffer, DeviceEventsOfTheFirstPagesAndOfPagesReachedLaterAllShow) {
    OfferedApp app;
    app.SwitchDeviceCalendarsOnBeforeBoot();
    // The May page runs from Sunday 28 April to Saturday 8 June, six weeks, so the events of 29
    // April and 3 June are both on it. 2 July is first seen on the June page, which runs from 26
    // May to 6 July.
    app.AddEvent("late-april", "20240429", "Late April");
    app.AddEvent("june", "20240603", "June meeting");
    app.AddEvent("july", "20240702", "July fair");
    app.AddEvent("august", "20240820", "August trip");
    app.Boot();
    ASSERT_TRUE(Marrowgate::Data::Database::applicationSetting().useDeviceCalendar());
    EXPECT_FALSE(app.Shows("Use Google Calendar")) << "nothing to offer";
    for (const char* title : {"Stock audit", "Late April", "June meeting"}) {
        EXPECT_TRUE(app.Shows(title)) << title;
    }
    // June from memory; July and August, which the read at start did not cover, read as they come.
    const char* later[][2] = {{"June meeting", "July fair"}, {"July fair", ""}, {"August trip", ""}};
    // Each row is one page turn and the titles expected after it. An empty second title means
    // there is only one to look for: the July page ends on 10 August and does not reach the event
    // of the 20th.
    for (const auto& [shown, alsoShown] : later) {
        // Dragging left, from x 700 to x 400, brings the next month, so three rounds go from May
        // to August.
        app.host.Drag({700, 900}, {400, 900}, 1.0);
        app.host.Wait(1.0);
        EXPECT_TRUE(app.Shows(shown)) << shown;
        if (*alsoShown != '\0') {
            EXPECT_TRUE(app.Shows(alsoShown)) << alsoShown;
        }
    }
}

// `khal new` writes an event into the folder while the month is open: the folder watcher reports the change
// and the month draws it, without a restart.
TEST(AppDeviceCalendarOffer, AnEventKhalWritesShowsOnTheOpenMonth) {
    if (std::system("command -v khal >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "khal is not installed (scripts/setup installs it)";
    }
    OfferedApp app;
    // Needed in this test because it changes the folder after the month is already open.
    ASSERT_TRUE(app.store->StartWatching());
    app.Boot();
    // The switch is still off in this data set. Without the yes, no event of the folder would be
    // drawn, whoever wrote it.
    ASSERT_TRUE(app.TapName("PositiveButton"));
    app.host.Frames(5);
    ASSERT_TRUE(app.Shows("Stock audit"));

    const std::filesystem::path home = app.scratch.path() / "khal";
    std::filesystem::create_directories(home / "home");
    // Points khal at the same work folder but gives it its own home, configuration and database in
    // the scratch directory, so the user's own khal setup is left alone. The date and time formats
    // here must match how the command below writes 2024-05-17 and 18:00.
    WriteFile(home / "khal.conf",
              "[calendars]\n[[work]]\npath = " + (app.scratch.path() / "calendars" / "work").string() +
                  "\ntype = calendar\n[locale]\nlocal_timezone = UTC\ndefault_timezone = UTC\n"
                  "timeformat = %H:%M\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                  "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                  "[default]\ndefault_calendar = work\n[sqlite]\npath = " +
                  (home / "khal.db").string() + "\n");
    const std::string command = "env TZ=UTC LC_ALL=C.UTF-8 HOME=" + (home / "home").string() + " khal -c " +
                                (home / "khal.conf").string() +
                                " new -a work 2024-05-17 18:00 19:00 \"Dinner from khal\" >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The watcher runs on its own thread in real time.
    bool shown = false;
    // Stepping frames does not give the watcher's thread real time, hence the sleep: at most 100
    // rounds of 50 ms, about five seconds. The two frames after each sleep let the app take the
    // message in and draw before the text is looked for.
    for (int attempt = 0; attempt < 100 && !shown; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        app.host.Frames(2);
        shown = app.Shows("Dinner from khal");
    }
    EXPECT_TRUE(shown) << "the month draws what khal wrote";
}

TEST(AppDeviceCalendarOffer, ANoIsRememberedForTheFolder) {
    {
        OfferedApp app;
        app.Boot();
        ASSERT_TRUE(app.Shows("Use Google Calendar"));
        ASSERT_TRUE(app.TapName("NegativeButton"));
        EXPECT_FALSE(Marrowgate::Data::Database::applicationSetting().useDeviceCalendar());
        // Asked directly, without a second boot: an empty answer means there is no folder left to
        // offer.
        EXPECT_TRUE(App::TakeCalendarsOffer().empty()) << "asked once for this folder";
    }
}

TEST(AppDeviceCalendarOffer, TheFirstUseHintWaitsUntilTheOfferIsAnswered) {
    OfferedApp app;
    // With the tutorial still due, both the hint and the offer have a reason to appear, which is
    // what makes their order visible.
    app.Boot(TestSupport::Tutorial::Due);
    ASSERT_TRUE(app.Shows("Use Google Calendar"));
    EXPECT_TRUE(app.runtime.FindObjectsOfType<Marrowgate::Tutorial::TutorialHint>().empty())
        << "one question at a time";
    // A no settles the offer as well as a yes would, so the hint must follow it, and only one of
    // them.
    ASSERT_TRUE(app.TapName("NegativeButton"));
    EXPECT_EQ(app.runtime.FindObjectsOfType<Marrowgate::Tutorial::TutorialHint>().size(), 1u);
    EXPECT_TRUE(app.Shows("Tap here to add an event."));
}

} // namespace
