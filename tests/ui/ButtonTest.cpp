/*
 * Drives Button with simulated touches on a hosted screen and checks when it clicks, what it shows
 * while pressed or disabled, and how lookups find it. ButtonScreen lays the button over a larger
 * probe, so a test can read the button's own click count and, in the journal, any touch that got
 * through to the probe.
 */
#include "ui/Button.h"

#include "engine/host/NodeQuery.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;

// A button over a probe that records what reaches it, so that a swallowed tap shows.
struct ButtonScreen : Engine::Testing::HostedScreen {
    ButtonScreen() {
        PlaceProbe(root, "Below", {0, 0, 1080, 1000});
        button = &Ui::Build(root).AddButton("Save", {100, 100, 400, 200}, "Save");
        button->onClick = [this] { ++clicks; };
        host.Frames(1);
    }
    Button* button = nullptr;
    int clicks = 0;
    // The button spans x 100 to 500 and y 100 to 300, so (300, 200) is its centre; (800, 800)
    // misses it but still lies on the probe.
    static constexpr Vector2 kInside{300, 200};
    static constexpr Vector2 kOutside{800, 800};
};

TEST(Button, ATapClicksOnceAndStopsThere) {
    ButtonScreen screen;
    screen.host.Tap(ButtonScreen::kInside);
    EXPECT_EQ(screen.clicks, 1);
    EXPECT_TRUE(screen.journal.empty()) << "nothing below the button heard the tap";
    // Further frames would reveal a click that repeats or arrives late.
    screen.host.Frames(5);
    EXPECT_EQ(screen.clicks, 1);
}

TEST(Button, TheHookRunsBeforeTheCallback) {
    // Overrides only the hook and leaves onClick as it is, so one tap adds two entries and their
    // order shows which ran first.
    struct Counting : Button {
        std::vector<std::string>* calls = nullptr;
        void OnClick() override { calls->push_back("hook"); }
    };
    Engine::Testing::HostedScreen screen;
    std::vector<std::string> calls;
    auto& button = Engine::Build(screen.root).Add<Counting>("Button", {0, 0, 300, 300});
    button.calls = &calls;
    button.onClick = [&] { calls.push_back("callback"); };
    screen.host.Frames(1);
    screen.host.Tap({150, 150});
    EXPECT_EQ(calls, (std::vector<std::string>{"hook", "callback"}));
}

TEST(Button, ADisabledButtonIgnoresTapsAndFades) {
    ButtonScreen screen;
    // Read before disabling, so that the end of the test can demand exactly this alpha back.
    const float enabledAlpha = screen.button->GetColor().a;
    screen.button->SetEnabled(false);
    screen.host.Frames(1);
    EXPECT_LT(screen.button->GetColor().a, enabledAlpha);
    EXPECT_LT(screen.button->Label()->GetColor().a, 1.0f);
    // Down and Up are separate here because a whole tap would hide the pressed state between them.
    screen.host.Down(ButtonScreen::kInside);
    EXPECT_FALSE(screen.button->IsPressed());
    screen.host.Up(ButtonScreen::kInside);
    EXPECT_EQ(screen.clicks, 0);
    EXPECT_TRUE(screen.journal.empty()) << "a disabled button still covers what lies below";

    screen.button->SetEnabled(true);
    screen.host.Tap(ButtonScreen::kInside);
    EXPECT_EQ(screen.clicks, 1);
    EXPECT_EQ(screen.button->GetColor().a, enabledAlpha);
}

