#pragma once

// The month carousel: three pages side by side on a strip (the month before, the current month, the
// month after) under the month title. A drag moves the strip within a page width of where it began; on
// release it slides on to a neighbour or back, and a flick during a slide finishes that slide at once
// and starts the next. After a slide the page that went out of view is recycled for the new neighbour,
// so only that one is rebuilt. The mouse wheel pages one month per notch.

#include "app/ui/calendar/IMonthDataSource.h"
#include "app/ui/calendar/MonthPaging.h"
#include "calendar/PeriodParam.h"
#include "engine/ScreenObjectBase.h"
#include "engine/StepHandle.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Marrowgate::MonthCalendar {

class CalendarPage;
class DateNumber;
class SelectedEffect;
class TitleDisp;

class CalendarDisp : public Talvorn::Engine::ScreenObjectBase,
                     public Talvorn::Engine::IDragHandler,
                     public Talvorn::Engine::IScrollHandler {
public:
    static constexpr float MovePageThresholdByPageWidth = MonthPaging::kMovePageThresholdByPageWidth;

    // A drag of the strip begins (always told, also while paging is paused).
    std::function<void()> onBeginDrag;
    // A page slide ended (after the pages were recycled).
    std::function<void()> onMoveEnd;
    std::function<void(DateNumber&)> onClickDate;
    std::function<void(DateNumber&)> onLongPressDate;

    // Makes the title and the three pages once, for a carousel 1080 wide and `height` high.
    void Build(std::shared_ptr<IMonthDataSource> source, float height);
    // The three pages for the month before, the month and the month after; the title without transition.
    void Setup(int year, int month);

    void MovePage(MovePageDir dir, bool immediate);
    // Slides straight to today's month (one page, whatever lies between), then calls `onEnd`; at once
    // when the current page is today's month.
    void MovePageToday(std::function<void()> onEnd);
    // A page move asked by a key or the wheel: like a flick, it finishes a running slide first.
    void StepPage(MovePageDir dir);

    void OnBeginDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnEndDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnScroll(const Talvorn::Engine::PointerEventData& event,
                  Talvorn::Engine::Vector2 scrollDelta) override;

    // Selects the date on the current page.
    void OnClick(Talvorn::Platform::DateTime date);
    void UnselectDate(bool endMoveUp);
    bool GetSelectedDateTime(Talvorn::Platform::DateTime& date) const;
    bool IsSelectedRightBottomDate() const;
    // The shown selection mark of the current page, or null.
    SelectedEffect* GetSelectedEffect() const;

    void StartMoveUpPage(Talvorn::Platform::DateTime date, std::function<void()> onEnd);
    void StartMoveUpPage();
    void EndMoveUpPage(std::function<void()> onEnd);

    CalendarPage& GetCurrentPage() const { return *m_CalendarPages[1]; }
    CalendarPage& GetPage(int index) const { return *m_CalendarPages[static_cast<std::size_t>(index)]; }
    void GetCurrentPageDate(int& year, int& month) const;
    TitleDisp& GetTitleDisp() const { return *m_TitleDisp; }

    // Shift stamping: the selection marks of every page take the stamping colour; returns the shown
    // mark of the current page (where the stamping panel attaches), or null.
    SelectedEffect* StartInputShiftMode();
    void EndInputShiftMode();

    // A picture of the month to share: the current page without its selection, only its shifts when
    // `contents` is 0 (everything otherwise), the share button hidden; and back.
    void StartScreenshotMode(int contents);
    void EndScreenshotMode();

    void UpdatePages();
    // The same after a change of data, cheaper: the current page at once, each neighbour before it can come
    // into view (a drag or a page move begins) or else in one of the idle frames that follow.
    void UpdatePagesCurrentFirst();
    // Neighbours still waiting for that refresh.
    bool HasStalePages() const { return !m_StalePages.empty(); }
    void UpdateEventBars(const Data::PeriodParam& period);
    // Several changed periods at once: each page reads its events once for all of them.
    void UpdateEventBars(const std::vector<Data::PeriodParam>& periods);
    // All rows of the neighbours, and the given row of the current page.
    void UpdateBackgroundColors(int row);
    void UpdateTodayEffectAnim();
    // The day-colour hint at the selected day (else today, else the month's first day), once the app has
    // been in use for more than SHOW_TUTORIAL_CONDITION_DAYS days; true when it showed.
    bool ShowBackgroundColorTutorial();
    static constexpr double SHOW_TUTORIAL_CONDITION_DAYS = 0.5;

    bool IsMovingPage() const { return m_IsMovingPage; }
    MovePageDir GetMovePageDir() const { return m_MovePageDir; }
    bool PauseDragging() const { return m_PauseDragging; }
    void SetPauseDragging(bool pause) { m_PauseDragging = pause; }
    // The strip's x: 0 with the current page in view.
    float ContentX() const;

private:
    void SetContentX(float x);
    void Animate(float goal);
    void RotateRight();
    void RotateLeft();
    void PlacePages();
    void SetupNeighbours();
    // Sets the page at `index` up in the background for the month `offset` months after the given one.
    void PrepareRecycledPage(int index, int year, int month, int offset);
    // The running slide ends now, as if it had played out (no callbacks).
    void FinishMoveNow();
    void RefreshStalePages();

    std::shared_ptr<IMonthDataSource> m_Source;
    std::array<CalendarPage*, 3> m_CalendarPages{};
    Talvorn::Engine::ScreenObject* m_Content = nullptr;
    TitleDisp* m_TitleDisp = nullptr;
    float m_CalendarPageWidth = MonthPaging::kDefaultPageWidth;
    float m_SwipeThreshold = MonthPaging::kDefaultSwipeThreshold;
    float m_DragStartX = 0.0f;
    float m_LastDragMove = 0.0f;
    float m_MoveStart = 0.0f;
    float m_MoveGoal = 0.0f;
    bool m_IsMovingPage = false;
    bool m_PauseDragging = false;
    bool m_Dragging = false;
    MovePageDir m_MovePageDir = MovePageDir::CENTER;
    std::function<void()> m_OnMoveTodayEnd;
    bool m_DateSelected = false;
    Talvorn::Platform::DateTime m_SelectedDateTime;
    Talvorn::Engine::TweenHandle m_MoveTween;
    std::vector<CalendarPage*> m_StalePages;
    Talvorn::Engine::StepHandle m_StaleStep;
};

} // namespace Marrowgate::MonthCalendar
