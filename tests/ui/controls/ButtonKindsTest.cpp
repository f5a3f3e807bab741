/*
 * Drives the button controls with simulated touches and checks what they raise, how they animate
 * and which taps they let through. Each test places a button on a hosted screen, lets a frame run,
 * then taps or holds at fixed points. Listeners count the clicks, while a probe placed beneath
 * some buttons writes to the screen's journal whatever gets past them. Animations are checked by
 * state name right after the touch and by scale once their motion time has passed.
 */
#include "engine/render/TextLabel.h"
#include "engine/tween/Animator.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/ActionButton.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/ButtonAnimatorController.h"
#include "ui/controls/CustomButton.h"
#include "ui/controls/PointerClickReceiver.h"
#include "ui/controls/RightEndButton.h"
#include "ui/controls/SimpleIconButton.h"
#include "ui/controls/TextButton.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;
using Screen = Engine::Testing::HostedScreen;

// Covers x from 100 to 400 and y from 100 to 250, which puts kInside at its centre.
constexpr Engine::TopLeftRect kRect{100, 100, 300, 150};
constexpr Vector2 kInside{250, 175};
// Outside the button and also below the probes, which end at y = 1000, so a tap here leaves the
// journal empty.
constexpr Vector2 kFarAway{900, 1500};

