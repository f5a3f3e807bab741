#pragma once

#include <chrono>
#include <optional>

namespace Talvorn::Engine {

enum class ClockMode {
    Virtual, // time moves only by the deltas the frames are given: tests, headless runs
    Real,    // time follows std::chrono::steady_clock: the window
};

// The time of the frame loop: time since the first frame and the delta of the current frame.
class FrameClock {
public:
    // A real frame longer than this (a stall, a debugger stop) advances the clock by this much only,
    // so that animations and waits do not jump.
    static constexpr double kDefaultMaxDeltaTime = 1.0 / 3.0;

    explicit FrameClock(ClockMode mode) : m_Mode(mode) {}

    ClockMode Mode() const { return m_Mode; }
    // Starts a frame. The delta is `explicitDelta` when given; otherwise, on the virtual clock,
    // `defaultDelta`, and on the real clock the measured time since the previous frame (defaultDelta
    // for the first frame), at most MaxDeltaTime().
    double BeginFrame(std::optional<double> explicitDelta, double defaultDelta);

    double Time() const { return m_Time; }
    double DeltaTime() const { return m_Delta; }
    double MaxDeltaTime() const { return m_MaxDelta; }
    void SetMaxDeltaTime(double seconds);

private:
    ClockMode m_Mode;
    double m_Time = 0.0;
    double m_Delta = 0.0;
    double m_MaxDelta = kDefaultMaxDeltaTime;
    std::optional<std::chrono::steady_clock::time_point> m_LastFrame;
};

} // namespace Talvorn::Engine
