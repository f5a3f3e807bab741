/*
 * Draws one spoke of a spinner and fades its colour over time. Emit and Off kill the running fade
 * before they set a colour, so that an old fade cannot write over the new one.
 */
#include "ui/controls/ActivityIndicatorBar.h"

#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Theme.h"

#include <cmath>
#include <numbers>

namespace Talvorn::Ui {

ActivityIndicatorBar::ActivityIndicatorBar() {
    SetColor(END_COLOR);
    SetRaycastTarget(false);
    SetStrokeWidth(Theme::ActivityIndicatorBarStroke);
}

void ActivityIndicatorBar::SetAngle(float degrees) {
    m_Angle = degrees;
    MarkChanged();
}

void ActivityIndicatorBar::DrawPath(cairo_t* cairo) {
    constexpr double centre = kGrid / 2.0;
    const double radians = m_Angle * std::numbers::pi / 180.0;
    // Cairo's y axis points down, hence the minus on the cosine: 0 degrees gives (0, -1), straight
    // up, and 90 gives (1, 0).
    const double dx = std::sin(radians);
    const double dy = -std::cos(radians);
    cairo_move_to(cairo, centre + dx * Theme::ActivityIndicatorBarInner,
                  centre + dy * Theme::ActivityIndicatorBarInner);
    cairo_line_to(cairo, centre + dx * Theme::ActivityIndicatorBarOuter,
                  centre + dy * Theme::ActivityIndicatorBarOuter);
    cairo_stroke(cairo);
}

void ActivityIndicatorBar::Emit() {
    m_Fade.Kill();
    SetColor(START_COLOR);
    // Lasts 0.6 s; 12 bars at 18 a second take about 0.67 s a round, so a bar is grey again just
    // before its next turn.
    Engine::Tween fade(0.0f, 1.0f, EMIT_TIME / EMIT_SPEED, Engine::Ease::Linear);
    fade.OnUpdate([this](float t) { SetColor(Theme::Mix(START_COLOR, END_COLOR, t)); });
    m_Fade = Engine::TweenRunner::Start(*this, std::move(fade));
}

void ActivityIndicatorBar::Off() {
    m_Fade.Kill();
    SetColor(END_COLOR);
}

void ActivityIndicatorBar::OnDisable() {
    Off();
}

} // namespace Talvorn::Ui
