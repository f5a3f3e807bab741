// A month page drawn headless: which days its cells show and how (other months dimmed, holidays red,
// today's mark), the bars and "+N" markers of its rows, the weekday header, refreshes that rebuild only
// the touched weeks, and the page's rise for a selected lower row.

#include "app/ui/calendar/CalendarPage.h"

#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/EventBarOverCount.h"
#include "app/ui/calendar/FakeMonthDataSource.h"
#include "app/ui/calendar/TodayEffect.h"
#include "app/ui/calendar/WeekdayBar.h"
#include "calendar/FakeTextSource.h"
#include "calendar/Period.h"
#include "color/SystemColors.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Marrowgate::MonthCalendar {
namespace {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;
using Talvorn::Ui::Theme;
using Testing::FakeMonthDataSource;

// The weekday header and six rows of the design's height: four lanes of bars at font size M.
constexpr float kPageHeight = Theme::WeekdayBarHeight + 6 * Theme::CalendarRowHeight;

Engine::Color Weekday(int weekday, bool holiday = false) {
    return Talvorn::Ui::ToEngineColor(Data::SystemColors().GetColor(weekday, holiday));
}

struct PageScreen {
    explicit PageScreen(int year = 2024, int month = 5) {
        root.Layout().Stretch();
        page = &Talvorn::Ui::Build(root).Add<CalendarPage>("Page", {0, 300, 1080, kPageHeight});
        page->Build(source, kPageHeight);
        Show(year, month);
    }
    void Show(int year, int month) {
        page->Setup(year, month);
        host.Frames(2);
    }
    DateNumber& Cell(DateTime date) {
        DateNumber* cell = page->GetDateNumber(date);
        EXPECT_NE(cell, nullptr) << date.Year() << "-" << date.Month() << "-" << date.Day();
        return *cell;
    }
    std::vector<EventBar*> BarsOf(int row) { return page->Row(row).Bars(); }

