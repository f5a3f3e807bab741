#pragma once

// A list of calendars, {"calendars": [...]}: the local calendars of the local calendar record, and the
// device's calendar list as the plugin returns it.

#include "calendar/CalendarData.h"

#include "json/Json.h"
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class CalendarList {
public:
    std::vector<CalendarData> calendars;

    // The list with the default local calendar.
    CalendarList() : calendars{CalendarData::CreateDefaultLocalCalendar()} {}
    explicit CalendarList(std::vector<CalendarData> list) : calendars(std::move(list)) {}

    // The first calendar with that identifier, or nullptr.
    const CalendarData* Find(std::string_view id) const {
        for (const CalendarData& calendar : calendars) {
            if (calendar._id == id) {
                return &calendar;
            }
        }
        return nullptr;
    }

    bool operator==(const CalendarList&) const = default;

    MG_JSON_FIELDS(CalendarList, calendars)
};

} // namespace Marrowgate::Data
