#pragma once

#include <functional>
#include <string>

namespace Talvorn::Engine {

class Runtime;

// How a runtime is shown: in a window when a display is there, or headless running a script.
struct HostRunOptions {
    bool headless = false;             // never open a window
    std::string script;                // headless: the script to run (required)
    std::string outputDirectory = "."; // headless: where `shot` writes
    int pixelWidth = 1080;             // headless picture size
    int pixelHeight = 2340;
    // Window: after this many seconds the window closes and the frame rate is logged (0: run until
    // closed).
    double measureSeconds = 0.0;
    // Window: called after every frame with the seconds since the window opened (a demo's motion).
    std::function<void(double elapsedSeconds)> onWindowFrame;
};

class HostRunner {
public:
    // Runs a runtime whose first scene is already requested (made with ClockMode::Real when a window
    // will show, ClockMode::Virtual for headless runs): a window (SdlHost) unless headless or
    // no display is there, else the headless host with the script. Returns the exit code: 0 on
    // success; 1 when the script failed or no window could be opened.
    static int Run(Runtime& runtime, const HostRunOptions& options);
};

} // namespace Talvorn::Engine
