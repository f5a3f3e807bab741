// The month screen's carousel and controller, headless: the title and its cross-fade, dragging and
// flicking between months, recycled pages, the Today button, selecting days and the day-detail hooks,
// refreshes after changes, and the desktop keys and wheel.

#include "app/ui/calendar/CalendarDisp.h"

#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/FakeMonthDataSource.h"
#include "app/ui/calendar/SelectedEffect.h"
#include "app/ui/calendar/SelectedEffectDisp.h"
#include "app/ui/calendar/TitleDisp.h"
#include "app/ui/calendar/TodayEffect.h"
#include "calendar/FakeTextSource.h"
#include "calendar/RecurrenceRule.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Marrowgate::MonthCalendar {
namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;
using Testing::FakeMonthDataSource;

// The calendar sits 70 units below the top of the 2340 high canvas and is 2000 high; the same
// height goes to its layout and to Build.
constexpr float kTop = 70.0f;
constexpr float kHeight = 2000.0f;

// A calendar on its own headless host, fed by a fake data source. The day-detail hooks write into
// a journal, so a test can tell which of them ran, and in what order, without a real detail
// window.
struct CalendarScreen {
    CalendarScreen() {
        root.Layout().Stretch();
        calendar = &Talvorn::Ui::Build(root).Add<Calendar>("Calendar", {0, kTop, 1080, kHeight});
        calendar->Build(source, kHeight);
        calendar->SetDayWindowHooks({[this](DateTime date) { journal.push_back("show " + Text(date)); },
                                     [this] { journal.push_back("hide"); },
                                     [this] { journal.push_back("refresh"); }});
        // The calendar gets a few frames to finish its setup; the tests rely on IsInitializeDone
        // from here on.
        host.Frames(4);
        EXPECT_TRUE(calendar->IsInitializeDone());
    }
    // Months and days are not padded with zeros, so expected journal entries read "show 2024-5-9",
    // not "2024-05-09".
    static std::string Text(DateTime date) {
        return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" +
               std::to_string(date.Day());
    }
    CalendarDisp& disp() { return calendar->GetCalendarDisp(); }
    std::string Month() {
        int year = 0;
        int month = 0;
        disp().GetCurrentPageDate(year, month);
        return std::to_string(year) + "-" + std::to_string(month);
    }
    // The date must be on the current page, which also holds days of the neighbouring months. The
    // point is centred across the cell but only 30 units below its top, so the tap lands near the
    // day's number.
    Engine::Vector2 CenterOf(DateTime date) {
        const DateNumber* cell = disp().GetCurrentPage().GetDateNumber(date);
        EXPECT_NE(cell, nullptr);
        const Engine::ScreenRect& rect = cell->Layout().screenRect;
        return {rect.x + rect.width / 2.0f, rect.y + 30.0f};
    }
    // One second on the virtual clock, which the tests count on to outlast a page slide, the
    // title's fade and the rise of a page.
    void Settle() { host.Wait(1.0); }

    // Members are built in this order and destroyed in reverse: the text override comes first so
    // that it is active before the runtime exists and until after it is gone.
    Talvorn::Platform::ScopedTextSourceOverride texts{std::make_shared<TalvornTest::FakeTextSource>()};
    // Shared with the calendar, so a test can change today's date, the settings or the events
    // after Build and see how the screen reacts.
    std::shared_ptr<FakeMonthDataSource> source = std::make_shared<FakeMonthDataSource>();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
    Calendar* calendar = nullptr;
    std::vector<std::string> journal;
};

