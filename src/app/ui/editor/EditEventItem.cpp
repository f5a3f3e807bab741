/*
 * Lays out an editor row by hand on a width of 1080: an optional caption, the button's own label
 * as the value, a hidden strike line and a hairline at the bottom. Build comes first, since it
 * creates these parts. Setup and SetHighlight then store a flag and call Refresh, which derives
 * both colours from the flags, so their order doesn't matter.
 */
#include "app/ui/editor/EditEventItem.h"

#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Ui::Theme;

void EditEventItem::Awake() {
    Button::Awake();
    SetBackgroundColor(Theme::Background);
}

void EditEventItem::Build(std::string_view captionKey, float height) {
    m_Height = height;
    // The preferred height goes to the layout element, while m_Height keeps the same number for
    // subclasses that place their own parts.
    Layout().element.preferredHeight = height;
    const float margin = Theme::PanelMargin;
    m_ValueLeft = margin;
    if (!captionKey.empty()) {
        auto& caption =
            Ui::Build(*this).AddLocalizedLabel("Caption", {margin, 0.0f, Theme::EditorCaptionWidth, height},
                                               std::string(captionKey), Ui::TextStyle::RowSubtitle);
        caption.SetFontSize(Theme::EditorCaption.size);
        caption.SetColor(Theme::TextSecondary);
        caption.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        caption.SetEllipsis(true);
        m_Caption = &caption;
        // With a caption the value starts after it; without one it starts at the margin. The width
        // set below is computed from this, so the value ends one margin before the right edge in
        // both cases.
        m_ValueLeft = margin + Theme::EditorCaptionWidth + Theme::SeparatorGap;
    }
    SetText("");
    Engine::TextLabel* value = Label();
    value->Layout().PlaceTopLeft(m_ValueLeft, 0.0f, 1080.0f - margin - m_ValueLeft, height);
    value->SetAlignment(Engine::TextLabel::HorizontalAlignment::Left);
    value->SetFontSize(Theme::EditorValue.size);
    value->SetBold(Theme::EditorValue.bold);
    // Centred on the row's height and drawn from margin to margin, so it crosses the caption as
    // well as the value.
    m_Strike =
        &Ui::Build(*this).Add<Engine::Image>("Strike", {margin, (height - Theme::EditorStrikeLine) / 2.0f,
                                                        1080.0f - 2 * margin, Theme::EditorStrikeLine});
    m_Strike->SetColor(Theme::TextSecondary);
    m_Strike->SetRaycastTarget(false);
    m_Strike->SetActive(false);
    auto& line = Ui::Build(*this).Add<Engine::Image>(
        "Line", {margin, height - Theme::SeparatorLine, 1080.0f - margin, Theme::SeparatorLine});
    line.SetColor(Theme::Hairline);
    line.SetRaycastTarget(false);
    Refresh();
}

void EditEventItem::Setup(std::string_view title, bool isBlackText) {
    m_IsBlackText = isBlackText;
    SetText(title);
    Refresh();
}

void EditEventItem::SetDisabled(bool disabled) {
    m_Disabled = disabled;
    // Build creates the line hidden whatever m_Disabled says, so a disabled state has to be set
    // after Build to be drawn.
    if (m_Strike != nullptr) {
        m_Strike->SetActive(disabled);
    }
    SetEnabled(!disabled);
}

void EditEventItem::SetHighlight(bool on) {
    m_Highlight = on;
    Refresh();
}

void EditEventItem::SlideIn() {
    m_In = true;
    SetActive(true);
}

void EditEventItem::SlideOut() {
    m_In = false;
    SetActive(false);
}

// The one place that turns the flags into colours; a new visual state belongs here, or the next
// Setup would paint over it.
void EditEventItem::Refresh() {
    SetBackgroundColor(m_Highlight ? Theme::EditorRowHighlight : Theme::Background);
    SetContentColor(m_IsBlackText ? Theme::TextPrimary : Theme::TextPlaceholder);
}

} // namespace Marrowgate::EventEditor
