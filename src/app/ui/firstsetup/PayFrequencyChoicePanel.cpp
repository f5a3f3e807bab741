/*
 * Shows a bottom sheet with the pay cycles as rows and reports one of them through a callback.
 * Show finds a parent, creates the panel and calls Setup, which builds the rows if needed, stores
 * the callback and marks the current cycle. Row clicks, Enter and the bottom bar button all end in
 * Choose, which hides the panel and calls back at most once per Setup. Indexes here are picker
 * positions; PaymentFrequencyUtil converts them to and from the enum.
 */
#include "app/ui/firstsetup/PayFrequencyChoicePanel.h"

#include "app/ui/editor/lists/PanelParent.h"
#include "base/Log.h"
#include "engine/input/KeyEvent.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

#include <algorithm>
#include <utility>

namespace Marrowgate::FirstSetup {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {

constexpr float kWidth = 1080.0f;
constexpr float kTop = Theme::PanelMargin / 2.0f;
constexpr float kRowsTop = kTop + Theme::ChoiceListTitleHeight;
// The bar's place follows from kCount, so another row would push the bar down and make the sheet
// taller by one ChoiceCellHeight.
constexpr float kBarTop =
    kRowsTop + PayFrequencyChoicePanel::kCount * Theme::ChoiceCellHeight + Theme::PanelMargin;
constexpr float kSheetHeight = kBarTop + Theme::BottomBarButtonHeight + Theme::PanelMargin;

} // namespace

// Returns nullptr when there is no parent to hang the panel on; onEnd is then dropped without
// being called, so a caller that waits for it must check the result.
PayFrequencyChoicePanel* PayFrequencyChoicePanel::Show(Data::PaymentFrequency current, OnEnd onEnd) {
    Engine::ScreenObject* parent = EventEditor::PanelParent::Find();
    if (parent == nullptr) {
        Talvorn::Base::Log::Error("[PayFrequencyChoicePanel.Show] no screen to show the panel on");
        return nullptr;
    }
    auto& panel = parent->AddChild<PayFrequencyChoicePanel>("PayFrequencyChoicePanel");
    panel.Setup(current, std::move(onEnd));
    return &panel;
}

std::string PayFrequencyChoicePanel::RowName(int index) {
    return "PayFreq-" + std::to_string(index);
}

void PayFrequencyChoicePanel::Awake() {
    Build();
}

// Reached from both Awake and Setup, whichever comes first; the row pointer check makes the later
// call do nothing.
void PayFrequencyChoicePanel::Build() {
    if (m_Rows[0] != nullptr) {
        return;
    }
    // Anchored to the parent's bottom edge over its full width; the rect reaches CardRadius below
    // that edge and kSheetHeight above it.
    Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    Layout().pivot = {0.5f, 0.0f};
    Layout().offsetMin = {0.0f, -Theme::CardRadius};
    Layout().offsetMax = {0.0f, kSheetHeight};
    Engine::Image& sheet = AddSheet();
    auto build = Ui::Build(sheet);
    auto& title = build.AddLocalizedLabel(
        "Title", {Theme::PanelMargin, kTop, kWidth - 2.0f * Theme::PanelMargin, Theme::ChoiceListTitleHeight},
        "PAY_FREQ", Ui::TextStyle::RowTitle);
    title.SetBold(Theme::NavigationTitle.bold);
    title.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
    title.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);

