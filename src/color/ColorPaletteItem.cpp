/*
 * Labels a palette item with the user's own name, falling back to the table's name for its
 * colorID.
 */
#include "color/ColorPaletteItem.h"

#include "color/ColorTable.h"

namespace Marrowgate::Data {

std::string ColorPaletteItem::GetLabelString(const ColorTable& table) const {
    return IsNamed() ? name : GetDefaultName(table);
}

std::string ColorPaletteItem::GetDefaultName(const ColorTable& table) const {
    return table.GetName(colorID);
}

} // namespace Marrowgate::Data
