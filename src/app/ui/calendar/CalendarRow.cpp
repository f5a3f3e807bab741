/*
 * Builds and refills one week of a month page. Build makes the layers and the seven cells once and
 * has to run first, because the other methods use the layers without checking them. A refill then
 * goes in two steps: SetupDateNumbers fixes the row's first day, fills the cells and paints the
 * day colours, and BuildBars places the events against that first day and the row's height. The
 * bars point into the page's event list, so the row holds a share of that list while they exist.
 */
#include "app/ui/calendar/CalendarRow.h"

#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/EventBar.h"
#include "app/ui/calendar/EventBarOverCount.h"
#include "engine/render/Image.h"
#include "ui/Builder.h"
#include "ui/ColorConversion.h"
#include "ui/Theme.h"

#include <fmt/format.h>
#include <optional>
#include <tuple>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Talvorn::Platform::DateTime;
using Ui::Theme;

namespace {

// A holder that fills the row and takes no touches of its own.
Engine::ScreenObject& AddLayer(Engine::ScreenObject& parent, std::string name) {
    auto& layer = parent.AddChild<Engine::ScreenObject>(std::move(name));
    layer.Layout().Stretch();
    return layer;
}

} // namespace

void CalendarRow::Build(std::shared_ptr<IMonthDataSource> source, int rowIndex, float height) {
    m_Source = std::move(source);
    m_RowIndex = rowIndex;
    // Drawing order: day colours, the line, the cells with their numbers, bars, "+N".
    m_BackgroundColorsRoot = &AddLayer(*this, "BackgroundColors");
    m_Line = &Ui::Build(*this).Add<Engine::Image>("Line", {0.0f, 0.0f, kWidth, 2.0f});
    m_Line->SetColor(Theme::CalendarRowLine);
    m_Line->SetRaycastTarget(false);
    for (int column = 0; column < kDays; ++column) {
        auto& cell = Ui::Build(*this).Add<DateNumber>(fmt::format("Cell{}", column),
                                                      {CellX(column), 0.0f, CellWidth(), height});
        // The callback is looked up when the tap comes, so the owner may set or replace
        // onClickDate after Build. The long press below works the same way.
        cell.onClick = [this](DateNumber& clicked) {
            if (onClickDate) {
                onClickDate(clicked);
            }
        };
        cell.onLongPress = [this](DateNumber& pressed) {
            if (onLongPressDate) {
                onLongPressDate(pressed);
            }
        };
        m_DateNumbers[static_cast<std::size_t>(column)] = &cell;
    }
    m_EventBarsRoot = &AddLayer(*this, "EventBars");
    m_OverCountsRoot = &AddLayer(*this, "OverCounts");
    // The cells already have this height; the call is needed to store m_Height, which the bars and
    // day colours are sized by.
    SetHeight(height);
}

// Resizes the cells only. Bars and day colours already on the row keep their old size until they
// are rebuilt, so a new height goes before a new setup, as in SetupForFontSizeSample.
void CalendarRow::SetHeight(float height) {
    m_Height = height;
    for (int column = 0; column < kDays; ++column) {
        m_DateNumbers[static_cast<std::size_t>(column)]->Layout().PlaceTopLeft(CellX(column), 0.0f,
                                                                               CellWidth(), height);
    }
}

