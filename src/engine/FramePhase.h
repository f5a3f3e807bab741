#pragma once

namespace Talvorn::Engine {

// The places in a frame where hosts and later systems (input, tweens, layout, drawing) plug in through
// Runtime::AddPhaseCallback. See Runtime::Tick for the whole order.
enum class FramePhase {
    Input,           // first: the host feeds input events
    PointerDispatch, // pointer events reach the objects under the pointer
    Tweens,          // after the steps phase, before LateUpdate
    Layout,          // after destroys and scene loads
    Draw,            // last
};

} // namespace Talvorn::Engine
