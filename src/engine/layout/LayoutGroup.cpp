/*
 * Shared base for layout groups: it gathers the participating children, stores measured sizes and
 * turns the alignment into a starting offset.
 */
#include "engine/layout/LayoutGroup.h"

#include "engine/layout/LayoutUtility.h"

#include <algorithm>

namespace Talvorn::Engine {

void LayoutGroup::CollectLayoutChildren() {
    m_LayoutChildren.clear();
    for (const auto& child : Children()) {
        if (LayoutUtility::TakesPartInLayout(*child)) {
            m_LayoutChildren.push_back(child.get());
        }
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the enum running row by row: MiddleRight is 5, giving 1 horizontally and 0.5
    // vertically.
    int index = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

float LayoutGroup::OwnSize(int axis) const {
    return LayoutUtility::At(Layout().rect.size, axis);
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    // Negative when the content is too large; centred content then overflows both edges equally.
    float surplus = OwnSize(axis) - (requiredSpace + padding.Along(axis));
    return padding.Start(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    m_Min[axis] = min;
    m_Preferred[axis] = std::max(min, preferred);
    m_Flexible[axis] = flexible;
}

} // namespace Talvorn::Engine
