/*
 * Reports clicks together with a stored id and scales the button through two animator states. The
 * animator child is built on first need, and GetAnimator is the way in for SizeUp, SizeDown and
 * SetDefault. Both states write the pivot and scale of the button's own layout, not of a child.
 */
#include "ui/controls/RightEndButton.h"

#include "engine/tween/Animator.h"
#include "ui/Theme.h"

#include <memory>

namespace Talvorn::Ui {

namespace {

std::shared_ptr<const Engine::AnimatorController> SizeController() {
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        const auto state = [](float from, float to) {
            return Engine::AnimatorState{Theme::SizeMotion.seconds, false, RightEndButton::SizeLayer,
                                         [from, to](Engine::ScreenObject& target, float t) {
                                             // Blends by the eased time: from 1.0 to 1.2, an eased
                                             // value of 0.5 gives 1.1.
                                             const float scale =
                                                 from + (to - from) * Engine::Easing::Evaluate(
                                                                          Theme::SizeMotion.ease, t);
                                             // Scaling works around the pivot, so the centre makes
                                             // the button grow evenly on its sides.
                                             target.Layout().pivot = {0.5f, 0.5f};
                                             target.Layout().scale = {scale, scale};
                                         }};
        };
        c->AddState("SizeUp", state(1.0f, Theme::SizeUpScale));
        c->AddState("SizeDown", state(Theme::SizeUpScale, 1.0f));
        return c;
    }();
    return controller;
}

} // namespace

void RightEndButton::Awake() {
    EnsureBuilt();
}

void RightEndButton::EnsureBuilt() {
    if (m_Animator != nullptr) {
        return;
    }
    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(SizeController());
    m_Animator->SetTarget(this);
}

Engine::Animator& RightEndButton::GetAnimator() {
    EnsureBuilt();
    return *m_Animator;
}

// Until this is called, a click reports kNoID.
void RightEndButton::Setup(int id, std::string_view title) {
    m_ButtonID = id;
    SetText(title);
}

void RightEndButton::OnClick() {
    onClickWithID.Invoke(m_ButtonID);
}

void RightEndButton::SizeUp() {
    GetAnimator().PlayFromStart("SizeUp");
}

// Starts at Theme::SizeUpScale whatever the current scale is, so it belongs after SizeUp.
void RightEndButton::SizeDown() {
    GetAnimator().PlayFromStart("SizeDown");
}

// SizeDown ends at scale 1, so its end pose doubles as the resting size.
void RightEndButton::SetDefault() {
    GetAnimator().JumpToEnd("SizeDown");
}

} // namespace Talvorn::Ui
