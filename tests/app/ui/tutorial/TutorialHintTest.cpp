// The first-use hints on the booted app with a fresh data folder: each shows once, where it belongs, and
// counts as done as soon as it shows; a tap outside passes on or is swallowed by type; the stamping panel,
// the day list and the pay screen ask for theirs in turn; a stored list shorter than the hint grows.

#include "app/ui/tutorial/TutorialHint.h"

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/InputShiftDisp.h"
#include "app/ui/calendar/MainScreen.h"
#include "app/ui/salary/CalcurateSalary.h"
#include "app/ui/shift/ShiftsView.h"
#include "app/ui/tutorial/TutorialHintBackground.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "calendar/Period.h"
#include "calendar/Util.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/input/HitTest.h"
#include "engine/render/TextContext.h"
#include "frame/MainCanvas.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "salary/Office.h"
#include "salary/Shift.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"
#include "ui/Button.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Talvorn;
using Marrowgate::Data::Database;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::Shift;
using Marrowgate::Data::TutorialHintType;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::MonthCalendar::MainScreen;
using Marrowgate::Tutorial::TutorialHint;
using Marrowgate::Tutorial::TutorialHintLocation;
using Platform::DateTime;

constexpr const char* kAddNewEvent = "Tap here to add an event.";

struct TutorialApp {
    // A first start that leaves the tutorial due; with `office`, a workplace with two shift templates.
    explicit TutorialApp(bool office = true) {
        App::RegisterAppScenes(runtime, App::DrawnAppHooks({}));
        runtime.LoadScene(App::kBootScene);
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            if (office && Database::IsLoaded() && Database::localData().GetAllOffices().empty()) {
                auto& local = Database::localData();
                local.GetAllOffices().emplace_back("Main store");
                for (const auto& [title, start, end] :
                     {std::tuple{"Early", 6, 14}, std::tuple{"Late", 14, 22}}) {
                    Shift shift = Shift::CreateNewShift("local_000", "Main store");
                    shift.eventData.SetTitle(title);
                    shift.eventData.SetupDate(Period(2024, 3, 3, start, 0, end, 0));
                    local.AddNewShift(shift);
                }
            }
            TestSupport::PassLandingPage(runtime, TestSupport::Tutorial::Due);
        }
        host.Wait(1.0);
    }
    ~TutorialApp() {
        Engine::TextContext::Instance().SetLanguage(textLanguage);
        runtime.Quit();
        runtime.Tick();
    }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    TutorialHint* hint() { return runtime.FindObjectOfType<TutorialHint>(); }
    bool Shows(std::string_view text) {
        return !Engine::NodeQuery(runtime, host.CanvasSize()).WithText(text).empty();
    }
    // Found in the tree: a control under a hint's clear sheet does not count as visible.
    Engine::ScreenRect RectOf(std::string_view name) {
        Engine::ScreenObject* object = Find(name);
        return object == nullptr ? Engine::ScreenRect{} : object->Layout().screenRect;
    }
    Engine::ScreenObject* Find(std::string_view name) {
        for (auto* root : Engine::HitTest::RootsOf(runtime)) {
            if (auto* found = root->FindDescendant(name)) {
                return found;
            }
        }
        return nullptr;
    }
    void TapAt(Engine::Vector2 point) {
        host.Tap(point);
        host.Wait(0.6);
    }
    void TapBalloon() {
        ASSERT_NE(hint(), nullptr);
        const auto& rect = hint()->Balloon().Layout().screenRect;
        TapAt({rect.x + rect.width / 2, rect.y + rect.height / 2});
    }
    static Engine::Vector2 Centre(const Engine::ScreenRect& rect) {
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    bool Done(TutorialHintType type) { return Database::localData().tutorialInfo.isDone(type); }
    // Where the hint's tip stands against a control: on its top edge (or its foot), in its middle.
    void ExpectTipAt(const Engine::ScreenObject& control, const char* what) {
        ASSERT_NE(hint(), nullptr) << what;
        const Engine::ScreenRect rect = control.Layout().screenRect;
        const Engine::Vector2 tip = hint()->TipPosition();
        EXPECT_NEAR(tip.x, rect.x + rect.width / 2, 1.0f) << what;
        const float edge = hint()->IsBelowTarget() ? rect.y + rect.height : rect.y;
        EXPECT_NEAR(tip.y, edge, 20.0f) << what;
        // The balloon is whole on the screen.
        const Engine::ScreenRect balloon = hint()->Balloon().Layout().screenRect;
        EXPECT_GE(balloon.x, 0.0f) << what;
        EXPECT_LE(balloon.x + balloon.width, host.CanvasSize().x) << what;
        EXPECT_GE(balloon.y, 0.0f) << what;
    }
    void StartStamping() {
        host.Tap(Centre(RectOf(MainScreen::kMenuShift)));
        host.Wait(1.5); // the panel slides in and its cells appear
        ASSERT_TRUE(calendar()->IsInInputShiftMode());
    }
    void StopStamping() {
        calendar()->GetInputShiftDisp()->Hide();
        host.Wait(1.0);
        ASSERT_FALSE(calendar()->IsInInputShiftMode());
    }

    Testing::TemporaryDirectory scratch;
    Platform::PosixFileSystem files;
    Platform::ScopedEnvironment env{files, scratch.path().string()};
    Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Platform::ScopedClockOverride clock{std::make_shared<Platform::FixedClock>(DateTime(2024, 5, 15, 8, 0))};
    std::string textLanguage = Engine::TextContext::Instance().Language();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

TEST(TutorialHint, TheMonthStartHintPointsAtTheNewEventButtonOnceAndIsDoneAtOnce) {
    TutorialApp app;
    ASSERT_NE(app.calendar(), nullptr);
    ASSERT_NE(app.hint(), nullptr) << "the month's start asks for its hint";
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::ADD_NEW_EVENT);
    EXPECT_EQ(app.hint()->GetDirection(), TutorialHint::Direction::Right);
    EXPECT_TRUE(app.Shows(kAddNewEvent));
    app.ExpectTipAt(*app.Find(MainScreen::kMenuAddNewEvent), "new event");
    EXPECT_TRUE(app.Done(TutorialHintType::ADD_NEW_EVENT)) << "done as soon as it shows";
    EXPECT_FALSE(app.Done(TutorialHintType::START_INPUT_SHIFT_MODE));

    // The same location again: nothing more.
    auto* location = dynamic_cast<TutorialHintLocation*>(
        app.Find(std::string(MainScreen::kMenuAddNewEvent))->FindDescendant("TutorialHintLocation"));
    ASSERT_NE(location, nullptr);
    EXPECT_TRUE(location->isDone());
    EXPECT_FALSE(location->ShowHint());
    app.host.Frames(2);
    int hints = 0;
    for (auto* root : Engine::HitTest::RootsOf(app.runtime)) {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            hints += dynamic_cast<TutorialHint*>(&root->ChildAt(i)) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(hints, 1);

    // The balloon closes it, and the next start shows none.
    app.TapBalloon();
    EXPECT_EQ(app.hint(), nullptr);
    EXPECT_FALSE(app.Shows(kAddNewEvent));
}

TEST(TutorialHint, ATapOutsideAPassingHintClosesItAndReachesTheControlUnderTheFinger) {
    TutorialApp app;
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_TRUE(app.hint()->BackgroundCollision().PassesTapOn());
    // Today's button, under the clear sheet: the hint goes and today is chosen by the same tap.
    DateTime selected;
    ASSERT_FALSE(app.calendar()->GetSelectedDateTime(selected));
    app.TapAt(TutorialApp::Centre(app.RectOf(MainScreen::kMenuToday)));
    app.host.Wait(1.0);
    EXPECT_EQ(app.hint(), nullptr);
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected)) << "the tap reached the Today button";
    EXPECT_EQ(selected, DateTime(2024, 5, 15));
}

