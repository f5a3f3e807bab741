/*
 * Builds one animator controller on the first call and hands the same one to each later caller.
 * Its states hold no poses: each eases the raw time and passes it, with the state's own name, to
 * the target's ShowTransitionPose.
 */
#include "ui/frame/NavigationHeaderAnimations.h"

#include "engine/tween/Easing.h"
#include "ui/Theme.h"
#include "ui/frame/NavigationHeader.h"

#include <string>

namespace Talvorn::Ui::Detail {

std::shared_ptr<const Engine::AnimatorController> NavigationHeaderController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        for (const char* name : {"PushFromTop", "Push", "PopTop", "Pop"}) {
            const Motion motion = Theme::NavigationMove;
            made->AddState(name,
                           Engine::AnimatorState{
                               motion.seconds, false, "Base",
                               [motion, state = std::string(name)](Engine::ScreenObject& target, float t) {
                                   // The cast is unchecked, so these states may be played only on
                                   // a NavigationHeader.
                                   static_cast<NavigationHeader&>(target).ShowTransitionPose(
                                       state, Engine::Easing::Evaluate(motion.ease, t));
                               }});
        }
        return std::shared_ptr<const Engine::AnimatorController>(made);
    }();
    return controller;
}

} // namespace Talvorn::Ui::Detail
