/*
 * Plays drags, taps and mouse wheel notches on a PickerView and checks that it comes to rest
 * exactly on a row, whatever moved it. WheelScreen builds the wheel, gives it a factory for item
 * objects and a row count, and records clicked rows. Input changes the wheel's offset and speed,
 * frames carry the motion on and place the item objects, and the selected index follows from the
 * offset. Tests therefore wait until IsMoving turns false before checking a resting place, and run
 * one more frame before reading the item text. Other tests cover the reuse of item objects and
 * wheels that cannot turn.
 */
#include "ui/picker/PickerView.h"

#include "host/HostTestSupport.h"
#include "support/RuntimeDriver.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/picker/HourOrMinutesItem.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;

// A wheel five rows tall in the middle of the screen, filled with two-digit rows.
struct WheelScreen : Engine::Testing::HostedScreen {
    static constexpr float kTop = 600.0f;
    static constexpr float kRow = Theme::PickerRowHeight;
    // An odd number of rows puts the middle of the view at the middle of a row, the third, so
    // kCentre falls inside the selection band and not on the line between two rows.
    static constexpr float kHeight = 5 * kRow;
    static constexpr Vector2 kCentre{540.0f, kTop + kHeight / 2};

    explicit WheelScreen(int count) {
        picker = &Ui::Build(root).Add<PickerView>("Picker", {240, kTop, 600, kHeight});
        // The factory must be in place when the first frames need item objects. It hands back a
        // reference to a child of the parent it is given, so the tree owns the item and not the
        // caller.
        picker->SetItemFactory([](Engine::ScreenObject& parent) -> IPickerItem& {
            return parent.AddChild<HourOrMinutesItem>("Item");
        });
        picker->SetItemCount(count);
        picker->onClickItem = [this](int index) { clicks.push_back(index); };
        host.Frames(2);
    }

    // The text in the row under the selection band, read from the item objects' placement.
    std::string CentreText() {
        for (auto* item : root.GetAllInChildren<HourOrMinutesItem>(false)) {
            const auto& rect = item->Layout().screenRect;
            if (rect.Contains(kCentre)) {
                return item->Text();
            }
        }
        // With no row under the band the result is empty, which can never equal a formatted row
        // number, so the comparisons in the tests fail instead of passing by accident.
        return "";
    }

    // Drags upwards by the given distance in 0.1 seconds; a distance of 600 is thus about 6000
    // units a second. Moving the finger up raises the offset, which turns the wheel towards higher
    // rows.
    void Fling(float distance) { host.Drag(kCentre, kCentre + Vector2{0, -distance}, 0.1); }

    PickerView* picker = nullptr;
    std::vector<int> clicks;
};

// Expresses the offset in rows and asks how far that is from a whole number. An offset of 3 rows
// gives 0 and passes, one of 3.4 rows gives 0.4 and fails. The tolerance is in rows, not in screen
// units, and the item height must not be zero.
bool OnRowCentre(const PickerView& picker) {
    const float rows = picker.Offset() / picker.ItemHeight();
    return std::abs(rows - std::round(rows)) < 1e-4f;
}

TEST(PickerView, AFlingGlidesOnAndComesToRestOnARowCentre) {
    // With this many rows the fling runs out of speed long before it runs out of rows, so the end
    // of the list plays no part in where it stops.
    WheelScreen screen(10'000);
    screen.Fling(600);
    const float released = screen.picker->Offset();
    EXPECT_TRUE(screen.picker->IsMoving());
    EXPECT_GT(screen.picker->Velocity(), 0.0f);
    // The finger is already up, so whatever distance is gained during this wait comes from the
    // wheel's own motion.
    screen.host.Wait(0.3);
    EXPECT_GT(screen.picker->Offset(), released + WheelScreen::kRow) << "inertia carries it on";
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 600));
    EXPECT_EQ(screen.picker->Velocity(), 0.0f) << "exactly 0 at rest";
    EXPECT_TRUE(OnRowCentre(*screen.picker)) << screen.picker->Offset();
    // The wheel may have reached its row during the last tick. One more frame makes sure the item
    // objects stand where the final offset puts them before their text is read.
    screen.host.Frames(1);
    const int selected = screen.picker->SelectedItemIndex();
    EXPECT_GT(selected, 5);
    EXPECT_EQ(screen.CentreText(), fmt::format("{:02}", selected)) << "the band shows the selected row";
}

