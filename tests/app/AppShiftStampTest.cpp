// Shift stamping on the booted app's month screen: the Shift button opens the panel over a month with
// the 1st selected, template cells and number keys stamp the selected day and move on, the blank cell
// and 0 erase, arrows choose the day, Escape leaves; the last day of the page is stamped again rather
// than passed; a cell with no day chosen asks for one; a workplace name that cannot be stored is refused
// with a message.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/InputShiftDisp.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/calendar/SelectedEffect.h"
#include "app/ui/calendar/SelectedEffectDisp.h"
#include "app/ui/calendar/SelectedLine.h"
#include "app/ui/calendar/ShiftStamper.h"
#include "calendar/Period.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TextSource.h"
#include "salary/Office.h"
#include "salary/Shift.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::Shift;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::InputShiftDisp;
using Marrowgate::MonthCalendar::MainScreen;
using Platform::DateTime;

// Builds a shift template for the named workplace. The date 3 March 2024 is only a carrier for the
// hours: stamping puts the shift on the selected day. An end hour below the start hour, such as 22
// to 6, means that the shift ends the next morning.
Shift Template(const std::string& title, int startHour, int endHour, const std::string& office) {
    Shift shift = Shift::CreateNewShift("local_000", office);
    shift.eventData.SetTitle(title);
    shift.eventData.SetupDate(Period(2024, 3, 3, startHour, 0, endHour, 0));
    return shift;
}

