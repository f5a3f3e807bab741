/*
 * Builds a touch area and a chevron as children and keeps them in step with the button's
 * direction, visibility and state. Direction and visibility are stored, so both can be set before
 * the children exist; EnsureBuilt then applies the stored values. Hiding switches off the children
 * and the raycast target, not the button object itself.
 */
#include "ui/controls/ArrowButton.h"

#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "ui/Theme.h"

#include <cairo.h>

namespace Talvorn::Ui {

ArrowButton::ArrowButton() {
    SetBackgroundColor(Engine::Color::Clear());
    SetContentColor(Theme::TextPrimary);
}

void ArrowButton::Awake() {
    EnsureBuilt();
}

void ArrowButton::EnsureBuilt() {
    // The touch area's pointer doubles as the built mark, so a second call adds no more children.
    if (m_Collision != nullptr) {
        return;
    }
    const float margin = Theme::ArrowTouchMargin;
    m_Collision = &AddChild<Engine::Image>("Collision");
    m_Collision->Layout().Stretch(-margin, -margin, -margin, -margin);
    m_Collision->SetColor(Engine::Color::Clear());
    m_Arrow = &AddChild<Engine::DrawnIcon>("Arrow");
    m_Arrow->Layout().Stretch();
    m_Arrow->SetRaycastTarget(false);
    SetDirection(m_Direction);
    SetVisible(m_IsVisible);
    ApplyState();
}

void ArrowButton::SetDirection(Direction direction) {
    m_Direction = direction;
    if (m_Arrow == nullptr) {
        return;
    }
    const bool right = direction == Direction::Right;
    m_Arrow->SetPath([right](cairo_t* cairo) {
        // The icon set's chevron, turned to the direction.
        const double tip = right ? 31.0 : 17.0;
        // Left is right mirrored about x = 24: 48 - 31 = 17 and 48 - 19 = 29.
        const double back = right ? 19.0 : 29.0;
        cairo_move_to(cairo, back, 12.0);
        cairo_line_to(cairo, tip, 24.0);
        cairo_line_to(cairo, back, 36.0);
        cairo_stroke(cairo);
    });
}

void ArrowButton::SetVisible(bool visible) {
    m_IsVisible = visible;
    // Neither the button's own rectangle nor its wider touch area may catch a tap while hidden.
    SetRaycastTarget(visible);
    if (m_Collision != nullptr) {
        m_Collision->SetActive(visible);
    }
    if (m_Arrow != nullptr) {
        m_Arrow->SetActive(visible);
    }
}

void ArrowButton::OnClick() {
    if (m_IsVisible) {
        onClicked.Invoke();
    }
}

// Disabled wins over pressed. The alpha is scaled on a local copy, so repeated calls don't fade
// the arrow further.
void ArrowButton::ApplyState() {
    Button::ApplyState();
    if (m_Arrow != nullptr) {
        Engine::Color content = ContentColor();
        if (!IsEnabled()) {
            content.a *= Theme::DisabledAlpha;
        } else if (IsPressed()) {
            content.a *= Theme::PressedContentAlpha;
        }
        m_Arrow->SetColor(content);
    }
}

} // namespace Talvorn::Ui
