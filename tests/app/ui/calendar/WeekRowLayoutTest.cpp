#include "app/ui/calendar/WeekRowLayout.h"

#include "calendar/EventData.h"
#include "calendar/Period.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Marrowgate::MonthCalendar {
namespace {

using Data::EventData;
using Data::FontSize;
using Data::Period;
using Talvorn::Platform::DateTime;

// 2024-06-03 is a Monday; rows here start on Mondays.
const std::int64_t kMonday = DateTime(2024, 6, 3).DayNumber();

EventData Event(const std::string& id, DateTime start, DateTime end, bool wholeday = false) {
    Period period(start.Year(), start.Month(), start.Day(), start.Hour(), start.Minute(), end.Hour(),
                  end.Minute());
    period.endYear = end.Year();
    period.endMonth = end.Month();
    period.endDay = end.Day();
    period.wholeday = wholeday;
    EventData event;
    event.SetId(id);
    event.SetTitle(id);
    event.SetupDate(period);
    return event;
}

// A timed event from day `first` 09:00 to day `last` 17:00 of the week of kMonday (0 = Monday).
EventData Days(const std::string& id, int first, int last) {
    const DateTime monday = DateTime::FromDayNumber(kMonday);
    return Event(id, monday.AddDays(first).AddHours(9), monday.AddDays(last).AddHours(17));
}

// A row that fits exactly two lanes at font size M: 56 + 2 x 40 + 3.
constexpr float kTwoLanes = 139.0f;

struct Placement {
    std::string id;
    int xi, yi, length;
};

std::vector<Placement> PlacementsOf(const WeekRowBars& bars) {
    std::vector<Placement> placements;
    for (const PlacedBar& bar : bars.bars) {
        placements.push_back({bar.eventData->id(), bar.bar.xi, bar.yi, bar.bar.barLength});
    }
    return placements;
}

bool operator==(const Placement& a, const Placement& b) {
    return a.id == b.id && a.xi == b.xi && a.yi == b.yi && a.length == b.length;
}

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.id << "@" << p.xi << "/" << p.yi << "x" << p.length;
}

// The bars point into `events`, which must outlive them.
WeekRowBars LayOut(const std::vector<EventData>& events, float rowHeight = kTwoLanes,
                   WeekRowSettings settings = {}, std::int64_t firstDay = kMonday, int pageMonth = 6) {
    WeekRowLayout layout;
    WeekRowLayout::Inputs inputs;
    inputs.pageEvents = events;
    inputs.rowFirstDay = firstDay;
    inputs.pageMonth = pageMonth;
    inputs.rowHeight = rowHeight;
    inputs.settings = settings;
    inputs.isShift = [](const EventData& event) { return event.id().starts_with("shift"); };
    inputs.isHoliday = [](const EventData& event) { return event.id().starts_with("holiday"); };
    inputs.before = [](const EventData* a, const EventData* b) { return EventData::CompareStart(a, b) < 0; };
    return layout.Layout(inputs);
}

TEST(WeekRowLayoutTest, LanesThatFitFollowTheFontSizeTable) {
    struct Case {
        float height;
        FontSize size;
        int expected;
    };
    const Case cases[] = {
        {139.0f, FontSize::M, 2}, {138.9f, FontSize::M, 1},    {96.0f, FontSize::M, 1},
        {95.0f, FontSize::M, 0},  {10000.0f, FontSize::M, 10}, {100.0f, FontSize::XL, 0},
        {72.0f, FontSize::XS, 1}, {0.0f, FontSize::M, 0},      {139.0f, static_cast<FontSize>(9), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekRowLayout::CalculateBarNumInSpace(c.height, c.size), c.expected)
            << c.height << " at size " << static_cast<int>(c.size);
    }
}

