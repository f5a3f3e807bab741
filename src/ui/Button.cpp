/*
 * Keeps a tappable image's colours in step with its pressed and enabled flags. Setters and pointer
 * handlers change a stored colour or flag, then call ApplyState, which works the shown colours out
 * afresh from the resting ones, so darkening and fading never pile up. Label and icon are made on
 * demand.
 */
#include "ui/Button.h"

#include "engine/render/TextLabel.h"
#include "ui/Theme.h"

namespace Talvorn::Ui {

namespace {

// Scales the channels and keeps alpha: with by = 0.25, a channel of 0.8 becomes 0.6.
Engine::Color Darkened(const Engine::Color& color, float by) {
    const float keep = 1.0f - by;
    return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

} // namespace

Button::Button()
    : m_BackgroundColor(Theme::SystemColor(Marrowgate::Data::ColorName::PINK)),
      m_ContentColor(Theme::Background) {
    SetCornerRadius(Theme::CardRadius);
    // During construction this runs Button's own version, even if a subclass overrides it.
    ApplyState();
}

void Button::SetBackgroundColor(const Engine::Color& color) {
    m_BackgroundColor = color;
    ApplyState();
}

void Button::SetContentColor(const Engine::Color& color) {
    m_ContentColor = color;
    ApplyState();
}

void Button::SetText(std::string_view text) {
    if (m_Label == nullptr) {
        m_Label = &AddChild<Engine::TextLabel>(kLabelName);
        m_Label->Layout().Stretch();
        m_Label->SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        m_Label->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_Label->SetWrap(false);
        m_Label->SetEllipsis(true);
        m_Label->SetFontSize(Theme::Type(TextStyle::RowTitle).size);
        // Gives the new label the content colour and the current state; later calls change only
        // the text.
        ApplyState();
    }
    m_Label->SetText(text);
}

std::string Button::Text() const {
    return m_Label != nullptr ? m_Label->Text() : std::string();
}

void Button::SetIcon(Icon::Kind kind) {
    if (m_Icon == nullptr) {
        m_Icon = &AddChild<Icon>(kIconName, kind);
        m_Icon->Layout().Stretch();
        ApplyState();
    }
    m_Icon->SetKind(kind);
}

void Button::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    if (!enabled) {
        // Otherwise a button disabled while held would still look pressed when enabled again.
        m_Pressed = false;
    }
    ApplyState();
}

void Button::OnPointerDown(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_Enabled) {
        m_Pressed = true;
        ApplyState();
    }
}

void Button::OnPointerUp(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_Pressed) {
        m_Pressed = false;
        ApplyState();
    }
}

void Button::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (!m_Enabled) {
        return;
    }
    // The enabled flag is checked once, so onClick still runs if this hook disables the button.
    OnClick();
    if (onClick) {
        onClick();
    }
}

void Button::ApplyState() {
    Engine::Color background =
        m_Pressed ? Darkened(m_BackgroundColor, Theme::PressedDarkening) : m_BackgroundColor;
    Engine::Color content = m_ContentColor;
    // Darkening a fully transparent background shows nothing, so the content fades instead.
    if (m_Pressed && m_BackgroundColor.a <= 0.0f) {
        content.a *= Theme::PressedContentAlpha;
    }
    if (!m_Enabled) {
        background.a *= Theme::DisabledAlpha;
        content.a *= Theme::DisabledAlpha;
    }
    SetColor(background);
    if (m_Label != nullptr) {
        m_Label->SetColor(content);
    }
    if (m_Icon != nullptr) {
        m_Icon->SetColor(content);
    }
}

} // namespace Talvorn::Ui
