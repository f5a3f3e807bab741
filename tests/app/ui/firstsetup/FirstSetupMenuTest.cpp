// The month screen's Shift and Salary buttons without a workplace: both open the first-run setup, and
// once it has been completed they lead to stamping and to the salary screen.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/firstsetup/ShiftInitialSettingPanel.h"
#include "app/ui/salary/CalcurateSalary.h"
#include "data/Database.h"
#include "data/LocalData.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"
#include "ui/frame/BottomBarButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::FirstSetup::ShiftInitialSettingPanel;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::MainScreen;
using Platform::DateTime;

// Boots the app on an empty folder, gets past the first start's page to the month, and tests where
// the Shift and Salary buttons lead before and after a workplace is stored. MonthApp holds the
// runtime and the overrides it runs under; its Tap presses a node by name and waits for panels to
// move. The tests cancel the setup by its button but fill it in through the panel's own handlers,
// first the name and pay cycle, then Next, then the shift name and Complete.
struct MonthApp {
    MonthApp() {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Bounded, so a start that never reaches the month ends with a null calendar, which a test
        // can report, and not in an endless loop.
        for (int frame = 0; frame < 900 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            // A first start asks for the text size before the month shows.
            const Engine::NodeQuery query(runtime, host.CanvasSize());
            const auto start = query.Targets(query.WithName("LandingStart"));
            if (start.size() == 1) {
                // Marked before the tap, because the tap is what lets the app go on to the month.
                TestSupport::MarkTutorialSeen();
                host.Tap(start[0].point);
            }
        }
        host.Frames(5);
    }
    ~MonthApp() {
        runtime.Quit();
        // Quit is followed by one more tick while the host, folder and overrides still exist. The
        // text language belongs to a process-wide object and is put back for the tests that
        // follow.
        runtime.Tick();
        Engine::TextContext::Instance().SetLanguage(textLanguage);
    }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    // A panel that is sliding away still exists as an object, so it counts as closed from the
    // moment it starts hiding.
    ShiftInitialSettingPanel* setup() {
        auto* panel = runtime.FindObjectOfType<ShiftInitialSettingPanel>();
        return panel != nullptr && !panel->IsHiding() ? panel : nullptr;
    }
    bool Tap(std::string_view name) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithName(name));
        // No match and several matches both fail, so a tap can never land on an arbitrary one of
        // two nodes.
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets[0].point);
        host.Wait(0.8);
        return true;
    }

    // The order matters: folder, environment, locale and clock are set up before the runtime and
    // destroyed after it, and the language is read before the app can change it.
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock{std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(FirstSetupMenu, ShiftAndSalaryOpenTheSetupUntilAWorkplaceExists) {
    MonthApp app;
    ASSERT_NE(app.calendar(), nullptr);
    ASSERT_TRUE(Database::localData().NeedShiftSetup());
    // The second round also shows that cancelling the first left the app ready to open the setup
    // again.
    for (std::string_view button : {MainScreen::kMenuShift, MainScreen::kMenuSalary}) {
        ASSERT_TRUE(app.Tap(button)) << button;
        ASSERT_NE(app.setup(), nullptr) << button;
        EXPECT_EQ(app.setup()->Step(), 1);
        ASSERT_TRUE(app.Tap(Ui::BottomBarButton::kName)) << "Cancel setup";
        EXPECT_EQ(app.setup(), nullptr);
        EXPECT_TRUE(Database::localData().NeedShiftSetup());
    }
    // Neither button may have opened the salary screen behind the setup.
    EXPECT_EQ(app.runtime.FindObjectByName(Marrowgate::CalculateSalary::CalcurateSalary::kObjectName),
              nullptr);

    // Completed: the same buttons now stamp and open the pay.
    ASSERT_TRUE(app.Tap(MainScreen::kMenuShift));
    ASSERT_NE(app.setup(), nullptr);
    app.setup()->OnEndEditOfficeName("Depot");
    app.setup()->OnSelectPayFrequency(Marrowgate::Data::PaymentFrequency::MONTHLY);
    app.setup()->OnClickNext();
    // The second step needs time to come in before its handlers are used.
    app.host.Wait(0.8);
    app.setup()->OnEndEditShiftName("Early");
    app.setup()->OnClickComplete();
    app.host.Wait(0.8);
    EXPECT_EQ(app.setup(), nullptr);
    // Asserted, since everything after this depends on the workplace being stored.
    ASSERT_FALSE(Database::localData().NeedShiftSetup());

    bool stamping = false;
    // Listens for the calendar's change of mode, the visible effect of the Shift button once no
    // setup is needed.
    app.calendar()->onInputShiftModeChanged = [&stamping](bool on) { stamping = on; };
    ASSERT_TRUE(app.Tap(MainScreen::kMenuShift));
    EXPECT_TRUE(stamping);
    EXPECT_EQ(app.setup(), nullptr);
}

TEST(FirstSetupMenu, SalaryOpensThePayScreenOnceAWorkplaceExists) {
    MonthApp app;
    ASSERT_TRUE(app.Tap(MainScreen::kMenuSalary));
    ASSERT_NE(app.setup(), nullptr);
    app.setup()->OnEndEditOfficeName("Depot");
    // Another pay cycle than in the test above, so the way to the salary screen is tried with
    // both.
    app.setup()->OnSelectPayFrequency(Marrowgate::Data::PaymentFrequency::BI_WEEKLY);
    app.setup()->OnClickNext();
    app.host.Wait(0.8);
    app.setup()->OnEndEditShiftName("Early");
    app.setup()->OnClickComplete();
    app.host.Wait(0.8);
    ASSERT_TRUE(app.Tap(MainScreen::kMenuSalary));
    // Looked up by object name, the same way the other test makes sure that it is absent.
    EXPECT_NE(app.runtime.FindObjectByName(Marrowgate::CalculateSalary::CalcurateSalary::kObjectName),
              nullptr);
    EXPECT_EQ(app.setup(), nullptr);
}

} // namespace
