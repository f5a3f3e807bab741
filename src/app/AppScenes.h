#pragma once

// The app's scenes, registered by name on a runtime.

#include "app/StatusScreen.h"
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

// "Main", "FirstSetup" and "BootError" show the status page (StatusScreen.h) until the calendar
// screens, the first setup and the boot error page exist; `status` gives the page its texts.
void RegisterAppScenes(Engine::Runtime& runtime, const StatusSource& status = {});

// Ticks a runtime whose boot scene was loaded until the boot run has ended and the app has routed on
// (a few frames more), for runs without a host. True when every step succeeded; false when one failed
// or the boot did not end within `maxFrames`.
bool TickThroughBoot(Engine::Runtime& runtime, int maxFrames = 600);

} // namespace Talvorn::App
