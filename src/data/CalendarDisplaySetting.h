#pragma once

// Which calendars are shown. A calendar without an entry is visible; an entry is added the first time its
// visibility is switched. Files may hold null for the list: it is then rebuilt on first use with the
// default local calendar, visible.

#include "data/CalendarDisplay.h"

#include "json/Json.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Data {

class CalendarDisplaySetting {
public:
    bool GetVisible(std::string_view calendarId) const;
    // The entry, or nullptr. The pointer is valid until the list next changes.
    CalendarDisplay* GetSetting(std::string_view calendarId);
    // Flips the entry; a calendar without one was visible, so it gets an entry that hides it.
    void SwitchVisible(std::string_view calendarId);
    void SetVisibleAll();

    const std::optional<std::vector<CalendarDisplay>>& settings() const { return m_Settings; }

    bool operator==(const CalendarDisplaySetting&) const = default;

    MG_JSON_FIELDS(CalendarDisplaySetting, m_Settings)

private:
    const CalendarDisplay* Find(std::string_view calendarId) const;

    std::optional<std::vector<CalendarDisplay>> m_Settings = std::vector<CalendarDisplay>{};
};

} // namespace Marrowgate::Data
