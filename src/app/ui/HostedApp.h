#pragma once

// The app shown by a host: the engine's runner with what the app adds (the gallery, and the demo
// sweep of a scroll view or paging of the month calendar while measuring the frame rate).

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
    // Window: the month calendar pages on and on while the app runs, a slide starting as soon as the
    // last one ended (a year forward, then a year back).
    bool autoPage = false;
};

class HostedApp {
public:
    // Engine::HostRunner::Run with the app's options.
    static int Run(Engine::Runtime& runtime, const HostedAppOptions& options);

    // The gallery: registers and loads it on a fresh runtime, then Run().
    static int RunGallery(const HostedAppOptions& options, const std::string& assetsDirectory);
};

} // namespace Talvorn::App
