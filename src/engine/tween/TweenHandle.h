#pragma once

#include <memory>

namespace Talvorn::Engine {

class Tween;

// A caller's hold on a running tween. Copies refer to the same tween; an empty handle reads not running.
class TweenHandle {
public:
    struct State {
        Tween* tween = nullptr; // valid while running
        bool running = true;
        bool killed = false;
    };

    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<State> state) : m_State(std::move(state)) {}

    bool IsRunning() const { return m_State && m_State->running; }
    // Stops it where it is; no more updates, no completion.
    void Kill();
    // Runs it to its end now: end values and completion callbacks, then it stops.
    void Complete();
    // Position in its current segment, 0..1; 1 once it has completed, 0 when empty or killed early.
    double NormalizedTime() const;

private:
    std::shared_ptr<State> m_State;
};

} // namespace Talvorn::Engine