void CalendarRow::SetupDateNumbers(const PageEvents& pageEvents, DateTime leftDate, int pageMonth, int row,
                                   bool todayEffectVisible, bool holidayCheck, const Holidays* known) {
    // The old colours go first, because SetupBackgroundColor adds a new rectangle for each
    // coloured day and would otherwise stack them.
    ClearAllBackgroundColors();
    // Only the day is kept. BuildBars and IsRelated count from this field too, so it has to be set
    // before either is used for the new week.
    m_LeftDate = leftDate.Date();
    m_RowIndex = row;
    const MonthDisplaySettings settings = m_Source->Settings();
    const std::int64_t first = m_LeftDate.DayNumber();

    // Holidays of the week in one pass over the page's events.
    Holidays holiday{};
    // Flags worked out by the caller win over the event list. With holidayCheck off, or with
    // neither source given, no day of the row is a holiday.
    if (holidayCheck && known != nullptr) {
        holiday = *known;
    } else if (holidayCheck && pageEvents) {
        const auto& events = pageEvents->events();
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::int64_t start = pageEvents->days()[i].first;
            const std::int64_t end = pageEvents->days()[i].last;
            // Both ends of an event are inclusive: a row whose first day is number 100 covers 100
            // to 106, so an event ending on 99 or starting on 107 is skipped. The calendar is
            // asked last, only for events that touch the week.
            if (end < first || start > first + kDays - 1 || !m_Source->IsHolidayCalendarEvent(events[i])) {
                continue;
            }
            // The event is cut to the week, which keeps the index inside the array: with first =
            // 100, an event from 98 to 102 marks columns 0, 1 and 2.
            for (std::int64_t day = std::max(start, first); day <= std::min(end, first + kDays - 1); ++day) {
                holiday[static_cast<std::size_t>(day - first)] = true;
            }
        }
    }
    // Asked once, so that all seven cells are compared with the same day.
    const std::int64_t today = m_Source->Today().DayNumber();
    for (int column = 0; column < kDays; ++column) {
        const DateTime date = m_LeftDate.AddDays(column);
        DateNumber::SetupParam param;
        param.y = date.Year();
        param.m = date.Month();
        param.d = date.Day();
        param.row = row;
        param.column = column;
        param.transparent = date.Month() != pageMonth;
        param.isHoliday = holiday[static_cast<std::size_t>(column)];
        param.visibleFromBeginning = todayEffectVisible;
        param.fontSize = settings.row.fontSize;
        DateNumber& cell = *m_DateNumbers[static_cast<std::size_t>(column)];
        cell.SetName(fmt::format("Day-{:04}-{:02}-{:02}", param.y, param.m, param.d));
        cell.Setup(param, date.DayNumber() == today, CellWidth(), m_SystemColors);
        // Comes after the cell's Setup, since it reads the date, the column and the dimming back
        // from the cell.
        SetupBackgroundColor(cell);
    }
}

void CalendarRow::SetupEventBars(const PageEvents& pageEvents, int pageMonth) {
    BuildBars(pageEvents, pageMonth, false);
}

void CalendarRow::SetupForFontSizeSample(const PageEvents& sampleEvents, DateTime leftDate, int pageMonth,
                                         bool fixedHeight) {
    if (fixedHeight) {
        // The height comes before the two steps below, because the day colours and the bars take
        // their size from m_Height.
        SetHeight(FIXED_HEIGHT);
        // Keeps the top edge where it is and moves the bottom one: an offsetMax.y of -10 gives an
        // offsetMin.y of -237.5.
        Layout().offsetMin.y = Layout().offsetMax.y - FIXED_HEIGHT;
    }
    m_PageMonth = pageMonth;
    SetupDateNumbers(sampleEvents, leftDate, pageMonth, m_RowIndex, false, false);
    BuildBars(sampleEvents, pageMonth, true);
}

