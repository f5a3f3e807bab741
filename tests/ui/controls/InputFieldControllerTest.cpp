/*
 * Checks the text field's edit cycle and the width fitter that follows its labels. The shared
 * screen sets up one controller with a placeholder and a callback that collects the finished
 * texts. An edit begins by code or by a tap and ends by the Return key, the hide button or
 * OnHideKeyboard; each end reports the text once. The fitter test runs through pairs of input and
 * placeholder and compares the width after a frame.
 */
#include "ui/controls/InputFieldController.h"

#include "engine/render/InputField.h"
#include "engine/render/TextLabel.h"
#include "host/HostTestSupport.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/controls/InputFieldSizeFitter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Talvorn::Ui {
namespace {

struct FieldScreen : Engine::Testing::HostedScreen {
    FieldScreen() {
        // Covers x from 60 to 1020 and y from 200 to 320; the taps in the tests are worked out
        // from this.
        controller = &Ui::Build(root).Add<InputFieldController>("Title", {60, 200, 960, 120});
        controller->Init("Shift name", [this](const std::string& text) { ended.push_back(text); });
        host.Frames(1);
    }
    InputFieldController* controller = nullptr;
    std::vector<std::string> ended;
};

TEST(InputFieldController, EditingShowsTheHideKeyboardButtonAndTheEndReportsTheText) {
    FieldScreen screen;
    EXPECT_EQ(screen.controller->Field().Placeholder(), "Shift name");
    screen.controller->Setup("Night");
    EXPECT_FALSE(screen.controller->HideKeyboardIcon().ActiveSelf());
    EXPECT_TRUE(screen.ended.empty()) << "Setup is no edit";

    // StartEdit sets the text and focuses the field. The frame after it comes before the checks on
    // focus, keyboard and button.
    screen.controller->StartEdit("Early");
    screen.host.Frames(1);
    EXPECT_TRUE(screen.controller->Field().IsFocused());
    EXPECT_TRUE(screen.host.TextInputActive()) << "the keyboard opens";
    EXPECT_TRUE(screen.controller->HideKeyboardIcon().ActiveSelf());
    screen.host.Type("!");
    screen.host.Key("Return");
    EXPECT_FALSE(screen.controller->Field().IsFocused());
    EXPECT_FALSE(screen.controller->HideKeyboardIcon().ActiveSelf());
    ASSERT_EQ(screen.ended.size(), 1u);
    EXPECT_EQ(screen.ended[0].substr(0, 5), "Early");
    // "Early" has five characters and one was typed, so the report must hold six: the edit adds to
    // the starting text and does not replace it.
    EXPECT_EQ(screen.ended[0].size(), 6u);

    // The button ends the edit as well.
    screen.controller->StartEdit("Late");
    screen.host.Frames(1);
    // This is x = 970, 50 in from the field's right edge, and y = 260, its mid height: the place
    // of the hide button.
    screen.host.Tap({1020 - 50, 260});
    EXPECT_FALSE(screen.controller->Field().IsFocused());
    EXPECT_FALSE(screen.host.TextInputActive());
    EXPECT_EQ(screen.ended.back(), "Late");
}

TEST(InputFieldController, ATapIntoTheFieldShowsTheButtonToo) {
    FieldScreen screen;
    screen.controller->Setup("Night");
    // Well to the left of the hide button, so the tap reaches the text itself.
    screen.host.Tap({300, 260});
    screen.host.Frames(1);
    ASSERT_TRUE(screen.controller->Field().IsFocused());
    EXPECT_TRUE(screen.controller->HideKeyboardIcon().ActiveSelf());
    screen.controller->OnHideKeyboard();
    screen.host.Frames(1);
    EXPECT_FALSE(screen.controller->HideKeyboardIcon().ActiveSelf());
    // The text was not changed, yet the end of the edit still reports it.
    EXPECT_EQ(screen.ended, std::vector<std::string>{"Night"});
}

TEST(InputFieldController, WithoutTheIconEditingShowsNoButton) {
    FieldScreen screen;
    screen.controller->SetShowKeyboardIcon(false);
    screen.controller->StartEdit("Day");
    screen.host.Frames(1);
    EXPECT_TRUE(screen.controller->Field().IsFocused());
    EXPECT_FALSE(screen.controller->HideKeyboardIcon().ActiveSelf());
    // The setting only keeps the button from showing; ending the edit from code still works and
    // reports.
    screen.controller->OnHideKeyboard();
    EXPECT_EQ(screen.ended, std::vector<std::string>{"Day"});
}

TEST(InputFieldSizeFitter, FollowsTheTextThenThePlaceholderThenTheEmptyWidth) {
    Engine::Testing::HostedScreen screen;
    auto build = Ui::Build(screen.root);
    auto& placeholder = build.AddLabel("Placeholder", {0, 0, 900, 80}, "", TextStyle::RowTitle);
    auto& input = build.AddLabel("Input", {0, 100, 900, 80}, "", TextStyle::RowTitle);
    auto& fitter = build.Add<InputFieldSizeFitter>("Fitter", {50, 300, 400, 80});
    fitter.SetLabels(&placeholder, &input);
    struct Case {
        const char* input;
        const char* placeholder;
        const Engine::TextLabel* widthOf; // null: the empty width
    };
    // The input sets the width from two characters on: "ab" does, "a" does not. The accented
    // letter takes two bytes in UTF-8 but is one character, so the placeholder wins there. A
    // placeholder of nothing but spaces, the wide U+3000 included, counts as empty, which leaves
    // the fixed width.
    for (const Case& c : std::vector<Case>{{"", " ", nullptr},
                                           {"", "", nullptr},
                                           {"", "\u3000 ", nullptr},
                                           {"a", "", nullptr},
                                           {"", "Amount", &placeholder},
                                           {"\u00e9", "Amount", &placeholder},
                                           {"ab", "Amount", &input},
                                           {"Overtime pay", "", &input}}) {
        SCOPED_TRACE(std::string(c.input) + "|" + c.placeholder);
        input.SetText(c.input);
        placeholder.SetText(c.placeholder);
        // The fitter reads the labels during the frame, so the width is checked only after one.
        screen.host.Frames(1);
        const float expected =
            c.widthOf != nullptr ? c.widthOf->PreferredSize(0) : InputFieldSizeFitter::kEmptyWidth;
        // Keeps the comparison below from passing with two widths of zero.
        EXPECT_GT(expected, 0.0f);
        EXPECT_FLOAT_EQ(fitter.Layout().screenRect.width, expected);
        EXPECT_FLOAT_EQ(fitter.Layout().screenRect.x, 50.0f) << "the left edge stays";
    }
}

} // namespace
} // namespace Talvorn::Ui
