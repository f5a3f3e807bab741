#pragma once

// A local wall-clock time to the minute, the form in which the app sees every event time. `Key` orders
// and identifies times (minutes since 0001-01-01), and `RidText` is the compact form used in occurrence
// identifiers ("yyyyMMddTHHmm").

#include "platform/CivilCalendar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Platform::Desktop {

struct WallTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;

    int64_t DayNumber() const { return CivilCalendar::DayNumber(year, month, day); }
    int64_t Key() const { return DayNumber() * 1440 + hour * 60 + minute; }
    static WallTime FromKey(int64_t key);
    static WallTime FromDayNumber(int64_t dayNumber);
    WallTime AddMinutes(int64_t minutes) const { return FromKey(Key() + minutes); }

    std::string RidText() const;
    // Reads RidText back; nullopt for anything else.
    static std::optional<WallTime> FromRidText(std::string_view text);

    bool operator==(const WallTime&) const = default;
};

} // namespace Talvorn::Platform::Desktop
