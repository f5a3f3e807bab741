#pragma once

// A user palette: the colours of the table in the user's order (the first six are offered as circles, and
// the order ranks events in the colour display order), each optionally renamed. Kept in priority order.

#include "color/ColorPaletteItem.h"

#include "json/Json.h"
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace Marrowgate::Data {

class ColorPalette {
public:
    static constexpr int FirstItemID = 100;
    static constexpr int PriorityNotFound = INT_MAX;

    // A new palette: the 23 table colours in id order, item i with id 100 + i, priority i, no name.
    ColorPalette();
    explicit ColorPalette(std::vector<ColorPaletteItem> items) : m_Items(std::move(items)) {}

    // The priority of the first item with that colour, else INT_MAX (sorts after every palette colour).
    int GetPriority(int color_id) const;
    // Reorders to the items at `indexes`, in that order, and renumbers the priorities. `indexes` must name
    // every item exactly once; anything else (an index out of range, a repeated or missing index) changes
    // nothing and gives false, as does the identity order.
    bool SortWithIndexes(const std::vector<int>& indexes);
    // Each item's priority becomes its list index.
    void UpdatePriorities();
    bool IsValid() const { return !m_Items.empty(); }

    const std::vector<ColorPaletteItem>& items() const { return m_Items; }
    std::vector<ColorPaletteItem>& items() { return m_Items; }

    // One line for diagnostics: "[ColorPalette] colorID:priority[:name], ...".
    std::string ToString() const;

    MG_JSON_FIELDS(ColorPalette, m_Items)

private:
    std::vector<ColorPaletteItem> m_Items;
};

} // namespace Marrowgate::Data
