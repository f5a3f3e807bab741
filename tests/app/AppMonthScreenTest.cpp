// The booted app opens the month calendar: today's month from the live store and device calendar
// bridge, the receiver of plugin callbacks once the screen has started, a changed calendar store drawn
// at once, and the menu buttons opening their screens.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/DayDetailDisp.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/MainScreen.h"
#include "calendar/Period.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

using namespace Talvorn;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::MainScreen;
using Platform::DateTime;

// Boots the whole app against a private scratch folder, a fixed locale and a clock fixed at 15 May
// 2024, 08:00, then steps frames until the month calendar exists. Tests drive it by tapping nodes
// and pressing keys through the host, and read results back from the drawn text.
struct BootedApp {
    BootedApp() {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // The loop ends as soon as a Calendar is found, or after 600 frames. Running out is not
        // reported here, so each test first asserts that calendar() is not null.
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
        host.Frames(5);
    }
    ~BootedApp() {
        runtime.Quit();
        // The tick after Quit runs while the runtime and the overrides are still alive, because
        // members are destroyed only after this body.
        runtime.Tick();
    }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    // Exactly one target must match, so a missing or doubled button fails the test. ASSERT_EQ
    // returns from this helper only: the calling test carries on without the tap.
    void TapName(std::string_view name, bool byText = false) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(byText ? query.WithText(name) : query.WithName(name));
        ASSERT_EQ(targets.size(), 1u) << name;
        host.Tap(targets[0].point);
        host.Wait(0.5);
    }

    // Declaration order matters from here on. The folder, environment, locale and clock are set up
    // before the runtime is built, and are destroyed after it, so the app never runs without them.
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock{std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    // Read before the boot scene loads, so it holds the language from before this app; the tests
    // set it again as their last step.
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(AppMonthScreen, OpensOnTodaysMonthAndDrawsAChangedCalendarStore) {
    BootedApp app;
    Calendar* calendar = app.calendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->IsInitializeDone());
    int year = 0;
    int month = 0;
    calendar->GetCalendarDisp().GetCurrentPageDate(year, month);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 5);
    // April has only 30 days, so next to May the number 31 can come only from May itself.
    EXPECT_TRUE(app.Shows("31"));
    EXPECT_NE(app.runtime.FindObjectByName("NativeCallbackReceiver"), nullptr);

    // An event saved behind the screen's back shows once the calendar store reports a change.
    Marrowgate::Data::EventData event;
    event.SetTitle("Dentist");
    event.SetCalendarID("local_000");
    event.SetupDate(Marrowgate::Data::Period(2024, 5, 16, 10, 0, 11, 0));
    Marrowgate::Data::Database::SaveNewEvent(event);
    // Saving alone does not redraw the page. This check makes sure that the later appearance is
    // due to the change report.
    EXPECT_FALSE(app.Shows("Dentist"));
    Marrowgate::Data::DeviceCalendarManager::Instance()->OnChangedEventStore();
    app.host.Frames(1);
    EXPECT_TRUE(app.Shows("Dentist"));
    Engine::TextContext::Instance().SetLanguage(app.textLanguage);
}

TEST(AppMonthScreen, MenuButtonsOpenTheirScreensAndTodayComesBack) {
    BootedApp app;
    ASSERT_NE(app.calendar(), nullptr);
    // Without a workplace, Shift and Salary open the first-run setup; the menu button opens the settings.
    for (std::string_view name : {MainScreen::kMenuShift, MainScreen::kMenuSalary}) {
        app.TapName(name);
        EXPECT_TRUE(app.Shows("Cancel setup")) << name;
        // The setup's button is found by its caption, not by a node name, hence the second
        // argument.
        app.TapName("Cancel setup", true);
        EXPECT_FALSE(app.Shows("Cancel setup")) << name;
    }
    app.TapName(MainScreen::kMenuEtc);
    EXPECT_TRUE(app.Shows("Calendar settings"));
    EXPECT_FALSE(app.Shows(MainScreen::kNotAvailableMessage));
    app.host.Key("escape");
    app.host.Wait(1.0);
    EXPECT_FALSE(app.Shows("Calendar settings"));
    // Two page turns come before the Today tap, so that finding month 5 afterwards says something
    // about the button.
    app.host.Key("PageDown");
    app.host.Key("PageDown");
    app.host.Wait(1.0);
    app.TapName(MainScreen::kMenuToday);
    app.host.Wait(1.0);
    int year = 0;
    int month = 0;
    app.calendar()->GetCalendarDisp().GetCurrentPageDate(year, month);
    EXPECT_EQ(month, 5);
    DateTime selected;
    // GetSelectedDateTime returns false when no day is chosen. Today also selects the day, without
    // the clock's 08:00.
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 15));
    Engine::TextContext::Instance().SetLanguage(app.textLanguage);
}

TEST(AppMonthScreen, ATapOnADayWithEventsOpensItsDetailAndEscapeClosesIt) {
    BootedApp app;
    ASSERT_NE(app.calendar(), nullptr);
    Marrowgate::Data::EventData event;
    event.SetTitle("Dentist");
    event.SetCalendarID("local_000");
    event.SetupDate(Marrowgate::Data::Period(2024, 5, 16, 10, 0, 11, 0));
    Marrowgate::Data::Database::SaveNewEvent(event);
    Marrowgate::Data::DeviceCalendarManager::Instance()->OnChangedEventStore();
    app.host.Frames(1);

    // The detail object exists before it is shown, so the same pointer serves for the checks after
    // opening and after closing.
    auto* detail = app.runtime.FindObjectOfType<Marrowgate::MonthCalendar::DayDetailDisp>();
    ASSERT_NE(detail, nullptr);
    auto* cell = app.calendar()->GetCalendarDisp().GetCurrentPage().GetDateNumber(DateTime(2024, 5, 16));
    ASSERT_NE(cell, nullptr);
    const auto& rect = cell->Layout().screenRect;
    // The tap goes to the middle of the cell: a cell at x 300 that is 150 wide is hit at x 375.
    app.host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
    app.host.Wait(1.0);
    EXPECT_TRUE(detail->isShown());
    EXPECT_EQ(detail->Date(), DateTime(2024, 5, 16));
    EXPECT_TRUE(app.Shows("10:00")) << "the list shows the event's times";

    ASSERT_TRUE(app.host.Key("escape"));
    app.host.Wait(1.0);
    EXPECT_FALSE(detail->isShown());
    // The month page itself does not print the time, which is why "10:00" can stand for the open
    // detail list.
    EXPECT_FALSE(app.Shows("10:00"));
    Engine::TextContext::Instance().SetLanguage(app.textLanguage);
}

} // namespace