TEST(TutorialHint, EscapeClosesAHintAndRunsItsEndOnce) {
    TutorialApp app;
    ASSERT_NE(app.hint(), nullptr);
    app.hint()->Hide();
    app.host.Frames(2);
    // A hint made by hand, for its end action.
    auto* canvas = app.runtime.FindObjectOfType<Frame::MainCanvas>();
    ASSERT_NE(canvas, nullptr);
    int ends = 0;
    TutorialHint& hint = TutorialHint::Create(*canvas, TutorialHint::Direction::Right);
    hint.Show(TutorialHintType::COPY_EVENT, [&ends] { ++ends; });
    hint.SetPosition(*app.Find(MainScreen::kMenuToday), 0.0f, 0.0f);
    app.host.Wait(0.5);
    EXPECT_TRUE(app.Shows("Touch and hold an event to move or copy it."));
    app.host.Key("escape");
    app.host.Wait(0.3);
    EXPECT_EQ(app.hint(), nullptr);
    EXPECT_EQ(ends, 1);
}

// Stamping the first time: the 1st of the month is the target (a day chosen before is let go), and the
// hint points at the first template; leaving it, the pay button's hint; the next time the delete hint
// points left at the erase cell and a tap outside it only closes it. Then a day's list gets the copy hint
// at its first row, once the app is older than half a day.
TEST(TutorialHint, StampingShowsItsTwoHintsInTurnThenThePayHintAndADayListTheCopyHint) {
    TutorialApp app;
    app.TapBalloon(); // the month's own hint
    app.TapAt(TutorialApp::Centre(app.calendar()
                                      ->GetCalendarDisp()
                                      .GetCurrentPage()
                                      .GetDateNumber(DateTime(2024, 5, 20))
                                      ->Layout()
                                      .screenRect));
    DateTime selected;
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    ASSERT_EQ(selected, DateTime(2024, 5, 20));

    app.StartStamping();
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 1)) << "the first time the 1st is the target";
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::TAP_TO_INPUT_SHIFT);
    EXPECT_EQ(app.hint()->GetDirection(), TutorialHint::Direction::Right);
    app.ExpectTipAt(*app.Find(Marrowgate::ShiftSetting::ShiftsView::ShiftCellName(0)), "first template");
    EXPECT_TRUE(app.Done(TutorialHintType::TAP_TO_INPUT_SHIFT));
    EXPECT_FALSE(app.Done(TutorialHintType::DELETE_ALL_SHIFT)) << "one hint per opening";
    app.TapBalloon();
    // Stamping over: the hint at the pay button.
    app.StopStamping();
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::START_CALCURATE_SALARY);
    app.ExpectTipAt(*app.Find(MainScreen::kMenuSalary), "pay button");
    app.TapBalloon();

    // Again, with a day chosen: it stays the target now, and the delete hint shows.
    app.TapAt(TutorialApp::Centre(app.calendar()
                                      ->GetCalendarDisp()
                                      .GetCurrentPage()
                                      .GetDateNumber(DateTime(2024, 5, 20))
                                      ->Layout()
                                      .screenRect));
    app.StartStamping();
    ASSERT_TRUE(app.calendar()->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 20));
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::DELETE_ALL_SHIFT);
    EXPECT_EQ(app.hint()->GetDirection(), TutorialHint::Direction::Left);
    Engine::ScreenObject* blank = app.Find(Marrowgate::ShiftSetting::ShiftsView::kBlankCellName);
    ASSERT_NE(blank, nullptr);
    app.ExpectTipAt(*blank, "erase cell");
    EXPECT_GT(app.hint()->Balloon().Layout().screenRect.x +
                  app.hint()->Balloon().Layout().screenRect.width / 2,
              app.hint()->TipPosition().x)
        << "the left-pointing balloon reaches out to the right";
    EXPECT_FALSE(app.hint()->BackgroundCollision().PassesTapOn());

    // A tap on a template outside the balloon: the hint goes, nothing is stamped.
    const auto countOn = [](DateTime date) {
        int shifts = 0;
        for (const EventData& event :
             Marrowgate::Data::DeviceCalendarManager::Instance()->GetEventsOneDay(date).events) {
            shifts += Marrowgate::Data::Util::IsShiftEvent(event) ? 1 : 0;
        }
        return shifts;
    };
    Engine::ScreenObject* late = app.Find(Marrowgate::ShiftSetting::ShiftsView::ShiftCellName(1));
    ASSERT_NE(late, nullptr);
    app.TapAt(TutorialApp::Centre(late->Layout().screenRect));
    EXPECT_EQ(app.hint(), nullptr);
    EXPECT_EQ(countOn(DateTime(2024, 5, 20)), 0) << "the tap was swallowed";
    app.TapAt(TutorialApp::Centre(late->Layout().screenRect));
    EXPECT_EQ(countOn(DateTime(2024, 5, 20)), 1) << "and the next one stamps";

    app.StopStamping();

    // A day's list: its first row gets the copy hint, but only once the app is older than half a day.
    const auto openDay = [&app](int day) {
        app.TapAt(TutorialApp::Centre(app.calendar()
                                          ->GetCalendarDisp()
                                          .GetCurrentPage()
                                          .GetDateNumber(DateTime(2024, 5, day))
                                          ->Layout()
                                          .screenRect));
        app.host.Wait(1.0);
    };
    openDay(20);
    EXPECT_EQ(app.hint(), nullptr) << "a first day's user is not told yet";
    EXPECT_FALSE(app.Done(TutorialHintType::COPY_EVENT));
    app.calendar()->HideDayWindow();
    app.host.Wait(1.0);
    Database::localData().startUsingAppTicks = DateTime(2024, 5, 13, 8, 0).Ticks();
    openDay(20);
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::COPY_EVENT);
    app.ExpectTipAt(*app.Find("EventItem-0"), "first row");
    EXPECT_FALSE(app.hint()->BackgroundCollision().PassesTapOn());
}

