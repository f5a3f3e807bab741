#pragma once

#include "engine/tween/AnimatorController.h"

#include <memory>

namespace Talvorn::Ui::Detail {

// The navigation header's four transitions: "PushFromTop" (the first push over the root, the back
// button fades in), "Push", "PopTop" (back to the root, the back button fades out) and "Pop". Each runs
// for the theme's NavigationMove and draws its poses through NavigationHeader::ShowTransitionPose.
std::shared_ptr<const Engine::AnimatorController> NavigationHeaderController();

} // namespace Talvorn::Ui::Detail
