/*
 * Looks up and changes visibility entries by calendar id. Find is the shared linear search; it
 * changes nothing and treats a null list as having no entry, so GetVisible then answers true.
 * GetSetting creates a null list before searching, which SwitchVisible relies on when it appends.
 */
#include "data/CalendarDisplaySetting.h"

#include "data/GlobalConstant.h"

namespace Marrowgate::Data {

const CalendarDisplay* CalendarDisplaySetting::Find(std::string_view calendarId) const {
    if (!m_Settings) {
        return nullptr;
    }
    for (const CalendarDisplay& entry : *m_Settings) {
        if (entry.m_CalendarID == calendarId) {
            return &entry;
        }
    }
    return nullptr;
}

bool CalendarDisplaySetting::GetVisible(std::string_view calendarId) const {
    const CalendarDisplay* entry = Find(calendarId);
    return entry == nullptr || entry->m_Visible;
}

CalendarDisplay* CalendarDisplaySetting::GetSetting(std::string_view calendarId) {
    if (!m_Settings) {
        m_Settings.emplace();
        m_Settings->emplace_back(true, std::string(GlobalConstant::DEFAULT_LOCAL_CALENDAR_ID));
    }
    // The entry belongs to this non-const object, so the constness Find adds may be cast away.
    return const_cast<CalendarDisplay*>(Find(calendarId));
}

void CalendarDisplaySetting::SwitchVisible(std::string_view calendarId) {
    if (CalendarDisplay* entry = GetSetting(calendarId)) {
        entry->m_Visible = !entry->m_Visible;
        return;
    }
    m_Settings->emplace_back(false, std::string(calendarId));
}

void CalendarDisplaySetting::SetVisibleAll() {
    // A null list already reads as all visible.
    if (!m_Settings) {
        return;
    }
    for (CalendarDisplay& entry : *m_Settings) {
        entry.m_Visible = true;
    }
}

} // namespace Marrowgate::Data
