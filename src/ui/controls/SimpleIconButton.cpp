/*
 * Plays a short dip in scale when clicked and can remove the button once the dip is over. The
 * animator child is built on first need, and its one state writes the scale of the button itself.
 * The action given to Setup is stored in onClick, apart from the OnClick override that starts the
 * dip.
 */
#include "ui/controls/SimpleIconButton.h"

#include "engine/tween/Animator.h"
#include "ui/Theme.h"

#include <cmath>
#include <memory>

namespace Talvorn::Ui {

namespace {

std::shared_ptr<const Engine::AnimatorController> DipController() {
    static const auto controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>();
        // Down to the pressed size and back up, both halves eased like a press.
        c->AddState("Pressed", {Theme::PressMotion.seconds * 2.0, false, "Base",
                                [](Engine::ScreenObject& target, float t) {
                                    // Folds the time into a rise and a fall: t of 0.25 and 0.75
                                    // both give 0.5, t of 0.5 gives 1, and both ends give 0. The
                                    // state lasts twice the press time, so each half gets the full
                                    // press time.
                                    const float half = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
                                    const float eased =
                                        Engine::Easing::Evaluate(Theme::PressMotion.ease, half);
                                    const float scale = 1.0f + (Theme::PressedScale - 1.0f) * eased;
                                    target.Layout().pivot = {0.5f, 0.5f};
                                    target.Layout().scale = {scale, scale};
                                }});
        return c;
    }();
    return controller;
}

} // namespace

void SimpleIconButton::Awake() {
    EnsureBuilt();
}

void SimpleIconButton::EnsureBuilt() {
    if (m_Animator != nullptr) {
        return;
    }
    m_Animator = &AddChild<Engine::Animator>("Animator");
    m_Animator->SetController(DipController());
    m_Animator->SetTarget(this);
}

Engine::Animator& SimpleIconButton::GetAnimator() {
    EnsureBuilt();
    return *m_Animator;
}

void SimpleIconButton::Setup(float x, float y, std::function<void()> action) {
    const Engine::Vector2 size = Layout().SizeDelta();
    // The size is read before placing, as PlaceTopLeft takes it anew; std::abs keeps a negative
    // size delta from being passed on.
    Layout().PlaceTopLeft(x, y, std::abs(size.x), std::abs(size.y));
    onClick = std::move(action);
}

void SimpleIconButton::OnClick() {
    GetAnimator().PlayFromStart("Pressed", [this](const std::string&) {
        // The flag is read when the dip ends, not at the click, so a change made meanwhile still
        // counts.
        if (m_DestroyOnClick) {
            Destroy(this);
        }
    });
}

} // namespace Talvorn::Ui
