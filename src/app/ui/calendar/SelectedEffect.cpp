/*
 * Draws one selection mark and fades it through the alpha of the whole group. Build must run
 * first, since the colour code uses the image it creates. Show and Hide set the shown flag at once
 * and leave the alpha to Fade, so a mark can count as hidden while it is still fading out.
 */
#include "app/ui/calendar/SelectedEffect.h"

#include "engine/render/Image.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

void SelectedEffect::Build() {
    SetRaycastTarget(false);
    m_Image = &AddChild<Engine::Image>("Image");
    m_Image->SetRaycastTarget(false);
    m_Image->Layout().Stretch(Theme::SelectedFrameInset, Theme::SelectedFrameInset, Theme::SelectedFrameInset,
                              Theme::SelectedFrameInset);
    m_Image->SetCornerRadius(Theme::SelectedFrameRadius);
    ApplyColor();
    SetAlpha(0.0f);
}

void SelectedEffect::ApplyColor() {
    const Engine::Color accent = m_IsInputShiftMode ? Theme::InputShiftAccent : Theme::Accent;
    m_Image->SetColor(accent.WithAlpha(Theme::SelectedFrameFillAlpha));
    m_Image->SetStroke(accent, Theme::SelectedFrameStroke);
}

void SelectedEffect::SetInputShiftMode(bool stamping) {
    m_IsInputShiftMode = stamping;
    ApplyColor();
}

void SelectedEffect::Show() {
    m_IsShown = true;
    Fade(0.0f, 1.0f, Theme::SelectionShow.seconds, Theme::SelectionShow.ease);
}

void SelectedEffect::Hide() {
    // Without this check, hiding a hidden mark would flash it, as the fade-out starts from
    // SelectionHideFrom and not from the current alpha.
    if (!m_IsShown) {
        return;
    }
    m_IsShown = false;
    Fade(Theme::SelectionHideFrom, 0.0f, Theme::SelectionHide.seconds, Theme::SelectionHide.ease);
}

void SelectedEffect::Fade(float from, float to, float seconds, Engine::Ease ease) {
    // The old tween is stopped first, so that two tweens never write the alpha in turn.
    m_Fade.Kill();
    SetAlpha(from);
    // A mark that is not attached starts no tween and takes the end value immediately.
    if (!IsAttached()) {
        SetAlpha(to);
        return;
    }
    Engine::Tween tween(from, to, seconds, ease);
    tween.OnUpdate([this](float value) { SetAlpha(value); });
    m_Fade = Engine::TweenRunner::Start(*this, std::move(tween));
}

Engine::Vector2 SelectedEffect::LineTarget() const {
    const Engine::ScreenRect& rect = Layout().screenRect;
    return {rect.x + rect.width / 2.0f, rect.Bottom()};
}

} // namespace Marrowgate::MonthCalendar