TEST(CalendarDisp, StartsOnTodaysMonthWithItsNeighboursAndTheTodayMarkShown) {
    CalendarScreen screen; // today 15 May 2024
    EXPECT_EQ(screen.Month(), "2024-5");
    // Slot 0 is the month before, slot 1 the current one and slot 2 the month after. The slots
    // keep this meaning while the page objects in them change.
    EXPECT_EQ(screen.disp().GetPage(0).Month(), 4);
    EXPECT_EQ(screen.disp().GetPage(2).Month(), 6);
    TitleDisp& title = screen.disp().GetTitleDisp();
    EXPECT_EQ(title.MonthNumber().Text(), "5");
    EXPECT_EQ(title.Detail().Text(), "month5\n2024");
    screen.Settle();
    const TodayEffect* mark = screen.disp().GetCurrentPage().GetDateNumber({2024, 5, 15})->GetTodayEffect();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->State(), TodayEffect::Show);
}

TEST(CalendarDisp, TheTodayMarkMovesAtMidnightWhileTheScreenStaysOpen) {
    CalendarScreen screen; // today 15 May 2024
    screen.Settle();
    // Nothing tells the calendar about the new date; it has to notice by itself while time passes.
    // The old cell must then have no mark at all, not just a hidden one.
    screen.source->today = DateTime(2024, 5, 16);
    screen.Settle();
    CalendarPage& page = screen.disp().GetCurrentPage();
    EXPECT_EQ(page.GetDateNumber({2024, 5, 15})->GetTodayEffect(), nullptr);
    const TodayEffect* mark = page.GetDateNumber({2024, 5, 16})->GetTodayEffect();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->State(), TodayEffect::Show);
}

TEST(CalendarDisp, ReleasedDragsPageOrSnapBackByDistanceAndFlick) {
    // One release of the finger: where the drag starts and ends, how long it takes and the month
    // it should lead to.
    struct Case {
        float from, to;
        double seconds;
        std::string month;
    };
    // 300 left slowly: next month; 200 left slowly: back; a quick 60 to the right: the month before.
    for (const Case& c :
         {Case{700, 400, 1.0, "2024-6"}, Case{700, 500, 1.0, "2024-5"}, Case{500, 560, 0.05, "2024-4"}}) {
        // A new screen for each case, so that every drag starts from May.
        CalendarScreen screen;
        // Both distance and speed count. At 300 and 200 units a second the distance decides, and
        // the limit lies between 200 and 300 units; 60 units in 0.05 seconds is 1200 a second and
        // pages in spite of the short way.
        screen.host.Drag({c.from, 900}, {c.to, 900}, c.seconds);
        screen.Settle();
        EXPECT_EQ(screen.Month(), c.month) << c.from << "->" << c.to;
        // At rest the content is back at 0 whichever month is shown, because the pages change
        // slots instead of the content moving on for ever.
        EXPECT_FLOAT_EQ(screen.disp().ContentX(), 0.0f);
        // Dropping the five characters of "2024-" leaves the month as the title shows it, "6" for
        // "2024-6".
        EXPECT_EQ(screen.disp().GetTitleDisp().MonthNumber().Text(), c.month.substr(5));
    }
}

TEST(CalendarDisp, ADragStopsAtOnePageWidthFromWhereItBegan) {
    CalendarScreen screen;
    screen.host.Down({1000, 900});
    // Moves the finger from 1000 to -1460, which is 2460 units to the left and far more than the
    // page width of 1080 at which the content must stop.
    for (float x = 980; x > -1500; x -= 40) {
        screen.host.Move({x, 900});
    }
    EXPECT_FLOAT_EQ(screen.disp().ContentX(), -1080.0f);
    // The finger is still down, so the limit on the other side is also measured from the press at
    // 1000: x 2460 is 1460 to the right, and the content stops at 1080.
    for (float x = -1500; x < 2500; x += 40) {
        screen.host.Move({x, 900});
    }
    EXPECT_FLOAT_EQ(screen.disp().ContentX(), 1080.0f);
    screen.host.Up({2500, 900});
    screen.Settle();
}

