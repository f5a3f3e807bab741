#pragma once

// The calendar row: a circle in the calendar's display colour, "Calendar: <title>", and a check mark at
// the right while the event takes its calendar's colour.

#include "app/ui/editor/EditEventItem.h"
#include "engine/render/Color.h"

#include <string>

namespace Talvorn::Engine {
class DrawnIcon;
}

namespace Marrowgate::EventEditor {

class EditEventItemCalendar : public EditEventItem {
public:
    void BuildCalendar(float height);
    void Setup(const std::string& calendarTitle, const Talvorn::Engine::Color& calendarColor);
    void SetCheckMark(bool shown);
    bool IsCheckMarkShown() const { return m_Checked; }

private:
    Talvorn::Engine::Image* m_Circle = nullptr;
    Talvorn::Engine::DrawnIcon* m_Check = nullptr;
    bool m_Checked = false;
};

} // namespace Marrowgate::EventEditor
