#pragma once

#include "engine/layout/LinearLayoutGroup.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Marrowgate::Settings {

class CalendarDisplaySettingCell;
class EtcMenuSubItem;

// Which calendars the month shows: under the heading "CALENDAR_NOT_SYNC" a row per local calendar, under
// "Google" a row per calendar of the device (that heading only while there are any), then the show-all
// row. A tap on a row switches its calendar, saves the settings and rebuilds the rows; show-all makes
// every calendar visible. Both raise m_OnChangedSetting.
//
// Children: "LocalHead", "CalendarCell-<id>" .., "DeviceHead", .., "ShowAllCalendars".
class CalendarDisplaySettingTable : public Talvorn::Engine::VerticalLayoutGroup {
public:
    static constexpr const char* kShowAllName = "ShowAllCalendars";

    std::function<void()> m_OnChangedSetting;

    // Builds the rows from the calendar bridge's list and the settings.
    void Setup();
    // The same after a change (the column places the new rows in the next layout pass).
    void UpdateDisp() { Setup(); }
    void OnClickCell(const std::string& calendarId);
    void OnClickVisibleAll();

    const std::vector<CalendarDisplaySettingCell*>& Cells() const { return m_Cells; }

private:
    void SaveAndRebuild();

    std::vector<CalendarDisplaySettingCell*> m_Cells; // children, owned by the tree
};

} // namespace Marrowgate::Settings
