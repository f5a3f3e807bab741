/*
 * Checks that a group of radio buttons keeps at most one of its three buttons on, whether the
 * choice is set from code or tapped. The fixture records each raised id, and the tests compare it
 * with the button states, the selected id and the animators. Setting from code is silent and
 * immediate, while a tap animates and raises the new id.
 */
#include "ui/controls/RadioButtonGroup.h"

#include "engine/tween/Animator.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/RadioButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

// A group of three buttons with the ids 1, 2 and 3, one row each.
struct RadioScreen : Engine::Testing::HostedScreen {
    RadioScreen() {
        group = &Ui::Build(root).Add<RadioButtonGroup>("Cycle", {0, 0, 1080, 600});
        for (int id = 1; id <= 3; ++id) {
            auto& button = Ui::Build(*group).Add<RadioButton>(
                "Option" + std::to_string(id),
                {100, 100.0f * static_cast<float>(id), Theme::RadioButtonSize, Theme::RadioButtonSize});
            button.SetID(id);
            buttons.push_back(&button);
        }
        // Listens before a test acts, so an event raised by Setup would be recorded as well.
        group->onValueChanged.AddListener([this](int id) { events.push_back(id); });
        host.Frames(1);
    }
    std::vector<bool> States() const {
        std::vector<bool> on;
        for (const RadioButton* button : buttons) {
            on.push_back(button->IsOn());
        }
        return on;
    }
    void TapOption(int id) {
        // The button with id n has its corner at (100, 100n); half a button size further on is its
        // centre.
        host.Tap(
            {100 + Theme::RadioButtonSize / 2, 100.0f * static_cast<float>(id) + Theme::RadioButtonSize / 2});
    }
    RadioButtonGroup* group = nullptr;
    // Ids start at 1 and positions at 0, so id 3 is buttons[2].
    std::vector<RadioButton*> buttons;
    std::vector<int> events;
};

TEST(RadioButtonGroup, SetupTurnsOnTheButtonsWithTheIdOnlyAndAnUnknownIdTurnsAllOff) {
    RadioScreen screen;
    struct Case {
        int id;
        std::vector<bool> on;
    };
    // The rows run on one group, each starting from the choice before it: 7 has to clear button 2,
    // and 3 has to light up from nothing.
    for (const Case& c : std::vector<Case>{{2, {false, true, false}},
                                           {7, {false, false, false}},
                                           {3, {false, false, true}},
                                           {-1, {false, false, false}}}) {
        SCOPED_TRACE(c.id);
        screen.group->Setup(c.id);
        EXPECT_EQ(screen.States(), c.on);
        for (RadioButton* button : screen.buttons) {
            EXPECT_FALSE(button->GetAnimator().IsPlaying()) << "Setup does not animate";
        }
    }
    // Gives an event put off to a later frame the chance to show up.
    screen.host.Frames(2);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_EQ(screen.group->SelectedID(), -1);
}

TEST(RadioButtonGroup, ATapOnAnOffButtonMovesTheChoiceAndATapOnTheChosenOneDoesNothing) {
    RadioScreen screen;
    screen.group->Setup(2);
    screen.TapOption(3);
    EXPECT_EQ(screen.States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(screen.events, std::vector<int>{3});
    // The state already reads Off while the motion towards it is still playing.
    EXPECT_EQ(screen.buttons[1]->GetAnimator().CurrentState(), "Off");
    EXPECT_TRUE(screen.buttons[1]->GetAnimator().IsPlaying()) << "the old choice goes off animated";
    EXPECT_EQ(screen.buttons[2]->GetAnimator().CurrentState(), "On");
    EXPECT_EQ(screen.buttons[0]->GetAnimator().CurrentState(), "Off");
    EXPECT_FALSE(screen.buttons[0]->GetAnimator().IsPlaying()) << "a button that was off stays still";

    screen.TapOption(3);
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.events, std::vector<int>{3});
    EXPECT_EQ(screen.group->SelectedID(), 3);
}

} // namespace
} // namespace Talvorn::Ui
