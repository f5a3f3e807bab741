/*
 * Passes pointer down and up to a press animator and turns a click into onClicked, so the dip and
 * the event work independently.
 */
#include "ui/controls/CustomButton.h"

#include "ui/controls/ButtonAnimatorController.h"

namespace Talvorn::Ui {

void CustomButton::Awake() {
    PressAnimator();
}

ButtonAnimatorController& CustomButton::PressAnimator() {
    // Created on first use, whether by Awake, a caller or a press, and never twice.
    if (m_PressAnimator == nullptr) {
        m_PressAnimator = &AddChild<ButtonAnimatorController>("PressAnimator");
        m_PressAnimator->SetTarget(this);
    }
    return *m_PressAnimator;
}

void CustomButton::OnPointerDown(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    PressAnimator().OnPress();
}

void CustomButton::OnPointerUp(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    PressAnimator().OnRelease();
}

void CustomButton::OnPointerClick(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    onClicked.Invoke();
}

} // namespace Talvorn::Ui
