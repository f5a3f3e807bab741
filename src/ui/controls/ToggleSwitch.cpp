/*
 * Draws a switch from one pose number between 0 and 1, which sets both the knob's place and the
 * track's colour. Taps and drags meet in Flip, which stores the value, starts the matching
 * animator state and then raises the event. While that state plays, it calls ShowPose on this
 * object. The children are built on first need, so Setup may come before Awake.
 */
#include "ui/controls/ToggleSwitch.h"

#include "engine/render/Image.h"
#include "engine/tween/Animator.h"
#include "ui/Theme.h"
#include "ui/controls/TwoPoseAnimator.h"

#include <algorithm>
#include <memory>

namespace Talvorn::Ui {

namespace {

// One static controller serves all switches, as the target is handed in by each animator. Its
// states cast that target to ToggleSwitch without a check.
std::shared_ptr<const Engine::AnimatorController> SwitchController() {
    static const auto controller = MakeTwoPoseController<ToggleSwitch>(Theme::ToggleMotion, "On", "Off");
    return controller;
}

} // namespace

void ToggleSwitch::Awake() {
    EnsureBuilt();
}

void ToggleSwitch::EnsureBuilt() {
    if (m_Track != nullptr) {
        return;
    }
    m_Track = &AddChild<Engine::Image>("Track");
    m_Track->Layout().Stretch();
    m_Knob = &m_Track->AddChild<Engine::Image>("Knob");
    m_Knob->SetShape(Engine::Image::Shape::Circle);
    m_Knob->SetColor(Theme::KnobColor);
    m_Knob->SetShadow(Theme::KnobShadow);
    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(SwitchController());
    m_Animator->SetTarget(this);
    // ShowPose calls EnsureBuilt again, which returns at once because m_Track is already set.
    ShowPose(m_IsOn ? 1.0f : 0.0f);
}

Engine::Animator& ToggleSwitch::GetAnimator() {
    EnsureBuilt();
    return *m_Animator;
}

void ToggleSwitch::Setup(bool value) {
    EnsureBuilt();
    m_IsOn = value;
    m_Animator->JumpToEnd(value ? "On" : "Off");
}

void ToggleSwitch::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    Flip();
}

void ToggleSwitch::OnDrag(const Engine::PointerEventData& event) {
    // One step of the finger, in layout units whatever the screen's pixel density.
    const float step = event.pixelDelta.x * event.screenWidthRate;
    // Judges the step of a single event, not the whole drag. While on, a step of -12 flips and one
    // of -10 or +12 does not. After a flip the needed direction turns round, so further movement
    // the same way cannot flip it back.
    const bool towardsOtherSide = m_IsOn ? step < -DRAG_THRESHOLD : step > DRAG_THRESHOLD;
    if (towardsOtherSide) {
        Flip();
    }
}

void ToggleSwitch::Flip() {
    EnsureBuilt();
    m_IsOn = !m_IsOn;
    m_Animator->PlayFromStart(m_IsOn ? "On" : "Off");
    // Comes after the value is stored, so IsOn() agrees with the value passed.
    onValueChanged.Invoke(m_IsOn);
}

void ToggleSwitch::ShowPose(float onAmount) {
    EnsureBuilt();
    const float amount = std::clamp(onAmount, 0.0f, 1.0f);
    // The track is a pill of whatever size the screen gave the switch; the knob rides inside it.
    const Engine::Vector2 size = Layout().SizeDelta();
    // A size delta of zero or less gives no usable size, so the theme's size stands in.
    const float height = size.y > 0.0f ? size.y : Theme::ToggleSwitchHeight;
    const float width = size.x > 0.0f ? size.x : Theme::ToggleSwitchWidth;
    m_Track->SetCornerRadius(height / 2.0f);
    m_Track->SetColor(Theme::Mix(Theme::ControlTrackOff, Theme::Accent, amount));
    // For a 50 by 30 switch with an inset of 2, the knob is 26 wide and travels 20: its left edge
    // goes from 2 to 22, which leaves 2 free on the right when on.
    const float knob = height - 2.0f * Theme::KnobInset;
    const float travel = width - 2.0f * Theme::KnobInset - knob;
    m_Knob->Layout().PlaceTopLeft(Theme::KnobInset + travel * amount, Theme::KnobInset, knob, knob);
}

} // namespace Talvorn::Ui
