/*
 * Builds a gallery page of switches, check boxes, radio buttons and segmented controls, with
 * disabled samples of all but the radio buttons. A disabled control is put inside a group that is
 * dimmed and takes no input, so the control itself is set up like the others. Switches, check
 * boxes and the radio group each have a label whose first text is written by hand and which a
 * change listener then updates. The listeners hold their labels by reference, so labels and
 * controls have to live together in the page.
 */
#include "app/ui/gallery/GalleryKit.h"
#include "app/ui/gallery/GalleryPage.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioButtonGroup.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/ToggleSwitch.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace Talvorn::App::Gallery {

namespace {

// A disabled control, the way a screen disables a row: drawn at the disabled opacity and deaf.
Engine::CanvasGroup& DisabledGroup(Engine::ScreenObject& parent, std::string name,
                                   const Engine::TopLeftRect& rect) {
    // Opacity and input are set on the group and so cover what is placed inside it. The caller
    // adds the control as a child, with a position relative to the group.
    auto& group = Ui::Build(parent).Add<Engine::CanvasGroup>(std::move(name), rect);
    group.SetAlpha(Ui::Theme::DisabledAlpha);
    group.SetInteractable(false);
    return group;
}

// A value label beside a control, told of each change.
Engine::TextLabel& ValueLabel(Engine::ScreenObject& parent, std::string name, const Engine::TopLeftRect& rect,
                              std::string_view text) {
    auto& label = Ui::Build(parent).AddLabel(std::move(name), rect, text, Ui::TextStyle::RowSubtitle);
    label.SetColor(Ui::Theme::TextSecondary);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    return label;
}

// Returns string literals, so the pointer stays valid however long a caller keeps it.
const char* OnOff(bool on) {
    return on ? "On" : "Off";
}

} // namespace

