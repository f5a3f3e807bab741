/*
 * Builds one row of a settings list by adding text labels and a thin image to the button it
 * derives from. Setup creates the children and has to come first; the other methods only adjust
 * what it made, and those that touch the value or the hairline do nothing before it. The title and
 * the value share one line, so SetValue lays out both each time the value changes. ApplyState
 * paints the row from the button's pressed state and its stored colours.
 */
#include "app/ui/settings/EtcMenuSubItem.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::Settings {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

namespace {
// A right-pointing chevron in the text face: crisp at every size and in every script.
constexpr const char* kChevron = "\u203A";

// A label pinned to the row's height at a horizontal band measured from the row's left or right edge.
void PlaceInRow(Engine::ScreenObject& node, float left, float right, bool fromRight, float width) {
    // Held to the right edge, the band has a fixed width and ignores `left`; otherwise it
    // stretches with the row and ignores `width`. With right 40 and width 100 the first form runs
    // from 140 to 40 units before the row's right edge.
    auto& layout = node.Layout();
    if (fromRight) {
        layout.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
        layout.pivot = {1.0f, 0.5f};
        layout.offsetMin = {-right - width, 0.0f};
        layout.offsetMax = {-right, 0.0f};
    } else {
        layout.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        layout.pivot = {0.0f, 0.5f};
        layout.offsetMin = {left, 0.0f};
        layout.offsetMax = {-right, 0.0f};
    }
}
} // namespace

// Call it once for a row, since each call adds a new value label and separator.
void EtcMenuSubItem::Setup(std::string_view title, bool chevron) {
    Layout().element.preferredHeight = Theme::SettingRowHeight;
    // Rows of a group meet edge to edge; only their hairlines part them.
    SetCornerRadius(0.0f);
    SetBackgroundColor(Theme::SettingRowFill);
    SetContentColor(Theme::TextPrimary);
    SetText(title);
    const float margin = Theme::PanelMargin;
    const float chevronSpace = chevron ? Theme::SettingChevronSize + Theme::ChoiceCellGap : 0.0f;
    Engine::TextLabel& label = *Label();
    Theme::Apply(label, Ui::TextStyle::RowTitle);
    label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    label.SetWrap(false);
    label.SetEllipsis(true);
    // The title first gets all the room up to the chevron; SetValue narrows it when there is a
    // value to show.
    PlaceInRow(label, margin, margin + chevronSpace, false, 0.0f);

    m_Value = &AddChild<Engine::TextLabel>(kValueName);
    Theme::Apply(*m_Value, Ui::TextStyle::RowTitle);
    m_Value->SetColor(Theme::SettingValueText);
    m_Value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Right);
    m_Value->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    m_Value->SetWrap(false);
    m_Value->SetEllipsis(true);
    m_Value->SetRaycastTarget(false);
    PlaceInRow(*m_Value, 0.0f, margin + chevronSpace, true, Theme::SettingValueWidth);
    // Hidden until SetValue brings a text. Value() relies on this state to tell whether the row
    // has a value.
    m_Value->SetActive(false);

    if (chevron) {
        auto& mark = AddChild<Engine::TextLabel>("Chevron");
        Theme::Apply(mark, Ui::TextStyle::RowTitle);
        mark.SetFontSize(Theme::SettingChevronSize * 1.6f);
        mark.SetColor(Theme::SettingChevron);
        mark.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        mark.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        mark.SetText(kChevron);
        mark.SetRaycastTarget(false);
        // The band is one gap wider than the chevron and starts half a gap nearer the edge, so the
        // mark stays centred on its own slot just inside the margin.
        PlaceInRow(mark, 0.0f, margin - Theme::ChoiceCellGap / 2.0f, true,
                   Theme::SettingChevronSize + Theme::ChoiceCellGap);
        // Kept so that SetValue knows to leave the chevron's space free.
        m_Chevron = &mark;
    }

    m_Separator = &AddChild<Engine::Image>("Separator");
    m_Separator->Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    m_Separator->Layout().offsetMin = {margin, 0.0f};
    m_Separator->Layout().offsetMax = {0.0f, Theme::SeparatorLine};
    m_Separator->SetColor(Theme::Hairline);
    m_Separator->SetRaycastTarget(false);
    ApplyState();
}

void EtcMenuSubItem::SetTitle(std::string_view title) {
    SetText(title);
}

void EtcMenuSubItem::SetValue(std::string_view value) {
    if (m_Value == nullptr) {
        return;
    }
    m_Value->SetText(value);
    m_Value->SetActive(!value.empty());
    // The value takes the width it needs, up to its share of the row; the title gets the rest.
    const float margin = Theme::PanelMargin;
    const float chevronSpace = m_Chevron != nullptr ? Theme::SettingChevronSize + Theme::ChoiceCellGap : 0.0f;
    // The measuring pass for the horizontal axis has to run on the new text before
    // PreferredSize(0) is read.
    m_Value->CalculateLayoutInput(0);
    // The width is rounded up with two units to spare: a text of 80.3 gets 83, unless the value's
    // share is smaller. A longer text ends in an ellipsis.
    const float width = std::min(std::ceil(m_Value->PreferredSize(0)) + 2.0f, Theme::SettingValueWidth);
    PlaceInRow(*m_Value, 0.0f, margin + chevronSpace, true, width);
    if (Engine::TextLabel* label = Label()) {
        // An empty value takes no space, not even the gap, so the title gets back its full width.
        const float valueSpace = value.empty() ? 0.0f : width + Theme::ChoiceCellGap;
        PlaceInRow(*label, margin, margin + chevronSpace + valueSpace, false, 0.0f);
    }
}

std::string EtcMenuSubItem::Value() const {
    return m_Value != nullptr && m_Value->ActiveSelf() ? std::string(m_Value->Text()) : std::string();
}

void EtcMenuSubItem::SetSeparatorShown(bool shown) {
    if (m_Separator != nullptr) {
        m_Separator->SetActive(shown);
    }
}

void EtcMenuSubItem::ApplyState() {
    // A held row shows the pressed fill; a released one returns to the background colour stored in
    // Setup.
    SetColor(IsPressed() ? Theme::SettingRowPressed : BackgroundColor());
    if (Engine::TextLabel* label = Label()) {
        label->SetColor(ContentColor());
    }
}

} // namespace Marrowgate::Settings
