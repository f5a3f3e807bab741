/*
 * Scrolls a content object by writing its localPosition, which is also where the current offset is
 * read back from. Pointer handlers and the setters change the offset or the motion state;
 * LateUpdate then runs one mode per frame: measuring finger speed during a drag, easing a
 * ScrollTo, or gliding and springing back. Moves pass through ApplyOffset, which holds a
 * switched-off axis in place.
 */
#include "engine/render/ScrollView.h"

#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Talvorn::Engine {

namespace {

// How far content follows a finger pulling it `overStretch` past its end: less and less, never
// more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float magnitude = std::abs(overStretch);
    // With a view of 1000 units, a pull of 100 past the end shows about 52 and a pull of 1000
    // about 355.
    return (1.0f - 1.0f / (magnitude * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp), for the elastic return.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

ScreenObject* ScrollView::Content() const {
    // The content is held by id and looked up on each call, so a destroyed object gives null
    // instead of a dangling pointer. Callers have to handle null.
    ScreenObject* content = m_Content == kNoObject ? nullptr : ObjectRegistry::Find(m_Content);
    return content == nullptr || content->IsDestroyed() ? nullptr : content;
}

void ScrollView::SetContent(ScreenObject* content) {
    m_Content = content == nullptr ? kNoObject : content->Id();
}

Vector2 ScrollView::ViewSize() const {
    return Layout().rect.size;
}

Vector2 ScrollView::ContentSize() const {
    // Scale is included so the range matches the size on screen: content 2000 high at scale 0.5
    // counts as 1000.
    const ScreenObject* content = Content();
    return content == nullptr ? Vector2{}
                              : Vector2{content->Layout().rect.size.x * content->Layout().scale.x,
                                        content->Layout().rect.size.y * content->Layout().scale.y};
}

Vector2 ScrollView::Offset() const {
    const ScreenObject* content = Content();
    if (content == nullptr) {
        return {};
    }
    // The signs differ because moving left lowers localPosition.x while moving up raises
    // localPosition.y. ApplyOffset must mirror this exactly.
    return {-content->Layout().localPosition.x, content->Layout().localPosition.y};
}

Vector2 ScrollView::MaxOffset() const {
    const Vector2 view = ViewSize();
    const Vector2 content = ContentSize();
    // Content smaller than the view gives 0, so it has no range to scroll; 1500 units in a view of
    // 1000 give 500.
    return {m_Horizontal ? std::max(0.0f, content.x - view.x) : 0.0f,
            m_Vertical ? std::max(0.0f, content.y - view.y) : 0.0f};
}

Vector2 ScrollView::Overshoot(Vector2 offset) const {
    const Vector2 max = MaxOffset();
    // With a limit of 500, an offset of -20 gives -20, 530 gives 30 and 200 gives 0.
    auto axis = [](float value, float high) {
        return value < 0.0f ? value : value > high ? value - high : 0.0f;
    };
    return {axis(offset.x, max.x), axis(offset.y, max.y)};
}

void ScrollView::ApplyOffset(Vector2 offset) {
    ScreenObject* content = Content();
    if (content == nullptr) {
        return;
    }
    // A switched-off axis keeps its present position rather than going to zero.
    if (!m_Horizontal) {
        offset.x = Offset().x;
    }
    if (!m_Vertical) {
        offset.y = Offset().y;
    }
    content->Layout().localPosition = {-offset.x, offset.y};
}

void ScrollView::SetOffset(Vector2 offset) {
    const Vector2 max = MaxOffset();
    ApplyOffset({std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)});
    m_Velocity = m_SpringVelocity = {};
    m_Animating = false;
}

float ScrollView::VerticalNormalizedPosition() const {
    const float max = MaxOffset().y;
    // Content that fits reads as 1, the top, which also avoids dividing by zero.
    return max <= 0.0f ? 1.0f : 1.0f - std::clamp(Offset().y / max, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    // With a range of 400, a value of 0.25 gives an offset of 300.
    SetOffset({Offset().x, (1.0f - std::clamp(value, 0.0f, 1.0f)) * MaxOffset().y});
}

float ScrollView::HorizontalNormalizedPosition() const {
    const float max = MaxOffset().x;
    return max <= 0.0f ? 0.0f : std::clamp(Offset().x / max, 0.0f, 1.0f);
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
    SetOffset({std::clamp(value, 0.0f, 1.0f) * MaxOffset().x, Offset().y});
}

void ScrollView::ScrollTo(Vector2 offset, double seconds) {
    const Vector2 max = MaxOffset();
    const Vector2 target{std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
    // Besides jumping, this keeps a zero duration from reaching the division in LateUpdate.
    if (seconds <= 0.0) {
        SetOffset(target);
        return;
    }
    m_Velocity = m_SpringVelocity = {};
    m_Animating = true;
    m_AnimationFrom = Offset();
    m_AnimationTo = target;
    m_AnimationTime = 0.0;
    m_AnimationDuration = seconds;
}

bool ScrollView::IsMoving() const {
    auto fast = [](Vector2 v) { return std::hypot(v.x, v.y) > kCaptureSpeed; };
    return m_Animating || fast(m_Velocity) || fast(m_SpringVelocity);
}

bool ScrollView::OnCapturePress(const PointerEventData& event) {
    static_cast<void>(event);
    // A finger on gliding content stops it, as on a phone. A slow creep at the end of a glide is
    // stopped too, but the press still reaches the row under it.
    const bool moving = IsMoving();
    // IsMoving reads both of these, so its answer has to be taken before they are cleared.
    m_Velocity = {};
    m_Animating = false;
    return moving;
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
    m_Dragging = true;
    m_Animating = false;
    m_Velocity = m_SpringVelocity = {};
    m_DragStartOffset = Offset();
    m_DragStartPointer = event.position;
    // Gives LateUpdate a starting point, so its first speed sample covers movement since the drag
    // began and not an older position.
    m_PreviousOffset = m_DragStartOffset;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    if (!m_Dragging) {
        return;
    }
    // Measured from the start of the drag, not from the last event, so the rubber resistance
    // applies once to the whole pull instead of compounding.
    const Vector2 moved = event.position - m_DragStartPointer;
    // The finger moving up (screen y falling) moves the content up: a larger offset.
    Vector2 offset = m_DragStartOffset + Vector2{-moved.x, -moved.y};
    const Vector2 over = Overshoot(offset);
    const Vector2 view = ViewSize();
    if (m_Elastic) {
        // Swaps the raw overshoot for the damped one: at a raw offset of -100 in a view of 1000,
        // this adds about 48 and leaves about -52.
        offset.x += RubberDelta(over.x, view.x) - over.x;
        offset.y += RubberDelta(over.y, view.y) - over.y;
    } else {
        offset = offset - over;
    }
    ApplyOffset(offset);
}

void ScrollView::OnEndDrag(const PointerEventData& event) {
    static_cast<void>(event);
    // m_Velocity is kept on purpose: the speed gathered during the drag becomes the glide.
    m_Dragging = false;
}

void ScrollView::OnScroll(const PointerEventData& event, Vector2 delta) {
    static_cast<void>(event);
    m_Animating = false;
    m_Velocity = {};
    Vector2 offset = Offset() + Vector2{delta.x * m_ScrollSensitivity, delta.y * m_ScrollSensitivity};
    const Vector2 max = MaxOffset();
    // Clamped even with elastic ends, so the wheel does not overstretch the content.
    ApplyOffset({std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)});
}

void ScrollView::LateUpdate() {
    if (Content() == nullptr || !IsAttached()) {
        return;
    }
    const float dt = static_cast<float>(GetRuntime().DeltaTime());
    // The drag speed below divides by dt.
    if (dt <= 0.0f) {
        return;
    }
    Vector2 offset = Offset();
    if (m_Dragging) {
        // The release velocity: the recent drag speed, smoothed over a few frames.
        const Vector2 speed = (offset - m_PreviousOffset) * (1.0f / dt);
        // At 60 frames per second each frame takes in about a sixth of the difference, so a finger
        // that rests before lifting lets the speed fade.
        const float blend = std::min(1.0f, dt * 10.0f);
        m_Velocity = m_Velocity + (speed - m_Velocity) * blend;
        m_PreviousOffset = offset;
        return;
    }
    if (m_Animating) {
        m_AnimationTime += dt;
        // The cap makes the last frame land on the target. Halfway through, the eased value is
        // already 0.875.
        const double t = std::min(1.0, m_AnimationTime / m_AnimationDuration);
        const float eased = static_cast<float>(1.0 - std::pow(1.0 - t, 3.0));
        ApplyOffset(m_AnimationFrom + (m_AnimationTo - m_AnimationFrom) * eased);
        m_Animating = t < 1.0;
        return;
    }
    const Vector2 over = Overshoot(offset);
    // The pointers let one loop serve both axes. They point into the members and the local offset,
    // so writes in the loop change the offset applied at the end.
    float* velocity[2] = {&m_Velocity.x, &m_Velocity.y};
    float* spring[2] = {&m_SpringVelocity.x, &m_SpringVelocity.y};
    float* value[2] = {&offset.x, &offset.y};
    const float overshoot[2] = {over.x, over.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (overshoot[axis] != 0.0f && m_Elastic) {
            // Spring back to the end that was passed; the glide gives way to the spring.
            const float end = *value[axis] - overshoot[axis];
            *spring[axis] += *velocity[axis];
            *velocity[axis] = 0.0f;
            *value[axis] = SmoothDamp(*value[axis], end, *spring[axis], m_Elasticity, dt);
            // The spring only closes in on the end, so the last hundredth of a unit is snapped.
            if (std::abs(*value[axis] - end) < 0.01f) {
                *value[axis] = end;
                *spring[axis] = 0.0f;
            }
        } else if (overshoot[axis] != 0.0f) {
            *value[axis] -= overshoot[axis];
            *velocity[axis] = 0.0f;
        } else if (m_Inertia && *velocity[axis] != 0.0f) {
            *velocity[axis] *= std::pow(m_DecelerationRate, dt);
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is 135 after one second. Decay alone would trail on, so the glide ends
            // below 1 unit per second.
            if (std::abs(*velocity[axis]) < 1.0f) {
                *velocity[axis] = 0.0f;
            }
            *value[axis] += *velocity[axis] * dt;
            // Without elastic ends a glide stops hard at the end.
            if (!m_Elastic) {
                // Computed afresh because this step has just moved the offset; the earlier
                // overshoot was zero here.
                const float o = axis == 0 ? Overshoot(offset).x : Overshoot(offset).y;
                if (o != 0.0f) {
                    *value[axis] -= o;
                    *velocity[axis] = 0.0f;
                }
            }
        } else {
            *velocity[axis] = 0.0f;
            *spring[axis] = 0.0f;
        }
    }
    // Content at rest is not written to every frame.
    if (!(offset == Offset())) {
        ApplyOffset(offset);
    }
}

} // namespace Talvorn::Engine
