/*
 * Fills and refreshes a six-week grid of days from a shared data source. A set-up fixes the month
 * and its period first; a step in later frames then reads the events and holidays and hands them
 * to the rows, while UpdatePage does all of that at once. The step, m_BackgroundSetup, m_NextRow
 * and m_RowEvents form one state, so a new fill stops the running step before it resets the rest.
 * Build has to come first, because the other methods use the pointers it stores. A month of 0
 * marks a page not yet set up, which the refresh methods and the date lookup turn away.
 */
#include "app/ui/calendar/CalendarPage.h"

#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/SelectedEffect.h"
#include "app/ui/calendar/SelectedEffectDisp.h"
#include "app/ui/calendar/TodayEffect.h"
#include "app/ui/calendar/WeekdayBar.h"
#include "engine/Awaitables.h"
#include "engine/render/MotionCache.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <algorithm>
#include <fmt/format.h>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Talvorn::Platform::DateTime;
using Ui::Theme;

void CalendarPage::Build(std::shared_ptr<IMonthDataSource> source, float height) {
    m_Source = std::move(source);
    // Everything under one cached layer: a sliding page is put down from its picture.
    auto& layer =
        Ui::Build(*this).Add<Engine::MotionCache>("Layer", {0.0f, 0.0f, CalendarRow::kWidth, height});
    m_WeekdayBar = &Ui::Build(layer).Add<WeekdayBar>(
        "WeekdayBar", {0.0f, 0.0f, CalendarRow::kWidth, Theme::WeekdayBarHeight});
    m_WeekdayBar->Build(Theme::WeekdayBarHeight);
    // A height below the header's gives a body of 0, not a negative one.
    m_BodyHeight = std::max(height - Theme::WeekdayBarHeight, 0.0f);
    m_Body = &Ui::Build(layer).Add<Engine::ScreenObject>(
        "Body", {0.0f, Theme::WeekdayBarHeight, CalendarRow::kWidth, m_BodyHeight});
    const float rowHeight = m_BodyHeight / kRows;
    for (int i = 0; i < kRows; ++i) {
        auto& row = Ui::Build(*m_Body).Add<CalendarRow>(
            fmt::format("Row{}", i),
            {0.0f, rowHeight * static_cast<float>(i), CalendarRow::kWidth, rowHeight});
        row.Build(m_Source, i, rowHeight);
        // The page's own callback is looked up at the time of the click, so it may be set or
        // replaced after Build.
        row.onClickDate = [this](DateNumber& cell) {
            if (onClickDate) {
                onClickDate(cell);
            }
        };
        row.onLongPressDate = [this](DateNumber& cell) {
            if (onLongPressDate) {
                onLongPressDate(cell);
            }
        };
        m_CalendarRows[static_cast<std::size_t>(i)] = &row;
        for (int column = 0; column < CalendarRow::kDays; ++column) {
            // Flat index by day: row 2, column 3 is cell 2 * 7 + 3 = 17. GetDateNumber relies on
            // this order.
            m_DateNumbers[static_cast<std::size_t>(i * CalendarRow::kDays + column)] =
                row.DateNumbers()[static_cast<std::size_t>(column)];
        }
    }
    // Over the rows, taking no touches; outside the cached layer, so that selecting a day leaves the
    // page's picture as it is.
    auto& marks = Ui::Build(*this).Add<Engine::ScreenObject>(
        "Marks", {0.0f, Theme::WeekdayBarHeight, CalendarRow::kWidth, m_BodyHeight});
    m_SelectedEffectDisp = &marks.AddChild<SelectedEffectDisp>("SelectedEffectDisp");
    m_SelectedEffectDisp->Layout().Stretch();
    m_SelectedEffectDisp->Build();
}

// The flag also feeds MoveUpDistance at the next rise; the page's present height is not changed
// here.
void CalendarPage::SetInputShiftMode(bool stamping) {
    m_IsInputShiftMode = stamping;
    m_SelectedEffectDisp->SetInputShiftMode(stamping);
}

