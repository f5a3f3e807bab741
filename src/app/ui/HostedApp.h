#pragma once

// The app shown by a host: the engine's runner with what the app adds (the gallery, and the demo
// sweep of a scroll view while measuring the frame rate).

#include "engine/host/HostRunner.h"

#include <string>

namespace Talvorn::Engine {
class Runtime;
}

namespace Talvorn::App {

struct HostedAppOptions {
    Engine::HostRunOptions host;
    // Window: the first scroll view is swept up and down while the app runs.
    bool autoScroll = false;
};

class HostedApp {
public:
    // Engine::HostRunner::Run with the app's options.
    static int Run(Engine::Runtime& runtime, const HostedAppOptions& options);

    // The gallery: registers and loads it on a fresh runtime, then Run().
    static int RunGallery(const HostedAppOptions& options, const std::string& assetsDirectory);
};

} // namespace Talvorn::App