TEST(Button, PressedShowsWhileHeldAndClearsOnReleaseOrCancel) {
    ButtonScreen screen;
    const Engine::Color rest = screen.button->GetColor();
    screen.host.Down(ButtonScreen::kInside);
    EXPECT_TRUE(screen.button->IsPressed());
    EXPECT_NE(screen.button->GetColor(), rest) << "the press shows";
    screen.host.Frames(10);
    EXPECT_TRUE(screen.button->IsPressed()) << "still held";
    screen.host.Up(ButtonScreen::kInside);
    EXPECT_FALSE(screen.button->IsPressed());
    EXPECT_EQ(screen.button->GetColor(), rest);
    EXPECT_EQ(screen.clicks, 1);

    screen.host.Down(ButtonScreen::kInside);
    ASSERT_TRUE(screen.button->IsPressed());
    // The cancel goes straight to the input, so a frame is run before the result is checked. The
    // count must stay at 1, the click of the first press.
    screen.host.Input().PointerCancel(0);
    screen.host.Frames(1);
    EXPECT_FALSE(screen.button->IsPressed());
    EXPECT_EQ(screen.button->GetColor(), rest);
    EXPECT_EQ(screen.clicks, 1) << "a cancelled touch is no click";
}

TEST(Button, APressOnAButtonWithoutAFillDimsItsTitleInstead) {
    for (const bool filled : {true, false}) {
        // A new screen for each pass keeps the cleared fill out of the other case.
        ButtonScreen screen;
        if (!filled) {
            screen.button->SetBackgroundColor(Engine::Color::Clear());
        }
        const float rest = screen.button->Label()->GetColor().a;
        screen.host.Down(ButtonScreen::kInside);
        // The filled case matters as well: its title must keep its alpha, so that a press is not
        // shown twice.
        EXPECT_FLOAT_EQ(screen.button->Label()->GetColor().a,
                        filled ? rest : rest * Theme::PressedContentAlpha)
            << (filled ? "a filled button darkens its fill"
                       : "a clear one has only its title to show the press");
        screen.host.Up(ButtonScreen::kInside);
        EXPECT_FLOAT_EQ(screen.button->Label()->GetColor().a, rest);
    }
}

TEST(Button, DraggingOffBeforeReleaseDoesNotClick) {
    ButtonScreen screen;
    // The press begins on the button but the release falls outside it, so it must neither click
    // nor leave the button looking pressed.
    screen.host.Drag(ButtonScreen::kInside, ButtonScreen::kOutside, 0.2);
    EXPECT_EQ(screen.clicks, 0);
    EXPECT_FALSE(screen.button->IsPressed());
}

TEST(Button, IsFoundByItsNameAndItsVisibleText) {
    ButtonScreen screen;
    // Gives the button an icon child, so that "Save/Icon" can be looked up beside "Save/Label".
    screen.button->SetIcon(Icon::Kind::Plus);
    auto* found = dynamic_cast<Button*>(screen.root.Find("Save"));
    ASSERT_EQ(found, screen.button);
    auto* label = dynamic_cast<Engine::TextLabel*>(screen.root.Find("Save/Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Save");
    EXPECT_EQ(found->Text(), "Save");
    EXPECT_NE(screen.root.Find("Save/Icon"), nullptr);
    // A tap on the label or the icon is the button's.
    screen.host.Tap(ButtonScreen::kInside);
    EXPECT_EQ(screen.clicks, 1);
}

TEST(Button, ScriptsSeeADisabledButtonAsNotTappable) {
    ButtonScreen screen;
    // Builds a new query on each call, so the answer reflects the button's present state. The text
    // must match exactly one node even while disabled, and the empty check protects front(), since
    // a failed EXPECT does not stop the test.
    const auto tappable = [&screen] {
        Engine::NodeQuery query(screen.runtime, screen.host.CanvasSize());
        const auto found = query.WithText("Save");
        EXPECT_EQ(found.size(), 1u);
        return !found.empty() && found.front()->interactable;
    };
    EXPECT_TRUE(tappable());
    screen.button->SetEnabled(false);
    screen.host.Frames(1);
    EXPECT_FALSE(tappable()) << "still drawn, but a tap on it does nothing";
    screen.button->SetEnabled(true);
    screen.host.Frames(1);
    EXPECT_TRUE(tappable());
}

} // namespace
} // namespace Talvorn::Ui
