/*
 * Advances a chain of segments by frame time. Step feeds the time to the current segment through
 * StepSegment, which reports a value and says how much time it left over; what is left goes to the
 * next segment. Complete walks the same chain without a clock. Both move m_Current forward, and
 * finished segments stay in the vector.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <stdexcept>

namespace Talvorn::Engine {

namespace {

// Frame times summed on the clock drift by a few ulps (30 × 1/30 is a hair under 1); a tween due at
// exactly that time must end in that frame, not the next.
constexpr double kTimeTolerance = 1e-9;

} // namespace

Tween::Tween(float from, float to, double duration, Ease ease) : m_Value(from) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(duration >= 0.0)) {
        throw std::invalid_argument("a tween's duration cannot be negative");
    }
    Segment segment;
    segment.from = from;
    segment.to = to;
    segment.duration = duration;
    segment.ease = ease;
    m_Segments.push_back(std::move(segment));
}

Tween::Segment& Tween::Last() {
    if (m_Segments.empty()) {
        throw std::logic_error("an empty tween has no segment to configure");
    }
    return m_Segments.back();
}

Tween& Tween::SetEase(Ease ease) {
    Last().ease = ease;
    return *this;
}

Tween& Tween::SetDelay(double seconds) {
    Last().delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Any negative count means forever, and 0 becomes one run.
    Last().loops = loops < 0 ? kLoopForever : std::max(1, loops);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> onUpdate) {
    Last().onUpdate = std::move(onUpdate);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    Last().onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::Then(Tween next) {
    // An empty chain takes over the start value of the appended one; segments that one has already
    // finished are left out.
    if (m_Segments.empty()) {
        m_Value = next.m_Value;
    }
    for (std::size_t i = next.m_Current; i < next.m_Segments.size(); ++i) {
        m_Segments.push_back(std::move(next.m_Segments[i]));
    }
    return *this;
}

void Tween::Report(Segment& segment, float value) {
    m_Value = value;
    if (segment.onUpdate) {
        segment.onUpdate(value);
    }
}

double Tween::StepSegment(Segment& segment, double deltaSeconds) {
    segment.elapsed += deltaSeconds;
    double active = segment.elapsed - segment.delay;
    // Still in the delay. A negative result means "not finished", since real leftovers are never
    // below zero.
    if (active < -kTimeTolerance) {
        return -1.0;
    }
    active = std::max(0.0, active);
    bool finished = false;
    double leftover = 0.0;
    if (segment.duration <= 0.0) {
        // Without a duration the segment ends at once whatever its finite loop count, and all the
        // time past the delay is left over.
        finished = segment.loops != kLoopForever;
        leftover = active;
    } else if (segment.loops != kLoopForever && active + kTimeTolerance >= segment.duration * segment.loops) {
        finished = true;
        // With delay 0.1, duration 0.25 and elapsed 0.4, active is 0.3 and 0.05 is left. The
        // tolerance can end a segment slightly early; without the lower bound of 0, Step would
        // take the negative rest for a running segment and complete it again.
        leftover = std::max(0.0, active - segment.duration * segment.loops);
    }
    if (finished) {
        Report(segment, segment.to);
        if (segment.onComplete) {
            segment.onComplete();
        }
        return leftover;
    }
    // The remainder gives the place in the current loop: 0.6 s into loops of 0.25 s leaves 0.1, so
    // t = 0.4. A forever loop without duration reports its end value each step.
    double t = segment.duration <= 0.0 ? 1.0 : std::fmod(active, segment.duration) / segment.duration;
    Report(segment, segment.from +
                        (segment.to - segment.from) * Easing::Evaluate(segment.ease, static_cast<float>(t)));
    return -1.0;
}

bool Tween::Step(double deltaSeconds) {
    double remaining = std::max(0.0, deltaSeconds);
    // One long step can finish several segments: 0.25 s over two of 0.1 s completes both and
    // returns false.
    while (m_Current < m_Segments.size()) {
        // Callbacks may add nothing to this chain, but copy the index: a segment is done once stepped out.
        double leftover = StepSegment(m_Segments[m_Current], remaining);
        if (leftover < 0.0) {
            return true;
        }
        ++m_Current;
        remaining = leftover;
        if (m_Current < m_Segments.size() && remaining <= 0.0) {
            // The next segment starts now; it reports its start value in the next step.
            m_Value = m_Segments[m_Current].from;
            return true;
        }
    }
    return false;
}

void Tween::Complete() {
    while (m_Current < m_Segments.size()) {
        // The index moves on before the callbacks, so a Complete called from one of them goes on
        // with the next segment instead of repeating this one.
        Segment& segment = m_Segments[m_Current++];
        Report(segment, segment.to);
        if (segment.onComplete) {
            segment.onComplete();
        }
    }
}

double Tween::NormalizedTime() const {
    if (IsDone()) {
        return 1.0;
    }
    const Segment& segment = m_Segments[m_Current];
    double active = std::max(0.0, segment.elapsed - segment.delay);
    if (segment.duration <= 0.0) {
        return 0.0;
    }
    if (segment.loops == kLoopForever) {
        return std::fmod(active, segment.duration) / segment.duration;
    }
    return std::min(1.0, std::fmod(active, segment.duration) / segment.duration);
}

bool Tween::EndsByItself() const {
    // Starts at the current segment, so a forever loop already passed by Complete does not count.
    for (std::size_t i = m_Current; i < m_Segments.size(); ++i) {
        if (m_Segments[i].loops == kLoopForever) {
            return false;
        }
    }
    return true;
}

} // namespace Talvorn::Engine
