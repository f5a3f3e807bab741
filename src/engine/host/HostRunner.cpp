/*
 * Runs a runtime to its end in one of two ways and turns the outcome into an exit code, with
 * failures printed to stderr. A headless run drives a HeadlessHost with a script file; a window
 * run loops over SdlHost frames until the host stops, and can measure its frame rate on the way.
 * Both finish with one extra tick so that quitting is delivered.
 */
#include "engine/host/HostRunner.h"

#include "base/Log.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptDriver.h"
#include "engine/host/SdlHost.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <stdexcept>

namespace Talvorn::Engine {

namespace {

int RunHeadless(Runtime& runtime, const HostRunOptions& options) {
    if (options.script.empty()) {
        std::fputs("talvorn: --headless needs --script FILE\n", stderr);
        return 1;
    }
    HeadlessHost host(runtime, options.pixelWidth, options.pixelHeight);
    host.Frames(2); // the scene loads and lays out
    ScriptDriver driver(host, options.outputDirectory);
    const ScriptDriver::Result result = driver.RunFile(options.script);
    // Comes before the result is looked at, so a failed script also quits the runtime in order.
    runtime.Quit();
    runtime.Tick();
    if (!result.ok) {
        std::fprintf(stderr, "talvorn: %s\n", result.message.c_str());
        return 1;
    }
    return 0;
}

int RunWindow(Runtime& runtime, const HostRunOptions& options) {
    SdlHost host(runtime, SdlHost::Options{});
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t firstFrame = 0;
    std::uint64_t firstDrawn = 0;
    while (host.RunFrame()) {
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (options.onWindowFrame) {
            options.onWindowFrame(elapsed);
        }
        // Zero marks the baseline as not yet taken; both counters are read together so the report
        // covers the same span.
        if (firstFrame == 0 && elapsed >= 1.0) {
            firstFrame = host.FramesPresented(); // measure after the start-up second
            firstDrawn = host.GetRenderer().FramesDrawn();
        }
        // With measureSeconds 5 the report comes at 6 s, and 300 frames since the baseline give
        // 60.0 per second.
        if (options.measureSeconds > 0.0 && elapsed >= 1.0 + options.measureSeconds) {
            const double frames = static_cast<double>(host.FramesPresented() - firstFrame);
            const auto drawn = host.GetRenderer().FramesDrawn() - firstDrawn;
            const std::string report =
                fmt::format("Window frame rate: {:.1f} frames per second over {:.1f} s ({} of them redrawn)",
                            frames / options.measureSeconds, options.measureSeconds, drawn);
            Base::Log::Info(report);
            std::printf("%s\n", report.c_str());
            runtime.Quit();
        }
    }
    runtime.Tick(); // the frame in which quitting is delivered
    return 0;
}

} // namespace

int HostRunner::Run(Runtime& runtime, const HostRunOptions& options) {
    if (options.headless) {
        return RunHeadless(runtime, options);
    }
    if (!SdlHost::DisplayAvailable()) {
        std::fputs("talvorn: no display to open the window on (use --headless --script FILE)\n", stderr);
        return 1;
    }
    // Only runtime_error becomes an exit code here; other exceptions pass to the caller.
    try {
        return RunWindow(runtime, options);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "talvorn: %s\n", error.what());
        return 1;
    }
}

} // namespace Talvorn::Engine
