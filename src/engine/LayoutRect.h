#pragma once

#include "engine/Vector2.h"

namespace Talvorn::Engine {

// Where a screen object sits inside its parent's rectangle. The anchors are fractions of the parent's
// rectangle (0..1); the offsets move the object's lower-left and upper-right corners away from those
// anchor points, in reference units. The pivot (fractions of the object's own size) is the point that
// localPosition places and around which scale applies. The layout pass resolves these into `rect`.
struct LayoutRect {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{};
    Vector2 offsetMax{};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localPosition{};
    Vector2 scale{1.0f, 1.0f};

    // Resolved by the layout pass: position of the lower-left corner in the parent's space, and size.
    struct Resolved {
        Vector2 position{};
        Vector2 size{};
    } rect{};

    // The size when both anchors coincide: the distance between the two offsets.
    Vector2 SizeDelta() const { return offsetMax - offsetMin; }
};

} // namespace Talvorn::Engine
