#pragma once

// One month page of the carousel: the weekday header and six week rows over 42 days, from the first
// shown date of the month (its first day or the last start weekday before it). Setting a page up for
// a month stores the month at once and fills the rows a frame later, when the layout has settled; a
// page can rise to keep a selected row in the lower rows above the panel that opens below it.

#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/IMonthDataSource.h"
#include "app/ui/calendar/MonthPaging.h"
#include "calendar/PeriodParam.h"
#include "engine/ScreenObjectBase.h"
#include "engine/StepHandle.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Marrowgate::MonthCalendar {

class DateNumber;
class SelectedEffectDisp;
class WeekdayBar;

class CalendarPage : public Talvorn::Engine::ScreenObjectBase {
public:
    static constexpr int kRows = 6;

    std::function<void(DateNumber&)> onClickDate;
    std::function<void(DateNumber&)> onLongPressDate;

    // Makes the header and the rows once, for a page 1080 wide and `height` high.
    void Build(std::shared_ptr<IMonthDataSource> source, float height);

    // Nothing when the page already shows the month.
    void Setup(int year, int month);
    // Like Setup, for a page out of view that is soon to be shown: the rows are filled over the
    // following frames, one a frame, so that no frame pays for the whole page.
    void SetupInBackground(int year, int month);
    // Fills at once the rows a set-up in the background has still to fill.
    void FinishBackgroundSetup();
    // Fills the page again for its own month (following a changed start weekday), the today mark at once.
    void UpdatePage();
    // Rebuilds the bars of the rows whose week overlaps one of the periods.
    void UpdateEventBars(const std::vector<Data::PeriodParam>& periods);
    void UpdateEventBars(const Data::PeriodParam& period) {
        UpdateEventBars(std::vector<Data::PeriodParam>{period});
    }
    // Rebuilds every row's bars from the page's events that `keep` accepts (all when unset).
    void RebuildEventBars(const std::function<bool(const Data::EventData&)>& keep);
    // Redraws the day colours of one row (0..5) or, with no row, of all.
    void UpdateBackgroundColors(std::optional<int> row = std::nullopt);
    // Plays "Show" or "Hide" on the today mark, if the page has one.
    void PlayTodayEffect(bool show);

    // The cell showing the date on this page, or null.
    DateNumber* GetDateNumber(Talvorn::Platform::DateTime date) const;
    static Talvorn::Platform::DateTime GetLeftTopDate(int year, int month, int startWeekday) {
        return MonthPaging::GetLeftTopDate(year, month, startWeekday);
    }

    // Rises to the position for the date's row (nothing when the page does not show it); `onEnd` when
    // there, at once when it already is.
    void StartMoveUp(Talvorn::Platform::DateTime date, std::function<void()> onEnd);
    // Rises to the highest position (the stamping panel's up button).
    void StartMoveUp();
    void EndMoveUp(std::function<void()> onEnd);
    // Also switches the selection marks' colour.
    void SetInputShiftMode(bool stamping);

    // Shows the selection mark on the date's cell (any of the 42); false when the page does not show it.
    bool OnClick(Talvorn::Platform::DateTime date);
    void Unselect();
    SelectedEffectDisp& GetSelectedEffectDisp() const { return *m_SelectedEffectDisp; }

    int Year() const { return m_Year; }
    int Month() const { return m_Month; }
    Talvorn::Platform::DateTime LeftTopDateTime() const { return m_LeftTopDateTime; }
    Talvorn::Platform::DateTime RightBottomDateTime() const { return m_RightBottomDateTime; }
    const Data::PeriodParam& PagePeriodParam() const { return m_PagePeriodParam; }
    YPositionType GetYPositionType() const { return m_YPositionType; }
    // True from Setup until the rows are filled.
    bool IsSetupPending() const { return m_SetupStep.IsRunning(); }
    CalendarRow& Row(int index) const { return *m_CalendarRows[static_cast<std::size_t>(index)]; }
    const std::array<DateNumber*, MonthPaging::kPageDays>& DateNumbers() const { return m_DateNumbers; }
    WeekdayBar& GetWeekdayBar() const { return *m_WeekdayBar; }
    // The body's height over its preferred height (six rows of the design's height).
    float BodyScale() const;

private:
    void SetupPagePeriod(int year, int month, bool force);
    void SetupRows(bool todayEffectVisible);
    // The page's events and holidays, read for the rows to be filled.
    void ReadRowEvents();
    void SetupRow(int row, bool todayEffectVisible);
    void BeginSetup(int year, int month);
    void StartBackgroundFill();
    void MoveY(float goal, float seconds, std::function<void()> onEnd);

    std::shared_ptr<IMonthDataSource> m_Source;
    int m_Year = 0;
    int m_Month = 0;
    int m_StartDayOfWeekCache = -1;
    Talvorn::Platform::DateTime m_LeftTopDateTime;
    Talvorn::Platform::DateTime m_RightBottomDateTime;
    Data::PeriodParam m_PagePeriodParam{Talvorn::Platform::DateTime{}};
    std::array<CalendarRow*, kRows> m_CalendarRows{};
    std::array<DateNumber*, MonthPaging::kPageDays> m_DateNumbers{};
    WeekdayBar* m_WeekdayBar = nullptr;
    SelectedEffectDisp* m_SelectedEffectDisp = nullptr;
    Talvorn::Engine::ScreenObject* m_Body = nullptr;
    float m_BodyHeight = 0.0f;
    YPositionType m_YPositionType = YPositionType::DEFAULT;
    bool m_IsInputShiftMode = false;
    Talvorn::Engine::StepHandle m_SetupStep;
    bool m_BackgroundSetup = false;
    int m_NextRow = kRows; // of a set-up in the background
    PageEvents m_RowEvents;
    std::array<CalendarRow::Holidays, kRows> m_RowHolidays{};
    Talvorn::Engine::TweenHandle m_MoveTween;
};

} // namespace Marrowgate::MonthCalendar