TEST(TutorialHint, AStoredListShorterThanTheHintShowsItAndGrows) {
    TutorialApp app;
    app.TapBalloon();
    // A file of an older version: three entries only.
    Database::localData().tutorialInfo.tutorialDone = std::vector<bool>{true, true, true};
    app.StartStamping();
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::TAP_TO_INPUT_SHIFT);
    const auto& done = *Database::localData().tutorialInfo.tutorialDone;
    ASSERT_GE(done.size(), 6u);
    EXPECT_TRUE(done[5]);
    EXPECT_FALSE(done[4]);
}

TEST(TutorialHint, ThePayScreenShowsTheUntilTodayHintAndThenTheProspectiveOne) {
    TutorialApp app;
    app.TapBalloon();
    app.TapAt(TutorialApp::Centre(app.RectOf(MainScreen::kMenuSalary)));
    app.host.Wait(1.0);
    ASSERT_NE(app.runtime.FindObjectOfType<Marrowgate::CalculateSalary::CalcurateSalary>(), nullptr);
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::SALARY_UNTIL_TODAY);
    EXPECT_FALSE(app.hint()->BackgroundCollision().PassesTapOn());
    app.ExpectTipAt(*app.Find("HintSalaryUntilToday"), "until today");
    EXPECT_FALSE(app.Done(TutorialHintType::SALARY_PROSPECTIVE)) << "the second waits for the first";

    app.TapAt({540.0f, 2000.0f}); // outside the balloon: swallowed, and the next hint comes
    ASSERT_NE(app.hint(), nullptr);
    EXPECT_EQ(app.hint()->Type(), TutorialHintType::SALARY_PROSPECTIVE);
    app.ExpectTipAt(*app.Find("HintSalaryProspective"), "prospective");
    app.TapBalloon();
    EXPECT_EQ(app.hint(), nullptr);
    EXPECT_TRUE(app.Done(TutorialHintType::SALARY_PROSPECTIVE));
}

} // namespace