    for (int i = 0; i < kCount; ++i) {
        const float y = kRowsTop + static_cast<float>(i) * Theme::ChoiceCellHeight;
        auto& row = build.AddButton(RowName(i), {0.0f, y, kWidth, Theme::ChoiceCellHeight}, "");
        row.SetBackgroundColor(Theme::Background);
        const std::string text =
            Data::PaymentFrequencyUtil::GetLocalizedString(Data::PaymentFrequencyUtil::ConvertPickerIndex(i));
        // The three margins are the one left of the text, the one between text and check mark, and
        // the one right of the mark. A long name is therefore cut off before it reaches the mark.
        auto& label = Ui::Build(row).AddLabel(
            Ui::Button::kLabelName,
            {Theme::PanelMargin, 0.0f, kWidth - 3.0f * Theme::PanelMargin - Theme::ChoiceCellCheckSize,
             Theme::ChoiceCellHeight},
            text, Ui::TextStyle::RowTitle);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        label.SetEllipsis(true);
        label.SetRaycastTarget(false);
        const float mark = Theme::ChoiceCellCheckSize;
        auto& dot =
            Ui::Build(row).Add<Engine::Image>("Check", {kWidth - Theme::PanelMargin - mark,
                                                        (Theme::ChoiceCellHeight - mark) / 2.0f, mark, mark});
        dot.SetShape(Engine::Image::Shape::Circle);
        dot.SetColor(Theme::ChoiceCellCheck);
        dot.SetRaycastTarget(false);
        // Starts at the text's margin but runs on to the right edge of the sheet.
        auto& line = Ui::Build(row).Add<Engine::Image>(
            "Line", {Theme::PanelMargin, Theme::ChoiceCellHeight - Theme::SeparatorLine,
                     kWidth - Theme::PanelMargin, Theme::SeparatorLine});
        line.SetColor(Theme::Hairline);
        line.SetRaycastTarget(false);
        row.onClick = [this, i] { Choose(i); };
        m_Rows[static_cast<std::size_t>(i)] = &row;
    }
    auto& bar = build.Add<Engine::ScreenObject>(
        kBottomBarParentName,
        {Theme::PanelMargin, kBarTop, kWidth - 2.0f * Theme::PanelMargin, Theme::BottomBarButtonHeight});
    static_cast<void>(bar);
}

// The highlight starts on the current row, so Enter without any arrow key confirms the current
// cycle.
void PayFrequencyChoicePanel::Setup(Data::PaymentFrequency current, OnEnd onEnd) {
    Build();
    m_Current = Data::PaymentFrequencyUtil::GetPickerIndex(current);
    m_Highlighted = m_Current;
    m_OnEnd = std::move(onEnd);
    ShowMarks();
    ShowCommonUI();
}

void PayFrequencyChoicePanel::ShowMarks() {
    for (int i = 0; i < kCount; ++i) {
        Ui::Button& row = *m_Rows[static_cast<std::size_t>(i)];
        // The tint shows just while the highlight is away from the checked row. With row 0
        // current, Down tints row 1 and leaves the check on row 0; Up then removes the tint again.
        row.SetBackgroundColor(i == m_Highlighted && m_Highlighted != m_Current ? Theme::ChoiceCellHighlight
                                                                                : Theme::Background);
        if (Engine::ScreenObject* check = row.FindChild("Check")) {
            check->SetActive(i == m_Current);
        }
    }
}

// Ignores calls while the panel is closing and indexes outside 0 to kCount - 1, so a second tap
// during the hide reports nothing.
void PayFrequencyChoicePanel::Choose(int index) {
    if (IsHiding() || index < 0 || index >= kCount) {
        return;
    }
    m_Current = index;
    m_Highlighted = index;
    ShowMarks();
    // The callback is moved out before Hide, and from there on the method uses only its local and
    // its argument, no longer the panel's members.
    OnEnd onEnd = std::move(m_OnEnd);
    Hide();
    if (onEnd) {
        onEnd(Data::PaymentFrequencyUtil::ConvertPickerIndex(index));
    }
}

// Reports the checked row, not the highlighted one: with row 0 current and row 2 highlighted, the
// button still gives row 0.
void PayFrequencyChoicePanel::OnClickBottomBarButton() {
    Choose(m_Current);
}

// The arrows stop at the first and last row instead of wrapping. Keys not used here go to the base
// class, except while hiding, when none is taken.
bool PayFrequencyChoicePanel::OnKeyDown(const Engine::KeyEvent& key) {
    using Engine::Key;
    if (IsHiding()) {
        return false;
    }
    switch (key.key) {
    case Key::Up:
        m_Highlighted = std::max(0, m_Highlighted - 1);
        ShowMarks();
        return true;
    case Key::Down:
        m_Highlighted = std::min(kCount - 1, m_Highlighted + 1);
        ShowMarks();
        return true;
    case Key::Return:
        Choose(m_Highlighted);
        return true;
    default:
        return ModalViewBase::OnKeyDown(key);
    }
}

} // namespace Marrowgate::FirstSetup
