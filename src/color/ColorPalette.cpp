#include "color/ColorPalette.h"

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
    // A partial or repeating order would drop or duplicate colours of the user's palette.
    if (indexes.size() != m_Items.size()) {
        return false;
    }
    std::vector<bool> seen(m_Items.size(), false);
    bool identity = true;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const int index = indexes[i];
        if (index < 0 || static_cast<std::size_t>(index) >= m_Items.size() ||
            seen[static_cast<std::size_t>(index)]) {
            return false;
        }
        seen[static_cast<std::size_t>(index)] = true;
        identity = identity && static_cast<std::size_t>(index) == i;
    }
    if (identity) {
        return false;
    }
    std::vector<ColorPaletteItem> sorted;
    sorted.reserve(m_Items.size());
    for (const int index : indexes) {
        sorted.push_back(m_Items[static_cast<std::size_t>(index)]);
    }
    m_Items = std::move(sorted);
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
