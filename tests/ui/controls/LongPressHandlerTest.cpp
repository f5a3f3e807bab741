/*
 * Checks when holding a finger down counts as a long press. The shared screen places one handler
 * and counts its events; the tests press, wait for a set time and release.
 */
#include "ui/controls/LongPressHandler.h"

#include "host/HostTestSupport.h"
#include "ui/Builder.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

struct LongPressScreen : Engine::Testing::HostedScreen {
    LongPressScreen() {
        handler = &Ui::Build(root).Add<LongPressHandler>("Day", {0, 0, 400, 400});
        handler->onLongPress.AddListener([this] { ++presses; });
        host.Frames(1);
    }
    LongPressHandler* handler = nullptr;
    int presses = 0;
    static constexpr Engine::Vector2 kInside{200, 200};
};

TEST(LongPressHandler, FiresOnceWhenHeldForItsTimeAndNotWhenReleasedEarly) {
    LongPressScreen screen;
    screen.host.Down(LongPressScreen::kInside);
    screen.host.Wait(0.9);
    screen.host.Up(LongPressScreen::kInside);
    // Waits on after the release, so a timer left running would fire here and be caught.
    screen.host.Wait(1.0);
    EXPECT_EQ(screen.presses, 0) << "released after 0.9 s of 1 s";

    screen.host.Down(LongPressScreen::kInside);
    screen.host.Wait(1.05);
    EXPECT_EQ(screen.presses, 1);
    // Two more seconds on the same hold would be enough for repeats, if the handler made them.
    screen.host.Wait(2.0);
    screen.host.Up(LongPressScreen::kInside);
    EXPECT_EQ(screen.presses, 1) << "one long press per hold";
}

TEST(LongPressHandler, APressStartsTheTimeAgainAndTheTimeIsConfigurable) {
    LongPressScreen screen;
    screen.handler->SetLongPressTime(0.5);
    screen.host.Down(LongPressScreen::kInside);
    screen.host.Wait(0.4);
    screen.host.Up(LongPressScreen::kInside);
    screen.host.Down(LongPressScreen::kInside);
    // The two holds add up to 0.8 s, more than the 0.5 s set, so time carried over would fire. The
    // next 0.15 s brings the second hold alone to 0.55 s.
    screen.host.Wait(0.4);
    EXPECT_EQ(screen.presses, 0) << "the second press counts from its own start";
    screen.host.Wait(0.15);
    EXPECT_EQ(screen.presses, 1);
    screen.host.Up(LongPressScreen::kInside);
}

} // namespace
} // namespace Talvorn::Ui