TEST(CalendarDisp, AFlickDuringASlideFinishesItAndStartsTheNext) {
    CalendarScreen screen;
    // These pointers follow the page objects, not the slots, to show later that the same objects
    // are still in use.
    CalendarPage* may = &screen.disp().GetCurrentPage();
    CalendarPage* april = &screen.disp().GetPage(0);
    screen.host.Drag({800, 900}, {700, 900}, 0.05);
    EXPECT_TRUE(screen.disp().IsMovingPage());
    // Starts while the first slide is running, and neither flick may get lost: May goes to June
    // and then to July.
    screen.host.Drag({800, 900}, {700, 900}, 0.05);
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-7");
    EXPECT_EQ(screen.disp().GetTitleDisp().MonthNumber().Text(), "7");
    // The same three pages, recycled.
    const std::vector<CalendarPage*> pages{&screen.disp().GetPage(0), &screen.disp().GetPage(1),
                                           &screen.disp().GetPage(2)};
    // Two moves recycle two pages. April, May, June becomes May, June, July with April's object
    // showing July, and then June, July, August with May's object showing August.
    EXPECT_NE(std::find(pages.begin(), pages.end(), may), pages.end());
    EXPECT_NE(std::find(pages.begin(), pages.end(), april), pages.end());
    EXPECT_EQ(screen.disp().GetPage(0).Month(), 6);
    EXPECT_EQ(screen.disp().GetPage(2).Month(), 8);
}

TEST(CalendarDisp, AMoveRebuildsOnlyTheRecycledPage) {
    CalendarScreen screen;
    // The references are taken before the move, so they stay with the three objects while the
    // slots are dealt out anew.
    CalendarPage& may = screen.disp().GetCurrentPage();
    CalendarPage& june = screen.disp().GetPage(2);
    CalendarPage& april = screen.disp().GetPage(0);
    const int queries = screen.source->queries;
    screen.disp().MovePage(MovePageDir::RIGHT, false);
    screen.Settle();
    EXPECT_EQ(&screen.disp().GetPage(0), &may);
    EXPECT_EQ(&screen.disp().GetPage(1), &june);
    EXPECT_EQ(&screen.disp().GetPage(2), &april);
    EXPECT_EQ(april.Month(), 7);
    // One more query means that only the page taken from the left end read its events; May and
    // June were moved over as they were.
    EXPECT_EQ(screen.source->queries, queries + 1);
    // Today's mark fades on the page that left.
    EXPECT_EQ(may.GetDateNumber({2024, 5, 15})->GetTodayEffect()->State(), TodayEffect::Hide);
}

TEST(CalendarDisp, ThePageToBeRecycledIsFilledDuringTheSlideARowAFrame) {
    CalendarScreen screen;
    CalendarPage& april = screen.disp().GetPage(0);
    const int queries = screen.source->queries;
    screen.disp().MovePage(MovePageDir::RIGHT, false);
    EXPECT_EQ(april.Month(), 7) << "set up for the month beyond June as the slide starts";
    // Counts the rows that already start on their new week. July 2024 begins on a Monday, so with
    // weeks from Sunday the rows start on 30 June, 7 July and so on. None of April's old weeks
    // matches, and the count begins at 0.
    auto rowsOfJuly = [&] {
        int rows = 0;
        for (int i = 0; i < CalendarPage::kRows; ++i) {
            rows += april.Row(i).LeftDate() == april.LeftTopDateTime().AddDays(7 * i) ? 1 : 0;
        }
        return rows;
    };
    for (int frame = 1; frame <= CalendarPage::kRows; ++frame) {
        screen.host.Frames(1);
        EXPECT_EQ(rowsOfJuly(), frame) << "one row a frame";
        EXPECT_EQ(april.IsSetupPending(), frame < CalendarPage::kRows);
    }
    // Filling takes six frames and the slide is still going, so the new page is complete before it
    // is needed.
    EXPECT_TRUE(screen.disp().IsMovingPage());
    screen.Settle();
    EXPECT_EQ(&screen.disp().GetPage(2), &april);
    EXPECT_EQ(screen.source->queries, queries + 1) << "the page's events read once, not again at the end";

    // A slide cut short by the next flick leaves no row of a neighbour unfilled.
    screen.disp().MovePage(MovePageDir::RIGHT, false);
    // Two frames fill two of the six rows. No frame runs between StepPage and the loop below, so
    // the missing rows must be filled at once, not one a frame.
    screen.host.Frames(2);
    screen.disp().StepPage(MovePageDir::RIGHT);
    for (int i = 0; i < CalendarPage::kRows; ++i) {
        EXPECT_EQ(screen.disp().GetPage(2).Row(i).LeftDate(),
                  screen.disp().GetPage(2).LeftTopDateTime().AddDays(7 * i))
            << i;
    }
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-8");
}

