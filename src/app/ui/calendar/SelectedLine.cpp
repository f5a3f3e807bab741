/*
 * Strokes a dashed line between two points and moves its dashes a step on each update. The setters
 * and Update mark the node changed, and Draw turns the stored pattern offset into a cairo dash
 * offset. Setting a target also makes the line visible, while setting the origin does not.
 */
#include "app/ui/calendar/SelectedLine.h"

#include "ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

SelectedLine::SelectedLine() {
    SetRaycastTarget(false);
    SetColor(Theme::InputShiftAccent);
}

void SelectedLine::SetOrigin(Engine::Vector2 origin) {
    m_Origin = origin;
    MarkChanged();
}

void SelectedLine::SetTargetPosition(Engine::Vector2 target) {
    m_Target = target;
    m_Visible = true;
    MarkChanged();
}

void SelectedLine::SetLineVisible(bool visible) {
    if (m_Visible != visible) {
        m_Visible = visible;
        MarkChanged();
    }
}

float SelectedLine::Length() const {
    return std::hypot(m_Target.x - m_Origin.x, m_Target.y - m_Origin.y);
}

void SelectedLine::Update() {
    // A hidden line keeps its offset, so the dashes go on from there when it is shown again.
    if (!m_Visible) {
        return;
    }
    // The offset wraps within one repeat, which is seamless because a dash and its gap add up to
    // exactly one repeat.
    m_PatternOffset = std::fmod(m_PatternOffset + Theme::StampLineSpeed, 1.0f);
    MarkChanged();
}

Engine::ScreenRect SelectedLine::VisualBounds() const {
    // Round caps and the stroke reach half a line width beyond the end points; a full width on
    // each side covers them.
    const float pad = Theme::StampLineWidth;
    const float left = std::min(m_Origin.x, m_Target.x) - pad;
    const float top = std::min(m_Origin.y, m_Target.y) - pad;
    return {left, top, std::abs(m_Origin.x - m_Target.x) + 2.0f * pad,
            std::abs(m_Origin.y - m_Target.y) + 2.0f * pad};
}

void SelectedLine::Draw(Engine::DrawContext& context) {
    if (!m_Visible || Length() < 1.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    // The save and restore keep the width, cap and dash settings from reaching whatever is drawn
    // next.
    cairo_save(cairo);
    context.SetSource(GetColor());
    cairo_set_line_width(cairo, Theme::StampLineWidth);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    const double dashes[] = {Theme::StampLineDash, Theme::StampLineRepeat - Theme::StampLineDash};
    // Drawn from the panel end, so a growing offset runs the dashes towards the day.
    const double offset = -static_cast<double>(m_PatternOffset) * Theme::StampLineRepeat;
    // A negative offset shifts the pattern forward along the path: at 0.25 the dashes sit a
    // quarter repeat nearer the target.
    cairo_set_dash(cairo, dashes, 2, offset);
    cairo_move_to(cairo, m_Origin.x, m_Origin.y);
    cairo_line_to(cairo, m_Target.x, m_Target.y);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

} // namespace Marrowgate::MonthCalendar
