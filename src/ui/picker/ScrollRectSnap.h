#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObject.h"
#include "engine/render/ScrollView.h"
#include "ui/picker/ScrollRows.h"

namespace Talvorn::Ui {

// Snaps a plain vertical scroll list (an engine ScrollView whose content holds rows of one height) to
// a row once it has slowed down: after the finger lets go, the list glides on; when its speed has
// stayed below snapThreshold for thresholdFrames frames in a row, it moves linearly over snapDuration
// to the nearest row at the top of the scroll range. It watches the scroll view (put it anywhere in
// the tree), so the list itself needs nothing of it.
//
// Positions are the scroll view's vertical normalised position p (1 at the top, 0 at the bottom): with
// row height a and scroll range b (content height − view height), row i is at the top when
// p = (b − a × i) ÷ b. Halves round to even. A list no taller than its view, or rows of no height,
// never snap.
class ScrollRectSnap : public Engine::ScreenObject {
public:
    enum class Mode { Default = 0, Dragging = 1, BeforeSnap = 2, Snap = 3 };

    Engine::Ref<Engine::ScrollView> scrollRect;
    // The rows' parent (the scroll view's content by default); its active children are the rows.
    Engine::Ref<Engine::ScreenObject> contentPanel;
    // One row, for the row height.
    Engine::Ref<Engine::ScreenObject> itemTemplate;
    float snapThreshold = 50.0f; // layout units per second
    float snapDuration = 0.3f;   // seconds
    int thresholdFrames = 5;

    Mode GetMode() const { return m_Mode; }
    float ScrollVelocity() const { return scrollVelocity; }
    bool IsSnapping() const { return m_SnapRunning; }

    // Puts row `index` at the top of the scroll range at once, stopping any snap.
    void ScrollToIndex(int index);
    // The row nearest to the top of the scroll range, clamped to the rows there are.
    int GetClosestIndex() const;
    void StopSnap();
    void OnSnapComplete();
    // The scroll view's drag, as this watches it each frame; callable directly too.
    void OnBeginDrag();
    void OnEndDrag();

protected:
    void Update() override;

private:
    ScrollRows Measure() const;
    void StartSnap();
    void StepSnap(float deltaTime);

    float lastPosition = 0.0f;
    float currentPosition = 0.0f;
    double lastTime = 0.0;
    bool m_HasSample = false;
    float scrollVelocity = 0.0f;
    int lowSpeedFrameCount = 0;
    Mode m_Mode = Mode::Default;

    bool m_SnapRunning = false;
    float m_SnapFrom = 0.0f;
    float m_SnapTo = 0.0f;
    float m_SnapElapsed = 0.0f;
};

} // namespace Talvorn::Ui
