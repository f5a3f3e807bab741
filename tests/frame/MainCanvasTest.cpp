/*
 * Checks the main canvas in three respects: the background's colour change, the busy overlay with
 * its spinner, and dialogs drawn in front of both. MainScreen puts a MainCanvas into the scene
 * that already carries the dialog layer. The tests then call the canvas, advance the virtual clock
 * by frames and read the result from the nodes or from the outcome of a tap. Since nothing moves
 * between frames, the colour part way through a change can be compared with a computed one.
 */
#include "frame/MainCanvas.h"

#include "engine/input/IKeyHandler.h"
#include "engine/render/Image.h"
#include "frame/DialogTestSupport.h"
#include "frame/FadeScreen.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/ColorConversion.h"
#include "ui/controls/ActivityIndicator.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Frame {
namespace {

using Marrowgate::Data::ColorName;
using DataColor = Marrowgate::Data::Color;

// The member order matters: canvas is created in the scene of screen's runtime, so screen has to
// be built first. The canvas is held by reference only, and this struct does not delete it.
struct MainScreen {
    Marrowgate::Dialog::Testing::DialogScreen screen;
    MainCanvas& canvas = MainCanvas::Create(screen.runtime.ActiveScene());

    MainScreen() { screen.host.Frames(1); }
    Engine::Color Background() { return canvas.baseImage()->GetColor(); }
};

// Eight system colours whose alphas differ too, so that the blend is seen on every channel.
Marrowgate::Data::SystemColors TestColors() {
    // Entries not set below stay opaque black, a colour that lies nowhere on the blend under test,
    // so picking the wrong entry fails the comparison.
    std::vector<DataColor> colors(8, DataColor{0, 0, 0, 1});
    colors[static_cast<int>(ColorName::CALENDAR)] = {1.0f, 1.0f, 1.0f, 1.0f};
    colors[static_cast<int>(ColorName::INPUT_SHIFT)] = {0.0f, 0.6f, 0.4f, 0.2f};
    return Marrowgate::Data::SystemColors(colors);
}

void ExpectColor(const Engine::Color& actual, const DataColor& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(MainCanvas, TheBackgroundBlendsEveryChannelToTheModeColourAndBack) {
    MainScreen main;
    main.canvas.m_SystemColors = TestColors();
    const DataColor normal{1.0f, 1.0f, 1.0f, 1.0f};
    const DataColor stamping{0.0f, 0.6f, 0.4f, 0.2f};
    // The expected colour at progress v, channel by channel. At v = 0.5 it is (0.5, 0.8, 0.7,
    // 0.6).
    const auto at = [&](float v) {
        return DataColor{normal.r + (stamping.r - normal.r) * v, normal.g + (stamping.g - normal.g) * v,
                         normal.b + (stamping.b - normal.b) * v, normal.a + (stamping.a - normal.a) * v};
    };

    main.canvas.ChangeColor(ColorName::INPUT_SHIFT);
    main.screen.host.Frames(6); // 0.1 s of the 0.2 s
    ExpectColor(main.Background(), at(0.5f));
    main.screen.host.Frames(6);
    ExpectColor(main.Background(), stamping);

    // The values the tween hands over, clamped to 0..1.
    struct Point {
        float v;
        float expected;
    };
    // The colour change is over here, but its two end colours still apply, so the update can be
    // called by hand. The last point leaves the background at the mode colour, which is where the
    // way back starts.
    for (const Point& point :
         {Point{-1.0f, 0.0f}, Point{0.25f, 0.25f}, Point{1.0f, 1.0f}, Point{3.0f, 1.0f}}) {
        SCOPED_TRACE(point.v);
        main.canvas.OnUpdateColor(point.v);
        ExpectColor(main.Background(), at(point.expected));
    }

    // Back from where the last change was going, in 0.05 s.
    main.canvas.ChangeNormalColor();
    // One frame of 1/60 s is a third of the 0.05 s, so two thirds of the mode colour remain: about
    // (0.333, 0.733, 0.6, 0.467).
    main.screen.host.Frames(1);
    ExpectColor(main.Background(), at(2.0f / 3.0f));
    main.screen.host.Frames(2);
    ExpectColor(main.Background(), normal);
}

TEST(MainCanvas, ANewColourChangeReplacesTheRunningOne) {
    MainScreen main;
    main.canvas.ChangeColor(ColorName::CALCURATE_SALARY);
    // Three frames are 0.05 s, so the first change is still under way when the second one starts.
    main.screen.host.Frames(3);
    main.canvas.ChangeColor(ColorName::INPUT_SHIFT);
    main.screen.host.Wait(0.5);
    ExpectColor(main.Background(), main.canvas.m_SystemColors.GetColor(ColorName::INPUT_SHIFT));
}

using KeyProbe = Engine::Testing::KeyCounter;

TEST(MainCanvas, TheBusyOverlayHasOneSpinnerAndTakesEveryTapAndKeyWhileShown) {
    MainScreen main;
    Ui::SafeAreaSupporter* safe = MainCanvas::safeArea();
    ASSERT_EQ(safe, main.canvas.m_SafeArea.Get());
    auto& page = safe->AddChild<KeyProbe>("Page");
    page.Layout().Stretch();
    int taps = 0;
    // The button spans x 100 to 980 and y 1000 to 1140, so the tap at (540, 1070) below aims at
    // its centre.
    Ui::Build(page).AddButton("Save", {100, 1000, 880, 140}, "Save").onClick = [&] { ++taps; };
    main.screen.host.Frames(1);

    main.canvas.SetVisibleIndicator(true);
    // A repeated call must not add a second spinner; the count of one below depends on that.
    main.canvas.SetVisibleIndicator(true);
    main.screen.host.Frames(1);
    EXPECT_EQ(main.screen.runtime.FindObjectsOfType<Ui::ActivityIndicator>().size(), 1u);
    EXPECT_TRUE(main.canvas.activityIndicator()->IsSpinning());
    EXPECT_TRUE(main.canvas.m_FadeScreen.Get()->IsShown());
    main.screen.host.Tap({540, 1070});
    main.screen.host.Key("Return");
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(page.keys, 0);
    EXPECT_FALSE(main.screen.TapText("Save")) << "nothing under the overlay can be tapped";

    // One call hides the overlay although it was shown twice: the calls are not counted against
    // each other.
    main.canvas.SetVisibleIndicator(false);
    main.screen.host.Frames(1);
    EXPECT_TRUE(main.screen.runtime.FindObjectsOfType<Ui::ActivityIndicator>().empty());
    EXPECT_EQ(main.canvas.activityIndicator(), nullptr);
    EXPECT_TRUE(main.screen.TapText("Save"));
    main.screen.host.Key("Return");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(page.keys, 1);

    // Shown again: a new spinner, and the overlay in front of screens added since.
    Ui::Build(*safe).AddButton("Later", {100, 1400, 880, 140}, "Later");
    main.canvas.SetVisibleIndicator(true);
    main.screen.host.Frames(1);
    EXPECT_EQ(main.screen.runtime.FindObjectsOfType<Ui::ActivityIndicator>().size(), 1u);
    EXPECT_FALSE(main.screen.TapText("Later"));
}

TEST(MainCanvas, ItsDialogServiceDrawsOverTheMainScreen) {
    MainScreen main;
    MainCanvas::dialogWrapper()->ShowNoTitle();
    main.screen.Settle();
    const std::string title = main.screen.texts->GetLocalizedString("TITLE_EMPTY");
    // Without this, the last check of the test would also pass if the dialog had never opened.
    ASSERT_TRUE(main.screen.ShowsText(title));
    // Even over the busy overlay: a question asked while busy must be answerable.
    main.canvas.SetVisibleIndicator(true);
    main.screen.host.Frames(1);
    EXPECT_TRUE(main.screen.TapName("PositiveButton"));
    main.screen.host.Frames(1);
    EXPECT_FALSE(main.screen.ShowsText(title));
}

} // namespace
} // namespace Talvorn::Frame