    Talvorn::Platform::ScopedTextSourceOverride texts{std::make_shared<TalvornTest::FakeTextSource>()};
    std::shared_ptr<FakeMonthDataSource> source = std::make_shared<FakeMonthDataSource>();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
    CalendarPage* page = nullptr;
};

TEST(CalendarPage, ShowsFortyTwoDaysFromTheStartWeekdayWithOtherMonthsDimmed) {
    struct Case {
        int startWeekday, year, month;
        DateTime first, last;
    };
    // February 2026 begins on a Sunday; March 2026 on a Sunday too, so a Monday start shows six days of
    // February first.
    for (const Case& c :
         {Case{0, 2026, 2, {2026, 2, 1}, {2026, 3, 14}}, Case{1, 2026, 3, {2026, 2, 23}, {2026, 4, 5}}}) {
        PageScreen screen(2000, 1);
        screen.source->settings.startWeekday = c.startWeekday;
        screen.Show(c.year, c.month);
        EXPECT_EQ(screen.page->LeftTopDateTime(), c.first);
        EXPECT_EQ(screen.page->RightBottomDateTime(), c.last);
        for (int i = 0; i < MonthPaging::kPageDays; ++i) {
            const DateNumber& cell = *screen.page->DateNumbers()[static_cast<std::size_t>(i)];
            const DateTime date = c.first.AddDays(i);
            ASSERT_EQ(cell.dateTime(), date);
            EXPECT_EQ(cell.Number()->Text(), std::to_string(date.Day()));
            const bool other = date.Month() != c.month;
            EXPECT_EQ(cell.IsTransparent(), other) << i;
            EXPECT_FLOAT_EQ(cell.Number()->GetColor().a, other ? Theme::OtherMonthNumberAlpha : 1.0f) << i;
            EXPECT_EQ(cell.Number()->GetColor().WithAlpha(1.0f), Weekday(date.DayOfWeek())) << i;
        }
        // The page's rows 4 and 5 of February 2026 lie wholly in March.
        if (c.month == 2) {
            EXPECT_EQ(screen.Cell({2026, 3, 1}).RowIndex(), 4);
        }
    }
}

TEST(CalendarPage, HolidaysAreRedWithABarOnlyWhenTheStyleAsksForIt) {
    for (const bool noBar : {true, false}) {
        PageScreen screen(2000, 1);
        screen.source->settings.row.holidayDisplayNoBar = noBar;
        screen.source->Add("Constitution Day", {2024, 5, 3}, {2024, 5, 3}, true, "holiday");
        screen.Show(2024, 5);
        const DateNumber& cell = screen.Cell({2024, 5, 3}); // a Friday
        EXPECT_TRUE(cell.IsHoliday());
        EXPECT_EQ(cell.Number()->GetColor(), Weekday(5, true));
        EXPECT_FALSE(screen.Cell({2024, 5, 2}).IsHoliday());
        EXPECT_EQ(screen.BarsOf(0).size(), noBar ? 0u : 1u);
    }
}

TEST(CalendarPage, EventsBeyondTheLanesBecomePlusNOnTheirStartDayAndOtherMonthsAreFaint) {
    PageScreen screen(2000, 1);
    // Six one-day events on Wednesday 1 May and two on Tuesday 30 April (shown in the top row).
    for (int i = 0; i < 6; ++i) {
        screen.source->Add("May " + std::to_string(i), {2024, 5, 1}, {2024, 5, 1});
    }
    screen.source->Add("April a", {2024, 4, 30}, {2024, 4, 30});
    screen.source->Add("April b", {2024, 4, 30}, {2024, 4, 30});
    screen.Show(2024, 5);

    const CalendarRow& top = screen.page->Row(0);
    const auto overCounts = top.OverCounts();
    ASSERT_EQ(overCounts.size(), 1u);
    EXPECT_EQ(overCounts[0]->Count(), 2);
    EXPECT_EQ(overCounts[0]->Text()->Text(), "+2");
    EXPECT_FLOAT_EQ(overCounts[0]->GetColor().a, 1.0f);
    int aprilBars = 0;
    for (const EventBar* bar : top.Bars()) {
        const bool april = bar->eventData()->title().starts_with("April");
        aprilBars += april ? 1 : 0;
        EXPECT_EQ(bar->Transparent(), april);
        EXPECT_FLOAT_EQ(bar->GetColor().a, april ? Theme::OtherMonthBarAlpha : 1.0f);
        EXPECT_FLOAT_EQ(bar->Title()->GetColor().a, april ? Theme::OtherMonthBarAlpha : 1.0f);
    }
    EXPECT_EQ(aprilBars, 2);
    EXPECT_EQ(top.Bars().size(), 6u); // four lanes on Wednesday, two on Tuesday

    // An XL row this short has no lane at all: every event is a count on its start day, faint in April.
    screen.source->settings.row.fontSize = Data::FontSize::XL;
    for (int i = 0; i < CalendarPage::kRows; ++i) {
        screen.page->Row(i).SetHeight(100.0f);
    }
    screen.page->UpdatePage();
    EXPECT_TRUE(screen.page->Row(0).Bars().empty());
    const auto counts = screen.page->Row(0).OverCounts();
    ASSERT_EQ(counts.size(), 2u);
    for (const EventBarOverCount* count : counts) {
        const bool april = count->Count() == 2;
        EXPECT_EQ(count->Count(), april ? 2 : 6);
        EXPECT_FLOAT_EQ(count->GetColor().a, april ? Theme::OtherMonthBarAlpha : 1.0f);
        // White on the faded pill would not show: April's count is grey, as faint as April's numbers.
        EXPECT_EQ(count->Text()->GetColor(),
                  april ? Theme::OverCountFill.WithAlpha(Theme::OtherMonthNumberAlpha)
                        : Theme::OverCountText);
    }

    // The large numbers step aside for the marker beside them; a day without one keeps its number centred.
    screen.host.Frames(1);
    for (const DateNumber* cell : screen.page->Row(0).DateNumbers()) {
        const bool marked = cell->dateTime().Day() == 1 || cell->dateTime().Day() == 30;
        Engine::TextLabel& number = *cell->Number();
        number.CalculateLayoutInput(0);
        const float right = cell->Layout().screenRect.x + number.Layout().localPosition.x +
                            (cell->Layout().screenRect.width + number.PreferredSize(0)) / 2.0f;
        if (marked) {
            float markerLeft = 0.0f;
            for (const EventBarOverCount* count : screen.page->Row(0).OverCounts()) {
                if (count->Count() == (cell->dateTime().Day() == 1 ? 6 : 2)) {
                    markerLeft = count->Layout().screenRect.x;
                }
            }
            EXPECT_LE(right, markerLeft) << cell->dateTime().Day();
        } else {
            EXPECT_FLOAT_EQ(number.Layout().localPosition.x, 0.0f) << cell->dateTime().Day();
        }
    }
}

TEST(CalendarPage, APlusNPillGrowsToHoldALongCount) {
    PageScreen screen(2000, 1);
    for (int i = 0; i < 140; ++i) {
        screen.source->Add("Busy " + std::to_string(i), {2024, 5, 15}, {2024, 5, 15});
    }
    screen.Show(2024, 5);
    screen.host.Frames(1);
    const auto counts = screen.page->Row(2).OverCounts();
    ASSERT_EQ(counts.size(), 1u);
    EventBarOverCount& marker = *counts[0];
    ASSERT_GE(marker.Count(), 100);
    marker.Text()->CalculateLayoutInput(0);
    EXPECT_LE(marker.Text()->PreferredSize(0), marker.Layout().screenRect.width) << "+" << marker.Count();
}

TEST(CalendarPage, BarsContinueSquareIntoTheNeighbouringWeeks) {
    PageScreen screen(2000, 1);
    // Friday 10 May to Tuesday 14 May 2024 crosses the Sunday start of row 2.
    screen.source->Add("Trip", {2024, 5, 10}, {2024, 5, 14});
    screen.Show(2024, 5);
    const auto first = screen.BarsOf(1);
    const auto second = screen.BarsOf(2);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(first[0]->LeftContinue());
    EXPECT_TRUE(first[0]->RightContinue());
    EXPECT_TRUE(second[0]->LeftContinue());
    EXPECT_FALSE(second[0]->RightContinue());
    // From 9 units into Friday's cell to the right edge; from the left edge to Tuesday's bar end.
    EXPECT_FLOAT_EQ(first[0]->Layout().offsetMin.x, 9.0f + 153.0f * 5.0f);
    EXPECT_FLOAT_EQ(first[0]->Layout().offsetMax.x, 1080.0f);
    EXPECT_FLOAT_EQ(second[0]->Layout().offsetMin.x, 0.0f);
    EXPECT_FLOAT_EQ(second[0]->Layout().offsetMax.x, 9.0f + 144.0f * 3.0f + 9.0f * 2.0f);
}

TEST(CalendarPage, LanesFollowTheDisplayOrder) {
    PageScreen screen(2000, 1);
    auto timed = [&](const std::string& title, int hour) {
        Data::Period period(2024, 5, 16, hour, 0, hour + 1, 0);
        Data::EventData event;
        event.SetId(title);
        event.SetTitle(title);
        event.SetupDate(period);
        screen.source->events.push_back(event);
    };
    // Given late first: the start order puts the whole-day event first, then the earlier start, then
    // the longer event that began the day before; the entry order keeps the given order.
    timed("Ten", 10);
    screen.source->Add("AllDay", {2024, 5, 16}, {2024, 5, 16}, true);
    timed("Eight", 8);
    screen.source->Add("Since Wednesday", {2024, 5, 15}, {2024, 5, 16});
    screen.Show(2024, 5);
    struct Case {
        Data::DisplayOrderOfEvents order;
        std::vector<std::string> lanes; // Thursday's lanes 0..3
    };
    for (const Case& c :
         {Case{Data::DisplayOrderOfEvents::START_TIME, {"AllDay", "Since Wednesday", "Eight", "Ten"}},
          Case{Data::DisplayOrderOfEvents::ENTER, {"Ten", "AllDay", "Eight", "Since Wednesday"}}}) {
        screen.source->settings.row.order = c.order;
        screen.page->UpdatePage();
        std::vector<std::string> lanes(4);
        for (const EventBar* bar : screen.BarsOf(2)) {
            const float top = bar->Layout().offsetMax.y; // -(y) of PlaceTopLeft
            const int lane = static_cast<int>(std::lround((-top - 56.0f) / 43.0f));
            ASSERT_GE(lane, 0);
            ASSERT_LT(lane, 4);
            lanes[static_cast<std::size_t>(lane)] = bar->eventData()->title();
        }
        EXPECT_EQ(lanes, c.lanes);
    }
}

TEST(CalendarPage, TheFontSizeSampleRowShowsItsEventsAsGivenInColoursKeptForTheRow) {
    PageScreen screen(2024, 5);
    screen.source->settings.row.fontSize = Data::FontSize::XL;
    screen.source->settings.row.holidayDisplayNoBar = true;
    // A holiday in the sample is still drawn, later events keep their place, and no day turns red.
    FakeMonthDataSource events;
    events.Add("Late", {2024, 5, 13}, {2024, 5, 13});
    events.Add("Holiday", {2024, 5, 13}, {2024, 5, 13}, true, "holiday");
    const PageEvents sample = PageEventList::Make(Data::EventList(events.events));
    CalendarRow& row = screen.page->Row(2);
    row.SetupForFontSizeSample(sample, {2024, 5, 12}, 5, true);
    EXPECT_FLOAT_EQ(row.Height(), CalendarRow::FIXED_HEIGHT);
    EXPECT_FALSE(screen.Cell({2024, 5, 13}).IsHoliday());
    EXPECT_EQ(screen.Cell({2024, 5, 15}).GetTodayEffect()->State(), TodayEffect::Hide);
    const auto bars = row.Bars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0]->eventData()->title(), "Late");
    EXPECT_EQ(screen.source->randomColors, 2);
    const Engine::Color first = bars[0]->GetColor();
    row.SetupForFontSizeSample(sample, {2024, 5, 12}, 5, true);
    EXPECT_EQ(screen.source->randomColors, 2);
    EXPECT_EQ(row.Bars()[0]->GetColor(), first);
}