// Throws away the row's bars and markers and lays the week out anew from m_LeftDate and m_Height,
// which must be current by now. The sample takes the same path as a real row but gets other layout
// rules and other colours.
void CalendarRow::BuildBars(const PageEvents& pageEvents, int pageMonth, bool forSample) {
    // Bars() returns a vector of its own, so destroying the bars while walking it does not disturb
    // the loop.
    for (EventBar* bar : Bars()) {
        Destroy(bar);
    }
    for (EventBarOverCount* marker : OverCounts()) {
        Destroy(marker);
    }
    m_PageMonth = pageMonth;
    // The replaced bars leave the tree at the end of the frame: their list stays until the next build.
    m_RetiredEvents = std::move(m_Events);
    m_Events = pageEvents;
    // Without a list the row simply stays without bars and markers.
    if (!m_Events) {
        return;
    }
    const MonthDisplaySettings settings = m_Source->Settings();
    WeekRowLayout::Inputs inputs;
    inputs.pageEvents = m_Events->events();
    inputs.eventDays = m_Events->days();
    inputs.rowFirstDay = m_LeftDate.DayNumber();
    inputs.pageMonth = pageMonth;
    inputs.rowHeight = m_Height;
    inputs.settings = settings.row;
    if (forSample) {
        // Every sample event as given: no holiday or shift rules and no sorting.
        inputs.settings.displayShiftOneDay = false;
        inputs.settings.holidayDisplayNoBar = false;
    }
    inputs.isHoliday = [this](const Data::EventData& event) {
        return m_Source->IsHolidayCalendarEvent(event);
    };
    inputs.isShift = [this](const Data::EventData& event) { return m_Source->IsShiftEvent(event); };
    if (forSample) {
        inputs.isHoliday = nullptr;
        inputs.isShift = nullptr;
        inputs.before = nullptr;
    } else if (settings.row.order == Data::DisplayOrderOfEvents::START_TIME) {
        // The start order (whole-day events first, then by start day and time) with each event's key
        // worked out once: reading a period's day costs more than the comparison itself.
        m_StartKeys.assign(m_Events->events().size(), StartKey{});
        // The tuple compares field by field and false sorts before true, so a whole-day event on
        // day 105 still comes before a timed one on day 100. Events of the same kind go by day,
        // and on the same day by ticks.
        inputs.before = [this](const Data::EventData* a, const Data::EventData* b) {
            // Both references stay valid through the comparison, because StartKeyOf fills the
            // slots in place and never resizes the vector.
            const StartKey& ka = StartKeyOf(a);
            const StartKey& kb = StartKeyOf(b);
            return std::tie(ka.timed, ka.day, ka.ticks) < std::tie(kb.timed, kb.day, kb.ticks);
        };
    } else {
        inputs.before = WeekRowLayout::OrderOf(settings.row.order, m_Source->EventContext());
    }
    const WeekRowBars layout = m_EventsWork.Layout(inputs);

    for (const PlacedBar& placed : layout.bars) {
        auto& bar = m_EventBarsRoot->AddChild<EventBar>("EventBar");
        EventBar::SetupParam param;
        param.eventData = placed.eventData;
        param.xi = placed.bar.xi;
        param.yi = placed.yi;
        param.barLength = placed.bar.barLength;
        param.leftContinue = placed.bar.leftContinue;
        param.rightContinue = placed.bar.rightContinue;
        param.transparent = placed.transparent;
        param.fontSize = settings.row.fontSize;
        param.forSample = forSample;
        bar.Setup(param);
        if (forSample) {
            // The loop variable refers to the element inside layout.bars, so the pointer
            // difference is the bar's position. A loop by value would break this.
            const std::size_t index = &placed - layout.bars.data();
            // Colours are drawn only for positions that have none yet, so the sample keeps its
            // colours when it is rebuilt: with 3 stored and 5 bars, two more are drawn.
            while (m_SampleColors.size() <= index) {
                m_SampleColors.push_back(m_Source->GetRandomColor());
            }
            bar.SetColor(m_SampleColors[index]);
        } else {
            bar.SetColor(m_Source->GetEventColor(*placed.eventData));
        }
    }
    for (int column = 0; column < kDays; ++column) {
        const int count = layout.overCount[static_cast<std::size_t>(column)];
        DateNumber* cell = m_DateNumbers[static_cast<std::size_t>(column)];
        // No hidden events on this day: an earlier build may have pushed the number aside, so it
        // goes back to the middle.
        if (count <= 0) {
            if (cell != nullptr) {
                cell->KeepNumberClearOf(std::nullopt);
            }
            continue;
        }
        auto& marker = m_OverCountsRoot->AddChild<EventBarOverCount>(fmt::format("OverCount{}", column));
        const bool transparent = m_LeftDate.AddDays(column).Month() != pageMonth;
        marker.Setup(count, CellX(column), CellWidth(), transparent, settings.row.fontSize);
        if (cell != nullptr) {
            // The marker lives in a layer of the row while the number moves within its cell, so
            // the edge handed over is measured from the cell's left side.
            cell->KeepNumberClearOf(marker.LeftInCell());
        }
    }
}

