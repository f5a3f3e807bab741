/*
 * Turns anchors, offsets and a parent's size into a rectangle, and merges a node's own measure
 * with its element settings. The size queries start at 0, take the measure if the object offers
 * one, then let a setting of 0 or more replace it. The setters write anchors and offsets, so
 * ResolveAxis has to run afterwards to bring the rectangle's position up to date.
 */
#include "engine/layout/LayoutUtility.h"

#include "engine/ScreenObject.h"
#include "engine/layout/ILayoutElement.h"

#include <algorithm>

namespace Talvorn::Engine {

namespace {

float Setting(const LayoutElement& element, int axis, float LayoutElement::*width,
              float LayoutElement::*height) {
    return axis == 0 ? element.*width : element.*height;
}

} // namespace

float LayoutUtility::MinSize(const ScreenObject& object, int axis) {
    float value = 0.0f;
    if (const auto* measured = dynamic_cast<const ILayoutElement*>(&object)) {
        value = measured->MinSize(axis);
    }
    float set = Setting(object.Layout().element, axis, &LayoutElement::minWidth, &LayoutElement::minHeight);
    if (set >= 0.0f) {
        value = set;
    }
    return std::max(0.0f, value);
}

float LayoutUtility::PreferredSize(const ScreenObject& object, int axis) {
    float value = 0.0f;
    if (const auto* measured = dynamic_cast<const ILayoutElement*>(&object)) {
        value = measured->PreferredSize(axis);
    }
    float set = Setting(object.Layout().element, axis, &LayoutElement::preferredWidth,
                        &LayoutElement::preferredHeight);
    if (set >= 0.0f) {
        value = set;
    }
    // Raises the result to the minimum, so a preferred size of 50 with a minimum of 80 gives 80.
    return std::max(MinSize(object, axis), value);
}

float LayoutUtility::FlexibleSize(const ScreenObject& object, int axis) {
    float value = 0.0f;
    if (const auto* measured = dynamic_cast<const ILayoutElement*>(&object)) {
        value = measured->FlexibleSize(axis);
    }
    float set =
        Setting(object.Layout().element, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight);
    if (set >= 0.0f) {
        value = set;
    }
    return std::max(0.0f, value);
}

bool LayoutUtility::TakesPartInLayout(const ScreenObject& child) {
    return child.ActiveSelf() && !child.IsDestroyed() && !child.Layout().element.ignoreLayout;
}

void LayoutUtility::SetSizeKeepingPivot(LayoutRect& layout, int axis, float size) {
    float current = At(layout.rect.size, axis);
    // The pivot splits the growth: from 100 to 140 with pivot 0.25, the low edge moves by -10 and
    // the high edge by +30. Growth is measured from the last resolved size, so a stale one would
    // leave offsets that describe another size.
    float grow = size - current;
    float pivot = At(layout.pivot, axis);
    At(layout.offsetMin, axis) -= grow * pivot;
    At(layout.offsetMax, axis) += grow * (1.0f - pivot);
    At(layout.rect.size, axis) = size;
}

void LayoutUtility::SetInsetAndSize(LayoutRect& layout, int axis, float position, float size) {
    if (axis == 0) {
        layout.anchorMin.x = 0.0f;
        layout.anchorMax.x = 0.0f;
        layout.offsetMin.x = position;
        layout.offsetMax.x = position + size;
    } else {
        // Layout groups count from the top; the rectangle's own y axis grows upwards.
        layout.anchorMin.y = 1.0f;
        layout.anchorMax.y = 1.0f;
        // Position 10 and size 30 give offsets -10 and -40 from the parent's top edge.
        layout.offsetMax.y = -position;
        layout.offsetMin.y = -position - size;
    }
}

float LayoutUtility::CurrentSize(const LayoutRect& layout, int axis) {
    // With coinciding anchors the parent's size cancels out; otherwise it contributes, and only
    // the resolved size holds the answer.
    if (At(layout.anchorMin, axis) == At(layout.anchorMax, axis)) {
        return At(layout.offsetMax, axis) - At(layout.offsetMin, axis);
    }
    return At(layout.rect.size, axis);
}

void LayoutUtility::SetInset(LayoutRect& layout, int axis, float position) {
    SetInsetAndSize(layout, axis, position, CurrentSize(layout, axis));
}

void LayoutUtility::ResolveAxis(LayoutRect& layout, int axis, float parentSize) {
    // Anchors 0 and 1 with offsets 10 and -20 in a parent of 200 give edges 10 and 180, so size
    // 170.
    float low = At(layout.anchorMin, axis) * parentSize + At(layout.offsetMin, axis);
    float high = At(layout.anchorMax, axis) * parentSize + At(layout.offsetMax, axis);
    At(layout.rect.size, axis) = high - low;
    At(layout.rect.position, axis) = low + At(layout.localPosition, axis);
}

} // namespace Talvorn::Engine
