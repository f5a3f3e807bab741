/*
 * Brings a scrolled list to rest on a row through a small state machine that Update runs from the
 * scroll view's drag flag and offset. A drag enters Dragging, its end BeforeSnap, enough slow
 * frames in a row Snap, and the finished move Default again. ScrollRows is measured anew for each
 * decision, while a running snap keeps the start and target it was given.
 */
#include "ui/picker/ScrollRectSnap.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Ui {

ScrollRows ScrollRectSnap::Measure() const {
    return ScrollRows::Measure(scrollRect.Get(), contentPanel.Get(), itemTemplate.Get());
}

void ScrollRectSnap::ScrollToIndex(int index) {
    StopSnap();
    lowSpeedFrameCount = 0;
    m_Mode = Mode::Default;
    Engine::ScrollView* view = scrollRect.Get();
    const ScrollRows g = Measure();
    if (view == nullptr || !g.Usable()) {
        return;
    }
    view->SetOffset({view->Offset().x, g.itemHeight * static_cast<float>(index)});
}

int ScrollRectSnap::GetClosestIndex() const {
    return Measure().ClosestIndex();
}

void ScrollRectSnap::StopSnap() {
    m_SnapRunning = false;
}

void ScrollRectSnap::OnSnapComplete() {
    m_Mode = Mode::Default;
}

void ScrollRectSnap::OnBeginDrag() {
    StopSnap();
    m_Mode = Mode::Dragging;
}

void ScrollRectSnap::OnEndDrag() {
    m_Mode = Mode::BeforeSnap;
    lowSpeedFrameCount = 0;
}

void ScrollRectSnap::StartSnap() {
    Engine::ScrollView* view = scrollRect.Get();
    const ScrollRows g = Measure();
    if (view == nullptr || !g.Usable()) {
        // Nothing to snap to: the list stays where it glides.
        OnSnapComplete();
        return;
    }
    const int index = g.ClosestIndex();
    // Linear in p is linear in the offset; the offset keeps the target row exact.
    m_SnapFrom = g.offset;
    // The last rows may be unable to reach the top, so the target stops at the range: with rows of
    // 50 and a range of 280, offset 280 picks row 6, whose 300 becomes 280.
    m_SnapTo = std::min(g.itemHeight * static_cast<float>(index), g.range);
    m_SnapElapsed = 0.0f;
    m_SnapRunning = true;
}

void ScrollRectSnap::StepSnap(float deltaTime) {
    Engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) {
        StopSnap();
        OnSnapComplete();
        return;
    }
    m_SnapElapsed += deltaTime;
    // The negated test also sends a NaN duration here, and a zero one never reaches the division
    // below.
    if (!(snapDuration > 0.0f) || m_SnapElapsed >= snapDuration) {
        view->SetOffset({view->Offset().x, m_SnapTo});
        StopSnap();
        OnSnapComplete();
        return;
    }
    const float t = m_SnapElapsed / snapDuration;
    view->SetOffset({view->Offset().x, m_SnapFrom + (m_SnapTo - m_SnapFrom) * t});
}

void ScrollRectSnap::Update() {
    Engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) {
        return;
    }
    // The scroll view takes the finger; its drag starting and ending is read from it.
    if (view->IsDragging() && m_Mode != Mode::Dragging) {
        OnBeginDrag();
    } else if (!view->IsDragging() && m_Mode == Mode::Dragging) {
        OnEndDrag();
    }
    if (m_Mode == Mode::Default) {
        // Dropping the sample makes the next drag start a fresh one, so idle time never enters its
        // speed.
        m_HasSample = false;
        return;
    }
    const double now = GetRuntime().Time();
    const float position = view->Offset().y;
    const double elapsed = now - lastTime;
    if (!m_HasSample) {
        lastPosition = currentPosition = position;
        lastTime = now;
        m_HasSample = true;
        return;
    }
    if (!(elapsed > 0.0)) {
        return; // a frame of no time: no speed sample, and nothing moves
    }
    lastPosition = currentPosition;
    currentPosition = position;
    scrollVelocity = static_cast<float>(std::abs(currentPosition - lastPosition) / elapsed);
    lastTime = now;

    if (m_Mode == Mode::BeforeSnap) {
        // One fast frame starts the count over: at 60 frames per second, 0.5 units a frame is
        // speed 30 and counts under the default threshold of 50, 1 unit is 60 and resets.
        lowSpeedFrameCount = scrollVelocity < snapThreshold ? lowSpeedFrameCount + 1 : 0;
        if (lowSpeedFrameCount >= thresholdFrames) {
            StopSnap();
            StartSnap();
            lowSpeedFrameCount = 0;
            // StartSnap falls back to Default on an unusable list, and that must not be
            // overwritten with Snap.
            if (m_Mode == Mode::BeforeSnap) {
                m_Mode = Mode::Snap;
            }
        }
    } else if (m_Mode == Mode::Snap && m_SnapRunning) {
        StepSnap(static_cast<float>(elapsed));
    }
}

} // namespace Talvorn::Ui
