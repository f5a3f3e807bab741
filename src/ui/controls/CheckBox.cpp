/*
 * A tap flips the stored value, starts the matching animation and then tells the listeners. The
 * animation drives ShowPose, which turns one amount from 0 to 1 into the fill, the outline and the
 * length of the mark. The children are built on first use, so the public setters also work before
 * Awake.
 */
#include "ui/controls/CheckBox.h"

#include "engine/render/DrawnIcon.h"
#include "engine/render/Image.h"
#include "engine/tween/Animator.h"
#include "ui/Theme.h"
#include "ui/controls/TwoPoseAnimator.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <memory>

namespace Talvorn::Ui {

namespace {

std::shared_ptr<const Engine::AnimatorController> CheckController() {
    static const auto controller =
        MakeTwoPoseController<CheckBox>(Theme::CheckMotion, "Checked", "Unchecked");
    return controller;
}

// The check mark on the icon grid, drawn up to `progress` of its length (short stroke, then long).
void DrawCheckMark(cairo_t* cairo, float progress) {
    if (progress <= 0.0f) {
        return;
    }
    constexpr double startX = 12.0, startY = 25.0, cornerX = 20.5, cornerY = 33.0, endX = 36.0, endY = 15.5;
    // The strokes are about 11.67 and 23.38 long, 35.05 together. At progress 0.5 the pen covers
    // 17.52: the whole short stroke plus 5.85, a quarter of the long one, ending near (24.4,
    // 28.6).
    const double first = std::hypot(cornerX - startX, cornerY - startY);
    const double second = std::hypot(endX - cornerX, endY - cornerY);
    const double length = (first + second) * std::min(progress, 1.0f);
    cairo_set_line_width(cairo, Theme::CheckMarkStroke);
    cairo_move_to(cairo, startX, startY);
    if (length <= first) {
        const double share = length / first;
        cairo_line_to(cairo, startX + (cornerX - startX) * share, startY + (cornerY - startY) * share);
    } else {
        const double share = (length - first) / second;
        cairo_line_to(cairo, cornerX, cornerY);
        cairo_line_to(cairo, cornerX + (endX - cornerX) * share, cornerY + (endY - cornerY) * share);
    }
    cairo_stroke(cairo);
}

} // namespace

void CheckBox::Awake() {
    EnsureBuilt();
}

void CheckBox::EnsureBuilt() {
    if (m_Box != nullptr) {
        return;
    }
    m_Box = &AddChild<Engine::Image>("Box");
    m_Box->Layout().Stretch();
    m_Box->SetCornerRadius(Theme::CheckBoxRadius);
    m_Mark = &m_Box->AddChild<Engine::DrawnIcon>("Mark");
    m_Mark->Layout().Stretch();
    m_Mark->SetColor(Theme::KnobColor);
    m_Mark->SetRaycastTarget(false);
    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(CheckController());
    m_Animator->SetTarget(this);
    // ShowPose calls EnsureBuilt again; that call returns at once because m_Box is set, so m_Mark
    // must exist by now.
    ShowPose(m_IsChecked ? 1.0f : 0.0f);
}

Engine::Animator& CheckBox::GetAnimator() {
    EnsureBuilt();
    return *m_Animator;
}

void CheckBox::Setup(bool value) {
    EnsureBuilt();
    m_IsChecked = value;
    // Runs even when the value is unchanged, unlike SetChecked, so the pose is always put at its
    // end.
    m_Animator->JumpToEnd(value ? "Checked" : "Unchecked");
}

void CheckBox::SetChecked(bool value) {
    EnsureBuilt();
    if (value == m_IsChecked) {
        return;
    }
    m_IsChecked = value;
    m_Animator->PlayFromStart(value ? "Checked" : "Unchecked");
}

void CheckBox::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    // The value changes before the event, so a listener that asks IsChecked gets the new one.
    SetChecked(!m_IsChecked);
    onValueChanged.Invoke(m_IsChecked);
}

void CheckBox::ShowPose(float checkedAmount) {
    EnsureBuilt();
    // Keeps the colour mix within its two ends should an easing curve overshoot.
    const float amount = std::clamp(checkedAmount, 0.0f, 1.0f);
    // The outline gives way to the accent fill as the box checks.
    m_Box->SetColor(Theme::Mix(Theme::Background, Theme::Accent, amount));
    m_Box->SetStroke(Theme::Mix(Theme::ControlBorder, Theme::Accent, amount), Theme::ControlStroke);
    // The amount is captured by value, so the path can be drawn after this call has returned.
    m_Mark->SetPath([amount](cairo_t* cairo) { DrawCheckMark(cairo, amount); });
}

} // namespace Talvorn::Ui
