#pragma once

// One colour of a user palette: which table colour, its place, and an optional name of the user's own.

#include "json/Json.h"
#include <string>
#include <utility>

namespace Marrowgate::Data {

class ColorTable;

class ColorPaletteItem {
public:
    // 100 + the item's position in a new palette; kept when the palette is reordered.
    int id = 0;
    int colorID = 0;
    // Position in the palette, 0 first; equals the list index.
    int priority = 0;
    // Empty: the table's name is used.
    std::string name;

    ColorPaletteItem() = default;
    ColorPaletteItem(int id_, int colorID_, int priority_, std::string name_ = {})
        : id(id_), colorID(colorID_), priority(priority_), name(std::move(name_)) {}

    bool IsNamed() const { return !name.empty(); }
    // The user's name, or the table's name of the colour.
    std::string GetLabelString(const ColorTable& table) const;
    std::string GetDefaultName(const ColorTable& table) const;
    // Ascending priority: negative when a comes first.
    static int ComparePriority(const ColorPaletteItem& a, const ColorPaletteItem& b) {
        return a.priority < b.priority ? -1 : (b.priority < a.priority ? 1 : 0);
    }

    MG_JSON_FIELDS(ColorPaletteItem, id, colorID, priority, name)
};

} // namespace Marrowgate::Data