bool CalendarPage::OnClick(DateTime date) {
    const DateNumber* cell = GetDateNumber(date);
    if (cell == nullptr) {
        return false;
    }
    // The marks layer has the body's origin and size, so row and column offsets need no
    // conversion. The mark's height follows BodyScale, to keep its proportion to rows that are
    // taller or lower than the design's.
    const float rowHeight = m_BodyHeight / kRows;
    const float height = SelectedEffect::EffectHeight * BodyScale();
    m_SelectedEffectDisp->Show(CalendarRow::CellX(cell->ColumnIndex()),
                               rowHeight * static_cast<float>(cell->RowIndex()), CalendarRow::CellWidth(),
                               height);
    return true;
}

void CalendarPage::Unselect() {
    m_SelectedEffectDisp->Hide();
}

float CalendarPage::BodyScale() const {
    return m_BodyHeight / (Theme::CalendarRowHeight * kRows);
}

// Without `force` the period is worked out again only when the start weekday differs from the
// cached one. A new month has to pass `force`, since the cache knows nothing of months.
void CalendarPage::SetupPagePeriod(int year, int month, bool force) {
    const int startWeekday = m_Source->Settings().startWeekday;
    if (!force && startWeekday == m_StartDayOfWeekCache) {
        return;
    }
    m_StartDayOfWeekCache = startWeekday;
    m_LeftTopDateTime = MonthPaging::GetLeftTopDate(year, month, startWeekday);
    // The last day is inclusive: 42 days end 41 days after the first.
    m_RightBottomDateTime = m_LeftTopDateTime.AddDays(MonthPaging::kPageDays - 1);
    m_PagePeriodParam = Data::PeriodParam(m_LeftTopDateTime.Year(), m_LeftTopDateTime.Month(),
                                          m_LeftTopDateTime.Day(), m_RightBottomDateTime.Year(),
                                          m_RightBottomDateTime.Month(), m_RightBottomDateTime.Day());
}

// Common start of both set-ups: everything about the new month except its rows, with the page put
// back to its resting height without a slide.
void CalendarPage::BeginSetup(int year, int month) {
    m_Year = year;
    m_Month = month;
    m_YPositionType = YPositionType::DEFAULT;
    // Killed before y is reset, or a running slide would go on writing its own y over the 0.
    m_MoveTween.Kill();
    Layout().localPosition.y = 0.0f;
    SetupPagePeriod(year, month, true);
    m_WeekdayBar->Setup(m_StartDayOfWeekCache, false);
    // A fill still waiting for the former month must not run on; the events read for it are
    // dropped below.
    m_SetupStep.Stop();
    m_BackgroundSetup = false;
    m_RowEvents.reset();
}

// The same month returns early even if the settings or data have changed; UpdatePage is the way to
// refresh it. A background fill already under way for that month goes on as it is.
void CalendarPage::Setup(int year, int month) {
    if (year == m_Year && month == m_Month) {
        return;
    }
    BeginSetup(year, month);
    // The rows are filled in the next frame, once the layout has settled.
    m_SetupStep = StartStep([this]() -> Engine::Step {
        co_await Engine::NextFrame{};
        SetupRows(false);
    });
}

void CalendarPage::SetupInBackground(int year, int month) {
    if (year == m_Year && month == m_Month) {
        return;
    }
    BeginSetup(year, month);
    StartBackgroundFill();
}

// Starts again from row 0 with nothing read. The first later frame reads the events and fills row
// 0, and the other five rows take one frame each.
void CalendarPage::StartBackgroundFill() {
    m_SetupStep.Stop();
    m_BackgroundSetup = true;
    m_NextRow = 0;
    m_RowEvents.reset();
    m_SetupStep = StartStep([this]() -> Engine::Step {
        co_await Engine::NextFrame{};
        ReadRowEvents();
        while (m_NextRow < kRows) {
            // m_NextRow moves on with each row, so FinishBackgroundSetup can take over between two
            // frames without skipping or repeating one.
            SetupRow(m_NextRow++, false);
            if (m_NextRow < kRows) {
                co_await Engine::NextFrame{};
            }
        }
        m_BackgroundSetup = false;
        m_RowEvents.reset();
    });
}