TEST(CalendarDisp, TheTitleCrossFadesToTheNewMonth) {
    CalendarScreen screen;
    TitleDisp& title = screen.disp().GetTitleDisp();
    screen.disp().MovePage(MovePageDir::LEFT, false);
    // Both labels are in use from the start of the slide: the old one keeps "5" while the new one
    // already says "4".
    EXPECT_TRUE(title.IsPlayingTransition());
    EXPECT_TRUE(title.MonthNumberOld().ActiveSelf());
    EXPECT_EQ(title.MonthNumberOld().Text(), "5");
    EXPECT_EQ(title.MonthNumber().Text(), "4");
    screen.host.Wait(0.25);
    // The bounds are wide on purpose: they prove that the fade is under way without fixing its
    // exact curve.
    EXPECT_GT(title.MonthNumber().GetColor().a, 0.2f);
    EXPECT_LT(title.MonthNumber().GetColor().a, 0.8f);
    screen.Settle();
    EXPECT_FALSE(title.MonthNumberOld().ActiveSelf());
    EXPECT_FLOAT_EQ(title.MonthNumber().GetColor().a, 1.0f);
}

TEST(Calendar, TodayFromAnotherMonthIsOneSlideThenTodayIsSelectedAndOpened) {
    CalendarScreen screen;
    // Today needs an event, or selecting it would not open the detail that the journal is checked
    // for.
    screen.source->Add("Dentist", {2024, 5, 15}, {2024, 5, 15});
    for (int i = 0; i < 3; ++i) {
        screen.disp().MovePage(MovePageDir::RIGHT, false);
        screen.Settle();
    }
    ASSERT_EQ(screen.Month(), "2024-8");
    screen.calendar->OnClickMenuToday();
    EXPECT_TRUE(screen.disp().IsMovingPage());
    // The title names the target month as soon as the slide starts and passes through no month in
    // between.
    EXPECT_EQ(screen.disp().GetTitleDisp().MonthNumber().Text(), "5");
    // One slide, not three: it is over after one move's time.
    screen.host.Wait(Talvorn::Ui::Theme::PageMove.seconds + 0.05);
    EXPECT_FALSE(screen.disp().IsMovingPage());
    EXPECT_EQ(screen.Month(), "2024-5");
    // The second look after a longer wait makes sure that no further slide follows the first.
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-5");
    DateTime selected;
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 15));
    EXPECT_EQ(screen.journal.back(), "show 2024-5-15");
    // Already on today's month: no slide, today selected again.
    screen.calendar->OnClickMenuToday();
    EXPECT_FALSE(screen.disp().IsMovingPage());
}