// Boots the app on a chosen day at 08:00 and then fills the store with one workplace and three
// templates. Tests open the shift panel, stamp through taps and keys, and compare the selection
// and the stored shifts afterwards.
struct StampingApp {
    explicit StampingApp(DateTime today = DateTime(2024, 5, 15), std::string office = "Main store")
        : clock(std::make_shared<Platform::FixedClock>(
              DateTime(today.Year(), today.Month(), today.Day(), 8, 0))) {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        // Gives up after 600 frames without a message; a test that goes on with a null calendar
        // would crash in calendar_().
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
        host.Frames(5);
        auto& local = Database::localData();
        // The workplace and templates are added after the boot but before a test opens the panel.
        // Their order fixes the palette: Early is ShiftCell-0 and key 1, Late is ShiftCell-1 and
        // key 2, Night is ShiftCell-2 and key 3.
        local.GetAllOffices().emplace_back(office);
        local.AddNewShift(Template("Early", 6, 14, office));
        local.AddNewShift(Template("Late", 14, 22, office));
        local.AddNewShift(Template("Night", 22, 6, office));
    }
    ~StampingApp() {
        // The text language lives in a global instance, so it is put back here even when a test
        // stops early at a failed assertion.
        Engine::TextContext::Instance().SetLanguage(textLanguage);
        runtime.Quit();
        runtime.Tick();
    }
    Calendar& calendar_() { return *calendar(); }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    // Needs exactly one match by node name or by shown text. A failure leaves only this helper,
    // not the test. The wait of 0.6 lets the screen react before the next step looks at it.
    void Tap(std::string_view name, bool byText = false) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(byText ? query.WithText(name) : query.WithName(name));
        ASSERT_EQ(targets.size(), 1u) << name;
        host.Tap(targets[0].point);
        host.Wait(0.6);
    }
    void TapDay(DateTime date) {
        // Only days on the current page can be tapped; for others the cell lookup is expected to
        // give null and the assertion fails.
        auto* cell = calendar_().GetCalendarDisp().GetCurrentPage().GetDateNumber(date);
        ASSERT_NE(cell, nullptr);
        const auto& rect = cell->Layout().screenRect;
        // Hits the cell a quarter of the way down, not in the middle: a cell at y 400 that is 200
        // high is tapped at y 450.
        host.Tap({rect.x + rect.width / 2, rect.y + rect.height / 4});
        host.Wait(0.6);
    }
    void Key(std::string_view name) {
        host.Key(name);
        host.Wait(0.6);
    }
    DateTime Selected() {
        DateTime date;
        // With no day chosen this gives a default DateTime, so a comparison with a real date fails
        // instead of reading an old value.
        return calendar_().GetSelectedDateTime(date) ? date : DateTime();
    }
    // The titles of the shifts stored on the day, in the order the store gives them.
    std::vector<std::string> ShiftsOn(DateTime date) {
        std::vector<std::string> titles;
        for (const EventData& event :
             Marrowgate::Data::DeviceCalendarManager::Instance()->GetEventsOneDay(date).events) {
            // The day query also returns a shift that began the evening before and runs into this
            // day. The start date check leaves it out, so an overnight shift counts for its first
            // day only.
            if (Marrowgate::Data::Util::IsShiftEvent(event) &&
                event.IsEqualStartDate(date.Year(), date.Month(), date.Day())) {
                titles.push_back(event.title());
            }
        }
        return titles;
    }

    // The members from the folder to the clock are built before the runtime and destroyed after
    // it, so the app sees the same folder, locale and time from boot to quit.
    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock;
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(AppShiftStamp, CellsAndKeysStampTheSelectedDayAndMoveOnAndEscapeLeaves) {
    StampingApp app;
    ASSERT_NE(app.calendar(), nullptr);
    app.Tap(MainScreen::kMenuShift);
    app.host.Wait(0.5); // the last cells are still sliding in
    ASSERT_TRUE(app.calendar_().IsInInputShiftMode());
    InputShiftDisp* panel = app.calendar_().GetInputShiftDisp();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsReady());
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 1)) << "with no day chosen the 1st is the target";
    const auto* mark = app.calendar_().GetCalendarDisp().GetSelectedEffect();
    ASSERT_NE(mark, nullptr);
    // Held as a reference, because the line is checked again further down, after the selection has
    // moved several times.
    const auto& line = panel->GetSelectedLine();
    EXPECT_TRUE(line.IsLineVisible());
    // The line from the panel must point at the mark on the selected day, within half a unit to
    // allow for rounding.
    EXPECT_NEAR(line.Target().x, mark->LineTarget().x, 0.5f);
    EXPECT_NEAR(line.Target().y, mark->LineTarget().y, 0.5f);
    EXPECT_TRUE(app.Shows("Early"));
    EXPECT_TRUE(app.Shows("Night"));
    EXPECT_FALSE(
        Engine::NodeQuery(app.runtime, app.host.CanvasSize()).WithName("InputShiftStatusBand").empty())
        << "the status bar shows the mode";

    // One cell is tapped by node name and the next by its title, so both ways of finding it are
    // covered. Early lands on the 1st and moves the selection to the 2nd, where Late lands, which
    // leaves the 3rd selected.
    app.Tap("ShiftCell-0");
    app.Tap("Late", true);
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 1)), std::vector<std::string>{"Early"});
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 2)), std::vector<std::string>{"Late"});
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 3));

    app.Key("3"); // Night on the 3rd
    app.Key("0"); // nothing to erase on the 4th, but the selection moves on
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 3)), std::vector<std::string>{"Night"});
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 5));
    app.Key("9"); // no ninth template: nothing happens
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 5));

    // Two steps back from the 5th, to the day that holds Night.
    app.Key("left");
    app.Key("left");
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 3));
    // Delete erases the 3rd and, like the 0 key, moves on to the 4th. That is why down, a step of
    // seven days, arrives at the 11th and up returns to the 4th.
    app.Key("delete");
    EXPECT_TRUE(app.ShiftsOn(DateTime(2024, 5, 3)).empty());
    app.Key("down");
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 11));
    app.Key("up");
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 4));
    EXPECT_TRUE(line.IsLineVisible()) << "the line follows the chosen day";

    // A tap on a day chooses it while stamping; the day detail does not open.
    app.TapDay(DateTime(2024, 5, 20));
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 20));
    app.Tap("ShiftCell-0");
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 20)), std::vector<std::string>{"Early"});

    app.Key("escape");
    EXPECT_FALSE(app.calendar_().IsInInputShiftMode());
    // Leaving the mode takes the panel out of the scene, so the panel pointer and the line
    // reference from above must not be used from here on.
    EXPECT_EQ(app.calendar_().GetInputShiftDisp(), nullptr);
    EXPECT_EQ(app.runtime.FindObjectByName("InputShiftDisp"), nullptr);
    EXPECT_TRUE(
        Engine::NodeQuery(app.runtime, app.host.CanvasSize()).WithName("InputShiftStatusBand").empty());
    // The day stays marked after Escape, but its mark is back in the normal style.
    EXPECT_FALSE(app.calendar_()
                     .GetCalendarDisp()
                     .GetCurrentPage()
                     .GetSelectedEffectDisp()
                     .Shown()
                     ->IsInputShiftMode());
}

