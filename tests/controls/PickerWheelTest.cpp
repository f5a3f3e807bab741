/*
 * Drives a PickerWheel on a hosted screen with simulated scrolls, drags and taps, and checks what
 * it selects, which text its rows show and which callbacks fire. WheelScreen builds the wheel,
 * records the stop and click callbacks in two vectors, and offers helpers to wait for rest and to
 * fetch a visible row. The tests separate turns, which end in one stop event, from immediate
 * set-ups, which report nothing. Input only takes effect as frames run, so frames are run before
 * results are read.
 */
#include "controls/picker/PickerWheel.h"

#include "controls/picker/DayPickerItem.h"
#include "host/HostTestSupport.h"
#include "support/RuntimeDriver.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/picker/HourOrMinutesItem.h"
#include "ui/picker/PickerView.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Talvorn::Controls {
namespace {

using Engine::Vector2;
using Platform::DateTime;

struct WheelScreen : Engine::Testing::HostedScreen {
    static constexpr float kTop = 600.0f;
    static constexpr float kRow = Ui::Theme::PickerRowHeight;
    // The middle of the third of the five visible rows: x is 140 + 800 / 2 = 540, and y is two and
    // a half rows below the top.
    static constexpr Vector2 kCentre{540.0f, kTop + 2.5f * kRow};

    WheelScreen(PickerWheelType type, int count) {
        wheel = &Ui::Build(root).Add<PickerWheel>("Wheel", {140, kTop, 800, 5 * kRow});
        wheel->Configure(type, count);
        // Both callbacks capture this, so the fixture must stay at the same address while the
        // wheel can still call them.
        wheel->SetOnScrollStop([this](PickerWheelType t, int index) { stops.emplace_back(t, index); });
        wheel->SetOnClickItem([this](PickerWheelType t, int index) { clicks.emplace_back(t, index); });
        host.Frames(2);
    }

    // Waits on the inner picker's movement, not on the stop callback, so tests run a few more
    // frames before they read stops.
    bool Rest() {
        return Testing::TickUntil(
            runtime, [&] { return !wheel->MassivePicker().IsMoving(); }, 600);
    }

    // Call it only for a row that is in view and whose item really is an Item, because the result
    // of the cast is dereferenced.
    template <class Item> Item& Showing(int index) {
        Ui::IPickerItem* item = wheel->MassivePicker().ItemShowing(index);
        EXPECT_NE(item, nullptr) << "row " << index << " is not in view";
        return *dynamic_cast<Item*>(item);
    }

