#pragma once

// The per-event colour record of earlier versions (element of the per-device data list "eventColorInfos"),
// still read as a fallback when an event has no colour of its own in its side data. Older files name the
// colour; newer ones carry its id.

#include "color/ColorConstant.h"

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class ColorTable;

class LocalEventColorInfo {
public:
    std::string eventID;
    std::string eventColorName;
    int colorID = ColorConstant::COLOR_ID_NULL;

    LocalEventColorInfo() = default;
    LocalEventColorInfo(std::string eventId, int colorId) : eventID(std::move(eventId)), colorID(colorId) {}

    // `colorID` when the table knows it; otherwise the id of `eventColorName` in the table (COLOR_ID_NULL
    // when the name is unknown too), stored into `colorID`.
    int GetColorID(const ColorTable& colorTable);
    // The same conversion, run once by the data migration.
    void ConvertNewFormat(const ColorTable& colorTable) { GetColorID(colorTable); }

    bool operator==(const LocalEventColorInfo&) const = default;

    MG_JSON_FIELDS(LocalEventColorInfo, eventID, eventColorName, colorID)
};

} // namespace Marrowgate::Data
