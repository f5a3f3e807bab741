/*
 * Advances the frame time by one delta per frame: given, measured or default. A refused argument
 * throws before any member changes.
 */
#include "engine/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Talvorn::Engine {

double FrameClock::BeginFrame(std::optional<double> explicitDelta, double defaultDelta) {
    if (explicitDelta && (!std::isfinite(*explicitDelta) || *explicitDelta < 0.0)) {
        throw std::invalid_argument("a frame's delta time must be a finite, non-negative number of seconds");
    }
    double delta = explicitDelta.value_or(defaultDelta);
    if (m_Mode == ClockMode::Real) {
        auto now = std::chrono::steady_clock::now();
        if (!explicitDelta && m_LastFrame) {
            // With the default maximum, a stall of 2 s counts as 1/3 s.
            delta = std::min(std::chrono::duration<double>(now - *m_LastFrame).count(), m_MaxDelta);
        }
        // Remembered after an explicit delta too, so the next measurement spans one frame only.
        m_LastFrame = now;
    }
    m_Delta = delta;
    m_Time += delta;
    return delta;
}

void FrameClock::SetMaxDeltaTime(double seconds) {
    // The negated test also refuses NaN.
    if (!(seconds > 0.0)) {
        throw std::invalid_argument("the largest frame delta must be positive");
    }
    m_MaxDelta = seconds;
}

} // namespace Talvorn::Engine
