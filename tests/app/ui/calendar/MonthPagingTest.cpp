/*
 * Checks the arithmetic behind turning month pages through static calls alone: the dates a page
 * covers, where a released drag goes, how far a drag may reach, month addition and the upward move
 * for a selected row.
 */
#include "app/ui/calendar/MonthPaging.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Marrowgate::MonthCalendar {
namespace {

using Talvorn::Platform::DateTime;

TEST(MonthPagingTest, PagesStartOnTheStartWeekdayAndShowFortyTwoDays) {
    struct Case {
        int year, month, startWeekday;
        DateTime first, last;
    };
    // Weekdays count from 0 for Sunday. In the last case March 2024 begins on a Friday (5) and
    // rows on a Saturday (6), so six days of February lead, from the 24th, and 41 days later the
    // page ends on 5 April.
    const Case cases[] = {
        // February 2026 begins on a Sunday: the top-left cell is the 1st, rows 4 and 5 are all March.
        {2026, 2, 0, DateTime(2026, 2, 1), DateTime(2026, 3, 14)},
        // A month starting on Sunday with Monday first: the six last days of the previous month lead.
        {2026, 2, 1, DateTime(2026, 1, 26), DateTime(2026, 3, 8)},
        {2024, 1, 1, DateTime(2024, 1, 1), DateTime(2024, 2, 11)},
        {2024, 3, 6, DateTime(2024, 2, 24), DateTime(2024, 4, 5)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthPaging::GetLeftTopDate(c.year, c.month, c.startWeekday), c.first)
            << c.year << "-" << c.month << " from weekday " << c.startWeekday;
        EXPECT_EQ(MonthPaging::GetRightBottomDate(c.year, c.month, c.startWeekday), c.last);
    }
    // Start weekdays run from 0 to 6, so 7 is the first value that must throw.
    EXPECT_THROW(MonthPaging::GetLeftTopDate(2026, 2, 7), std::invalid_argument);
}

TEST(MonthPagingTest, ReleasedDragsGoByDistanceOrFlick) {
    struct Case {
        const char* name;
        float x, v;
        MovePageDir expected;
    };
    // Positive values point right. The direction names the page that comes into view, so a drag to
    // the left gives RIGHT. A fast flick outweighs the offset: at -20 with speed 6 the page still
    // goes LEFT.
    const Case cases[] = {
        {"300 left, slowly: the next month", -300, -1, MovePageDir::RIGHT},
        {"200 left, slowly: back", -200, -1, MovePageDir::CENTER},
        {"300 right, slowly: the previous month", 300, 1, MovePageDir::LEFT},
        {"a quick flick right from a small offset", -20, 6, MovePageDir::LEFT},
        {"a quick flick left", 20, -6, MovePageDir::RIGHT},
        {"just inside both thresholds: back", 266.0f, 5.5f, MovePageDir::CENTER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonthPaging::DirectionOnRelease(c.x, c.v), c.expected) << c.name;
    }
    EXPECT_EQ(MonthPaging::DirectionOnReleaseWhileMoving(6), MovePageDir::LEFT);
    EXPECT_EQ(MonthPaging::DirectionOnReleaseWhileMoving(-6), MovePageDir::RIGHT);
    EXPECT_EQ(MonthPaging::DirectionOnReleaseWhileMoving(5), MovePageDir::CENTER);
    // A drag stops at exactly one page from where it started.
    EXPECT_FLOAT_EQ(MonthPaging::ClampDrag(0, -5000), -1080);
    // The limit is counted from the first argument, the start of the drag: 100 + 1080 = 1180.
    EXPECT_FLOAT_EQ(MonthPaging::ClampDrag(100, 5000), 1180);
    EXPECT_FLOAT_EQ(MonthPaging::ClampDrag(0, 400), 400);
}

TEST(MonthPagingTest, MonthsTodayAndVerticalMoves) {
    EXPECT_EQ(MonthPaging::TodayDirection(2024, 1, 2024, 4), MovePageDir::RIGHT);
    // The year has to count before the month, or December (12) would seem later than January (1).
    EXPECT_EQ(MonthPaging::TodayDirection(2024, 1, 2023, 12), MovePageDir::LEFT);
    EXPECT_EQ(MonthPaging::TodayDirection(2024, 4, 2024, 4), MovePageDir::CENTER);

    int year = 2024, month = 12;
    MonthPaging::AddMonths(year, month, 1);
    EXPECT_EQ(year * 100 + month, 202501);
    // AddMonths() changes its arguments in place, so this step starts from January 2025 and
    // crosses two year ends back to December 2023.
    MonthPaging::AddMonths(year, month, -13);
    EXPECT_EQ(year * 100 + month, 202312);

    EXPECT_FLOAT_EQ(MonthPaging::MoveUpDistance(MonthPaging::PositionForRow(5), true), 550);
    EXPECT_FLOAT_EQ(MonthPaging::MoveUpDistance(MonthPaging::PositionForRow(4), false), 280);
    EXPECT_FLOAT_EQ(MonthPaging::MoveUpDistance(MonthPaging::PositionForRow(2), true), 0);
}

} // namespace
} // namespace Marrowgate::MonthCalendar