TEST(AppShiftStamp, ThePagesLastDayIsStampedAgainRatherThanPassed) {
    StampingApp app;
    app.Tap(MainScreen::kMenuShift);
    // The bottom right cell of the page, which may belong to the next month.
    const DateTime last = app.calendar_().GetCalendarDisp().GetCurrentPage().RightBottomDateTime();
    // The lowest row lies under the panel until the page is lifted.
    app.Tap(InputShiftDisp::kUpButtonName);
    app.TapDay(last);
    ASSERT_EQ(app.Selected(), last);
    app.Tap("ShiftCell-0");
    EXPECT_EQ(app.Selected(), last);
    app.Tap("ShiftCell-1");
    // Both stamps are on the same day: a stamp adds a shift and does not replace the one already
    // there.
    EXPECT_EQ(app.ShiftsOn(last).size(), 2u);
    // With no later cell on the page, the selection stays where it is instead of turning the page.
    EXPECT_EQ(app.Selected(), last);
}

TEST(AppShiftStamp, WithNoDayChosenACellAsksForOneAndStoresNothing) {
    StampingApp app;
    app.Tap(MainScreen::kMenuShift);
    app.Tap(InputShiftDisp::kUpButtonName);
    DateTime ignored;
    // Opening the panel had selected the 1st; lifting the page with the up button has cleared that
    // choice, which gives this test its starting state.
    EXPECT_FALSE(app.calendar_().GetSelectedDateTime(ignored));
    EXPECT_FALSE(app.calendar_().GetInputShiftDisp()->GetSelectedLine().IsLineVisible());
    const std::string ask = Platform::TextSource::GetLocalizedString("SELECT_DATE_INPUT_SHIFT");
    // Stamping, erasing and manual entry all need a target day, so each of them must show the same
    // title and request.
    for (std::string_view cell : {"ShiftCell-0", "ShiftBlankCell", "ShiftManualCell"}) {
        app.Tap(cell);
        EXPECT_TRUE(app.Shows(Platform::TextSource::GetLocalizedString("NOT_SELECTED_INPUT_SHIFT"))) << cell;
        EXPECT_TRUE(app.Shows(ask)) << cell;
        app.Tap("OK", true);
        // The message has to be gone before the next cell is tried, or its text would satisfy the
        // next check.
        EXPECT_FALSE(app.Shows(ask)) << cell;
    }
    // The number key takes the same path as the cell and is stopped by the same request.
    app.Key("1");
    EXPECT_TRUE(app.Shows(ask));
    app.Tap("OK", true);
    // No entry in the linker means that none of the refused attempts left shift data behind.
    EXPECT_TRUE(Database::localData().eventAdditionalDataLinker().Entries().empty());
}

TEST(AppShiftStamp, AWorkplaceNameThatCannotBeStoredIsRefusedAndTheSelectionStays) {
    // The workplace name contains a semicolon and an equals sign, which makes it one that cannot
    // be stored with a shift.
    StampingApp app(DateTime(2024, 5, 15), "Bar;BT=5");
    app.Tap(MainScreen::kMenuShift);
    app.Tap("ShiftCell-0");
    EXPECT_TRUE(app.Shows(Platform::TextSource::GetLocalizedString("STAMP_NOT_SAVED")));
    // A stamp that succeeds would have moved on to the 2nd, so staying on the 1st shows that the
    // refusal stopped the whole step.
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 1));
    app.Tap("OK", true);
    EXPECT_TRUE(app.ShiftsOn(DateTime(2024, 5, 1)).empty());
}

