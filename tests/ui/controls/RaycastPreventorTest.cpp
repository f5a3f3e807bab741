/*
 * Checks a full-screen sheet that hides itself when tapped, tells its listeners, and lets the same
 * tap go on to the button underneath.
 */
#include "ui/controls/RaycastPreventor.h"

#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

TEST(RaycastPreventor, OneTapClosesTheOpenThingAndReachesWhatLiesBelow) {
    Engine::Testing::HostedScreen screen;
    auto& below = Ui::Build(screen.root).AddButton("Today", {100, 100, 300, 150}, "Today");
    int clicks = 0;
    below.onClick = [&] { ++clicks; };
    // Added after the button and covering it, so the sheet meets the tap first.
    auto& sheet = Ui::Build(screen.root).Add<RaycastPreventor>("Sheet", {0, 0, 1080, 2340});
    int caught = 0;
    sheet.onCatchTap.AddListener([&] { ++caught; });
    screen.host.Frames(1);

    // The button's centre: 100 + 300 / 2 and 100 + 150 / 2.
    screen.host.Tap({250, 175});
    EXPECT_EQ(caught, 1);
    EXPECT_FALSE(sheet.ActiveSelf());
    EXPECT_EQ(clicks, 1) << "the tap went on to the button";
    screen.host.Tap({250, 175});
    EXPECT_EQ(caught, 1) << "a hidden sheet catches nothing";
    EXPECT_EQ(clicks, 2);

    // Hiding is not final: once active again, the sheet catches the next tap.
    sheet.SetActive(true);
    screen.host.Frames(1);
    screen.host.Tap({800, 1500}); // nothing below there
    EXPECT_EQ(caught, 2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace Talvorn::Ui
