/*
 * Advances a Runtime frame by frame until a condition holds, a frame count is reached or virtual
 * time has passed.
 */
#include "support/RuntimeDriver.h"

#include "engine/StepScheduler.h"

namespace Talvorn::Testing {

bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& predicate, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (predicate()) {
            return true;
        }
        runtime.Tick();
    }
    // The last frame may have made it true; with maxFrames 0 this is the only check.
    return predicate();
}

void TickFrames(Engine::Runtime& runtime, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        runtime.Tick();
    }
}

int TickFor(Engine::Runtime& runtime, double seconds) {
    const double end = runtime.Time() + seconds;
    int frames = 0;
    // The tolerance keeps rounding in the clock from costing an extra frame.
    while (runtime.Time() + Engine::Detail::StepScheduler::kTimeTolerance < end) {
        runtime.Tick();
        ++frames;
    }
    return frames;
}

} // namespace Talvorn::Testing