TEST(WeekRowLayoutTest, FirstFitPacksInOrderAndCountsTheRestOnTheirStartColumn) {
    // Three Monday-to-Wednesday events and one on Tuesday in two lanes: the first two take both lanes,
    // the third and the Tuesday one are counted on their own start days only.
    const std::vector<EventData> full = {Days("a", 0, 2), Days("b", 0, 2), Days("c", 0, 2),
                                         Days("tue", 1, 1)};
    const auto bars = LayOut(full);
    EXPECT_EQ(PlacementsOf(bars), (std::vector<Placement>{{"a", 0, 0, 3}, {"b", 0, 1, 3}}));
    EXPECT_EQ(bars.overCount, (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));

    // A later short event takes a lower lane that an earlier long one left free on its day.
    const std::vector<EventData> gapped = {Days("long", 0, 4), Days("short", 0, 1), Days("wed", 2, 2)};
    const auto gaps = LayOut(gapped);
    EXPECT_EQ(PlacementsOf(gaps),
              (std::vector<Placement>{{"long", 0, 0, 5}, {"short", 0, 1, 2}, {"wed", 2, 1, 1}}));

    // No lane at all: every event is a count on its start column.
    const std::vector<EventData> two = {Days("a", 0, 2), Days("b", 3, 6)};
    const auto none = LayOut(two, 50.0f);
    EXPECT_TRUE(none.bars.empty());
    EXPECT_EQ(none.overCount, (std::array<int, 7>{1, 0, 0, 1, 0, 0, 0}));
}

TEST(WeekRowLayoutTest, BarExtentsAndContinuedEnds) {
    struct Case {
        const char* name;
        std::int64_t start, end; // days from kMonday
        BarParam expected;
    };
    const Case cases[] = {
        {"inside the week", 1, 3, {1, 3, false, false}},
        {"from the previous week", -2, 1, {0, 2, true, false}},
        {"into the next week", 5, 8, {5, 2, false, true}},
        {"across the whole week", -1, 7, {0, 7, true, true}},
        {"end before start", 3, 1, {3, -1, false, false}},
    };
    for (const Case& c : cases) {
        const BarParam bar = WeekRowLayout::GetBarParam(kMonday + c.start, kMonday + c.end, kMonday);
        EXPECT_EQ(bar.xi, c.expected.xi) << c.name;
        EXPECT_EQ(bar.barLength, c.expected.barLength) << c.name;
        EXPECT_EQ(bar.leftContinue, c.expected.leftContinue) << c.name;
        EXPECT_EQ(bar.rightContinue, c.expected.rightContinue) << c.name;
    }
    // A bar continued on both sides spans the row's whole 1080 units; one that starts in the row
    // begins 9 into its cell.
    const BarParam whole{0, 7, true, true};
    EXPECT_FLOAT_EQ(WeekRowLayout::BarX(whole), 0.0f);
    EXPECT_FLOAT_EQ(WeekRowLayout::BarWidth(whole), 1080.0f);
    EXPECT_FLOAT_EQ(WeekRowLayout::BarX({2, 1, false, false}), 9.0f + 2 * 153.0f);
    EXPECT_FLOAT_EQ(WeekRowLayout::BarWidth({2, 1, false, false}), 144.0f);
    EXPECT_FLOAT_EQ(WeekRowLayout::BarY(1, FontSize::M), -56.0f - 43.0f);
}

TEST(WeekRowLayoutTest, BarsAreMeasuredInCivilDaysAcrossDaylightSavingChanges) {
    // Europe/Berlin changes on 31 March and 27 October 2024 (both Sundays): the days around them are 23
    // and 25 hours long, and a bar over them must still cover exactly its days.
    for (const DateTime monday : {DateTime(2024, 3, 25), DateTime(2024, 10, 21)}) {
        const std::vector<EventData> events = {
            Event("over the change", monday.AddDays(5).AddHours(20), monday.AddDays(7).AddHours(3)),
            Event("whole days", monday.AddDays(6), monday.AddDays(7), true),
        };
        const auto bars = LayOut(events, kTwoLanes, {}, monday.DayNumber(), monday.Month());
        EXPECT_EQ(PlacementsOf(bars),
                  (std::vector<Placement>{{"whole days", 6, 0, 1}, {"over the change", 5, 1, 2}}))
            << monday.Month();
        EXPECT_TRUE(bars.bars[1].bar.rightContinue);
    }
}