TEST(CalendarPage, TitlesTakeTheTextColourThatStandsOutOnTheBar) {
    struct Case {
        Engine::Color fill;
        Engine::Color title;
    };
    for (const Case& c : {Case{Engine::Color::Hex(0x2563EB), Theme::BarTextLight},
                          Case{Engine::Color::Hex(0x1C1C1E), Theme::BarTextLight},
                          Case{Engine::Color::Hex(0xF2A900), Theme::BarTextDark},
                          Case{Engine::Color::Hex(0xA8E6CF), Theme::BarTextDark}}) {
        EXPECT_EQ(EventBar::TitleColorOn(c.fill), c.title);
    }
}

TEST(CalendarPage, TodaysMarkWaitsForThePageAndStaysDimOnAnotherMonthsDay) {
    PageScreen screen; // May 2024, today 15 May
    TodayEffect* mark = screen.Cell({2024, 5, 15}).GetTodayEffect();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->State(), TodayEffect::Hide);
    EXPECT_EQ(mark->DateNum()->Text(), "15");
    EXPECT_EQ(screen.Cell({2024, 5, 14}).GetTodayEffect(), nullptr);
    screen.page->PlayTodayEffect(true);
    screen.host.Wait(0.5);
    EXPECT_FLOAT_EQ(mark->Alpha(), 1.0f);
    screen.page->PlayTodayEffect(false);
    screen.host.Wait(0.5);
    EXPECT_FLOAT_EQ(mark->Alpha(), 0.0f);
    // A refresh in place shows it at once.
    screen.page->UpdatePage();
    mark = screen.Cell({2024, 5, 15}).GetTodayEffect();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->State(), TodayEffect::Show);
    EXPECT_FLOAT_EQ(mark->Alpha(), 1.0f);

    // Today in the last row of April's page (5 May) is another month's day: its own number vanishes and
    // the mark stays dim, whatever it is asked to play.
    screen.source->today = DateTime(2024, 5, 5);
    screen.Show(2024, 4);
    DateNumber& other = screen.Cell({2024, 5, 5});
    ASSERT_TRUE(other.IsTransparent());
    mark = other.GetTodayEffect();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->State(), TodayEffect::OtherMonth);
    EXPECT_FLOAT_EQ(other.Number()->GetColor().a, 0.0f);
    screen.page->PlayTodayEffect(true);
    screen.host.Wait(0.5);
    EXPECT_EQ(mark->State(), TodayEffect::OtherMonth);
    EXPECT_FLOAT_EQ(mark->Alpha(), Theme::OtherMonthNumberAlpha);
}

