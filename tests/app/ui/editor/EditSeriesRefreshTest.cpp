// Saving an edit of a whole daily series refreshes the month page in view at once and its two neighbours
// later: they must be right when they come into view, whether a page move brings them before the idle
// frames did, or the idle frames got to them first; the open day detail lists the edited occurrence.

#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/editor/EditorTestSupport.h"
#include "calendar/RecurrenceRule.h"

#include <gtest/gtest.h>

namespace EditorTest {
namespace {

using Marrowgate::Data::RecurrenceRule;
using Marrowgate::MonthCalendar::CalendarPage;
using Marrowgate::MonthCalendar::MovePageDir;

constexpr const char* kTitle = "Stand-up";

// The start hours of the series' bars drawn across the day's cell on that page (-1: no such bar; the
// cell must be on the page).
int BarStartHour(const CalendarPage& page, DateTime day) {
    const auto* cell = page.GetDateNumber(day);
    if (cell == nullptr) {
        ADD_FAILURE() << "no cell for " << day.Month() << "-" << day.Day();
        return -2;
    }
    const float middle = cell->Layout().screenRect.x + cell->Layout().screenRect.width / 2.0f;
    for (const auto* bar : page.Row(cell->RowIndex()).Bars()) {
        const auto& rect = bar->Layout().screenRect;
        if (bar->eventData() != nullptr && bar->eventData()->title() == kTitle && rect.x <= middle &&
            middle <= rect.x + rect.width) {
            return bar->eventData()->period().startHour;
        }
    }
    return -1;
}

TEST(EditSeriesRefresh, NeighbourPagesShowTheEditWhenPagedToAtOnceOrAfterIdleFrames) {
    EditorApp app;
    EventData series = MakeEvent(kTitle, 1, 9, 10);
    series.SetupDate(Period(2026, 1, 1, 9, 0, 9, 30));
    series.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1));
    app.manager().SaveNewEvent(series);
    app.calendar()->UpdateDispAll(true);
    app.host.Wait(0.5);
    auto& disp = app.calendar()->GetCalendarDisp();
    ASSERT_EQ(disp.GetCurrentPage().Month(), 3);
    ASSERT_EQ(BarStartHour(disp.GetPage(0), {2026, 2, 5}), 9);
    // The day detail of 9 March stays open under the editor.
    ASSERT_TRUE(app.TapName("Day-2026-03-09"));
    app.host.Wait(0.5);
    ASSERT_TRUE(app.Shows("09:00"));

    Period moved(2026, 2, 10, 8, 0, 8, 30);
    app.panels.period = [&moved](EventData& work, std::function<void()> onEnd) {
        work.SetupDate(moved);
        onEnd();
    };
    const auto first = app.manager().GetDisplayEvents(DateTime(2026, 1, 1)).events;
    ASSERT_EQ(first.size(), 1u);
    EditEventWindow* editor = &app.Open(first[0]);
    ASSERT_TRUE(app.TapName(EditEventWindow::kPeriodName));
    editor->OnClickSave();
    app.host.Frames(1); // lays the new bars out
    EXPECT_EQ(BarStartHour(disp.GetCurrentPage(), {2026, 3, 9}), 8) << "the page in view at once";
    EXPECT_TRUE(disp.HasStalePages());
    // Paged back before an idle frame came (the closing editor still takes the keys): the page coming
    // into view is refreshed first.
    disp.StepPage(MovePageDir::LEFT);
    EXPECT_FALSE(disp.HasStalePages());
    app.host.Wait(1.0);
    ASSERT_EQ(disp.GetCurrentPage().Month(), 2);
    EXPECT_EQ(BarStartHour(disp.GetCurrentPage(), {2026, 2, 9}), -1) << "before the new start";
    EXPECT_EQ(BarStartHour(disp.GetCurrentPage(), {2026, 2, 10}), 8);
    EXPECT_EQ(BarStartHour(disp.GetCurrentPage(), {2026, 2, 27}), 8);
    app.host.Key("pagedown");
    app.host.Wait(1.0);
    ASSERT_EQ(disp.GetCurrentPage().Month(), 3);
    ASSERT_TRUE(app.TapName("Day-2026-03-09"));
    app.host.Wait(0.5);
    ASSERT_TRUE(app.Shows("08:00"));

    // Again, and this time the idle frames refresh both neighbours before anything moves.
    moved = Period(2026, 2, 12, 7, 0, 7, 30);
    const auto second = app.manager().GetDisplayEvents(DateTime(2026, 2, 10)).events;
    ASSERT_EQ(second.size(), 1u);
    editor = &app.Open(second[0]);
    ASSERT_TRUE(app.TapName(EditEventWindow::kPeriodName));
    editor->OnClickSave();
    EXPECT_TRUE(disp.HasStalePages());
    app.host.Frames(4);
    EXPECT_FALSE(disp.HasStalePages());
    EXPECT_EQ(BarStartHour(disp.GetPage(0), {2026, 2, 11}), -1);
    EXPECT_EQ(BarStartHour(disp.GetPage(0), {2026, 2, 12}), 7);
    EXPECT_EQ(BarStartHour(disp.GetPage(2), {2026, 4, 20}), 7);
    app.host.Wait(1.0);
    EXPECT_TRUE(app.Shows("07:00")) << "the day detail lists the edited occurrence";
    EXPECT_FALSE(app.Shows("08:00"));
    app.host.Key("pagedown");
    app.host.Wait(1.0);
    ASSERT_EQ(disp.GetCurrentPage().Month(), 4);
    EXPECT_EQ(BarStartHour(disp.GetCurrentPage(), {2026, 4, 1}), 7);
}

} // namespace
} // namespace EditorTest
