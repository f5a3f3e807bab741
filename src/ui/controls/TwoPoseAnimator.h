#pragma once

// The animator of a control that eases between two poses (off 0, on 1: a switch's knob, a check mark, a
// radio's dot). The state named `onState` eases the pose up to 1, `offState` down to 0, over the motion's
// time and easing; `T::ShowPose(float)` draws a pose.

#include "engine/tween/Animator.h"
#include "ui/Theme.h"

#include <memory>
#include <string>

namespace Talvorn::Ui {

template <class T>
std::shared_ptr<const Engine::AnimatorController>
MakeTwoPoseController(const Motion& motion, std::string onState, std::string offState) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    const auto state = [motion](bool on) {
        return Engine::AnimatorState{motion.seconds, false, "Base",
                                     [motion, on](Engine::ScreenObject& target, float t) {
                                         const float eased = Engine::Easing::Evaluate(motion.ease, t);
                                         static_cast<T&>(target).ShowPose(on ? eased : 1.0f - eased);
                                     }};
    };
    controller->AddState(std::move(onState), state(true));
    controller->AddState(std::move(offState), state(false));
    return controller;
}

} // namespace Talvorn::Ui
