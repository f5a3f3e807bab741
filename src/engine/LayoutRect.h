#pragma once

#include "engine/Vector2.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/ScreenRect.h"

namespace Talvorn::Engine {

// Where a screen object sits inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle (0..1); the offsets move the object's lower-left and upper-right corners away from those
// anchor points, in reference units. The pivot (fractions of the object's own size) is the point that
// localPosition places and around which scale applies: localPosition moves the object from where
// anchors and offsets put it, without changing its size (what tweens and drags move). The layout pass
// resolves these into `rect`, and into `screenRect` on the canvas.
struct LayoutRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{};
    Vector2 offsetMax{};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localPosition{};
    Vector2 scale{1.0f, 1.0f};

    // What this object asks of the layout group it sits in, and whether it sizes itself to content.
    LayoutElement element{};
    ContentSizeFitter fitter{};

    // Resolved by the layout pass: position of the lower-left corner in the parent's space, and size.
    struct Resolved {
        Vector2 position{};
        Vector2 size{};
    } rect{};
    // Resolved by the layout pass: the object's rectangle on the canvas (y down, scales applied) and
    // the product of its own and its ancestors' scales. Hit tests and drawing use these.
    ScreenRect screenRect{};
    Vector2 screenScale{1.0f, 1.0f};

    // The size when both anchors coincide: the distance between the two offsets.
    Vector2 SizeDelta() const { return offsetMax - offsetMin; }

    // A fixed size around the anchor point, the pivot on that point (before localPosition).
    void SetSize(Vector2 size) {
        offsetMin = {-size.x * pivot.x, -size.y * pivot.y};
        offsetMax = {size.x * (1.0f - pivot.x), size.y * (1.0f - pivot.y)};
    }
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f) {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        offsetMin = {left, bottom};
        offsetMax = {-right, -top};
    }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // A fixed rectangle given by its top-left corner and size inside the parent, y down, the way
    // screens are drawn and touched. The pivot is that corner.
    void PlaceTopLeft(float x, float y, float width, float height) {
        SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        pivot = {0.0f, 1.0f};
        offsetMin = {x, -(y + height)};
        offsetMax = {x + width, -y};
    }
    // The parent's full width, hanging from its top edge, as tall as the content asks (a content-size
    // fitter on the height): the usual content of a vertical scroll view.
    void HangFromTop() {
        SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        pivot = {0.5f, 1.0f};
        offsetMin = {0.0f, 0.0f};
        offsetMax = {0.0f, 0.0f};
        fitter.verticalFit = FitMode::PreferredSize;
    }
};

} // namespace Talvorn::Engine