TEST(Calendar, TappingADaySelectsItAndOpensItsDetailOnlyWhenItHasEvents) {
    CalendarScreen screen;
    screen.source->Add("Late shift", {2024, 5, 28}, {2024, 5, 28});
    // An event added to the source does not reach the screen by itself; the bars have to be
    // refreshed before the tap.
    screen.calendar->UpdateDispAll(false);
    // 28 May lies in row index 4: the page rises for the detail; an empty day closes it again.
    screen.host.Tap(screen.CenterOf({2024, 5, 28}));
    screen.Settle();
    EXPECT_EQ(screen.journal.back(), "show 2024-5-28");
    EXPECT_FLOAT_EQ(screen.disp().GetCurrentPage().Layout().localPosition.y, 280.0f);
    // What rose above the carousel's window (the weekday header) is cut off, not drawn over the title.
    EXPECT_TRUE(Engine::NodeQuery(screen.runtime, screen.host.CanvasSize()).WithText("dow0s").empty());
    // A page has two selection marks and takes them in turn, so the old one can go while the new
    // one appears. That is why another day must give another object, and the same day the same
    // one.
    SelectedEffect* first = screen.disp().GetSelectedEffect();
    ASSERT_NE(first, nullptr);
    screen.host.Tap(screen.CenterOf({2024, 5, 9}));
    screen.Settle();
    EXPECT_EQ(screen.journal.back(), "hide");
    EXPECT_FLOAT_EQ(screen.disp().GetCurrentPage().Layout().localPosition.y, 0.0f);
    EXPECT_FALSE(Engine::NodeQuery(screen.runtime, screen.host.CanvasSize()).WithText("dow0s").empty());
    SelectedEffect* second = screen.disp().GetSelectedEffect();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->IsShown());
    // The same day again: the mark stays and its fade does not start over.
    screen.host.Tap(screen.CenterOf({2024, 5, 9}));
    EXPECT_EQ(screen.disp().GetSelectedEffect(), second);
    EXPECT_FALSE(second->IsFading());
    // A day of the next month on this page is selected here; the page stays.
    screen.host.Tap(screen.CenterOf({2024, 6, 3}));
    // 3 June stands in the last row of May's page. A tap leaves the page alone, whereas the arrow
    // keys do change the month.
    EXPECT_EQ(screen.Month(), "2024-5");
    DateTime selected;
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 6, 3));
}

TEST(CalendarDisp, StampingRecoloursTheMarksAndTheShareShotKeepsOnlyShifts) {
    CalendarScreen screen;
    screen.source->Add("Shift early", {2024, 5, 14}, {2024, 5, 14});
    screen.source->Add("Dentist", {2024, 5, 14}, {2024, 5, 14});
    screen.calendar->UpdateDispAll(false);
    // Selects the day directly, without a tap, so that there is a mark to recolour and later to
    // hide.
    screen.calendar->OnClickDate({2024, 5, 14});
    SelectedEffect* mark = screen.disp().StartInputShiftMode();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsInputShiftMode());
    // The neighbouring pages are switched over as well, including a mark that is not in use, so a
    // page slid in later already has the right colour.
    EXPECT_TRUE(screen.disp().GetPage(0).GetSelectedEffectDisp().EffectB().IsInputShiftMode());
    screen.disp().EndInputShiftMode();
    EXPECT_FALSE(mark->IsInputShiftMode());

    screen.disp().StartScreenshotMode(0);
    EXPECT_FALSE(mark->IsShown());
    EXPECT_FALSE(screen.disp().GetTitleDisp().ShareShiftButton().ActiveSelf());
    // Row 2 is the week from 12 to 18 May. In mode 0 the dentist's bar is left out and the shift
    // stays; mode 1 brings both back.
    auto bars = screen.disp().GetCurrentPage().Row(2).Bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->eventData()->title(), "Shift early");
    screen.disp().StartScreenshotMode(1);
    EXPECT_EQ(screen.disp().GetCurrentPage().Row(2).Bars().size(), 2u);
    screen.disp().EndScreenshotMode();
    EXPECT_TRUE(screen.disp().GetTitleDisp().ShareShiftButton().ActiveSelf());
    EXPECT_EQ(screen.disp().GetCurrentPage().Row(2).Bars().size(), 2u);
}

TEST(Calendar, BothMarksShownIsAnError) {
    CalendarScreen screen;
    SelectedEffectDisp& marks = screen.disp().GetCurrentPage().GetSelectedEffectDisp();
    // Showing the marks one by one goes around SelectedEffectDisp and produces a state that its
    // Show must refuse.
    marks.EffectA().Show();
    marks.EffectB().Show();
    // Caught by hand because the message is checked too; FAIL reports the case in which Show
    // returns normally.
    try {
        marks.Show(300, 300, 100, 100);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Both SelectedEffect is Shown.");
    }
}

