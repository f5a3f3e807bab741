#pragma once

#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumber.h"
#include "engine/ScreenObject.h"
#include "platform/DateTime.h"

#include <array>
#include <functional>
#include <memory>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Marrowgate::EventEditor {

// One month of the date picker: the seven short weekday names and six weeks of day cells, from the
// page's left-top date (the last day on or before the 1st that falls on the first day of the week).
// Children: "Weekday0".."Weekday6" and the cells ("PickDay-YYYY-MM-DD", renamed as the page is set up).
class SelectFieldCalendarPage : public Talvorn::Engine::ScreenObject {
public:
    using DateTime = Talvorn::Platform::DateTime;
    static constexpr int kCellCount = 42;

    // Makes the labels and cells for a page of this width (the height follows the theme).
    void Build(float width, std::shared_ptr<const SelectFieldCalendarDateNumberParam> param);
    // Fills the page for the month: every cell OFF, no plates.
    void Setup(int year, int month, int startWeekday);

    int year() const { return m_Year; }
    int month() const { return m_Month; }
    const std::array<SelectFieldCalendarDateNumber*, kCellCount>& dateNumbers() const {
        return m_DateNumbers;
    }
    // The cell of the day, or null when the page does not show it.
    SelectFieldCalendarDateNumber* GetDateNumber(DateTime date) const;
    Talvorn::Engine::TextLabel& WeekdayLabel(int column) const {
        return *m_Weekdays[static_cast<std::size_t>(column)];
    }

    std::function<void(SelectFieldCalendarDateNumber&)> onClickDateNumber;

    static float Height();

private:
    int m_Year = 0;
    int m_Month = 0;
    std::array<Talvorn::Engine::TextLabel*, 7> m_Weekdays{};
    std::array<SelectFieldCalendarDateNumber*, kCellCount> m_DateNumbers{};
};

} // namespace Marrowgate::EventEditor
