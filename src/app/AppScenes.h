#pragma once

// The app's scenes, registered by name on a runtime.

#include "engine/Runtime.h"

#include <string_view>

namespace Talvorn::App {

// The scene the app starts in: the long-lived services under a persistent root, and the boot run.
inline constexpr std::string_view kBootScene = "Boot";
// The scene the boot run loads when every step has succeeded; it holds InitializeEnd, which routes to
// "FirstSetup" or "Main".
inline constexpr std::string_view kLaunchScene = "Launch";
// The key of the persistent root holding the services.
inline constexpr std::string_view kServicesRootKey = "Services";

void RegisterAppScenes(Engine::Runtime& runtime);

} // namespace Talvorn::App
