#pragma once

#include "engine/LayoutRect.h"

namespace Talvorn::Engine {

class ScreenObject;

// Reading and writing one axis of a layout rectangle, and the sizes a node asks of its layout group
// (its LayoutElement settings over its own measure).
class LayoutUtility {
public:
    static float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
    static float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

    static float MinSize(const ScreenObject& object, int axis);
    // Never below the minimum.
    static float PreferredSize(const ScreenObject& object, int axis);
    static float FlexibleSize(const ScreenObject& object, int axis);

    // True when a layout group should place this child: active and not ignoring layout.
    static bool TakesPartInLayout(const ScreenObject& child);

    // The object's own size along the axis: its offsets' distance when its anchors coincide there
    // (known before any layout pass), else the size last resolved.
    static float CurrentSize(const LayoutRect& layout, int axis);
    // Sets the size along the axis by moving the offsets, keeping the pivot in place.
    static void SetSizeKeepingPivot(LayoutRect& layout, int axis, float size);
    // Places a child at `position` from its parent's left (axis 0) or top (axis 1) edge with `size`,
    // anchoring it to that edge. Used by layout groups.
    static void SetInsetAndSize(LayoutRect& layout, int axis, float position, float size);
    // The same, keeping the child's own size.
    static void SetInset(LayoutRect& layout, int axis, float position);
    // Resolves the rectangle along one axis from the parent's size.
    static void ResolveAxis(LayoutRect& layout, int axis, float parentSize);
};

} // namespace Talvorn::Engine
