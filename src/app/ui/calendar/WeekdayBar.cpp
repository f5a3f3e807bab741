/*
 * Lays out seven labels on the calendar rows' cell grid and fills them with localized weekday
 * names from a chosen weekday on. Build has to run before Setup, which writes through the label
 * pointers that Build stored. Setup remembers the last start weekday so that a repeated call costs
 * nothing.
 */
#include "app/ui/calendar/WeekdayBar.h"

#include "app/ui/calendar/CalendarRow.h"
#include "engine/render/TextLabel.h"
#include "platform/TextSource.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;

void WeekdayBar::Build(float height) {
    for (int i = 0; i < 7; ++i) {
        auto& text = Ui::Build(*this).Add<Engine::TextLabel>(
            fmt::format("Weekday{}", i), {CalendarRow::CellX(i), 0.0f, CalendarRow::CellWidth(), height});
        text.SetRaycastTarget(false);
        text.SetWrap(false);
        text.SetEllipsis(true);
        text.SetFontSize(Ui::Theme::WeekdayTextSize);
        text.SetAlignment(Engine::TextLabel::HorizontalAlignment::Center);
        text.SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
        m_WeekDayTexts[static_cast<std::size_t>(i)] = &text;
    }
}

void WeekdayBar::Setup(int startWeekday, bool force) {
    // The initial -1 matches no weekday, so the first call draws even without force.
    if (!force && startWeekday == m_DayOfWeek) {
        return;
    }
    m_DayOfWeek = startWeekday;
    const auto texts = Talvorn::Platform::TextSource::Current();
    for (int i = 0; i < 7; ++i) {
        // Wraps at the end of the week: a start of 6 gives 6, 0, 1, 2, 3, 4, 5 across the columns.
        const int weekday = (startWeekday + i) % 7;
        Engine::TextLabel* text = m_WeekDayTexts[static_cast<std::size_t>(i)];
        text->SetText(texts->GetLocalizedDayOfWeekString(weekday, true));
        text->SetColor(Ui::ToEngineColor(m_SystemColors.GetColor(weekday, false)));
    }
}

} // namespace Marrowgate::MonthCalendar
