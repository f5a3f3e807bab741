#pragma once

#include "app/ui/settings/EtcMenuSubItem.h"
#include "engine/render/Color.h"

#include <string>
#include <string_view>

namespace Marrowgate::Settings {

// A row of the calendar visibility table: the calendar's colour circle at the left, filled while the
// calendar is shown and an empty ring of that colour while it is hidden, then its title. A tap raises
// onClick (the table switches the calendar).
//
// Children: those of EtcMenuSubItem and "Circle".
class CalendarDisplaySettingCell : public EtcMenuSubItem {
public:
    static constexpr const char* kNamePrefix = "CalendarCell-";

    void SetupCalendar(std::string calendarId, std::string_view title, const Talvorn::Engine::Color& color,
                       bool visible);
    const std::string& CalendarId() const { return m_CalendarId; }
    bool IsVisibleCalendar() const { return m_Visible; }
    // Filled (shown) or a ring (hidden).
    void ShowVisible(bool visible);

private:
    Talvorn::Engine::Image* m_Circle = nullptr; // child, owned by the tree
    Talvorn::Engine::Color m_Color;
    std::string m_CalendarId;
    bool m_Visible = true;
};

} // namespace Marrowgate::Settings
