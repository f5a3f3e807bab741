/*
 * Sizes and places children in a line, in two steps per axis. CalculateLayoutInput adds up what
 * the children ask for and stores the totals; SetLayout reads those totals back, with the group's
 * own size, and writes each child's rectangle. Totals for an axis must therefore be current before
 * it is laid out, and axis 0 must be measured first because that gathers the child list both steps
 * use.
 */
#include "engine/layout/LinearLayoutGroup.h"

#include "engine/layout/LayoutUtility.h"

#include <algorithm>

namespace Talvorn::Engine {

LinearLayoutGroup::ChildSizes LinearLayoutGroup::SizesOf(const ScreenObject& child, int axis) const {
    ChildSizes sizes{};
    if (ControlsSize(axis)) {
        sizes.min = LayoutUtility::MinSize(child, axis);
        sizes.preferred = LayoutUtility::PreferredSize(child, axis);
        sizes.flexible = LayoutUtility::FlexibleSize(child, axis);
    } else {
        float own = LayoutUtility::CurrentSize(child.Layout(), axis);
        sizes = {own, own, 0.0f};
    }
    // Applies to children that keep their own size too: their slot grows and they are aligned
    // inside it.
    if (ForcesExpand(axis)) {
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        CollectLayoutChildren();
    }
    const auto& children = LayoutChildren();
    float totalMin = padding.Along(axis);
    float totalPreferred = totalMin;
    float totalFlexible = 0.0f;
    bool cross = IsCrossAxis(axis);
    for (ScreenObject* child : children) {
        ChildSizes sizes = SizesOf(*child, axis);
        if (cross) {
            totalMin = std::max(totalMin, sizes.min + padding.Along(axis));
            totalPreferred = std::max(totalPreferred, sizes.preferred + padding.Along(axis));
            totalFlexible = std::max(totalFlexible, sizes.flexible);
        } else {
            totalMin += sizes.min + spacing;
            totalPreferred += sizes.preferred + spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!cross && !children.empty()) {
        // The loop added a gap after each child, but n children have n - 1 gaps.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetTotals(axis, totalMin, totalPreferred, totalFlexible);
}

void LinearLayoutGroup::SetLayout(int axis) {
    const auto& children = LayoutChildren();
    float size = OwnSize(axis);

    if (IsCrossAxis(axis)) {
        // Across the row: each child fills the inner size within its min and (unless flexible)
        // preferred size, aligned in what is left.
        float inner = size - padding.Along(axis);
        for (ScreenObject* child : children) {
            ChildSizes sizes = SizesOf(*child, axis);
            // With inner size 100, min 20 and preferred 60, a child gets 60, or 100 if flexible.
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            float required = std::clamp(inner, sizes.min,
                                        sizes.flexible > 0.0f ? std::max(sizes.min, size) : sizes.preferred);
            float start = StartOffset(axis, required);
            if (ControlsSize(axis)) {
                LayoutUtility::SetInsetAndSize(child->Layout(), axis, start, required);
            } else {
                float own = LayoutUtility::CurrentSize(child->Layout(), axis);
                LayoutUtility::SetInset(child->Layout(), axis,
                                        start + (required - own) * AlignmentOnAxis(axis));
            }
        }
        return;
    }

    // Along the row: shrink from preferred towards min while space is short; share the surplus by
    // flexible size; with nothing flexible, align the whole run.
    float position = padding.Start(axis);
    float surplus = size - PreferredSize(axis);
    float flexibleMultiplier = 0.0f;
    if (surplus > 0.0f) {
        if (FlexibleSize(axis) == 0.0f) {
            position = StartOffset(axis, PreferredSize(axis) - padding.Along(axis));
        } else {
            // A surplus of 60 over flexible sizes 1 and 2 gives a multiplier of 20, so 20 and 40
            // extra.
            flexibleMultiplier = surplus / FlexibleSize(axis);
        }
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. With min 100, preferred 200 and size 150 the factor is
    // 0.5, so a child with min 20 and preferred 60 gets 40.
    if (MinSize(axis) != PreferredSize(axis)) {
        minToPreferred =
            std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    }
    for (ScreenObject* child : children) {
        ChildSizes sizes = SizesOf(*child, axis);
        float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred;
        childSize += sizes.flexible * flexibleMultiplier;
        if (ControlsSize(axis)) {
            LayoutUtility::SetInsetAndSize(child->Layout(), axis, position, childSize);
        } else {
            float own = LayoutUtility::CurrentSize(child->Layout(), axis);
            LayoutUtility::SetInset(child->Layout(), axis,
                                    position + (childSize - own) * AlignmentOnAxis(axis));
        }
        // Advances by the slot rather than the child's own size, so a child that keeps its size
        // does not shift its neighbours.
        position += childSize + spacing;
    }
}

} // namespace Talvorn::Engine
