#pragma once

#include "engine/ObjectId.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Mask.h"

namespace Talvorn::Engine {

// A clipped viewport over a content object (one of its children) that the finger drags. Released,
// the content glides on and slows down (inertia); pulled past an end, it follows the finger less and
// less and springs back when let go (elastic ends).
//
// The scroll offset is how far the content is moved from its rest position: vertically, how far it
// has moved up (0 shows its top); horizontally, how far it has moved left. The content should be
// anchored at the viewport's top-left (a content-size fitter sizing it is usual); the offset is kept in
// the content's localPosition. Normalised positions follow the usual convention: vertical 1 at the top
// and 0 at the bottom, horizontal 0 at the left and 1 at the right.
//
// A finger put down on moving content stops it; when the content was still moving fast, that press
// belongs to the scroll view alone (it may become a drag), so it taps nothing inside.
class ScrollView : public Mask, public IPressCaptureHandler, public IDragHandler, public IScrollHandler {
public:
    // Speed (units per second) above which content counts as moving for a press that lands on it.
    static constexpr float kCaptureSpeed = 60.0f;

    ScreenObject* Content() const;
    void SetContent(ScreenObject* content);

    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    bool Elastic() const { return m_Elastic; }
    // Without elastic ends the content stops hard at its ends.
    void SetElastic(bool on) { m_Elastic = on; }
    // Fraction of the velocity left after one second of gliding.
    float DecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    // Roughly the seconds an overstretched end takes to spring back.
    float Elasticity() const { return m_Elasticity; }
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    // Units scrolled per wheel step.
    float ScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float units) { m_ScrollSensitivity = units; }

    // Offset in units (x: moved left, y: moved up) and its allowed range (0..MaxOffset).
    Vector2 Offset() const;
    Vector2 MaxOffset() const;
    // Sets the offset directly (clamped to the range) and stops any motion.
    void SetOffset(Vector2 offset);
    Vector2 Velocity() const { return m_Velocity; }
    bool IsDragging() const { return m_Dragging; }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    // Glides to an offset over `seconds` (ease-out cubic); 0 jumps there.
    void ScrollTo(Vector2 offset, double seconds = 0.25);

    // True while the content glides, springs back or animates to a position.
    bool IsMoving() const;

    bool OnCapturePress(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event, Vector2 delta) override;

protected:
    void LateUpdate() override;

private:
    Vector2 ViewSize() const;
    Vector2 ContentSize() const;
    void ApplyOffset(Vector2 offset);
    // How far the offset lies outside its range (negative: before the start).
    Vector2 Overshoot(Vector2 offset) const;

    ObjectId m_Content = kNoObject;
    bool m_Vertical = true;
    bool m_Horizontal = false;
    bool m_Inertia = true;
    bool m_Elastic = true;
    float m_DecelerationRate = 0.135f;
    float m_Elasticity = 0.1f;
    float m_ScrollSensitivity = 120.0f;

    bool m_Dragging = false;
    Vector2 m_DragStartOffset{};
    Vector2 m_DragStartPointer{};
    Vector2 m_Velocity{};
    Vector2 m_PreviousOffset{};
    Vector2 m_SpringVelocity{};

    bool m_Animating = false;
    Vector2 m_AnimationFrom{};
    Vector2 m_AnimationTo{};
    double m_AnimationTime = 0.0;
    double m_AnimationDuration = 0.0;
};

} // namespace Talvorn::Engine
