#pragma once

// The weekday names above the grid, from the start weekday on: the locale's short names in the
// weekday's colour (Sunday red, Saturday blue, the rest black).

#include "color/SystemColors.h"
#include "engine/ScreenObject.h"

#include <array>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::MonthCalendar {

class WeekdayBar : public Talvorn::Engine::ScreenObject {
public:
    // Makes the seven texts once, for a bar 1080 wide and `height` high.
    void Build(float height);
    // Nothing when the start weekday is the one last drawn, unless forced.
    void Setup(int startWeekday, bool force);

    int DayOfWeek() const { return m_DayOfWeek; }
    const std::array<Talvorn::Engine::TextLabel*, 7>& Texts() const { return m_WeekDayTexts; }

private:
    std::array<Talvorn::Engine::TextLabel*, 7> m_WeekDayTexts{};
    Data::SystemColors m_SystemColors;
    int m_DayOfWeek = -1;
};

} // namespace Marrowgate::MonthCalendar