TEST(AppShiftStamp, ScreensBuiltElsewhereAreReachedThroughTheirHooksAndSayWhenTheyAreNotThere) {
    {
        // The app's own screens, each left again with Escape while stamping goes on.
        StampingApp app;
        app.Tap(MainScreen::kMenuShift);
        app.host.Wait(0.5);
        // Pairs the cell to tap with the name of the scene object that its screen creates.
        struct Case {
            std::string_view cell;
            const char* screen;
        };
        for (const Case& c :
             {Case{"ShiftAddCell", "AddNewShiftPanel"}, Case{"ShiftManualCell", "EnterManuallyShiftPanel"},
              Case{"StampSettings", "SettingOfShift"}}) {
            app.Tap(c.cell);
            app.host.Wait(0.8);
            EXPECT_NE(app.runtime.FindObjectByName(c.screen), nullptr) << c.cell;
            // Escape must close only the topmost screen. The checks below look for both: the
            // opened screen gone and the stamping panel still there.
            app.host.Key("escape");
            app.host.Wait(1.0);
            EXPECT_EQ(app.runtime.FindObjectByName(c.screen), nullptr) << c.cell << ": Escape closes it";
            EXPECT_NE(app.runtime.FindObjectByName("InputShiftDisp"), nullptr)
                << c.cell << ": still stamping";
        }
    }
    {
        // Without them each cell says that its screen is not there.
        StampingApp app;
        auto* area = app.runtime.FindObjectByName("InputShiftArea");
        ASSERT_NE(area, nullptr);
        // Replaces the hooks of the app with the same kind of store and the same templates, but an
        // empty set of screens, so no function is there to call.
        app.calendar_().SetInputShiftHooks(
            *area, std::make_shared<Marrowgate::MonthCalendar::DeviceShiftStampStore>(),
            [] { return Database::localData().GetAllShifts(); }, {});
        app.Tap(MainScreen::kMenuShift);
        app.host.Wait(0.5);
        for (std::string_view name : {"ShiftAddCell", "ShiftManualCell", "StampSettings"}) {
            app.Tap(name);
            EXPECT_TRUE(app.Shows(MainScreen::kNotAvailableMessage)) << name;
            app.Tap("OK", true);
        }
    }
    StampingApp app;
    auto* area = app.runtime.FindObjectByName("InputShiftArea");
    ASSERT_NE(area, nullptr);
    Marrowgate::MonthCalendar::ShiftScreens screens;
    // Stands in for the add screen: it stores a template and calls onEnd at once. The palette
    // relies on that call to read the templates again.
    screens.addNewShift = [](std::function<void()> onEnd) {
        Database::localData().AddNewShift(Template("Split", 10, 15, "Main store"));
        onEnd();
    };
    // Captured by reference and written when the hook runs, so that the test can see which day was
    // handed over.
    DateTime manualDay;
    screens.enterManually = [&manualDay](DateTime day, std::function<void(const Shift&)> stamp) {
        manualDay = day;
        stamp(Template("Inventory", 7, 12, "Main store"));
    };
    int settingsOpened = 0;
    screens.shiftSettings = [&settingsOpened](std::function<void()> onEnd) {
        ++settingsOpened;
        // Renames the first template in place, from Early to Dawn, to give the refresh after onEnd
        // something to show.
        Database::localData().GetAllShifts().front().eventData.SetTitle("Dawn");
        onEnd();
    };
    // The template source is a function that reads the store on every call, so templates added or
    // renamed later are picked up.
    app.calendar_().SetInputShiftHooks(
        *area, std::make_shared<Marrowgate::MonthCalendar::DeviceShiftStampStore>(),
        [] { return Database::localData().GetAllShifts(); }, std::move(screens));
    app.Tap(MainScreen::kMenuShift);
    app.host.Wait(0.5);

    app.Tap("ShiftAddCell");
    EXPECT_TRUE(app.Shows("Split")) << "the palette shows the new template";
    // Cells count from 0, so the fourth template, Split, is ShiftCell-3. Its stamp on the 1st
    // moves the selection to the 2nd, which the manual entry below then receives.
    app.Tap("ShiftCell-3");
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 1)), std::vector<std::string>{"Split"});

    // A one-off shift lands on the selected day, and the selection stays there.
    app.Tap("ShiftManualCell");
    EXPECT_EQ(manualDay, DateTime(2024, 5, 2));
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 5, 2)), std::vector<std::string>{"Inventory"});
    EXPECT_EQ(app.Selected(), DateTime(2024, 5, 2));
    // Three templates from the fixture plus Split; Inventory was stamped but not added.
    EXPECT_EQ(Database::localData().GetAllShifts().size(), 4u) << "a one-off shift is no template";

    app.Tap("StampSettings");
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(app.Shows("Dawn")) << "the palette is refreshed when the settings close";
}

// The device calendar bridge in front, except for what a test makes fail.
class FailingStampStore : public Marrowgate::MonthCalendar::DeviceShiftStampStore {
public:
    // Two ways for a save to fail: returning without having written, or throwing with a reason.
    enum class Fault { WritesNothing, Throws };
    explicit FailingStampStore(Fault fault) : m_Fault(fault) {}
    std::string SaveNewEvent(const EventData& event) override {
        if (m_Fault == Fault::Throws) {
            throw std::runtime_error("the calendar file is locked");
        }
        static_cast<void>(event);
        // An empty result tells the stamper that nothing was written.
        return {};
    }

private:
    Fault m_Fault;
};

