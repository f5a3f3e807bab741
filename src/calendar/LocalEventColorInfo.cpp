/*
 * Checks a colour id against a table, falls back to the name and keeps the result.
 */
#include "calendar/LocalEventColorInfo.h"

#include "color/ColorTable.h"

namespace Marrowgate::Data {

int LocalEventColorInfo::GetColorID(const ColorTable& colorTable) {
    if (!colorTable.IsValidColorID(colorID)) {
        colorID = colorTable.GetColorIDFromName(eventColorName);
    }
    return colorID;
}

} // namespace Marrowgate::Data
