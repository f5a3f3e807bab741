// The date picker calendar in its modal panel: limits and plates, what closing without a tap returns,
// the first day of the week, and paging by flicks, arrows, the return button, the wheel and the keys.

#include "app/ui/editor/datepicker/SelectDateByCalendarPanel.h"

#include "app/ui/editor/EditorPanelTestSupport.h"
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"
#include "calendar/Date.h"
#include "ui/controls/ArrowButton.h"

#include <optional>

namespace EditorPanelTest {
namespace {

using Marrowgate::Data::Date;
using Marrowgate::EventEditor::NamePlate;
using Marrowgate::EventEditor::SelectDateByCalendarPanel;
using Marrowgate::EventEditor::SelectFieldCalendar;
using Marrowgate::EventEditor::SelectFieldCalendarDateNumber;
using Status = SelectFieldCalendarDateNumber::Status;

// Opens the date picker, with a selected day or with none, and keeps what it reports. The callback
// writes into this object, so the object has to outlive the open panel.
struct PickerScreen : EditorScreen {
    explicit PickerScreen(std::optional<Date> selected, SelectDateByCalendarPanel::Option option = {},
                          int startWeekday = 0, const std::string& locale = "en-US")
        : EditorScreen(locale) {
        // Set before the panel is shown, so that the calendar is built with it. It is written for
        // the default 0 as well, so a value from an earlier screen cannot carry over.
        Database::applicationSetting().SetStartWeekday(startWeekday);
        auto onEnd = [this](Date date) {
            result = date;
            ++ends;
        };
        // With a date the calendar opens on its month with that day selected. Without one it gets
        // just a year and a month, March 2026, and nothing is selected.
        panel = selected ? SelectDateByCalendarPanel::Show("Choose the cut-off day", *selected, onEnd, option)
                         : SelectDateByCalendarPanel::Show("Choose the cut-off day", 2026, 3, onEnd, option);
        host.Wait(0.5);
    }
    SelectFieldCalendar& calendar() { return panel->Calendar(); }
    SelectFieldCalendarDateNumber& Cell(int y, int m, int d) {
        auto* cell = calendar().GetDateNumber(DateTime(y, m, d));
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // A fast sideways drag at half the height of the page: 200 units in 0.08 seconds is 2500 a
    // second. Just one frame runs afterwards, so the page is still moving when the caller looks at
    // it or flicks again.
    void Flick(float from, float to) {
        const float y = CentreOf(calendar().CurrentPage()).y;
        host.Drag({from, y}, {to, y}, 0.08);
        host.Frames(1);
    }

    SelectDateByCalendarPanel* panel = nullptr;
    // Empty until the panel reports. A report without a day still fills it, with a date that is
    // not set, so the two cases can be told apart.
    std::optional<Date> result;
    int ends = 0;
};

// The limit includes its own day: with disableAfter at 15 March the 14th can be chosen while the
// 15th and the 16th cannot. The plate is separate from the limit and marks the 15th alone.
TEST(SelectDateByCalendarPanel, APaydayLimitRefusesItsDayAndAfterAndShowsItsPlate) {
    SelectDateByCalendarPanel::Option option;
    option.disableAfter = Date(2026, 3, 15);
    option.AddLabel(Date(2026, 3, 15), NamePlate::PAYDAY);
    PickerScreen screen(std::nullopt, option);
    EXPECT_EQ(screen.Cell(2026, 3, 14).status(), Status::OFF);
    EXPECT_EQ(screen.Cell(2026, 3, 15).status(), Status::CANT_TOUCH);
    EXPECT_EQ(screen.Cell(2026, 3, 16).status(), Status::CANT_TOUCH);
    EXPECT_EQ(screen.Cell(2026, 3, 15).namePlate(), NamePlate::PAYDAY);
    EXPECT_FALSE(screen.Cell(2026, 3, 14).namePlate().has_value());

    // The refused days are tapped before anything is selected, so a calendar with no selected day
    // proves that neither tap got through.
    screen.Tap(screen.Cell(2026, 3, 16));
    screen.Tap(screen.Cell(2026, 3, 15));
    EXPECT_FALSE(screen.calendar().isSelectedDay()) << "refused days ignore taps";
    screen.Tap(screen.Cell(2026, 3, 14));
    EXPECT_EQ(screen.Cell(2026, 3, 14).status(), Status::ON);
    // The report waits for the bottom bar. Until then the chosen day is shown in the calendar but
    // not handed on.
    EXPECT_EQ(screen.ends, 0) << "a tap only selects";
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    ASSERT_TRUE(screen.result.has_value());
    EXPECT_TRUE(screen.result->IsEqual(Date(2026, 3, 14)));

    // The limit and the plate hold on other pages too.
    PickerScreen later(std::nullopt, option);
    // Turns to April and back again. 1 April lies after the limit and must be refused on its own
    // page, and the plate on the 15th must return when March is drawn a second time.
    later.calendar().MovePage(SelectFieldCalendar::MovePageDir::RIGHT);
    later.host.Wait(1.0);
    EXPECT_EQ(later.Cell(2026, 4, 1).status(), Status::CANT_TOUCH);
    later.calendar().MovePage(SelectFieldCalendar::MovePageDir::LEFT);
    later.host.Wait(1.0);
    EXPECT_EQ(later.Cell(2026, 3, 15).namePlate(), NamePlate::PAYDAY) << "drawn again after the pages turned";
}

// Three ways to close: Return with a given date, the bottom bar with no date at all, and Escape
// after a tap. The callback runs in all three, so the caller gets an answer even when nothing was
// chosen.
TEST(SelectDateByCalendarPanel, ClosingWithoutATapReturnsTheGivenDateOrNone) {
    {
        PickerScreen screen(Date(2026, 5, 20));
        EXPECT_EQ(screen.calendar().shownMonth(), 5);
        EXPECT_EQ(screen.Cell(2026, 5, 20).status(), Status::ON);
        ASSERT_TRUE(screen.host.Key("return"));
        ASSERT_TRUE(screen.result.has_value());
        EXPECT_TRUE(screen.result->IsEqual(Date(2026, 5, 20)));
    }
    {
        PickerScreen screen(std::nullopt);
        ASSERT_TRUE(screen.TapName("BottomBarButton"));
        ASSERT_TRUE(screen.result.has_value());
        // The callback did run, but with a date that is not set. That is not the same as an empty
        // result, which would mean that no report came.
        EXPECT_TRUE(screen.result->isNotSet());
    }
    {
        // Escape leaves the date as it was, whatever was tapped.
        PickerScreen screen(Date(2026, 5, 20));
        // Selects another day first. Without this tap Escape and Return would give the same date
        // and the test could not tell them apart.
        screen.Tap(screen.Cell(2026, 5, 22));
        ASSERT_TRUE(screen.host.Key("escape"));
        EXPECT_EQ(screen.ends, 1);
        EXPECT_TRUE(screen.result->IsEqual(Date(2026, 5, 20)));
    }
}

TEST(SelectDateByCalendarPanel, AMondayFirstWeekHasMondaysInItsFirstColumn) {
    PickerScreen screen(std::nullopt, {}, 1);
    auto& page = screen.calendar().CurrentPage();
    EXPECT_EQ(page.WeekdayLabel(0).Text(), "Mon");
    EXPECT_EQ(page.WeekdayLabel(6).Text(), "Sun");
    // A page holds six rows of seven cells, so row * 7 is the first cell of a row. DayOfWeek gives
    // 1 for Monday here.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(page.dateNumbers()[static_cast<std::size_t>(row * 7)]->dateTime().DayOfWeek(), 1);
    }
    // March 2026 begins on a Sunday: the page opens with 23 February.
    EXPECT_EQ(page.dateNumbers()[0]->dateTime(), DateTime(2026, 2, 23));
    // With Monday first, Sunday 1 March sits in the last column, so six February days, the 23rd to
    // the 28th, come before it. They keep their place in the grid but are drawn transparent.
    EXPECT_TRUE(page.dateNumbers()[0]->isTransparent());
    EXPECT_EQ(screen.calendar().Title().Text(), "2026/3");
}

// The second flick comes while the first page move is still running and must not be lost: March
// goes to April and then on to May.
TEST(SelectDateByCalendarPanel, TwoQuickSwipesLeftMoveTwoMonths) {
    PickerScreen screen(Date(2026, 3, 9));
    screen.Flick(900, 700);
    EXPECT_TRUE(screen.calendar().isMovingPage());
    EXPECT_EQ(screen.calendar().Title().Text(), "2026/4") << "the title changes as the move starts";
    screen.Flick(900, 700);
    EXPECT_EQ(screen.calendar().shownMonth(), 5);
    screen.host.Wait(1.0);
    EXPECT_FALSE(screen.calendar().isMovingPage());
    EXPECT_EQ(screen.calendar().CurrentPage().month(), 5);
    // The calendar keeps the shown month between its two neighbours: April, May and June after the
    // move. If they were not refilled, the next swipe would bring in a wrong month.
    EXPECT_EQ(screen.calendar().pages()[0]->month(), 4);
    EXPECT_EQ(screen.calendar().pages()[2]->month(), 6);

    // A slow short drag snaps back; the return button goes back to the first month.
    const float y = EditorScreen::CentreOf(screen.calendar().CurrentPage()).y;
    // 100 units in a full second, against 200 in 0.08 for a flick: too short and too slow to turn
    // the page.
    screen.host.Drag({600, y}, {500, y}, 1.0);
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.calendar().shownMonth(), 5);
    ASSERT_TRUE(screen.TapName("ReturnButton"));
    screen.host.Wait(1.0);
    // One tap goes back over both months, from May to March, the month the picker opened on. The
    // selection is still there, and the button hides because there is nothing left to return to.
    EXPECT_EQ(screen.calendar().shownMonth(), 3);
    EXPECT_EQ(screen.Cell(2026, 3, 9).status(), Status::ON);
    EXPECT_FALSE(screen.calendar().Find("TitleRow/ReturnButton")->ActiveSelf());
}

// Goes through the other ways to page: February by the arrow, March by the wheel, April by Page
// Down and March again by Page Up. The wait after each lets the move finish before the month is
// read.
TEST(SelectDateByCalendarPanel, ArrowsWheelAndKeysPage) {
    PickerScreen screen(Date(2026, 3, 30));
    ASSERT_TRUE(screen.TapName("PrevMonth"));
    auto* next = dynamic_cast<Talvorn::Ui::ArrowButton*>(screen.calendar().Find("TitleRow/NextMonth"));
    ASSERT_NE(next, nullptr);
    // Checked before any waiting, while the move that the other arrow started is still under way.
    // Both arrows are held back, not just the tapped one.
    EXPECT_FALSE(next->IsEnabled()) << "the arrows wait for the move";
    screen.host.Wait(1.0);
    EXPECT_TRUE(next->IsEnabled());
    EXPECT_EQ(screen.calendar().shownMonth(), 2);

    // One wheel step with a positive y goes one month forward.
    screen.host.Input().Scroll(EditorScreen::CentreOf(screen.calendar().CurrentPage()), {0, 1});
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.calendar().shownMonth(), 3);
    ASSERT_TRUE(screen.host.Key("pagedown"));
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.calendar().shownMonth(), 4);
    ASSERT_TRUE(screen.host.Key("pageup"));
    screen.host.Wait(1.0);

    // The arrow keys move the selection, into the next month too.
    ASSERT_TRUE(screen.host.Key("down"));
    screen.host.Wait(1.0);
    // Down adds a week: 30 March + 7 days is 6 April, so the page follows the selection into
    // April. It also shows that paging left the selection on the 30th, since the step is counted
    // from there.
    EXPECT_EQ(screen.calendar().selectedDateTime(), DateTime(2026, 4, 6));
    EXPECT_EQ(screen.calendar().shownMonth(), 4);
    ASSERT_TRUE(screen.host.Key("left"));
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.calendar().selectedDateTime(), DateTime(2026, 4, 5));
}

// Puts a selected day, the limit, the plate and a Monday-first week into one picture per locale.
TEST(SelectDateByCalendarPanel, Pictures) {
    for (const char* locale : {"en-US", "ja-JP"}) {
        SelectDateByCalendarPanel::Option option;
        option.disableAfter = Date(2026, 3, 15);
        option.AddLabel(Date(2026, 3, 15), NamePlate::PAYDAY);
        PickerScreen screen(Date(2026, 3, 10), option, 1, locale);
        screen.Shoot(std::string("datepicker-") + locale);
    }
}

} // namespace
} // namespace EditorPanelTest
