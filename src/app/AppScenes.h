#pragma once

// The app's scenes, registered by name on a runtime.

#include "engine/Runtime.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Talvorn::App {

// The scene the app starts in: the long-lived services under a persistent root, and the boot run.
inline constexpr std::string_view kBootScene = "Boot";
// The scene the boot run loads when every step has succeeded; it holds InitializeEnd, which routes to
// "FirstSetup" or "Main".
inline constexpr std::string_view kLaunchScene = "Launch";
// The key of the persistent root holding the services.
inline constexpr std::string_view kServicesRootKey = "Services";

// Which way a boot went: the scene it routes to.
enum class StartOutcome { Booted, FirstBoot, BootFailed };

// What the drawing side of the app adds to its scenes; without it (the command-line tool) nothing of
// fonts or drawing is loaded.
struct AppSceneHooks {
    // Adds objects under the services root; each returned object is also a boot step, run right after
    // the text tables are loaded.
    std::function<std::vector<Engine::ScreenObject*>(Engine::ScreenObject& services)> addServices;
    // Builds the page a boot routes to ("Main", "FirstSetup", "BootError") while those screens are not
    // built; unset, the scenes are not registered.
    std::function<void(Engine::Scene& scene, StartOutcome outcome)> buildPage;
};

void RegisterAppScenes(Engine::Runtime& runtime, const AppSceneHooks& hooks = {});

// Ticks a runtime whose boot scene was loaded until the boot run has ended and the app has routed on
// (a few frames more), for runs without a host. True when every step succeeded; false when one failed
// or the boot did not end within `maxFrames`.
bool TickThroughBoot(Engine::Runtime& runtime, int maxFrames = 600);

} // namespace Talvorn::App