TEST(PickerView, ASlowDragReleasedBetweenRowsSettlesOnTheNearest) {
    WheelScreen screen(24);
    // 1.3 rows over a long, slow drag: no fling worth speaking of.
    screen.host.Drag(WheelScreen::kCentre, WheelScreen::kCentre + Vector2{0, -1.3f * WheelScreen::kRow}, 1.5);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 600));
    // The drag ends at 1.3 rows, and the nearest whole row is 1. Row 2 here would mean that the
    // slow release was treated as a fling.
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 1);
    EXPECT_TRUE(OnRowCentre(*screen.picker));
}

TEST(PickerView, ATapOnATurningWheelStopsItWithoutTappingARow) {
    WheelScreen screen(10'000);
    screen.Fling(800);
    screen.host.Frames(3);
    ASSERT_TRUE(screen.picker->IsMoving());
    const float before = screen.picker->Offset();
    // The tap is one row below the band, where the same tap would pick a row if the wheel were at
    // rest, as the second half of the test does.
    screen.host.Tap(WheelScreen::kCentre + Vector2{0, WheelScreen::kRow});
    EXPECT_TRUE(screen.clicks.empty()) << "the finger that stopped the wheel picked nothing";
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    // The bound leaves room for the frames of the tap itself and for settling on a row, but not
    // for the long glide that a fling of 800 would otherwise give.
    EXPECT_LT(std::abs(screen.picker->Offset() - before), 4 * WheelScreen::kRow) << "stopped, not glided on";
    EXPECT_TRUE(OnRowCentre(*screen.picker));

    // At rest, a tap on the row below the band picks it and turns it into the band.
    const int selected = screen.picker->SelectedItemIndex();
    screen.host.Tap(WheelScreen::kCentre + Vector2{0, WheelScreen::kRow});
    // The vector held nothing before this tap, so the comparison also proves that the row was
    // reported once.
    EXPECT_EQ(screen.clicks, std::vector<int>{selected + 1});
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), selected + 1);
}

TEST(PickerView, KeepsAHandfulOfItemObjectsForAnyCount) {
    // Three rows are fewer than fit in the view, ten are slightly more than it needs, and 10,000
    // would be costly if each row had its own object.
    for (int count : {3, 10, 10'000}) {
        WheelScreen screen(count);
        // Starts in the middle, at row 1, 5 or 5000, so that the largest count has rows on both
        // sides and the fling does not begin at an end.
        screen.picker->ScrollToIndex(count / 2, true);
        screen.host.Frames(1);
        screen.Fling(900);
        for (int frame = 0; frame < 120; ++frame) {
            screen.host.Frames(1);
            // Every row in view is shown by an item object with its own text.
            const int selected = screen.picker->SelectedItemIndex();
            IPickerItem* item = screen.picker->ItemShowing(selected);
            ASSERT_NE(item, nullptr) << count << " frame " << frame;
            EXPECT_EQ(dynamic_cast<HourOrMinutesItem*>(item)->Text(), fmt::format("{:02}", selected));
        }
        // Five rows in view, one coming in and one going out.
        EXPECT_LE(screen.picker->ItemObjectCount(), std::min<std::size_t>(static_cast<std::size_t>(count), 7))
            << count;
        // Counts the items in the tree itself, so objects dropped from the wheel's own bookkeeping
        // but still attached to the screen would be found.
        EXPECT_EQ(screen.root.GetAllInChildren<HourOrMinutesItem>().size(), screen.picker->ItemObjectCount());
    }
}

TEST(PickerView, TheMouseWheelTurnsOneRowPerNotch) {
    WheelScreen screen(60);
    // All three notches arrive before a frame runs. Each must move the target on by one row; if
    // each started from the offset on screen, which is still 0, the wheel would stop at row 1.
    for (int notch = 0; notch < 3; ++notch) {
        screen.host.Input().Scroll(WheelScreen::kCentre, {0, 1});
    }
    screen.host.Frames(1);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 3) << "notches add up while it turns";
    screen.host.Input().Scroll(WheelScreen::kCentre, {0, -1});
    screen.host.Frames(1);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 2);
    EXPECT_TRUE(OnRowCentre(*screen.picker));
    // Past the first row there is nothing to turn to.
    for (int notch = 0; notch < 5; ++notch) {
        // From row 2, five notches back would lead to row -3, so the target has to be held at 0.
        screen.host.Input().Scroll(WheelScreen::kCentre, {0, -1});
    }
    screen.host.Frames(1);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 0);
}