TEST(Calendar, RefreshesRebuildTheTouchedWeeksOrWholePagesForRepeatingEvents) {
    CalendarScreen screen;
    std::vector<Data::EventData> changed;
    changed.push_back(screen.source->Add("Once", {2024, 5, 20}, {2024, 5, 21}, false, "dev_1"));
    screen.calendar->UpdateDisp(changed, true);
    EXPECT_EQ(screen.journal.back(), "refresh");
    // The whole journal is compared, so this also proves that a single change made the source load
    // nothing else.
    EXPECT_EQ(screen.source->journal, (std::vector<std::string>{"load dev_1 20"}));
    // Row 3 is the week from 19 to 25 May. The event covers the 20th and 21st but is drawn as one
    // bar.
    const auto& row = screen.disp().GetCurrentPage().Row(3);
    ASSERT_EQ(row.Bars().size(), 1u);

    Data::EventData weekly = screen.source->Add("Weekly", {2024, 5, 6}, {2024, 5, 6}, false, "dev_2");
    weekly.SetRecurrenceRule(Data::RecurrenceRule{});
    // Emptied so that the check below can tell that this kind of update does not call the refresh
    // hook.
    screen.journal.clear();
    screen.calendar->UpdateDispWithoutDayDetail({weekly}, false);
    EXPECT_EQ(screen.source->journal.back(), "clear dev_2");
    EXPECT_TRUE(screen.journal.empty());
    EXPECT_EQ(screen.disp().GetCurrentPage().Row(1).Bars().size(), 1u);

    // With true the source is told to reload, which its journal shows as the last entry.
    screen.calendar->UpdateDispAll(true);
    EXPECT_EQ(screen.source->journal.back(), "reload");
}

TEST(Calendar, KeysAndTheWheelPageMonthsAndMoveTheSelection) {
    CalendarScreen screen;
    screen.source->Add("Dentist", {2024, 5, 16}, {2024, 5, 16});
    screen.host.Key("PageDown");
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-6");
    screen.host.Key("PageUp");
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-5");

    // The first arrow selects today, the next ones move it; Enter opens the day, Escape closes it.
    DateTime selected;
    // Without a selection an arrow has nothing to move from, so it selects today, the 15th, and
    // does not go on to the 16th.
    screen.host.Key("Right");
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 15));
    screen.host.Key("Right");
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 16));
    EXPECT_EQ(screen.journal.back(), "show 2024-5-16");
    screen.host.Key("Escape");
    EXPECT_EQ(screen.journal.back(), "hide");
    // Escape also drops the selection, so the next Right starts from today again and Up then goes
    // back a week, from the 15th to the 8th.
    EXPECT_FALSE(screen.calendar->GetSelectedDateTime(selected));
    screen.host.Key("Right");
    screen.host.Key("Up");
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 5, 8));
    screen.host.Key("Return");
    // The 8th has no event, yet Enter opens it, while a tap on an empty day closes the detail.
    EXPECT_EQ(screen.journal.back(), "show 2024-5-8");
    // Down across the month's end: the page follows and the day is selected there.
    for (int i = 0; i < 4; ++i) {
        // Each press adds a week: 15, 22 and 29 May, then 5 June. That day is on May's page too,
        // but the keys still turn the page.
        screen.host.Key("Down");
        screen.Settle();
    }
    EXPECT_EQ(screen.Month(), "2024-6");
    ASSERT_TRUE(screen.calendar->GetSelectedDateTime(selected));
    EXPECT_EQ(selected, DateTime(2024, 6, 5));

    // The wheel: towards the user pages on.
    screen.disp().OnScroll({}, {0.0f, 120.0f});
    screen.Settle();
    EXPECT_EQ(screen.Month(), "2024-7");
}

} // namespace
} // namespace Marrowgate::MonthCalendar