// Finds the slot by pointer arithmetic, so the event must be an element of m_Events itself; a copy
// would give a meaningless index. The fourth event has a difference of 3 and owns entry 3 of both
// m_StartKeys and days().
const CalendarRow::StartKey& CalendarRow::StartKeyOf(const Data::EventData* event) {
    StartKey& key = m_StartKeys[static_cast<std::size_t>(event - m_Events->events().data())];
    if (!key.known) {
        key.known = true;
        key.timed = !event->wholeday();
        key.day = m_Events->days()[static_cast<std::size_t>(event - m_Events->events().data())].first;
        key.ticks = event->period().startDateTime().Ticks();
    }
    return key;
}

// The cells have to come before the bars: BuildBars counts its columns from the m_LeftDate set
// there, and a cell's Setup centres the number again, which would undo the shift made for a "+N"
// marker.
void CalendarRow::Setup(const PageEvents& pageEvents, DateTime leftDate, int pageMonth,
                        bool todayEffectVisible, const Holidays* known) {
    m_PageMonth = pageMonth;
    SetupDateNumbers(pageEvents, leftDate, pageMonth, m_RowIndex, todayEffectVisible, true, known);
    SetupEventBars(pageEvents, pageMonth);
}

// A day without a colour gets no rectangle at all, so BackgroundColors() may return fewer than
// seven.
void CalendarRow::SetupBackgroundColor(const DateNumber& cell) {
    const DateTime date = cell.dateTime();
    const std::optional<Data::Color> color =
        m_Source->GetBackgroundColor(date.Year(), date.Month(), date.Day());
    if (!color) {
        return;
    }
    auto& rect = Ui::Build(*m_BackgroundColorsRoot)
                     .Add<Engine::Image>(fmt::format("BackgroundColor{}", cell.ColumnIndex()),
                                         {CellX(cell.ColumnIndex()), 0.0f, CellWidth(), m_Height});
    rect.SetRaycastTarget(false);
    const Engine::Color fill = Ui::ToEngineColor(*color);
    // Dimming multiplies the colour's own alpha instead of replacing it: a fill of 0.8 with a
    // factor of 0.5 would end at 0.4.
    rect.SetColor(cell.IsTransparent() ? fill.WithAlpha(fill.a * Theme::OtherMonthNumberAlpha) : fill);
}

// Repaints from the dates the cells already hold, so it needs no event list, only a row that has
// been set up.
void CalendarRow::UpdateBackgroundColors() {
    ClearAllBackgroundColors();
    for (const DateNumber* cell : m_DateNumbers) {
        SetupBackgroundColor(*cell);
    }
}

void CalendarRow::ClearAllBackgroundColors() {
    for (Engine::Image* rect : BackgroundColors()) {
        Destroy(rect);
    }
}

// Two inclusive ranges overlap when each starts no later than the other ends. For a row from 100
// to 106, a period from 106 to 110 is related and one from 107 to 110 is not.
bool CalendarRow::IsRelated(const Data::PeriodParam& period) const {
    const std::int64_t first = m_LeftDate.DayNumber();
    return period.FirstDayNumber() <= first + kDays - 1 && first <= period.LastDayNumber();
}

bool CalendarRow::IsRelated(DateTime date) const {
    const std::int64_t day = date.DayNumber();
    const std::int64_t first = m_LeftDate.DayNumber();
    return day >= first && day < first + kDays;
}

std::vector<EventBar*> CalendarRow::Bars() const {
    return m_EventBarsRoot->GetAllInChildren<EventBar>();
}

std::vector<EventBarOverCount*> CalendarRow::OverCounts() const {
    return m_OverCountsRoot->GetAllInChildren<EventBarOverCount>();
}

std::vector<Engine::Image*> CalendarRow::BackgroundColors() const {
    return m_BackgroundColorsRoot->GetAllInChildren<Engine::Image>();
}

} // namespace Marrowgate::MonthCalendar