TEST(CalendarPage, WeekdayHeaderStartsAtTheStartWeekdayInWeekdayColours) {
    PageScreen screen(2000, 1);
    screen.source->settings.startWeekday = 1;
    screen.Show(2024, 5);
    const auto& texts = screen.page->GetWeekdayBar().Texts();
    for (int i = 0; i < 7; ++i) {
        const int weekday = (1 + i) % 7;
        EXPECT_EQ(texts[static_cast<std::size_t>(i)]->Text(), "dow" + std::to_string(weekday) + "s");
        EXPECT_EQ(texts[static_cast<std::size_t>(i)]->GetColor(), Weekday(weekday));
    }
    // A changed start weekday reaches the header and the first date at the next refresh.
    screen.source->settings.startWeekday = 0;
    screen.page->UpdatePage();
    EXPECT_EQ(texts[0]->Text(), "dow0s");
    EXPECT_EQ(screen.page->LeftTopDateTime(), DateTime(2024, 4, 28));
}

TEST(CalendarPage, AnEventChangeRebuildsOnlyTheWeeksItTouches) {
    PageScreen screen(2000, 1);
    screen.source->Add("Early", {2024, 5, 1}, {2024, 5, 1});
    screen.source->Add("Late", {2024, 5, 29}, {2024, 5, 29});
    screen.Show(2024, 5);
    EventBar* early = screen.BarsOf(0).at(0);
    EventBar* late = screen.BarsOf(4).at(0);
    screen.source->Add("Added", {2024, 5, 28}, {2024, 5, 28});
    const int queries = screen.source->queries;
    screen.page->UpdateEventBars(Data::PeriodParam(2024, 5, 28, 2024, 5, 28));
    EXPECT_EQ(screen.source->queries, queries + 1);
    EXPECT_EQ(screen.BarsOf(0).at(0), early);
    EXPECT_TRUE(late->IsDestroyed());
    EXPECT_EQ(screen.BarsOf(4).size(), 2u);
}

