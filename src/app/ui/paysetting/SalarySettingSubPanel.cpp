/*
 * Stacks the rows of a settings sheet from top to bottom with a running position, m_Top, and
 * closes the sheet in a fixed order. A derived panel calls BeginLayout first, since that creates
 * the sheet the row methods build on, then adds its rows in the order they are to appear, and
 * calls EndLayout last, because the button's place and the sheet's height come from where m_Top
 * ended. Opening values are set before the callbacks are connected, so they are not reported as
 * edits. The number rows are remembered in m_Amounts so that Close can finish their editing.
 */
#include "app/ui/paysetting/SalarySettingSubPanel.h"

#include "app/ui/paysetting/PayAmountField.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RadioButtonGroup.h"
#include "ui/controls/ToggleSwitch.h"

namespace Marrowgate::PaySetting {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
constexpr float kMargin = Theme::PanelMargin;
}

void SalarySettingSubPanel::BeginLayout(std::string_view title, bool isOn) {
    m_Sheet = &AddSheet();
    m_Top = kMargin / 2;
    auto build = Ui::Build(*m_Sheet);
    const float rowTop = TakeRow(Theme::EditorRowHeight);
    auto& row = build.Add<Engine::Image>("ActiveRow", {kMargin, rowTop, kWidth, Theme::EditorRowHeight});
    row.SetColor(Theme::GroupedBackground);
    row.SetCornerRadius(Theme::EditorRowRadius);
    auto rowBuild = Ui::Build(row);
    auto& label =
        rowBuild.AddLabel("ActiveTitle",
                          {Theme::PayRowInset, 0, kWidth - Theme::PaySwitchWidth - 3 * Theme::PayRowInset,
                           Theme::EditorRowHeight},
                          title, Ui::TextStyle::RowTitle);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetEllipsis(true);
    label.SetWrap(false);
    m_IsActive =
        &rowBuild.Add<Ui::ToggleSwitch>("IsActive", {kWidth - Theme::PaySwitchWidth - Theme::PayRowInset,
                                                     (Theme::EditorRowHeight - Theme::PaySwitchHeight) / 2,
                                                     Theme::PaySwitchWidth, Theme::PaySwitchHeight});
    m_IsActive->Setup(isOn);
    // Connected only after Setup, so showing the opening state cannot reach OnChangedActive.
    m_IsActive->onValueChanged.AddListener([this](bool on) { OnChangedActive(on); });
}

float SalarySettingSubPanel::TakeRow(float height) {
    const float top = m_Top;
    // The gap goes in after the row, so m_Top is where the next row starts. With m_Top at 30, a
    // height of 100 and a gap of 10, this row sits at 30 and the next at 140.
    m_Top += height + Theme::PayRowGap;
    return top;
}

PayAmountField& SalarySettingSubPanel::AddAmountRow(std::string name, std::string_view title,
                                                    PayAmountKind kind, double value,
                                                    std::function<void(double)> onChanged) {
    const float top = TakeRow(Theme::EditorRowHeight);
    auto& field = Ui::Build(*m_Sheet).Add<PayAmountField>(std::move(name),
                                                          {kMargin, top, kWidth, Theme::EditorRowHeight});
    field.Build(kWidth, Theme::EditorRowHeight);
    field.SetTitle(title);
    field.SetKind(kind);
    field.SetValue(value);
    // Set after SetValue, so filling in the stored value does not call onChanged.
    field.onValueChanged = std::move(onChanged);
    m_Amounts.push_back(&field);
    return field;
}

Ui::RadioButtonGroup&
SalarySettingSubPanel::AddChoices(std::string name, const std::vector<std::pair<int, std::string>>& choices,
                                  int selected, std::function<void(int)> onChosen) {
    const float top = TakeRow(Theme::EditorRowHeight);
    auto& group = Ui::Build(*m_Sheet).Add<Ui::RadioButtonGroup>(
        std::move(name), {kMargin, top, kWidth, Theme::EditorRowHeight});
    // The choices share the width equally: three of them get 960 / 3 = 320 each. An empty list
    // counts as one to avoid dividing by zero; its row is still taken.
    const float cell = kWidth / static_cast<float>(choices.empty() ? 1 : choices.size());
    auto build = Ui::Build(group);
    // One callback object serves each label's click handler and the group's listener; the shared
    // pointer keeps it alive after this method returns.
    auto shared = std::make_shared<std::function<void(int)>>(std::move(onChosen));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const auto& [id, text] = choices[i];
        const float left = cell * static_cast<float>(i);
        auto& radio = build.Add<Ui::RadioButton>("Radio-" + std::to_string(id),
                                                 {left + Theme::PayRowInset,
                                                  (Theme::EditorRowHeight - Theme::PayChoiceSize) / 2,
                                                  Theme::PayChoiceSize, Theme::PayChoiceSize});
        radio.SetID(id);
        // The label starts half an inset right of the radio button and ends at the cell's edge.
        // With an inset of 20, a button of 40 and a cell of 320, the button covers 20 to 60 and
        // the label starts at 70 with a width of 250.
        const float labelLeft = left + Theme::PayRowInset * 1.5f + Theme::PayChoiceSize;
        auto& label =
            build.AddButton("Choice-" + std::to_string(id),
                            {labelLeft, 0, cell - (labelLeft - left), Theme::EditorRowHeight}, text);
        label.SetBackgroundColor(Engine::Color::Clear());
        label.SetContentColor(Theme::TextPrimary);
        if (auto* text = label.Label()) {
            text->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
            text->SetEllipsis(true);
            text->SetWrap(false);
        }
        // The label answers a tap like its radio button.
        label.onClick = [&group, id = id, shared] {
            if (group.SelectedID() != id) {
                group.Setup(id);
                (*shared)(id);
            }
        };
    }
    // Runs once the radio buttons exist and before the listener is added, so the opening selection
    // does not reach onChosen.
    group.Setup(selected);
    group.onValueChanged.AddListener([shared](int id) { (*shared)(id); });
    return group;
}

void SalarySettingSubPanel::EndLayout() {
    // m_Top already holds the gap after the last row; taking it off puts the button exactly half a
    // margin below that row.
    const float buttonTop = m_Top + kMargin / 2 - Theme::PayRowGap;
    Ui::Build(*m_Sheet).Add<Engine::ScreenObject>(kBottomBarParentName,
                                                  {kMargin, buttonTop, kWidth, Theme::BottomBarButtonHeight});
    const float sheetHeight = buttonTop + Theme::BottomBarButtonHeight + kMargin;
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    // Both vertical anchors are 0, so the offsets alone set the height: sheetHeight plus a
    // CardRadius that reaches past the anchored edge.
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, sheetHeight};
    ShowCommonUI();
}

void SalarySettingSubPanel::Close() {
    // A second call while the sheet is hiding ends here, so OnClose and onEnd do not run again.
    if (IsHiding()) {
        return;
    }
    for (PayAmountField* field : m_Amounts) {
        field->EndEdit();
    }
    OnClose();
    Hide();
    // The callback is moved to a local and the member cleared before the call, as a moved-from
    // function has no guaranteed state. It therefore runs once, may set a new onEnd, and no member
    // is touched after it returns.
    if (auto end = std::move(onEnd)) {
        onEnd = nullptr;
        end();
    }
}

bool SalarySettingSubPanel::OnKeyDown(const Engine::KeyEvent& key) {
    // While hiding, Enter is passed on to the base class like other keys.
    if (!IsHiding() && key.key == Engine::Key::Return) {
        Close();
        return true;
    }
    return ModalViewBase::OnKeyDown(key);
}

} // namespace Marrowgate::PaySetting
