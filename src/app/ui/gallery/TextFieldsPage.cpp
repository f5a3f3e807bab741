#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/InputFieldController.h"
#include "ui/controls/InputFieldSizeFitter.h"
#include "ui/controls/SeparateLineWithLabel.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

constexpr float kBoxPadding = 24.0f;

// A one-line field's box that fits what it shows: a filled box with the placeholder and the text as
// labels inside it; the fitter sets the box's width. The labels are laid out unwrapped, so their
// preferred widths are their texts'.
void AddFittedBox(Engine::ScreenObject& parent, std::string name, const Engine::TopLeftRect& rect,
                  std::string_view placeholder, std::string_view text) {
    auto& fitter = Ui::Build(parent).Add<Ui::InputFieldSizeFitter>(name, rect);
    auto& box = fitter.AddChild<Engine::Image>("Box");
    // The box reaches a little beyond the fitted width on both sides, so the text does not touch it.
    box.Layout().Stretch(-kBoxPadding, 0, -kBoxPadding, 0);
    box.SetColor(Ui::Theme::GroupedBackground);
    box.SetCornerRadius(Ui::Theme::BarRadius);
    box.SetRaycastTarget(false);
    const auto label = [&](const char* labelName, std::string_view value, const Engine::Color& colour) {
        auto& item = fitter.AddChild<Engine::TextLabel>(labelName);
        item.Layout().Stretch();
        Ui::Theme::Apply(item, Ui::TextStyle::RowTitle);
        item.SetColor(colour);
        item.SetWrap(false);
        item.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        item.SetText(value);
        return &item;
    };
    auto* shownPlaceholder = label("Placeholder", placeholder, Ui::Theme::TextPlaceholder);
    auto* shownText = label("Text", text, Ui::Theme::TextPrimary);
    // The placeholder shows only while there is no text, as in a field.
    shownPlaceholder->SetActive(text.empty());
    fitter.SetLabels(shownPlaceholder, shownText);
}

} // namespace

void BuildTextFieldsPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);

    // The app starts an edit from its row (StartEdit), which is what shows the hide-keyboard button.
    const Engine::TopLeftRect field =
        column.Entry("InputFieldController", "InputFieldController with its hide-keyboard button", kTouch);
    constexpr float kEditWidth = 200.0f;
    auto& controller = build.Add<Ui::InputFieldController>(
        "ShiftName", {field.x, field.y, field.width - kEditWidth - 30, kTouch});
    auto& edit = build.AddButton("EditShiftName",
                                 {field.x + field.width - kEditWidth, field.y, kEditWidth, kTouch}, "Edit");
    edit.onClick = [&controller] { controller.StartEdit(controller.Text()); };
    auto& ended = build.AddLabel("EndedInput", {kMargin, field.y + kTouch + 10, kWidth, 50},
                                 "Ended with: (nothing yet)", Ui::TextStyle::RowSubtitle);
    ended.SetColor(Ui::Theme::TextSecondary);
    controller.Init(Text("SHIFT_NAME"), [&ended](const std::string& text) {
        ended.SetText(fmt::format("Ended with: \"{}\"", text));
    });
    column.Skip(60); // room for the line under the field

    const Engine::TopLeftRect plain = column.Entry(
        "InputFieldControllerNoIcon", "InputFieldController without the hide-keyboard button", kTouch);
    auto& noIcon = build.Add<Ui::InputFieldController>("OfficeName", plain);
    noIcon.SetShowKeyboardIcon(false);
    noIcon.Init(Text("OFFICE_NAME"), nullptr);
    noIcon.Setup(Text("NORMAL_WORK"));

    // Fitted boxes: long text, short text, a placeholder only, and nothing at all (the empty width).
    const struct {
        const char* name;
        const char* caption;
        std::string placeholder;
        std::string text;
    } boxes[] = {
        {"FitterText", "InputFieldSizeFitter: follows the text", Text("HOURLY_WAGE"), Text("OVERTIME_PAY")},
        {"FitterPlaceholder", "InputFieldSizeFitter: one character: placeholder's width", Text("HOURLY_WAGE"),
         "9"},
        {"FitterEmpty", "InputFieldSizeFitter: no text, blank placeholder: 100", " ", ""},
    };
    for (const auto& box : boxes) {
        const Engine::TopLeftRect rect = column.Entry(box.name, box.caption, kTouch);
        AddFittedBox(content, box.name, {rect.x + kBoxPadding, rect.y, 100, kTouch}, box.placeholder,
                     box.text);
    }

    const Engine::TopLeftRect line =
        column.Entry("SeparateLineWithLabel", "SeparateLineWithLabel: with a text", 60);
    build.Add<Ui::SeparateLineWithLabel>("SeparatorWithText", line).Setup(Text("TODAY"));
    const Engine::TopLeftRect bare =
        column.Entry("SeparateLineBare", "SeparateLineWithLabel: without text", 60);
    build.Add<Ui::SeparateLineWithLabel>("SeparatorBare", bare).Setup("");
}

} // namespace Talvorn::App::Gallery
