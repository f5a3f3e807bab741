#pragma once

#include "engine/tween/Easing.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Talvorn::Engine {

// A value running from `from` to `to` over `duration` seconds along an easing curve, as data: Step
// it by the frame time and it reports whether it still runs. Builder calls apply to the last segment,
// so a chain reads in order:
//
//     Tween(0, 1, 0.25, Ease::OutCubic).OnUpdate(setAlpha)
//         .Then(Tween(1, 0, 0.25)).OnUpdate(setAlpha).OnComplete(close);
//
// Each segment calls its OnUpdate with the value of every step it runs in (the end value exactly on
// its last step), then its OnComplete; time left over from a finished segment runs on in the next.
class Tween {
public:
    static constexpr int kLoopForever = -1;

    Tween() = default;
    Tween(float from, float to, double duration, Ease ease = Ease::Linear);

    Tween& SetEase(Ease ease);
    // Seconds to wait before the segment starts moving (no updates while waiting).
    Tween& SetDelay(double seconds);
    // How many times the segment runs from `from` to `to`; kLoopForever never completes.
    Tween& SetLoops(int loops);
    Tween& OnUpdate(std::function<void(float)> onUpdate);
    Tween& OnComplete(std::function<void()> onComplete);
    // Appends `next` (with everything chained to it) to run after this chain.
    Tween& Then(Tween next);

    // Advances by `deltaSeconds`; true while some segment still runs.
    bool Step(double deltaSeconds);
    // Runs the rest of the chain to its end at once: each remaining segment reports its end value and
    // completes. Looping-forever segments end too.
    void Complete();

    bool IsDone() const { return m_Current >= m_Segments.size(); }
    // False when a segment still to run loops forever: the chain never ends by itself.
    bool EndsByItself() const;
    // The last value reported (or the first segment's start value before any step).
    float Value() const { return m_Value; }
    // Position in the current segment, 0..1 (1 when done); looping segments restart at 0.
    double NormalizedTime() const;
    std::size_t SegmentCount() const { return m_Segments.size(); }

private:
    struct Segment {
        float from = 0.0f;
        float to = 1.0f;
        double duration = 0.0;
        double delay = 0.0;
        Ease ease = Ease::Linear;
        int loops = 1;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        double elapsed = 0.0;
    };
    Segment& Last();
    // Steps the current segment; the time left over when it finished, or a negative value.
    double StepSegment(Segment& segment, double deltaSeconds);
    void Report(Segment& segment, float value);

    std::vector<Segment> m_Segments;
    std::size_t m_Current = 0;
    float m_Value = 0.0f;
};

} // namespace Talvorn::Engine