// Takes over from the stopped step: with m_NextRow at 2, rows 2 to 5 are filled here. A plain
// Setup that is still waiting is left alone.
void CalendarPage::FinishBackgroundSetup() {
    if (!m_BackgroundSetup || !IsSetupPending()) {
        return;
    }
    m_SetupStep.Stop();
    m_BackgroundSetup = false;
    // The step may have been stopped before its first frame, when nothing had been read yet.
    if (!m_RowEvents) {
        ReadRowEvents();
    }
    while (m_NextRow < kRows) {
        SetupRow(m_NextRow++, false);
    }
    m_RowEvents.reset();
}

void CalendarPage::UpdatePage() {
    if (m_Month == 0) {
        return;
    }
    // The rows are filled right here, so a pending step would only fill them a second time.
    m_SetupStep.Stop();
    SetupPagePeriod(m_Year, m_Month, false);
    m_WeekdayBar->Setup(m_StartDayOfWeekCache, false);
    SetupRows(true);
}

void CalendarPage::SetupRows(bool todayEffectVisible) {
    // Cleared here too, as UpdatePage can cut a background fill short and all rows are filled now.
    m_BackgroundSetup = false;
    ReadRowEvents();
    for (int i = 0; i < kRows; ++i) {
        SetupRow(i, todayEffectVisible);
    }
    m_RowEvents.reset();
}

// Each row starts 7 days after the one above. ReadRowEvents must have run for the current period,
// as the row gets its events and holidays from those fields.
void CalendarPage::SetupRow(int row, bool todayEffectVisible) {
    const auto index = static_cast<std::size_t>(row);
    m_CalendarRows[index]->Setup(m_RowEvents, m_LeftTopDateTime.AddDays(7 * row), m_Month, todayEffectVisible,
                                 &m_RowHolidays[index]);
}

void CalendarPage::ReadRowEvents() {
    const PageEvents events = PageEventList::Make(m_Source->GetEvents(m_PagePeriodParam));
    m_RowEvents = events;
    // The holidays of all 42 days in one pass over the events, not one per row.
    std::array<CalendarRow::Holidays, kRows>& holidays = m_RowHolidays;
    // The array outlives a fill, so holidays of the former period would stay marked without this.
    holidays = {};
    const std::int64_t first = m_LeftTopDateTime.DayNumber();
    const std::int64_t last = first + MonthPaging::kPageDays - 1;
    for (std::size_t i = 0; i < events->events().size(); ++i) {
        // Event days are cut to the page. An event from 3 days before the first shown day to 8
        // days after it marks indexes 0 to 8: all of row 0 and the first two columns of row 1.
        const std::int64_t start = std::max(events->days()[i].first, first);
        const std::int64_t end = std::min(events->days()[i].last, last);
        if (end < start || !m_Source->IsHolidayCalendarEvent(events->events()[i])) {
            continue;
        }
        for (std::int64_t day = start; day <= end; ++day) {
            const auto index = static_cast<std::size_t>(day - first);
            holidays[index / CalendarRow::kDays][index % CalendarRow::kDays] = true;
        }
    }
}

void CalendarPage::UpdateEventBars(const std::vector<Data::PeriodParam>& periods) {
    if (m_Month == 0 || IsSetupPending()) {
        // Only a background fill past its first frame holds events here. If nothing has been read
        // yet, the waiting step will pick up the change by itself.
        if (m_BackgroundSetup && m_RowEvents) {
            StartBackgroundFill(); // some rows hold the events as they were: all are filled again
        }
        return; // the pending set-up reads the events anyway
    }
    PageEvents events;
    for (CalendarRow* row : m_CalendarRows) {
        const bool related =
            std::any_of(periods.begin(), periods.end(),
                        [row](const Data::PeriodParam& period) { return row->IsRelated(period); });
        if (!related) {
            continue;
        }
        // Read at the first affected row and shared with the later ones; when no row overlaps a
        // period, the source is not asked.
        if (!events) {
            events = PageEventList::Make(m_Source->GetEvents(m_PagePeriodParam));
        }
        row->UpdateEventBars(events);
    }
}

