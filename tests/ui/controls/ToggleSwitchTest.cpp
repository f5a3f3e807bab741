/*
 * Checks a sliding on/off switch under drags, taps and setting from code. The fixture builds it at
 * a known place with a start value, records each raised value and reads the knob's position. Drags
 * are fed as one finger movement at a time, because a flip depends on the size of a single step
 * and not on the distance covered. A tap slides the knob and raises the new value, while setting
 * from code jumps there and raises nothing.
 */
#include "ui/controls/ToggleSwitch.h"

#include "engine/render/Image.h"
#include "engine/tween/Animator.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <gtest/gtest.h>
#include <vector>

namespace Talvorn::Ui {
namespace {

using Engine::Vector2;

struct SwitchScreen : Engine::Testing::HostedScreen {
    explicit SwitchScreen(bool on) {
        toggle = &Ui::Build(root).Add<ToggleSwitch>(
            "Notify", {400, 400, Theme::ToggleSwitchWidth, Theme::ToggleSwitchHeight});
        // Set before the listener is added, so the recorded events begin with the test's own
        // input.
        toggle->Setup(on);
        toggle->onValueChanged.AddListener([this](bool value) { events.push_back(value); });
        host.Frames(1);
    }
    float KnobX() const {
        // The knob's left offset; the tests compare it with the offset in the off position, so its
        // absolute value does not matter.
        return dynamic_cast<Engine::Image*>(root.Find("Notify/Track/Knob"))->Layout().offsetMin.x;
    }
    ToggleSwitch* toggle = nullptr;
    std::vector<bool> events;
    static constexpr Vector2 kCentre{400 + Theme::ToggleSwitchWidth / 2, 400 + Theme::ToggleSwitchHeight / 2};
};

// A flip needs one step of more than 10 units towards the other side. {9, 9, 9, 9} covers 36 units
// and changes nothing; from on, {-11, 11} flips twice and raises false, then true.
TEST(ToggleSwitch, FlipsOnADragStepPastTheThresholdTowardsTheOtherSideOnly) {
    struct Case {
        const char* name;
        bool startOn;
        std::vector<float> steps; // horizontal finger movement of each frame, layout units
        bool endOn;
        std::vector<bool> events;
    };
    const std::vector<Case> cases = {
        {"small steps never flip, however far they go", false, {9, 9, 9, 9}, false, {}},
        {"one step past the threshold flips", false, {11}, true, {true}},
        {"exactly the threshold is not past it", false, {10, 10}, false, {}},
        {"off, pushed left: already there", false, {-11, -11}, false, {}},
        {"on, pushed right: already there", true, {11, 11}, true, {}},
        {"on, pushed left by 11 in one step", true, {-11, -11, -11}, false, {false}},
        {"pushed over and back", true, {-11, 11}, true, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchScreen screen(c.startOn);
        Vector2 finger = SwitchScreen::kCentre;
        screen.host.Down(finger);
        for (float step : c.steps) {
            finger.x += step;
            screen.host.Move(finger);
        }
        // The release must not count as a tap: after {9, 9, 9, 9} it would turn the switch on.
        screen.host.Up(finger);
        EXPECT_EQ(screen.toggle->IsOn(), c.endOn);
        EXPECT_EQ(screen.events, c.events);
    }
}

TEST(ToggleSwitch, ATapFlipsWithTheSlideAndRaisesTheNewValue) {
    SwitchScreen screen(false);
    const float offX = screen.KnobX();
    screen.host.Tap(SwitchScreen::kCentre);
    EXPECT_TRUE(screen.toggle->IsOn());
    EXPECT_EQ(screen.events, std::vector<bool>{true});
    EXPECT_EQ(screen.toggle->GetAnimator().CurrentState(), "On");
    EXPECT_TRUE(screen.toggle->GetAnimator().IsPlaying()) << "the knob slides, it does not jump";
    // The knob's full way is the switch's width minus its height; just after the tap it has
    // covered less than that.
    EXPECT_LT(screen.KnobX() - offX, Theme::ToggleSwitchWidth - Theme::ToggleSwitchHeight);
    // Slightly longer than the motion, so the knob rests at its end value.
    screen.host.Wait(Theme::ToggleMotion.seconds + 0.05);
    EXPECT_FALSE(screen.toggle->GetAnimator().IsPlaying());
    EXPECT_FLOAT_EQ(screen.KnobX() - offX, Theme::ToggleSwitchWidth - Theme::ToggleSwitchHeight);
    auto* track = dynamic_cast<Engine::Image*>(screen.root.Find("Notify/Track"));
    EXPECT_EQ(track->GetColor(), Theme::Accent);

    screen.host.Tap(SwitchScreen::kCentre);
    screen.host.Wait(Theme::ToggleMotion.seconds + 0.05);
    EXPECT_FALSE(screen.toggle->IsOn());
    EXPECT_EQ(screen.events, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(screen.KnobX(), offX);
    EXPECT_EQ(track->GetColor(), Theme::ControlTrackOff);
}

TEST(ToggleSwitch, SetupShowsTheValueAtOnceAndRaisesNothing) {
    SwitchScreen screen(false);
    const float offX = screen.KnobX();
    // The repeated true covers setting the value it already has; the other steps cover a jump each
    // way.
    for (bool value : {true, true, false, true}) {
        screen.toggle->Setup(value);
        EXPECT_EQ(screen.toggle->IsOn(), value);
        EXPECT_FALSE(screen.toggle->GetAnimator().IsPlaying());
        EXPECT_FLOAT_EQ(screen.KnobX() - offX,
                        value ? Theme::ToggleSwitchWidth - Theme::ToggleSwitchHeight : 0.0f);
    }
    // An event held back to a later frame would be recorded here.
    screen.host.Frames(3);
    EXPECT_TRUE(screen.events.empty());
}

} // namespace
} // namespace Talvorn::Ui