TEST(WeekRowLayoutTest, DisplaySettingsFilterHolidaysAndShortenShifts) {
    const DateTime monday = DateTime::FromDayNumber(kMonday);
    // A night shift from Friday 22:00 to Saturday 06:00, one on Sunday night into next Monday, and a
    // holiday; an event ending at midnight belongs to its first day only.
    const std::vector<EventData> events = {
        Event("shift-fri", monday.AddDays(4).AddHours(22), monday.AddDays(5).AddHours(6)),
        Event("shift-sun", monday.AddDays(6).AddHours(22), monday.AddDays(7).AddHours(6)),
        Event("holiday", monday.AddDays(2), monday.AddDays(2), true), // whole days end on their last day
        Event("to-midnight", monday.AddDays(1).AddHours(10), monday.AddDays(2)),
    };
    WeekRowSettings spanning;
    const auto spans = LayOut(events, 1000.0f, spanning);
    // Whole-day events first in the start-time order.
    EXPECT_EQ(
        PlacementsOf(spans),
        (std::vector<Placement>{
            {"holiday", 2, 0, 1}, {"to-midnight", 1, 0, 1}, {"shift-fri", 4, 0, 2}, {"shift-sun", 6, 0, 1}}));
    EXPECT_TRUE(spans.bars[3].bar.rightContinue);

    WeekRowSettings oneDay;
    oneDay.displayShiftOneDay = true;
    oneDay.holidayDisplayNoBar = true;
    const auto short_ = LayOut(events, 1000.0f, oneDay);
    EXPECT_EQ(
        PlacementsOf(short_),
        (std::vector<Placement>{{"to-midnight", 1, 0, 1}, {"shift-fri", 4, 0, 1}, {"shift-sun", 6, 0, 1}}));
    EXPECT_FALSE(short_.bars[2].bar.rightContinue);

    // The next week's row: in the one-day style the Sunday shift started outside it and is left out.
    const auto nextWeek = LayOut(events, 1000.0f, oneDay, kMonday + 7);
    EXPECT_TRUE(nextWeek.bars.empty());
    const auto nextWeekSpanning = LayOut(events, 1000.0f, spanning, kMonday + 7);
    ASSERT_EQ(nextWeekSpanning.bars.size(), 1u);
    EXPECT_TRUE(nextWeekSpanning.bars[0].bar.leftContinue);
    EXPECT_EQ(nextWeekSpanning.bars[0].bar.barLength, 1);
}

TEST(WeekRowLayoutTest, DaysOfAnotherMonthDrawTransparentAndBrokenPeriodsHoldNothing) {
    // The week of 27 May to 2 June 2024 on the June page.
    const DateTime monday(2024, 5, 27);
    const std::vector<EventData> events = {
        Event("may", monday.AddHours(9), monday.AddHours(10)),
        Event("june", monday.AddDays(6).AddHours(9), monday.AddDays(6).AddHours(10)),
        Event("broken", monday.AddDays(3).AddHours(9), monday.AddDays(1).AddHours(10)),
    };
    const auto bars = LayOut(events, kTwoLanes, {}, monday.DayNumber(), 6);
    ASSERT_EQ(bars.bars.size(), 3u);
    for (const PlacedBar& bar : bars.bars) {
        EXPECT_EQ(bar.transparent, bar.eventData->id() == "may" || bar.eventData->id() == "broken")
            << bar.eventData->id();
        // The broken one is drawn in the first lane and keeps nobody out of it.
        EXPECT_EQ(bar.yi, 0) << bar.eventData->id();
        EXPECT_EQ(bar.bar.barLength <= 0, bar.eventData->id() == "broken");
    }
}

} // namespace
} // namespace Marrowgate::MonthCalendar
