#pragma once

#include "engine/render/Color.h"
#include "engine/render/DrawnIcon.h"
#include "engine/tween/TweenHandle.h"

namespace Talvorn::Ui {

// One bar of the busy spinner. Emitting it lights it white and fades it back to grey; a bar that is
// off is grey. The bar is its own image: a round-capped stick on the spoke at its angle (degrees
// clockwise from twelve o'clock), drawn in its colour over the spinner's whole square.
class ActivityIndicatorBar : public Engine::DrawnIcon {
public:
    static constexpr Engine::Color START_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color END_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr double EMIT_TIME = 0.6;
    static constexpr float EMIT_SPEED = 1.0f;

    ActivityIndicatorBar();

    // Stops the running fade and starts a new one from white to grey.
    void Emit();
    // Grey at once, no fade.
    void Off();
    bool IsFading() const { return m_Fade.IsRunning(); }
    float Angle() const { return m_Angle; }
    void SetAngle(float degrees);

protected:
    void OnDisable() override;
    void DrawPath(cairo_t* cairo) override;

private:
    Engine::TweenHandle m_Fade;
    float m_Angle = 0.0f;
};

} // namespace Talvorn::Ui
