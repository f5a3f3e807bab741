#include "ui/picker/ScrollRectSnap.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Ui {

namespace {

// Halves to even, whatever the process's rounding mode.
float RoundHalfEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction > 0.5f) {
        return floor + 1.0f;
    }
    if (fraction < 0.5f) {
        return floor;
    }
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

} // namespace

bool ScrollRectSnap::Geometry::Usable() const {
    return std::isfinite(itemHeight) && itemHeight > 0.0f && std::isfinite(range) && range > 0.0f &&
           itemCount > 0;
}

ScrollRectSnap::Geometry ScrollRectSnap::Measure() const {
    Geometry geometry;
    const Engine::ScrollView* view = scrollRect.Get();
    if (view == nullptr) {
        return geometry;
    }
    const Engine::ScreenObject* item = itemTemplate.Get();
    geometry.itemHeight = item != nullptr ? item->Layout().rect.size.y : 0.0f;
    geometry.range = view->MaxOffset().y;
    const Engine::ScreenObject* content =
        contentPanel.Get() != nullptr ? contentPanel.Get() : view->Content();
    if (content != nullptr) {
        for (const auto& child : content->Children()) {
            geometry.itemCount += child->ActiveSelf() && !child->IsDestroyed() ? 1 : 0;
        }
    }
    return geometry;
}

void ScrollRectSnap::ScrollToIndex(int index) {
    StopSnap();
    lowSpeedFrameCount = 0;
    m_Mode = Mode::Default;
    Engine::ScrollView* view = scrollRect.Get();
    const Geometry g = Measure();
    if (view == nullptr || !g.Usable()) {
        return;
    }
    view->SetOffset({view->Offset().x, g.itemHeight * static_cast<float>(index)});
}

int ScrollRectSnap::GetClosestIndex() const {
    const Engine::ScrollView* view = scrollRect.Get();
    const Geometry g = Measure();
    if (view == nullptr || !g.Usable()) {
        return 0;
    }
    // b × (1 − p) is the offset itself; read directly, a row boundary stays exact.
    const float offset = std::clamp(view->Offset().y, 0.0f, g.range);
    const float index = RoundHalfEven(offset / g.itemHeight);
    return static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(g.itemCount - 1)));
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
    const Geometry g = Measure();
    if (view == nullptr || !g.Usable()) {
        // Nothing to snap to: the list stays where it glides.
        OnSnapComplete();
        return;
    }
    const int index = GetClosestIndex();
    // Linear in p is linear in the offset; the offset keeps the target row exact.
    m_SnapFrom = std::clamp(view->Offset().y, 0.0f, g.range);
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
        lowSpeedFrameCount = scrollVelocity < snapThreshold ? lowSpeedFrameCount + 1 : 0;
        if (lowSpeedFrameCount >= thresholdFrames) {
            StopSnap();
            StartSnap();
            lowSpeedFrameCount = 0;
            if (m_Mode == Mode::BeforeSnap) {
                m_Mode = Mode::Snap;
            }
        }
    } else if (m_Mode == Mode::Snap && m_SnapRunning) {
        StepSnap(static_cast<float>(elapsed));
    }
}

} // namespace Talvorn::Ui