TEST(CalendarPage, DayColoursFillTheirCellsDimmedOnOtherMonthsDays) {
    PageScreen screen(2000, 1);
    const Data::Color pink{0.94f, 0.27f, 0.49f, 1.0f};
    screen.source->backgroundColors[{2024, 4, 30}] = pink;
    screen.source->backgroundColors[{2024, 5, 2}] = pink;
    screen.Show(2024, 5);
    const auto rects = screen.page->Row(0).BackgroundColors();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0]->GetColor().a, Theme::OtherMonthNumberAlpha); // Tuesday 30 April
    EXPECT_FLOAT_EQ(rects[1]->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(rects[1]->Layout().offsetMin.x, CalendarRow::CellX(4));
    screen.source->backgroundColors.clear();
    screen.page->UpdateBackgroundColors(0);
    EXPECT_TRUE(screen.page->Row(0).BackgroundColors().empty());
}

TEST(CalendarPage, RisesForTheLowerRowsAndComesBackDown) {
    PageScreen screen; // May 2024: row 4 holds 26 May..1 June, row 5 2..8 June
    struct Case {
        DateTime date;
        bool stamping;
        float y;
    };
    for (const Case& c : {Case{{2024, 6, 2}, false, 505.0f}, Case{{2024, 5, 28}, false, 280.0f},
                          Case{{2024, 6, 5}, true, 550.0f}, Case{{2024, 5, 8}, true, 0.0f}}) {
        screen.page->SetInputShiftMode(c.stamping);
        bool ended = false;
        screen.page->StartMoveUp(c.date, [&] { ended = true; });
        screen.host.Wait(0.5);
        EXPECT_TRUE(ended);
        EXPECT_FLOAT_EQ(screen.page->Layout().localPosition.y, c.y);
    }
    screen.page->StartMoveUp({2024, 6, 5}, {});
    bool down = false;
    screen.page->EndMoveUp([&] { down = true; });
    screen.host.Wait(0.5);
    EXPECT_TRUE(down);
    EXPECT_FLOAT_EQ(screen.page->Layout().localPosition.y, 0.0f);
    EXPECT_EQ(screen.page->GetYPositionType(), YPositionType::DEFAULT);
}

TEST(CalendarPage, ATapOnADayOrItsBarReachesTheDate) {
    PageScreen screen;
    screen.source->Add("Meeting", {2024, 5, 16}, {2024, 5, 16});
    screen.page->UpdatePage();
    std::vector<DateTime> taps;
    screen.page->onClickDate = [&](DateNumber& cell) { taps.push_back(cell.dateTime()); };
    screen.host.Frames(1);
    // Thursday 16 May: row 2, column 4; once on the number, once on the bar.
    const float x = CalendarRow::CellX(4) + 70.0f;
    const float rowTop = 300.0f + Theme::WeekdayBarHeight + 2 * Theme::CalendarRowHeight;
    screen.host.Tap({x, rowTop + 20.0f});
    screen.host.Tap({x, rowTop + 70.0f});
    EXPECT_EQ(taps, (std::vector<DateTime>{{2024, 5, 16}, {2024, 5, 16}}));
}

} // namespace
} // namespace Marrowgate::MonthCalendar
