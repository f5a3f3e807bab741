/*
 * Builds a user palette and keeps each item's priority equal to its list index. The constructor
 * sets this up and SortWithIndexes restores it after a reorder. GetPriority returns the stored
 * number, not the position, so code that rearranges the list through items() must call
 * UpdatePriorities itself.
 */
#include "color/ColorPalette.h"

#include "base/Reorder.h"
#include "color/ColorConstant.h"

#include <fmt/format.h>

namespace Marrowgate::Data {

ColorPalette::ColorPalette() {
    m_Items.reserve(ColorConstant::ColorCount);
    for (int i = 0; i < ColorConstant::ColorCount; ++i) {
        m_Items.emplace_back(FirstItemID + i, ColorConstant::FirstColorID + i, i);
    }
}

int ColorPalette::GetPriority(int color_id) const {
    for (const ColorPaletteItem& item : m_Items) {
        if (item.colorID == color_id) {
            return item.priority;
        }
    }
    return PriorityNotFound;
}

bool ColorPalette::SortWithIndexes(const std::vector<int>& indexes) {
    if (!Talvorn::Base::ReorderByPermutation(m_Items, indexes)) {
        return false;
    }
    // Items move with their old priorities: indexes {2, 0, 1} on a three-item list leave 2, 0, 1
    // until this makes them 0, 1, 2.
    UpdatePriorities();
    return true;
}

void ColorPalette::UpdatePriorities() {
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i].priority = static_cast<int>(i);
    }
}

std::string ColorPalette::ToString() const {
    std::string text = "[ColorPalette]";
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const ColorPaletteItem& item = m_Items[i];
        text += fmt::format("{}{}:{}", i == 0 ? " " : ", ", item.colorID, item.priority);
        if (item.IsNamed()) {
            text += ":" + item.name;
        }
    }
    return text;
}

} // namespace Marrowgate::Data
