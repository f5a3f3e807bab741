#include "app/ui/calendar/DayListPhysics.h"

#include <gtest/gtest.h>

namespace Marrowgate::MonthCalendar {
namespace {

using Release = DayListPhysics::Release;

TEST(DayListPhysicsTest, APullDownFromTheTopClosesThePanel) {
    DayListPhysics list;
    list.Begin(true, 2000, 800);
    list.Drag(-1); // one unit down
    EXPECT_FLOAT_EQ(list.PanelY(), -1);
    EXPECT_EQ(list.End(), Release::Close);

    // Pulled down and pushed back up past the rest position: the panel stops at rest and stays open.
    DayListPhysics back;
    back.Begin(true, 2000, 800);
    back.Drag(-50);
    back.Drag(80);
    EXPECT_FLOAT_EQ(back.PanelY(), 0);
    EXPECT_NE(back.End(), Release::Close);
}

TEST(DayListPhysicsTest, AScrolledListHidesTheHandleAndAPullThenScrollsBack) {
    DayListPhysics list;
    list.Begin(true, 2000, 800);
    list.Drag(100);
    EXPECT_FLOAT_EQ(list.ContentY(), 100);
    EXPECT_FALSE(list.HandleVisible());
    list.Drag(-100); // same drag: scrolls back to the top instead of moving the panel
    EXPECT_FLOAT_EQ(list.PanelY(), 0);
    EXPECT_FLOAT_EQ(list.ContentY(), 0);
    list.Drag(-10); // beyond the top: the slower rate
    EXPECT_FLOAT_EQ(list.ContentY(), -10 * 0.3f);
    EXPECT_EQ(list.End(), Release::SpringBackTop);
}

TEST(DayListPhysicsTest, FlingsDecayAndStopAtTheEnds) {
    DayListPhysics list;
    list.Begin(true, 2000, 800);
    list.Drag(20);
    list.Drag(30);
    EXPECT_EQ(list.End(), Release::Settle);
    EXPECT_FLOAT_EQ(list.Velocity(), 30);
    ASSERT_TRUE(list.Step());
    EXPECT_FLOAT_EQ(list.ContentY(), 80);
    EXPECT_FLOAT_EQ(list.Velocity(), 30 * 0.94f);
    int frames = 0;
    while (list.Step() && frames < 10000) {
        ++frames;
    }
    EXPECT_LT(frames, 10000);
    EXPECT_LE(list.ContentY(), list.ContentYMax());

    // A fling that runs beyond the bottom stops exactly at it.
    DayListPhysics far;
    far.Begin(true, 900, 800);
    far.Drag(60);
    far.Drag(39);
    EXPECT_EQ(far.End(), Release::Settle);
    while (far.Step()) {
    }
    EXPECT_FLOAT_EQ(far.ContentY(), 100);

    // Content shorter than the view: a fling up bounces back to 0 and shows the handle again.
    DayListPhysics shortList;
    shortList.Begin(true, 300, 800);
    shortList.Drag(10);
    EXPECT_FLOAT_EQ(shortList.ContentY(), 3); // beyond the end from the start
    EXPECT_EQ(shortList.End(), Release::SpringBackEnd);
    shortList.SetContentY(shortList.ContentYMax());
    shortList.EndDragging();
    EXPECT_FLOAT_EQ(shortList.ContentY(), 0);
}

} // namespace
} // namespace Marrowgate::MonthCalendar