    PickerWheel* wheel = nullptr;
    // Kept in call order, so comparing the whole vector checks type, index and number of calls at
    // once.
    std::vector<std::pair<PickerWheelType, int>> stops;
    std::vector<std::pair<PickerWheelType, int>> clicks;
};

TEST(PickerWheel, AWheelConfiguredInsideABuildBeforeItAwakesWorks) {
    Engine::Testing::HostedScreen screen;
    PickerWheel* wheel = nullptr;
    {
        // Configure and Setup both run while this scope is open. The inner braces close it before
        // the first frame, and the chosen 7 must survive until then.
        Engine::Runtime::BuildScope build(screen.runtime);
        wheel = &Ui::Build(screen.root)
                     .Add<PickerWheel>("Wheel", {140, 600, 800, 5 * Ui::Theme::PickerRowHeight});
        wheel->Configure(PickerWheelType::StartHour, 24);
        wheel->Setup(7, true);
    }
    screen.host.Frames(2);
    EXPECT_EQ(wheel->SelectedValue(), 7);
    EXPECT_EQ(wheel->MassivePicker().ItemCount(), 24);
}

TEST(PickerWheel, ADateWheelShowsDaysAroundItsCentre) {
    WheelScreen screen(PickerWheelType::StartDate, 201);
    screen.wheel->Setup(2024, 3, 10);
    screen.host.Frames(1);
    // With 201 rows the centre is row 100, and row i stands for the centre date plus i - 100 days.
    EXPECT_EQ(screen.wheel->SelectedValue(), 100);
    EXPECT_EQ(screen.wheel->SelectedDateTime(), *DateTime::TryCreate(2024, 3, 10));
    auto& centre = screen.Showing<DayPickerItem>(100);
    EXPECT_EQ(centre.dateTime(), *DateTime::TryCreate(2024, 3, 10));
    EXPECT_EQ(centre.Text(), " 3月10日(日)");
    EXPECT_EQ(screen.Showing<DayPickerItem>(101).Text(), " 3月11日(月)");
    EXPECT_TRUE(screen.stops.empty()) << "an immediate set-up is no turn of the wheel";

    // One notch up: the wheel rests on the day before and says so once.
    screen.host.Input().Scroll(WheelScreen::kCentre, {0, -1});
    screen.host.Frames(1);
    ASSERT_TRUE(screen.Rest());
    screen.host.Frames(2);
    EXPECT_EQ(screen.stops, (std::vector<std::pair<PickerWheelType, int>>{{PickerWheelType::StartDate, 99}}));
    EXPECT_EQ(screen.wheel->SelectedDateTime(), *DateTime::TryCreate(2024, 3, 9));

    // A new centre re-labels the rows already made and goes back to the middle.
    screen.wheel->Setup(2024, 12, 31);
    screen.host.Frames(1);
    EXPECT_EQ(screen.wheel->SelectedValue(), 100);
    // The year is shown on 31 December and 1 January, here rows 100 and 101, and is left out again
    // on row 102.
    EXPECT_EQ(screen.Showing<DayPickerItem>(100).Text(), "2024 12月31日(火)");
    EXPECT_EQ(screen.Showing<DayPickerItem>(101).Text(), "2025  1月 1日(水)");
    EXPECT_EQ(screen.Showing<DayPickerItem>(102).Text(), " 1月 2日(木)");
    EXPECT_THROW(screen.wheel->Setup(2023, 2, 29), std::invalid_argument);

    // Centred on the calendar's first day, the rows before it are empty and the wheel stays on it.
    screen.wheel->Setup(1, 1, 1);
    // Row 98 would lie two days before the first date a DateTime can hold.
    screen.wheel->MassivePicker().ScrollToIndex(98, true);
    screen.host.Frames(1);
    EXPECT_EQ(screen.Showing<DayPickerItem>(98).Text(), "");
    EXPECT_EQ(screen.Showing<DayPickerItem>(100).Text(), "   1  1月 1日(月)");
    EXPECT_EQ(screen.wheel->SelectedDateTime(), *DateTime::TryCreate(1, 1, 1));
}

TEST(PickerWheel, TapsCountOnlyOnARestingWheel) {
    WheelScreen screen(PickerWheelType::EndMinutes, 60);
    // A fast upward drag leaves the wheel still turning after release; the assertion below
    // confirms it, since a tap on a resting wheel would count.
    screen.host.Drag(WheelScreen::kCentre, WheelScreen::kCentre + Vector2{0, -700}, 0.1);
    screen.host.Frames(2);
    ASSERT_TRUE(screen.wheel->InScroll());
    screen.host.Tap(WheelScreen::kCentre);
    EXPECT_TRUE(screen.clicks.empty()) << "the tap that stopped the wheel chose nothing";
    ASSERT_TRUE(screen.Rest());
    screen.host.Frames(2);
    ASSERT_EQ(screen.stops.size(), 1u) << "one rest, one stop event";
    // Where the fling ends is not fixed here, so the row is taken from the event and later
    // expectations are relative to it.
    const int rested = screen.stops.front().second;
    EXPECT_EQ(rested, screen.wheel->SelectedValue());

    // Two rows below the band, on the resting wheel.
    screen.host.Tap(WheelScreen::kCentre + Vector2{0, 2 * WheelScreen::kRow});
    EXPECT_EQ(screen.clicks,
              (std::vector<std::pair<PickerWheelType, int>>{{PickerWheelType::EndMinutes, rested + 2}}));
    // Calling the tap hook on a moving wheel is ignored too.
    screen.wheel->MassivePicker().ScrollToIndex(0, false);
    screen.wheel->OnClickItem(3);
    // The one click is the earlier tap on the resting wheel.
    EXPECT_EQ(screen.clicks.size(), 1u);
}

TEST(PickerWheel, AGlidingSetupReportsItsRestOnce) {
    WheelScreen screen(PickerWheelType::StartHour, 24);
    EXPECT_EQ(screen.Showing<Ui::HourOrMinutesItem>(0).Text(), "00");
    // With false the wheel glides to row 17 and reports it like a turn by hand; with true, further
    // down, it jumps silently.
    screen.wheel->Setup(17, false);
    EXPECT_TRUE(screen.wheel->InScroll());
    ASSERT_TRUE(screen.Rest());
    screen.host.Frames(3);
    EXPECT_EQ(screen.stops, (std::vector<std::pair<PickerWheelType, int>>{{PickerWheelType::StartHour, 17}}));
    EXPECT_EQ(screen.Showing<Ui::HourOrMinutesItem>(17).Text(), "17");
    EXPECT_FALSE(screen.wheel->InScroll());

    screen.wheel->Setup(5, true);
    screen.host.Frames(3);
    EXPECT_EQ(screen.wheel->SelectedValue(), 5);
    EXPECT_EQ(screen.stops.size(), 1u) << "a jump is no turn";
}

} // namespace
} // namespace Talvorn::Controls
