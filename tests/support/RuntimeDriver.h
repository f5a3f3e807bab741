#pragma once

// Helpers that drive a Runtime on its virtual clock in tests:
//
//     Runtime runtime;
//     runtime.LoadScene("Boot");
//     ASSERT_TRUE(TickUntil(runtime, [&] { return runtime.FindScene("Main") != nullptr; }));
//     TickFor(runtime, 5.0);

#include "engine/Runtime.h"

#include <functional>

namespace Talvorn::Testing {

// Ticks until `predicate` holds (checked before every frame, so a predicate that already holds ticks
// nothing). Returns false when it still does not hold after maxFrames frames.
bool TickUntil(Engine::Runtime& runtime, const std::function<bool()>& predicate, int maxFrames = 600);

// Ticks `frames` frames of the runtime's virtual delta.
void TickFrames(Engine::Runtime& runtime, int frames);

// Ticks frames of the runtime's virtual delta until at least `seconds` have passed on its clock;
// returns the number of frames run.
int TickFor(Engine::Runtime& runtime, double seconds);

// The same as an object, for tests that drive one runtime throughout.
class RuntimeDriver {
public:
    explicit RuntimeDriver(Engine::Runtime& runtime) : m_Runtime(runtime) {}

    Engine::Runtime& runtime() { return m_Runtime; }
    void Tick(int frames = 1) { TickFrames(m_Runtime, frames); }
    int TickFor(double seconds) { return Testing::TickFor(m_Runtime, seconds); }
    bool TickUntil(const std::function<bool()>& predicate, int maxFrames = 600) {
        return Testing::TickUntil(m_Runtime, predicate, maxFrames);
    }

private:
    Engine::Runtime& m_Runtime;
};

} // namespace Talvorn::Testing
