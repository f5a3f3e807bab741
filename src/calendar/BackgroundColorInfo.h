#pragma once

// The background colour the user gave to one day (element of the per-device data list
// "backgroundColorInfos"). The day is keyed by the UTC ticks of its local midnight in the zone current when
// the colour was set; the local date is worked out from those ticks in the current zone on first use and
// then cached for the rest of the run (not persisted). So after the device's zone moves east by less than a
// day the colour stays on its day, after a move west it shows on the day before; the stored ticks are never
// rewritten.

#include "calendar/CalendarTypes.h"
#include "color/ColorConstant.h"

#include "json/Json.h"
#include <cstdint>
#include <optional>

namespace Marrowgate::Data {

class BackgroundColorInfo {
public:
    BackgroundColorInfo() = default;
    // Local midnight of y-m-d converted to UTC with the current clock.
    BackgroundColorInfo(int year, int month, int day, int colorId);

    int64_t ticksUTC() const { return m_TicksUTC; }
    int colorID() const { return m_ColorID; }
    void SetColorID(int colorId) { m_ColorID = colorId; }

    // The day in the local zone (cached after the first call).
    DateTime localDate() const;
    bool IsSameDate(int year, int month, int day) const;

    // The persisted fields only; the cache is not part of the value.
    bool operator==(const BackgroundColorInfo& other) const {
        return m_TicksUTC == other.m_TicksUTC && m_ColorID == other.m_ColorID;
    }

    MG_JSON_FIELDS(BackgroundColorInfo, m_TicksUTC, m_ColorID)

private:
    int64_t m_TicksUTC = 0;
    int m_ColorID = ColorConstant::COLOR_ID_NULL;

    mutable std::optional<DateTime> m_LocalDate;
};

} // namespace Marrowgate::Data
