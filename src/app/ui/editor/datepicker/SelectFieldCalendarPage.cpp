/*
 * Lays out one month as seven weekday labels above a grid of six rows of seven cells, and refills
 * the same cells whenever another month is shown. Build must run once before Setup or
 * GetDateNumber, since both follow the cell pointers it stores. Taps travel from a cell through
 * the page to onClickDateNumber.
 */
#include "app/ui/editor/datepicker/SelectFieldCalendarPage.h"

#include "app/ui/calendar/MonthPaging.h"
#include "color/SystemColors.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using Talvorn::Ui::Theme;

float SelectFieldCalendarPage::Height() {
    // Six rows are reserved for each month, so the height stays the same when the page is
    // refilled.
    return Theme::DatePickerWeekdayHeight + 6 * Theme::DatePickerCellHeight;
}

void SelectFieldCalendarPage::Build(float width,
                                    std::shared_ptr<const SelectFieldCalendarDateNumberParam> param) {
    auto build = Talvorn::Ui::Build(*this);
    const float cellWidth = width / 7.0f;
    for (int column = 0; column < 7; ++column) {
        auto& label = build.Add<Engine::TextLabel>(
            fmt::format("Weekday{}", column),
            {cellWidth * static_cast<float>(column), 0.0f, cellWidth, Theme::DatePickerWeekdayHeight});
        label.SetFontSize(Theme::WeekdayTextSize);
        label.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        label.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        label.SetColor(Theme::TextSecondary);
        label.SetRaycastTarget(false);
        m_Weekdays[static_cast<std::size_t>(column)] = &label;
    }
    for (int i = 0; i < kCellCount; ++i) {
        const float x = cellWidth * static_cast<float>(i % 7);
        // The index runs row by row: cell 9 lands in column 9 % 7 = 2 of row 9 / 7 = 1.
        const float y =
            Theme::DatePickerWeekdayHeight + Theme::DatePickerCellHeight * static_cast<float>(i / 7);
        auto& cell = build.Add<SelectFieldCalendarDateNumber>(fmt::format("Cell{}", i),
                                                              {x, y, cellWidth, Theme::DatePickerCellHeight});
        cell.SetParam(param);
        // The page's handler is looked up at the moment of the tap, so it may be set or replaced
        // after Build.
        cell.onClick = [this](SelectFieldCalendarDateNumber& tapped) {
            if (onClickDateNumber) {
                onClickDateNumber(tapped);
            }
        };
        m_DateNumbers[static_cast<std::size_t>(i)] = &cell;
    }
}

void SelectFieldCalendarPage::Setup(int year, int month, int startWeekday) {
    m_Year = year;
    m_Month = month;
    const DateTime first = MonthCalendar::MonthPaging::GetLeftTopDate(year, month, startWeekday);
    for (int i = 0; i < kCellCount; ++i) {
        const DateTime day = first.AddDays(i);
        // Comparing the month number alone is enough, as 42 days in a row cannot reach the same
        // month of another year. With Sunday first, a 31-day month that begins on a Friday gets 5
        // days before it and 6 after it, both marked as neighbours.
        m_DateNumbers[static_cast<std::size_t>(i)]->Setup(day, day.Month() != month);
    }
    // Each label names the weekday of the cells below it; Sunday and Saturday in their colours.
    const auto texts = Talvorn::Platform::TextSource::Current();
    const Data::SystemColors colors;
    for (int column = 0; column < 7; ++column) {
        // Wraps past Saturday: with startWeekday 1, column 6 gives 7 % 7 = 0, Sunday.
        const int weekday = (startWeekday + column) % 7;
        Engine::TextLabel& label = *m_Weekdays[static_cast<std::size_t>(column)];
        label.SetText(texts->GetLocalizedDayOfWeekString(weekday, true));
        label.SetColor(weekday == 0 || weekday == 6
                           ? Talvorn::Ui::ToEngineColor(colors.GetColor(weekday, false))
                           : Theme::TextSecondary);
    }
}

SelectFieldCalendarDateNumber* SelectFieldCalendarPage::GetDateNumber(DateTime date) const {
    // The time of day is dropped first, so a moment within a day finds that day's cell.
    const DateTime day = date.Date();
    for (SelectFieldCalendarDateNumber* cell : m_DateNumbers) {
        if (cell->dateTime() == day) {
            return cell;
        }
    }
    return nullptr;
}

} // namespace Marrowgate::EventEditor