// The filter applies to this call alone: the next UpdateEventBars or fill reads the source again
// and shows unfiltered events in the rows it rebuilds.
void CalendarPage::RebuildEventBars(const std::function<bool(const Data::EventData&)>& keep) {
    if (m_Month == 0) {
        return;
    }
    Data::EventList events = m_Source->GetEvents(m_PagePeriodParam);
    if (keep) {
        std::erase_if(events.events, [&keep](const Data::EventData& event) { return !keep(event); });
    }
    const PageEvents shared = PageEventList::Make(std::move(events));
    for (CalendarRow* row : m_CalendarRows) {
        row->UpdateEventBars(shared);
    }
}

void CalendarPage::UpdateBackgroundColors(std::optional<int> row) {
    for (int i = 0; i < kRows; ++i) {
        if (!row || *row == i) {
            m_CalendarRows[static_cast<std::size_t>(i)]->UpdateBackgroundColors();
        }
    }
}

void CalendarPage::PlayTodayEffect(bool show) {
    for (DateNumber* cell : m_DateNumbers) {
        if (TodayEffect* mark = cell->GetTodayEffect()) {
            mark->Play(show ? TodayEffect::Show : TodayEffect::Hide);
        }
    }
}

// The distance in days from the top left cell is the index: 10 days after it is cell 10, in row 1,
// column 3. Dates outside 0 to 41 give null, as does a page without a month.
DateNumber* CalendarPage::GetDateNumber(DateTime date) const {
    const std::int64_t index = date.DayNumber() - m_LeftTopDateTime.DayNumber();
    if (m_Month == 0 || index < 0 || index >= MonthPaging::kPageDays) {
        return nullptr;
    }
    return m_DateNumbers[static_cast<std::size_t>(index)];
}

void CalendarPage::StartMoveUp(DateTime date, std::function<void()> onEnd) {
    const DateNumber* cell = GetDateNumber(date);
    if (cell == nullptr) {
        return;
    }
    const YPositionType position = MonthPaging::PositionForRow(cell->RowIndex());
    if (position == m_YPositionType) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    // Stored before the slide starts, so the field names the position the page is heading for, and
    // a second call for the same position starts no new slide.
    m_YPositionType = position;
    MoveY(MonthPaging::MoveUpDistance(position, m_IsInputShiftMode), Theme::PageLift.seconds,
          std::move(onEnd));
}

void CalendarPage::StartMoveUp() {
    if (m_YPositionType == YPositionType::UP2) {
        return;
    }
    m_YPositionType = YPositionType::UP2;
    MoveY(MonthPaging::MoveUpDistance(YPositionType::UP2, m_IsInputShiftMode), Theme::PageLift.seconds, {});
}

// A page already at rest, or on its way there, calls `onEnd` at once.
void CalendarPage::EndMoveUp(std::function<void()> onEnd) {
    if (m_YPositionType == YPositionType::DEFAULT) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    m_YPositionType = YPositionType::DEFAULT;
    MoveY(0.0f, Theme::PageLiftReturn.seconds, std::move(onEnd));
}

// One slide at a time: the old one is killed and the new one starts from the y reached so far, so
// a change of direction midway makes no jump.
void CalendarPage::MoveY(float goal, float seconds, std::function<void()> onEnd) {
    m_MoveTween.Kill();
    const float start = Layout().localPosition.y;
    Engine::Tween tween(0.0f, 1.0f, seconds, Theme::PageLift.ease);
    // The tween runs from 0 to 1 and is mapped onto the way: from 100 to 0, a value of 0.25 gives
    // 75. The clamp keeps an ease that overshoots from carrying the page past its goal.
    tween.OnUpdate([this, start, goal](float value) {
        Layout().localPosition.y = start + (goal - start) * std::clamp(value, 0.0f, 1.0f);
    });
    tween.OnComplete([onEnd = std::move(onEnd)] {
        if (onEnd) {
            onEnd();
        }
    });
    m_MoveTween = Engine::TweenRunner::Start(*this, std::move(tween));
}

} // namespace Marrowgate::MonthCalendar