TEST(PickerView, AFlingPastTheLastRowEndsOnIt) {
    WheelScreen screen(12);
    // Twelve rows are too few for this fling, so it meets the end of the list while still moving.
    screen.Fling(1500);
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 600));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 11);
    // The offset must be exactly that of row 11, with no overshoot left over after the wheel has
    // stopped.
    EXPECT_FLOAT_EQ(screen.picker->Offset(), 11 * WheelScreen::kRow);
}

// Degenerate wheels never move, never snap and never make a NaN.
TEST(PickerView, DegenerateWheelsStayFiniteAndStill) {
    struct Case {
        const char* name;
        int count;
        float rowHeight;
    };
    // The first and last cases have nowhere to turn to. The two bad heights would make any
    // division of an offset by the row height infinite or NaN.
    for (const Case& c : {Case{"empty", 0, Theme::PickerRowHeight}, Case{"row height 0", 40, 0.0f},
                          Case{"row height NaN", 40, NAN}, Case{"one row", 1, Theme::PickerRowHeight}}) {
        WheelScreen screen(c.count);
        screen.picker->SetItemHeight(c.rowHeight);
        screen.host.Frames(1);
        // From here each way of moving the wheel is tried in turn: fling, notches, tap and a
        // gliding ScrollToIndex. Index 7 does not exist in the empty and the one-row wheel.
        screen.Fling(600);
        screen.host.Input().Scroll(WheelScreen::kCentre, {0, 2});
        screen.host.Tap(WheelScreen::kCentre);
        screen.picker->ScrollToIndex(7, false);
        screen.host.Frames(30);
        EXPECT_TRUE(std::isfinite(screen.picker->Offset())) << c.name;
        EXPECT_TRUE(std::isfinite(screen.picker->Velocity())) << c.name;
        EXPECT_FALSE(screen.picker->IsMoving()) << c.name;
        // Even the empty wheel reports 0, so a caller cannot tell from this value alone that there
        // is a row to select.
        EXPECT_EQ(screen.picker->SelectedItemIndex(), 0) << c.name;
        EXPECT_EQ(screen.picker->Offset(), 0.0f) << c.name;
    }
    // A frame of no time while dragging takes no speed sample.
    WheelScreen screen(100);
    // The finger stays down across the two Advance calls, so they run in the middle of a drag that
    // has already covered 200 units. Speed is distance over time, and a step of zero would divide
    // by zero.
    screen.host.Down(WheelScreen::kCentre);
    screen.host.Move(WheelScreen::kCentre + Vector2{0, -200});
    screen.picker->Advance(0.0);
    screen.picker->Advance(-1.0);
    EXPECT_TRUE(std::isfinite(screen.picker->Velocity()));
    screen.host.Up(WheelScreen::kCentre + Vector2{0, -200});
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 600));
    EXPECT_TRUE(OnRowCentre(*screen.picker));
}

TEST(PickerView, ScrollToIndexJumpsOrGlidesAndRefreshShowsNewContents) {
    WheelScreen screen(100);
    screen.picker->ScrollToIndex(42, true);
    // Checked before any frame runs: an immediate jump must not leave a motion behind, while the
    // gliding call below must report one straight away.
    EXPECT_FALSE(screen.picker->IsMoving());
    screen.host.Frames(1);
    EXPECT_EQ(screen.CentreText(), "42");
    screen.picker->ScrollToIndex(500, false);
    EXPECT_TRUE(screen.picker->IsMoving());
    ASSERT_TRUE(Testing::TickUntil(
        screen.runtime, [&] { return !screen.picker->IsMoving(); }, 120));
    EXPECT_EQ(screen.picker->SelectedItemIndex(), 99) << "clamped to the last row";
    screen.host.Frames(1);
    EXPECT_EQ(screen.CentreText(), "99");
}

} // namespace
} // namespace Talvorn::Ui
