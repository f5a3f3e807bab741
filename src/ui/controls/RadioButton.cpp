/*
 * Draws the button as two stacked circles and moves between them through a single pose number from
 * 0 to 1. The children are built on first need, so the public calls that use them work even before
 * Awake. SetOn stores the value and starts an animator state, which in turn calls ShowPose on this
 * object with the eased amount. A click stores the new value before it runs the callback, so the
 * listener already sees IsOn() as true.
 */
#include "ui/controls/RadioButton.h"

#include "engine/render/Image.h"
#include "engine/tween/Animator.h"
#include "ui/Theme.h"
#include "ui/controls/TwoPoseAnimator.h"

#include <algorithm>
#include <memory>

namespace Talvorn::Ui {

namespace {

// The controller keeps no button of its own: the animator hands the target to it, so one static
// copy serves all radio buttons. Its states cast that target to RadioButton without a check.
std::shared_ptr<const Engine::AnimatorController> RadioController() {
    static const auto controller = MakeTwoPoseController<RadioButton>(Theme::CheckMotion, "On", "Off");
    return controller;
}

} // namespace

void RadioButton::Awake() {
    EnsureBuilt();
}

void RadioButton::EnsureBuilt() {
    // m_Off is the first child stored, so the EnsureBuilt inside the closing ShowPose returns here
    // and does not recurse.
    if (m_Off != nullptr) {
        return;
    }
    m_Off = &AddChild<Engine::Image>("Off");
    m_Off->Layout().Stretch();
    m_Off->SetShape(Engine::Image::Shape::Circle);
    m_Off->SetColor(Theme::Background);
    m_Off->SetStroke(Theme::ControlBorder, Theme::ControlStroke);
    m_On = &AddChild<Engine::Image>("On");
    m_On->Layout().Stretch();
    m_On->SetShape(Engine::Image::Shape::Circle);
    m_On->SetColor(Theme::Background);
    m_On->SetStroke(Theme::Accent, Theme::ControlStroke);
    m_Dot = &m_On->AddChild<Engine::Image>("Dot");
    m_Dot->SetShape(Engine::Image::Shape::Circle);
    m_Dot->SetColor(Theme::Accent);
    // Centres the dot by its share of the ring: a share of 0.5 would give anchors from 0.25 to
    // 0.75.
    m_Dot->Layout().SetAnchors({0.5f - Theme::RadioDotShare / 2.0f, 0.5f - Theme::RadioDotShare / 2.0f},
                               {0.5f + Theme::RadioDotShare / 2.0f, 0.5f + Theme::RadioDotShare / 2.0f});
    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(RadioController());
    m_Animator->SetTarget(this);
    ShowPose(m_IsOn ? 1.0f : 0.0f);
}

Engine::Animator& RadioButton::GetAnimator() {
    EnsureBuilt();
    return *m_Animator;
}

void RadioButton::SetOn(bool on, bool animate) {
    EnsureBuilt();
    const bool changed = on != m_IsOn;
    m_IsOn = on;
    // The jump runs even for an unchanged value, while an animated call with the same value leaves
    // the animator alone and does not restart the motion.
    if (!animate) {
        m_Animator->JumpToEnd(on ? "On" : "Off");
    } else if (changed) {
        m_Animator->PlayFromStart(on ? "On" : "Off");
    }
}

void RadioButton::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    if (m_IsOn) {
        return;
    }
    SetOn(true, true);
    if (m_OnActive) {
        m_OnActive(m_ID);
    }
}

void RadioButton::ShowPose(float onAmount) {
    EnsureBuilt();
    const float amount = std::clamp(onAmount, 0.0f, 1.0f);
    m_On->SetColor(Theme::Background.WithAlpha(amount));
    m_On->SetStroke(Theme::Accent.WithAlpha(amount), Theme::ControlStroke);
    m_On->SetActive(amount > 0.0f);
    // The dot grows out of the centre.
    m_Dot->Layout().scale = {amount, amount};
}

} // namespace Talvorn::Ui
