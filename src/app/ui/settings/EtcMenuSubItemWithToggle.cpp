/*
 * Builds a settings row that carries a switch and passes taps and value changes between the two.
 * The switch holds the only copy of the on/off state: IsOn reads it, SetOn writes it, and a tap on
 * the row is handed to it. A change made by the user comes back through the listener to the row's
 * own callback. Setup creates the children, and the other methods tolerate being called before it,
 * apart from the Switch accessor.
 */
#include "app/ui/settings/EtcMenuSubItemWithToggle.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"
#include "ui/controls/ToggleSwitch.h"

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void EtcMenuSubItemWithToggle::Setup(std::string_view title, bool on) {
    Layout().element.preferredHeight = Theme::SettingRowHeight;
    SetColor(Theme::SettingRowFill);
    const float margin = Theme::PanelMargin;
    // The children are made on the first call only, so a later Setup changes the title and the
    // value without stacking a second switch or listener.
    if (m_Title == nullptr) {
        m_Title = &AddChild<Engine::TextLabel>("Label");
        Theme::Apply(*m_Title, Ui::TextStyle::RowTitle);
        m_Title->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
        m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_Title->SetWrap(false);
        m_Title->SetEllipsis(true);
        m_Title->SetRaycastTarget(false);
        // The right inset ends the title one gap before the switch.
        m_Title->Layout().Stretch(margin, 0.0f, margin + Theme::ToggleSwitchWidth + Theme::ChoiceCellGap,
                                  0.0f);

        m_Switch = &AddChild<Ui::ToggleSwitch>(kSwitchName);
        auto& layout = m_Switch->Layout();
        layout.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        layout.pivot = {1.0f, 0.5f};
        // Half the height on each side of the middle anchor centres the switch in the row.
        layout.offsetMin = {-margin - Theme::ToggleSwitchWidth, -Theme::ToggleSwitchHeight / 2.0f};
        layout.offsetMax = {-margin, Theme::ToggleSwitchHeight / 2.0f};
        // The row's callback is looked up when the switch changes, so it may be set or replaced
        // after Setup.
        m_Switch->onValueChanged.AddListener([this](bool value) {
            if (onValueChanged) {
                onValueChanged(value);
            }
        });

        m_Separator = &AddChild<Engine::Image>("Separator");
        m_Separator->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        m_Separator->Layout().offsetMin = {margin, 0.0f};
        m_Separator->Layout().offsetMax = {0.0f, Theme::SeparatorLine};
        m_Separator->SetColor(Theme::Hairline);
        m_Separator->SetRaycastTarget(false);
    }
    m_Title->SetText(title);
    m_Switch->Setup(on);
}

void EtcMenuSubItemWithToggle::SetOn(bool on) {
    if (m_Switch != nullptr && m_Switch->IsOn() != on) {
        m_Switch->Setup(on);
    }
}

bool EtcMenuSubItemWithToggle::IsOn() const {
    return m_Switch != nullptr && m_Switch->IsOn();
}

void EtcMenuSubItemWithToggle::OnPointerClick(const Engine::PointerEventData& event) {
    // Handing the tap to the switch keeps one path for flipping, so both kinds of tap reach the
    // same listener.
    if (m_Switch != nullptr) {
        m_Switch->OnPointerClick(event);
    }
}

void EtcMenuSubItemWithToggle::SetSeparatorShown(bool shown) {
    if (m_Separator != nullptr) {
        m_Separator->SetActive(shown);
    }
}

} // namespace Marrowgate::Settings