TEST(ButtonKinds, ATapRaisesOnClickedOnceAndStopsThere) {
    struct Case {
        const char* name;
        // Places one kind of button and hands back its click event, so the loop can treat the
        // kinds alike without a common base type.
        std::function<ControlEvent<>&(Screen&)> place;
    };
    // The lambdas spell out their reference return. Without it a plain value would be deduced,
    // which cannot bind to the reference the function type promises.
    const std::vector<Case> cases = {
        {"TextButton",
         [](Screen& s) -> ControlEvent<>& {
             auto& b = Ui::Build(s.root).Add<TextButton>("Later", kRect);
             b.SetText("Later");
             return b.onClicked;
         }},
        {"ActionButton",
         [](Screen& s) -> ControlEvent<>& {
             auto& b = Ui::Build(s.root).Add<ActionButton>("Save", kRect);
             b.SetText("Save");
             return b.onClicked;
         }},
        {"CustomButton",
         [](Screen& s) -> ControlEvent<>& {
             auto& b = Ui::Build(s.root).Add<CustomButton>("Swatch", kRect);
             // The child covers the whole button, so the tap lands on the picture and must still
             // count as the button's click.
             Ui::Build(b).Add<Engine::Image>("Colour", {0, 0, kRect.width, kRect.height});
             return b.onClicked;
         }},
        {"PointerClickReceiver",
         [](Screen& s) -> ControlEvent<>& {
             return Ui::Build(s.root).Add<PointerClickReceiver>("Row", kRect).onClicked;
         }},
        {"ArrowButton",
         [](Screen& s) -> ControlEvent<>& {
             return Ui::Build(s.root).Add<ArrowButton>("Next", kRect).onClicked;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each kind, so that no earlier button or journal entry can affect the
        // count.
        Screen screen;
        // As first sibling the probe lies under the button and spans its whole area: a tap that
        // leaked through would be written to the journal.
        screen.PlaceProbe(screen.root, "Below", {0, 0, 1080, 1000}).SetAsFirstSibling();
        int clicks = 0;
        c.place(screen).AddListener([&] { ++clicks; });
        screen.host.Frames(1);
        screen.host.Tap(kInside);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(screen.journal.empty()) << "the tap stops at the button";
        screen.host.Tap(kFarAway);
        EXPECT_EQ(clicks, 1);
    }
}

TEST(ButtonAnimatorController, PressLeaveAndComeBackPlayTheStatesAndTheFlag) {
    Screen screen;
    auto& button = Ui::Build(screen.root).Add<CustomButton>("Card", kRect);
    int clicks = 0;
    button.onClicked.AddListener([&] { ++clicks; });
    ButtonAnimatorController& press = button.PressAnimator();
    screen.host.Frames(1);

    screen.host.Down(kInside);
    EXPECT_TRUE(press.GetBool(ButtonAnimatorController::kPressedFlag));
    EXPECT_EQ(press.CurrentState(), "Pressed");
    // The margin of 0.05 s lets the motion finish, so the scale is read at rest and not on the
    // way.
    screen.host.Wait(Theme::PressMotion.seconds + 0.05);
    EXPECT_FLOAT_EQ(button.Layout().scale.x, Theme::PressedScale);

    // The finger moves off without lifting. The press ends for the eye, but the gesture goes on,
    // which is why coming back can press again.
    screen.host.Move(kFarAway);
    EXPECT_FALSE(press.GetBool(ButtonAnimatorController::kPressedFlag)) << "the finger left the button";
    EXPECT_EQ(press.CurrentState(), "Released");
    screen.host.Move(kInside);
    EXPECT_TRUE(press.GetBool(ButtonAnimatorController::kPressedFlag)) << "and came back, still down";
    EXPECT_EQ(press.CurrentState(), "Pressed");
    // No time has passed since the finger came back, so the press motion is still under way.
    EXPECT_TRUE(press.IsPlaying());

    screen.host.Up(kInside);
    EXPECT_FALSE(press.GetBool(ButtonAnimatorController::kPressedFlag));
    screen.host.Wait(Theme::PressMotion.seconds + 0.05);
    EXPECT_FLOAT_EQ(button.Layout().scale.x, 1.0f);
    // Leaving and coming back neither loses the click nor adds a second one; only the release
    // counts.
    EXPECT_EQ(clicks, 1) << "released over the button: a click";

    // Pausing is tested at rest, with the state at Released, so any change after the touch would
    // come from the press itself.
    press.SetPaused(true);
    screen.host.Down(kInside);
    EXPECT_FALSE(press.GetBool(ButtonAnimatorController::kPressedFlag)) << "paused: no press shows";
    EXPECT_EQ(press.CurrentState(), "Released");
    screen.host.Up(kInside);
}

TEST(RightEndButton, TellsItsIdAndGrowsAndShrinksOnItsOwnLayer) {
    Screen screen;
    auto& button = Ui::Build(screen.root).Add<RightEndButton>("Edit", kRect);
    std::vector<int> ids;
    button.onClickWithID.AddListener([&](int id) { ids.push_back(id); });
    // Until Setup gives it a number, the button carries the marker for no ID.
    EXPECT_EQ(button.ButtonID(), RightEndButton::kNoID);
    button.Setup(5, "Edit");
    screen.host.Frames(1);
    // The path is made of node names: "Edit" here is the name given to Add, not the text given to
    // Setup.
    auto* label = dynamic_cast<Engine::TextLabel*>(screen.root.Find("Edit/Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Edit");
    screen.host.Tap(kInside);
    EXPECT_EQ(ids, std::vector<int>{5});

    button.SizeUp();
    EXPECT_EQ(button.GetAnimator().CurrentState(RightEndButton::SizeLayer), "SizeUp");
    // The tap above has not put a state on the base layer either, so both layers can be judged
    // from here on.
    EXPECT_EQ(button.GetAnimator().CurrentState(), "") << "the base layer is left to other animations";
    screen.host.Wait(Theme::SizeMotion.seconds + 0.05);
    EXPECT_FLOAT_EQ(button.Layout().scale.x, Theme::SizeUpScale);
    button.SizeDown();
    screen.host.Wait(Theme::SizeMotion.seconds + 0.05);
    EXPECT_FLOAT_EQ(button.Layout().scale.x, 1.0f);
    button.SizeUp();
    // Called straight after SizeUp, with no wait, so it has to break off a running animation and
    // put the scale back itself.
    button.SetDefault();
    EXPECT_FLOAT_EQ(button.Layout().scale.x, 1.0f) << "SetDefault is at rest at once";
    EXPECT_FALSE(button.GetAnimator().IsPlaying(RightEndButton::SizeLayer));
}

TEST(SimpleIconButton, RunsItsActionAndGoesAwayAfterTheDipWhenToldTo) {
    for (bool destroyOnClick : {false, true}) {
        SCOPED_TRACE(destroyOnClick);
        Screen screen;
        auto& button = Ui::Build(screen.root).Add<SimpleIconButton>("Close", {0, 0, 120, 120});
        button.SetIcon(Icon::Kind::Close);
        button.SetDestroyOnClick(destroyOnClick);
        int runs = 0;
        // Setup moves the button's top left corner from (0, 0) to (500, 600). With a side of 120
        // its centre is then (560, 660), where the tap goes.
        button.Setup(500, 600, [&] { ++runs; });
        screen.host.Frames(1);
        EXPECT_FLOAT_EQ(button.Layout().screenRect.x, 500.0f);
        EXPECT_FLOAT_EQ(button.Layout().screenRect.y, 600.0f);
        screen.host.Tap({560, 660});
        // The action runs with the tap and does not wait for the animation.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(button.GetAnimator().CurrentState(), "Pressed");
        EXPECT_NE(screen.root.Find("Close"), nullptr) << "it stays while the dip plays";
        // Twice the press motion covers the way down and the way back.
        screen.host.Wait(Theme::PressMotion.seconds * 2 + 0.05);
        // The button is looked up by name because the reference is no longer valid once the button
        // has destroyed itself. One comparison serves both passes: gone when told to, still there
        // when not.
        EXPECT_EQ(screen.root.Find("Close") == nullptr, destroyOnClick);
    }
}

TEST(ArrowButton, ItsWiderTouchAreaCountsAndHidingItLetsTapsThrough) {
    Screen screen;
    screen.PlaceProbe(screen.root, "Below", {0, 0, 1080, 1000});
    auto& arrow = Ui::Build(screen.root).Add<ArrowButton>("Previous", {100, 100, 80, 80});
    int clicks = 0;
    arrow.onClicked.AddListener([&] { ++clicks; });
    screen.host.Frames(1);
    // The button spans 100 to 180 on both axes. This point lies left of it by half the touch
    // margin, at mid height, so only the widened area can catch it.
    const Vector2 inMargin{100 - Theme::ArrowTouchMargin / 2, 140};
    screen.host.Tap(inMargin);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(screen.journal.empty());

    arrow.SetVisible(false);
    screen.host.Frames(1);
    EXPECT_FALSE(arrow.IsVisible());
    screen.host.Tap({140, 140});
    screen.host.Tap(inMargin);
    EXPECT_EQ(clicks, 1);
    // Two full taps in the journal: one over the button's picture and one in its margin. Hiding
    // must give up both areas, not just the visible one.
    EXPECT_EQ(screen.journal, (std::vector<std::string>{"Below:down", "Below:up", "Below:click", "Below:down",
                                                        "Below:up", "Below:click"}));
    arrow.SetVisible(true);
    screen.host.Frames(1);
    screen.host.Tap({140, 140});
    EXPECT_EQ(clicks, 2);
}

TEST(ActionButton, RetitlesItsFirstLabelAndHidesWhole) {
    Screen screen;
    auto& bare = Ui::Build(screen.root).Add<ActionButton>("Bare", {0, 0, 100, 100});
    bare.SetTitle("nothing to title"); // no label: nothing happens
    EXPECT_EQ(bare.Text(), "");

    auto& button = Ui::Build(screen.root).Add<ActionButton>("Add", kRect);
    // SetText gives the button a label, which SetTitle can then rewrite; on the bare button above
    // there was none to find.
    button.SetText("Add");
    button.SetTitle("Add shift");
    EXPECT_EQ(button.Text(), "Add shift");
    int clicks = 0;
    button.onClicked.AddListener([&] { ++clicks; });
    button.SetVisible(false);
    screen.host.Frames(1);
    EXPECT_FALSE(button.ActiveInHierarchy());
    // Nothing lies beneath to record this tap, so the click count alone tells that the hidden
    // button ignored it.
    screen.host.Tap(kInside);
    EXPECT_EQ(clicks, 0);
    button.SetVisible(true);
    screen.host.Frames(1);
    screen.host.Tap(kInside);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Talvorn::Ui