void BuildSwitchesPage(Engine::ScreenObject& content) {
    auto build = Ui::Build(content);
    PageColumn column(content);
    const float cell = ColumnWidth(3);

    // Switches: on, off, and a disabled one; each tells its value below it.
    const Engine::TopLeftRect toggles = column.Entry(
        "ToggleSwitch", "ToggleSwitch: on, off, disabled (tap or drag)", Ui::Theme::ToggleSwitchHeight + 60);
    for (int i = 0; i < 3; ++i) {
        const float x = ColumnX(i, 3);
        Engine::ScreenObject* parent = &content;
        Engine::TopLeftRect rect{x, toggles.y, Ui::Theme::ToggleSwitchWidth, Ui::Theme::ToggleSwitchHeight};
        // The group takes over the control's place on the page, and the control then sits at 0, 0
        // inside it. Keeping the page position in rect would shift the control twice. Its size
        // stays the same.
        if (i == 2) {
            parent = &DisabledGroup(content, "ToggleSwitchDisabledGroup", rect);
            rect.x = 0;
            rect.y = 0;
        }
        const std::array names = {"ToggleSwitchOn", "ToggleSwitchOff", "ToggleSwitchDisabled"};
        auto& toggle = Ui::Build(*parent).Add<Ui::ToggleSwitch>(names[i], rect);
        // Only the middle one is off: i = 0 and i = 2 give true, i = 1 gives false. The label's
        // first text uses the same test, so the two agree before any change.
        toggle.Setup(i != 1);
        // The label goes into the page and not into the disabled group, so it is not dimmed along
        // with the control. It uses x because rect may have been moved to 0.
        auto& value = ValueLabel(content, std::string(names[i]) + "Value", {x, toggles.y + 96, cell, 50},
                                 OnOff(i != 1));
        toggle.onValueChanged.AddListener([&value](bool on) { value.SetText(OnOff(on)); });
    }

    const Engine::TopLeftRect boxes =
        column.Entry("CheckBox", "CheckBox: checked, unchecked, disabled", Ui::Theme::CheckBoxSize);
    for (int i = 0; i < 3; ++i) {
        const float x = ColumnX(i, 3);
        const std::array names = {"CheckBoxChecked", "CheckBoxUnchecked", "CheckBoxDisabled"};
        Engine::ScreenObject* parent = &content;
        Engine::TopLeftRect rect{x, boxes.y, Ui::Theme::CheckBoxSize, Ui::Theme::CheckBoxSize};
        // As with the switches, the group gets the page position and the box starts again from 0,
        // 0 inside it.
        if (i == 2) {
            parent = &DisabledGroup(content, "CheckBoxDisabledGroup", rect);
            rect.x = 0;
            rect.y = 0;
        }
        auto& box = Ui::Build(*parent).Add<Ui::CheckBox>(names[i], rect);
        box.Setup(i != 1);
        // The label starts 20 to the right of the box, and its width is cut by the box and that
        // gap, so it ends at the right edge of its column.
        auto& value = ValueLabel(content, std::string(names[i]) + "Value",
                                 {x + Ui::Theme::CheckBoxSize + 20, boxes.y,
                                  cell - Ui::Theme::CheckBoxSize - 20, Ui::Theme::CheckBoxSize},
                                 i != 1 ? "Checked" : "Unchecked");
        box.onValueChanged.AddListener([&value](bool on) { value.SetText(on ? "Checked" : "Unchecked"); });
    }

    // A group of three radio buttons with their texts; the chosen id shows in the caption's value.
    const std::array keys = {"PAY_FREQ_MONTHLY", "PAY_FREQ_SEMIMONTHLY", "PAY_FREQ_BIWEEKLY"};
    const float rowHeight = kTouch;
    const Engine::TopLeftRect radios =
        column.Entry("RadioButtonGroup", "RadioButtonGroup: one of three", rowHeight * 3);
    auto& group =
        build.Add<Ui::RadioButtonGroup>("RadioButtonGroup", {radios.x, radios.y, 680, radios.height});
    for (int i = 0; i < 3; ++i) {
        const float y = rowHeight * static_cast<float>(i);
        // Centres the button in its row: half of the height left over goes above it. The positions
        // count from the group, so the first row starts at y = 0.
        auto& radio = Ui::Build(group).Add<Ui::RadioButton>(
            fmt::format("Radio{}", i), {0, y + (rowHeight - Ui::Theme::RadioButtonSize) / 2,
                                        Ui::Theme::RadioButtonSize, Ui::Theme::RadioButtonSize});
        // The id is the row index, so id 1 is the second row, PAY_FREQ_SEMIMONTHLY. The group
        // reports this id to its listener.
        radio.SetID(i);
        auto& label = Ui::Build(group).AddLabel(fmt::format("RadioLabel{}", i),
                                                {Ui::Theme::RadioButtonSize + 30, y, 600, rowHeight},
                                                Text(keys[i]), Ui::TextStyle::RowTitle);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        // The text takes no taps of its own, so it does not catch those meant for what lies under
        // it.
        label.SetRaycastTarget(false);
    }
    auto& chosen = ValueLabel(content, "RadioButtonGroupValue", {kMargin + 700, radios.y, 260, rowHeight},
                              "Chosen: id 1");
    group.onValueChanged.AddListener([&chosen](int id) { chosen.SetText(fmt::format("Chosen: id {}", id)); });
    // Comes after the loop, when the buttons are in the group and have their ids. The label
    // already reads "Chosen: id 1", so it is right whether or not Setup tells the listener.
    group.Setup(1);

    // Segmented controls: the left and the right segment chosen, and a disabled one.
    const std::array segmentNames = {"SegmentedLeft", "SegmentedRight", "SegmentedDisabled"};
    for (int i = 0; i < 3; ++i) {
        const std::array captions = {"SegmentedControl: first segment", "SegmentedControl: second segment",
                                     "SegmentedControl: disabled"};
        // Each segmented control gets an entry of its own, one below another, unlike the three
        // columns above.
        Engine::TopLeftRect rect =
            column.Entry(segmentNames[i], captions[i], Ui::Theme::SegmentedControlHeight);
        // Narrowed before the disabled group is made, so that the group and the control in it have
        // the same width.
        rect.width = 640;
        Engine::ScreenObject* parent = &content;
        if (i == 2) {
            parent = &DisabledGroup(content, "SegmentedDisabledGroup", rect);
            rect.x = 0;
            rect.y = 0;
        }
        auto& control = Ui::Build(*parent).Add<Ui::SegmentedControl>(segmentNames[i], rect);
        control.SetTitles({Text("MONTHLY"), Text("ANNUAL")});
        // Only the second sample starts on the right segment, index 1; the first and the disabled
        // one start on index 0.
        control.Setup(i == 1 ? 1 : 0);
    }
}

} // namespace Talvorn::App::Gallery
