/*
 * Plays a button's press feedback by scaling the animator's target. OnPress and OnRelease mark the
 * start and end of a hold, and Update checks in between whether the pointer is still over the
 * target. Two states are kept apart: m_IsPressed says a hold is going on, while the "pressed" flag
 * says which pose was played last. ShowPressed sets that flag and starts the matching animation
 * together, so the two stay in step.
 */
#include "ui/controls/ButtonAnimatorController.h"

#include "engine/Runtime.h"
#include "engine/input/HitTest.h"
#include "engine/input/InputSystem.h"
#include "ui/Theme.h"

#include <memory>

namespace Talvorn::Ui {

namespace {

// Built on the first call and shared by every button; the states capture only their two scales and
// receive the target as an argument, so they hold nothing of a single button.
std::shared_ptr<const Engine::AnimatorController> PressController() {
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        const auto state = [](float from, float to) {
            return Engine::AnimatorState{
                Theme::PressMotion.seconds, false, "Base", [from, to](Engine::ScreenObject& target, float t) {
                    const float scale =
                        from + (to - from) * Engine::Easing::Evaluate(Theme::PressMotion.ease, t);
                    target.Layout().scale = {scale, scale};
                }};
        };
        c->AddState("Pressed", state(1.0f, Theme::PressedScale));
        c->AddState("Released", state(Theme::PressedScale, 1.0f));
        return c;
    }();
    return controller;
}

} // namespace

ButtonAnimatorController::ButtonAnimatorController() {
    SetController(PressController());
}

void ButtonAnimatorController::SetPaused(bool paused) {
    m_Paused = paused;
    // Ends a running hold, since Update does nothing while paused and could not bring the button
    // back to full size.
    if (paused && m_IsPressed) {
        m_IsPressed = false;
        ShowPressed(false);
    }
}

void ButtonAnimatorController::OnPress() {
    if (m_Paused) {
        return;
    }
    m_IsPressed = true;
    ShowPressed(true);
}

void ButtonAnimatorController::OnRelease() {
    // Read before the hold ends: if the finger had already slid off, "Released" has been played
    // and must not start again.
    const bool shown = GetBool(kPressedFlag);
    m_IsPressed = false;
    if (shown) {
        ShowPressed(false);
    }
}

void ButtonAnimatorController::ShowPressed(bool pressed) {
    if (Engine::ScreenObject* target = Target()) {
        // Shrink towards the middle, not towards the corner the screen placed the button by.
        target->Layout().pivot = {0.5f, 0.5f};
    }
    SetBool(kPressedFlag, pressed);
    PlayFromStart(pressed ? "Pressed" : "Released");
}

bool ButtonAnimatorController::PointerIsOverTarget() const {
    Engine::ScreenObject* target = Target();
    auto* input = GetRuntime().FindSubsystem<Engine::InputSystem>();
    if (target == nullptr || input == nullptr) {
        return false;
    }
    // The hit is often a child such as a label or picture, so the walk goes up through the parents
    // until it meets the target.
    for (Engine::ScreenObject* hit = Engine::HitTest::Raycast(GetRuntime(), input->LastPosition());
         hit != nullptr; hit = hit->Parent()) {
        if (hit == target) {
            return true;
        }
    }
    return false;
}

void ButtonAnimatorController::Update() {
    if (!m_IsPressed || m_Paused) {
        return;
    }
    auto* input = GetRuntime().FindSubsystem<Engine::InputSystem>();
    if (input == nullptr || !input->IsPointerDown()) {
        // The release went elsewhere (a cancelled touch).
        OnRelease();
        return;
    }
    const bool over = PointerIsOverTarget();
    // Only a change starts an animation; without this test it would restart from its first frame
    // on every update.
    if (over != GetBool(kPressedFlag)) {
        ShowPressed(over);
    }
}

} // namespace Talvorn::Ui