TEST(AppShiftStamp, AStampTheStoreDidNotTakeSaysWhyMarksNothingAndKeepsTheSelection) {
    for (const auto fault : {FailingStampStore::Fault::WritesNothing, FailingStampStore::Fault::Throws}) {
        StampingApp app;
        auto* area = app.runtime.FindObjectByName("InputShiftArea");
        ASSERT_NE(area, nullptr);
        // Only the store is exchanged; the screens are left empty because this test opens none of
        // them.
        app.calendar_().SetInputShiftHooks(*area, std::make_shared<FailingStampStore>(fault),
                                           [] { return Database::localData().GetAllShifts(); }, {});
        app.Tap(MainScreen::kMenuShift);
        app.Tap("ShiftCell-0");
        const std::string reason = Platform::TextSource::GetLocalizedString(
            fault == FailingStampStore::Fault::Throws
                ? Marrowgate::MonthCalendar::ShiftStamper::kWriteFailedKey
                : Marrowgate::MonthCalendar::ShiftStamper::kNotWrittenKey);
        // For a throwing store the exception's own text follows on a second line; for an empty
        // result the message stands alone.
        const std::string shown =
            fault == FailingStampStore::Fault::Throws ? reason + "\nthe calendar file is locked" : reason;
        EXPECT_TRUE(app.Shows(shown)) << shown;
        EXPECT_EQ(app.Selected(), DateTime(2024, 5, 1));
        // The linker must stay empty too: extra shift data without a stored event would belong to
        // nothing.
        EXPECT_TRUE(Database::localData().eventAdditionalDataLinker().Entries().empty());
        app.Tap("OK", true);
        EXPECT_TRUE(app.calendar_().IsInInputShiftMode()) << "stamping goes on after the message";
    }
}

TEST(AppShiftStamp, AnOvernightShiftOnTheLastOfTheMonthEndsNextMorningAndDrawsOnItsStartDayOnly) {
    // The clock is set in January so that the app opens on the page that holds 31 January.
    StampingApp app(DateTime(2024, 1, 15));
    app.Tap(MainScreen::kMenuShift);
    app.TapDay(DateTime(2024, 1, 31));
    app.Tap("ShiftCell-2");
    // Night runs from 22:00 to 06:00, so a query for 1 February finds the shift stamped on 31
    // January.
    const auto events =
        Marrowgate::Data::DeviceCalendarManager::Instance()->GetEventsOneDay(DateTime(2024, 2, 1)).events;
    ASSERT_EQ(events.size(), 1u);
    const Period& p = events[0].period();
    EXPECT_EQ(DateTime(p.endYear, p.endMonth, p.endDay, p.endHour, p.endMinutes), DateTime(2024, 2, 1, 6, 0));
    EXPECT_EQ(DateTime(p.startYear, p.startMonth, p.startDay, p.startHour, p.startMinutes),
              DateTime(2024, 1, 31, 22, 0));

    // 31 January 2024 is a Wednesday: the bar stays in one cell of that week's row.
    const auto& page = app.calendar_().GetCalendarDisp().GetCurrentPage();
    const auto* cell = page.GetDateNumber(DateTime(2024, 1, 31));
    ASSERT_NE(cell, nullptr);
    int bars = 0;
    for (const auto* bar : page.Row(cell->RowIndex()).Bars()) {
        // Bars that are inactive or carry no event are passed over; only a visible bar for Night
        // counts.
        if (bar->ActiveInHierarchy() && bar->eventData() != nullptr && bar->eventData()->title() == "Night") {
            ++bars;
            // The limit leaves a little room over one cell. With a cell 150 wide the bar must stay
            // under 180, while a bar across two days would need about 300.
            EXPECT_LT(bar->Layout().screenRect.width, cell->Layout().screenRect.width * 1.2f);
        }
    }
    EXPECT_EQ(bars, 1);

    // Erasing 1 February: in the one-day style the shift belongs to 31 January and stays; in the spanning
    // style it covers 1 February and goes.
    app.TapDay(DateTime(2024, 2, 1));
    app.Tap("ShiftBlankCell");
    EXPECT_EQ(app.ShiftsOn(DateTime(2024, 1, 31)), std::vector<std::string>{"Night"});
    Database::applicationSetting().SetShiftDisplayStyle(1);
    // The day is chosen again because the blank cell moves the selection on even when it erases
    // nothing.
    app.TapDay(DateTime(2024, 2, 1));
    app.Tap("ShiftBlankCell");
    EXPECT_TRUE(app.ShiftsOn(DateTime(2024, 1, 31)).empty());
    // Erasing the shift also removes its entry in the linker, not just the calendar event.
    EXPECT_TRUE(Database::localData().eventAdditionalDataLinker().Entries().empty());
}

} // namespace
