#pragma once

// The mark of the selected day: a soft rounded frame over the day's cell, in the accent colour or, while
// stamping shifts, the stamping colour. It fades in when shown and out when hidden.

#include "engine/render/CanvasGroup.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

namespace Talvorn::Engine {
class Image;
}

namespace Marrowgate::MonthCalendar {

class SelectedEffect : public Talvorn::Engine::CanvasGroup {
public:
    // The mark's height on a page body of its preferred height.
    static constexpr float EffectHeight = 227.0f;

    void Build();
    // Stops a running fade and fades in from nothing.
    void Show();
    // Stops a running fade and fades out; nothing when already hidden.
    void Hide();
    void SetInputShiftMode(bool stamping);

    bool IsShown() const { return m_IsShown; }
    bool IsInputShiftMode() const { return m_IsInputShiftMode; }
    bool IsFading() const { return m_Fade.IsRunning(); }
    // Where the stamping panel's connector line ends: the mark's bottom centre, in canvas units.
    Talvorn::Engine::Vector2 LineTarget() const;

private:
    void Fade(float from, float to, float seconds, Talvorn::Engine::Ease ease);
    void ApplyColor();

    Talvorn::Engine::Image* m_Image = nullptr;
    Talvorn::Engine::TweenHandle m_Fade;
    bool m_IsShown = false;
    bool m_IsInputShiftMode = false;
};

} // namespace Marrowgate::MonthCalendar
