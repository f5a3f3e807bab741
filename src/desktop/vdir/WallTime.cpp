/*
 * Converts wall-clock times to and from minute keys and the compact text used in occurrence
 * identifiers. FromKey splits off the day and leaves the calendar arithmetic to CivilCalendar, and
 * FromRidText accepts only text that names a real date and time.
 */
#include "desktop/vdir/WallTime.h"

#include <cstdio>

namespace Talvorn::Platform::Desktop {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds towards zero, so one is taken off when the signs differ and there is a
    // remainder: -1 / 1440 gives 0 here becoming -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

WallTime WallTime::FromKey(int64_t key) {
    int64_t day = FloorDiv(key, 1440);
    // Rounding down keeps this within 0 to 1439: key 1500 gives day 1 and 01:00, key -1 gives day
    // -1 and 23:59.
    int64_t minuteOfDay = key - day * 1440;
    WallTime result = FromDayNumber(day);
    result.hour = static_cast<int>(minuteOfDay / 60);
    result.minute = static_cast<int>(minuteOfDay % 60);
    return result;
}

WallTime WallTime::FromDayNumber(int64_t dayNumber) {
    CivilDate date = CivilCalendar::FromDayNumber(dayNumber);
    WallTime result;
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    return result;
}

std::string WallTime::RidText() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d", year, month, day, hour, minute);
    return buffer;
}

std::optional<WallTime> WallTime::FromRidText(std::string_view text) {
    if (text.size() != 13 || text[8] != 'T') {
        return std::nullopt;
    }
    int values[13] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 8) {
            continue;
        }
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        values[i] = text[i] - '0';
    }
    WallTime result;
    result.year = values[0] * 1000 + values[1] * 100 + values[2] * 10 + values[3];
    result.month = values[4] * 10 + values[5];
    result.day = values[6] * 10 + values[7];
    result.hour = values[9] * 10 + values[10];
    result.minute = values[11] * 10 + values[12];
    // The month is checked before DaysInMonth is asked about it.
    if (result.month < 1 || result.month > 12 || result.day < 1 ||
        result.day > CivilCalendar::DaysInMonth(result.year, result.month) || result.hour > 23 ||
        result.minute > 59) {
        return std::nullopt;
    }
    return result;
}

} // namespace Talvorn::Platform::Desktop
