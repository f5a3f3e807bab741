/*
 * Checks how a check box changes its value, animates and reports. The shared screen places one box
 * and records the values it raises. A tap flips the box, animates and raises the new value; Setup
 * shows a value at once, and SetChecked animates only a real change, both without raising
 * anything.
 */
#include "ui/controls/CheckBox.h"

#include "engine/render/Image.h"
#include "engine/tween/Animator.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

struct CheckBoxScreen : Engine::Testing::HostedScreen {
    CheckBoxScreen() {
        box = &Ui::Build(root).Add<CheckBox>("Agree", {100, 100, Theme::CheckBoxSize, Theme::CheckBoxSize});
        // Keeps the values and not just a count, so the tests can check their order as well. The
        // listener holds this screen's address, so the screen must stay where it was built.
        box->onValueChanged.AddListener([this](bool value) { events.push_back(value); });
        host.Frames(1);
    }
    // Reads the colour of the picture inside the box, so the tests see what is shown and not only
    // the stored value.
    Engine::Color Fill() const { return dynamic_cast<Engine::Image*>(root.Find("Agree/Box"))->GetColor(); }
    CheckBox* box = nullptr;
    std::vector<bool> events;
    static constexpr Engine::Vector2 kCentre{100 + Theme::CheckBoxSize / 2, 100 + Theme::CheckBoxSize / 2};
};

TEST(CheckBox, ATapFlipsWithTheAnimationAndRaisesTheNewValue) {
    CheckBoxScreen screen;
    screen.host.Tap(CheckBoxScreen::kCentre);
    // The value flips with the tap itself; the animation only catches up with it.
    EXPECT_TRUE(screen.box->IsChecked());
    EXPECT_EQ(screen.box->GetAnimator().CurrentState(), "Checked");
    screen.host.Wait(Theme::CheckMotion.seconds + 0.05);
    EXPECT_EQ(screen.Fill(), Theme::Accent);
    screen.host.Tap(CheckBoxScreen::kCentre);
    EXPECT_EQ(screen.box->GetAnimator().CurrentState(), "Unchecked");
    screen.host.Wait(Theme::CheckMotion.seconds + 0.05);
    EXPECT_FALSE(screen.box->IsChecked());
    EXPECT_EQ(screen.Fill(), Theme::Background);
    EXPECT_EQ(screen.events, (std::vector<bool>{true, false}));
}

TEST(CheckBox, SetupAndTheValueFromCodeRaiseNothing) {
    CheckBoxScreen screen;
    screen.box->Setup(true);
    EXPECT_FALSE(screen.box->GetAnimator().IsPlaying()) << "Setup shows the value at once";
    // No frame has run since Setup, so the fill colour must have been set within the call.
    EXPECT_EQ(screen.Fill(), Theme::Accent);

    screen.box->SetChecked(true);
    EXPECT_FALSE(screen.box->GetAnimator().IsPlaying()) << "the same value plays nothing";
    screen.box->SetChecked(false);
    EXPECT_TRUE(screen.box->GetAnimator().IsPlaying()) << "a new value from code animates";
    EXPECT_EQ(screen.box->GetAnimator().CurrentState(), "Unchecked");
    screen.host.Wait(0.5);
    EXPECT_FALSE(screen.box->IsChecked());
    EXPECT_TRUE(screen.events.empty());
}

} // namespace
} // namespace Talvorn::Ui
