#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/ActionButton.h"
#include "ui/controls/ArrowButton.h"
#include "ui/controls/ButtonAnimatorController.h"
#include "ui/controls/CustomButton.h"
#include "ui/controls/RightEndButton.h"
#include "ui/controls/SimpleIconButton.h"
#include "ui/controls/TextButton.h"

#include <array>
#include <fmt/format.h>
#include <span>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

using Ui::Button;

enum class State { Normal, Pressed, Disabled };
constexpr std::array kStates = {State::Normal, State::Pressed, State::Disabled};
// A button without a fill has nothing to darken: its pressed look is the same as at rest.
constexpr std::array kUnfilledStates = {State::Normal, State::Disabled};

const char* StateName(State state) {
    switch (state) {
    case State::Normal:
        return "Normal";
    case State::Pressed:
        return "Pressed";
    case State::Disabled:
        return "Disabled";
    }
    return "";
}

const char* StateCaption(State state) {
    switch (state) {
    case State::Normal:
        return "normal";
    case State::Pressed:
        return "pressed";
    case State::Disabled:
        return "disabled";
    }
    return "";
}

// Shows a button in a state: pressed as if a finger were held on it (until a real touch lifts it),
// disabled as the app disables one.
void Show(Button& button, State state) {
    if (state == State::Pressed) {
        button.OnPointerDown(Engine::PointerEventData{});
    } else if (state == State::Disabled) {
        button.SetEnabled(false);
    }
}

// Buttons of one kind in a row, one per state, with the states in the kind's caption; `make` adds one
// at a rectangle.
template <class Make>
void StateRow(PageColumn& column, std::string_view kind, std::span<const State> states, float height,
              Make make) {
    std::string caption = fmt::format("{}:", kind);
    for (std::size_t i = 0; i < states.size(); ++i) {
        caption += fmt::format("{} {}", i == 0 ? "" : ",", StateCaption(states[i]));
    }
    const Engine::TopLeftRect row = column.Entry(kind, caption, height);
    for (std::size_t i = 0; i < states.size(); ++i) {
        const float x = ColumnX(static_cast<int>(i), 3);
        Button& button = make(fmt::format("{}{}", kind, StateName(states[i])),
                              Engine::TopLeftRect{x, row.y, ColumnWidth(3), height});
        Show(button, states[i]);
    }
}

} // namespace

void BuildButtonsPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    // What the last tap reached, so a tap on any of them shows.
    auto& tapped = build.AddLabel("LastTap", {kMargin, kContentHeight - 110, kWidth, 80}, "Tap a button",
                                  Ui::TextStyle::RowTitle);
    tapped.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    const auto report = [&tapped](std::string what) {
        return [&tapped, what] { tapped.SetText("Tapped: " + what); };
    };

    StateRow(column, "TextButton", kUnfilledStates, kTouch,
             [&](std::string name, Engine::TopLeftRect rect) -> Button& {
                 auto& button = build.Add<Ui::TextButton>(name, rect);
                 button.SetText(Text("CANCEL"));
                 button.onClicked.AddListener(report(name));
                 return button;
             });
    StateRow(column, "ActionButton", kStates, kTouch,
             [&](std::string name, Engine::TopLeftRect rect) -> Button& {
                 auto& button = build.Add<Ui::ActionButton>(name, rect);
                 button.SetText("");
                 button.SetTitle(Text("SAVE"));
                 button.onClicked.AddListener(report(name));
                 return button;
             });
    // Arrows have no fill either: both directions, and a disabled one.
    const Engine::TopLeftRect arrows =
        column.Entry("ArrowButton", "ArrowButton: left, right, disabled", kTouch);
    for (int i = 0; i < 3; ++i) {
        const char* const names[] = {"ArrowButtonLeft", "ArrowButtonRight", "ArrowButtonDisabled"};
        // The arrow is drawn at its design size in the middle of the cell; its touch area is wider.
        const float x = ColumnX(i, 3) + (ColumnWidth(3) - 80) / 2;
        auto& button = build.Add<Ui::ArrowButton>(names[i], {x, arrows.y + 20, 80, 80});
        button.SetDirection(i == 0 ? Ui::ArrowButton::Direction::Left : Ui::ArrowButton::Direction::Right);
        button.onClicked.AddListener(report(names[i]));
        button.SetEnabled(i != 2);
    }
    StateRow(column, "RightEndButton", kStates, kTouch,
             [&](std::string name, Engine::TopLeftRect rect) -> Button& {
                 auto& button = build.Add<Ui::RightEndButton>(name, rect);
                 button.Setup(7, Text("DELETE"));
                 button.onClickWithID.AddListener([&tapped, name](int id) {
                     tapped.SetText(fmt::format("Tapped: {} (row {})", name, id));
                 });
                 return button;
             });
    StateRow(column, "SimpleIconButton", kStates, kTouch,
             [&](std::string name, Engine::TopLeftRect rect) -> Button& {
                 const Engine::TopLeftRect square{rect.x + (rect.width - kTouch) / 2, rect.y, kTouch, kTouch};
                 auto& button = build.Add<Ui::SimpleIconButton>(name, square);
                 button.SetIcon(Ui::Icon::Kind::Close);
                 button.onClick = report(name);
                 return button;
             });

    // The size animations of a right-end button: at rest, grown, shrunk back.
    const Engine::TopLeftRect sizes =
        column.Entry("RightEndButtonSizes", "RightEndButton: default, SizeUp, SizeDown", kTouch);
    for (int i = 0; i < 3; ++i) {
        const float width = ColumnWidth(3);
        auto& button = build.Add<Ui::RightEndButton>(fmt::format("RightEndButtonSize{}", i),
                                                     {ColumnX(i, 3), sizes.y, width, kTouch});
        button.Setup(i, Text("DONE"));
        if (i == 1) {
            button.SizeUp();
        } else if (i == 2) {
            button.SizeUp();
            button.SizeDown();
        } else {
            button.SetDefault();
        }
    }

    // A custom button is any picture with the press dip; a paused one (busy) does not dip.
    const Engine::TopLeftRect custom =
        column.Entry("CustomButton", "CustomButton: press dip, and paused (no dip)", kTouch);
    for (int i = 0; i < 2; ++i) {
        const std::string name = i == 0 ? "CustomButtonNormal" : "CustomButtonPaused";
        auto& button = build.Add<Ui::CustomButton>(name, {ColumnX(i, 3), custom.y, ColumnWidth(3), kTouch});
        auto& face = Ui::Build(button).Add<Engine::Image>("Face", {0, 0, ColumnWidth(3), kTouch});
        face.SetColor(Ui::Theme::SystemColor(Marrowgate::Data::ColorName::INPUT_SHIFT));
        face.SetCornerRadius(Ui::Theme::CardRadius);
        auto& label = Ui::Build(face).AddLabel("Label", {0, 0, ColumnWidth(3), kTouch}, Text("SHIFT"),
                                               Ui::TextStyle::RowTitle);
        label.SetColor(Ui::Theme::Background);
        label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        label.SetRaycastTarget(false);
        button.onClicked.AddListener(report(name));
        if (i == 1) {
            button.PressAnimator().SetPaused(true);
        }
    }
}

} // namespace Talvorn::App::Gallery
