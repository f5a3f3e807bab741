#pragma once

// Whether one calendar is shown (element of the calendar display settings).

#include "json/Json.h"
#include <string>

namespace Marrowgate::Data {

class CalendarDisplay {
public:
    bool m_Visible = true;
    std::string m_CalendarID;

    CalendarDisplay() = default;
    CalendarDisplay(bool visible, std::string calendarId)
        : m_Visible(visible), m_CalendarID(std::move(calendarId)) {}

    bool operator==(const CalendarDisplay&) const = default;

    MG_JSON_FIELDS(CalendarDisplay, m_Visible, m_CalendarID)
};

} // namespace Marrowgate::Data
