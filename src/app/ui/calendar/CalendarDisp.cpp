/*
 * Shows the months as a carousel of three pages on one strip, with the previous month at index 0,
 * the current at 1 and the next at 2. Drags, the wheel and StepPage all lead to MovePage, which
 * slides the strip; at the end the page pointers are rotated, the strip returns to 0 and the
 * neighbours are filled for their new months. The selected day is held here, not in the pages, and
 * Setup must give the pages a month after Build. Neighbours left out of date by an edit are
 * refreshed one a frame, or at once before they can come into view.
 */
#include "app/ui/calendar/CalendarDisp.h"

#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/SelectedEffectDisp.h"
#include "app/ui/calendar/TitleDisp.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "data/Database.h"
#include "engine/Awaitables.h"
#include "engine/render/Mask.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"

#include <fmt/format.h>

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
namespace Ui = Talvorn::Ui;
using Talvorn::Platform::DateTime;
using Ui::Theme;

void CalendarDisp::Build(std::shared_ptr<IMonthDataSource> source, float height) {
    m_Source = std::move(source);
    const float titleHeight = Theme::CalendarTitleHeight;
    // A height smaller than the title gives pages of height 0 rather than a negative one.
    const float pageHeight = std::max(height - titleHeight, 0.0f);
    // The strip first, so that a risen page slides under the title, inside a window that cuts off
    // what rises above it and the neighbours beside it.
    auto& viewport = Ui::Build(*this).Add<Engine::Mask>("Viewport", {0.0f, titleHeight, 1080.0f, pageHeight});
    viewport.SetRaycastTarget(false);
    m_Content = &Ui::Build(viewport).Add<Engine::ScreenObject>("Content", {0.0f, 0.0f, 1080.0f, pageHeight});
    for (int i = 0; i < 3; ++i) {
        // The pages stand side by side at x = -1080, 0 and 1080, so with the strip at 0 only the
        // middle one lies inside the viewport.
        auto& page = Ui::Build(*m_Content)
                         .Add<CalendarPage>(fmt::format("Page{}", i),
                                            {1080.0f * static_cast<float>(i - 1), 0.0f, 1080.0f, pageHeight});
        page.Build(m_Source, pageHeight);
        // onClickDate is looked up when the tap happens, not copied, so the owner can set it after
        // Build.
        page.onClickDate = [this](DateNumber& cell) {
            if (onClickDate) {
                onClickDate(cell);
            }
        };
        page.onLongPressDate = [this](DateNumber& cell) {
            if (onLongPressDate) {
                onLongPressDate(cell);
            }
        };
        m_CalendarPages[static_cast<std::size_t>(i)] = &page;
    }
    m_TitleDisp = &Ui::Build(*this).Add<TitleDisp>("TitleDisp", {0.0f, 0.0f, 1080.0f, titleHeight});
    m_TitleDisp->Build(titleHeight);
}

void CalendarDisp::Setup(int year, int month) {
    int y = year;
    int m = month;
    MonthPaging::AddMonths(y, m, -1);
    m_CalendarPages[0]->Setup(y, m);
    m_CalendarPages[1]->Setup(year, month);
    // AddMonths changes its arguments in place, so y and m are set back to the middle month before
    // the next step.
    y = year;
    m = month;
    MonthPaging::AddMonths(y, m, 1);
    m_CalendarPages[2]->Setup(y, m);
    m_TitleDisp->Setup(year, month, false);
}

float CalendarDisp::ContentX() const {
    return m_Content->Layout().localPosition.x;
}

void CalendarDisp::SetContentX(float x) {
    m_Content->Layout().localPosition.x = x;
}

void CalendarDisp::GetCurrentPageDate(int& year, int& month) const {
    year = GetCurrentPage().Year();
    month = GetCurrentPage().Month();
}

void CalendarDisp::MovePage(MovePageDir dir, bool immediate) {
    // A neighbour is about to slide in, so pages still waiting for a refresh are brought up to
    // date first.
    RefreshStalePages();
    m_MovePageDir = dir;
    if (dir != MovePageDir::TODAY) {
        // A move in any other direction cancels the Today callback. This includes FinishMoveNow,
        // which passes on the LEFT or RIGHT that a Today slide was turned into.
        m_OnMoveTodayEnd = nullptr;
    }
    int year = 0;
    int month = 0;
    GetCurrentPageDate(year, month);
    if (immediate) {
        if (dir == MovePageDir::RIGHT) {
            RotateRight();
        } else if (dir == MovePageDir::LEFT) {
            RotateLeft();
        }
        GetCurrentPageDate(year, month);
        m_TitleDisp->Setup(year, month, false);
        return;
    }
    switch (dir) {
    case MovePageDir::CENTER:
        Animate(0.0f);
        break;
    case MovePageDir::RIGHT:
        // From here year and month mean the new month. Going from March, the title says April at
        // once, page 2 (April) slides in, and page 0 (February) is filled for May. RotateRight
        // then orders them March, April, May.
        MonthPaging::AddMonths(year, month, 1);
        m_TitleDisp->Setup(year, month, true);
        Animate(-m_CalendarPageWidth);
        PrepareRecycledPage(0, year, month, 1);
        break;
    case MovePageDir::LEFT:
        // The mirror case: from March, page 0 (February) slides in while page 2 (April) is filled
        // for January.
        MonthPaging::AddMonths(year, month, -1);
        m_TitleDisp->Setup(year, month, true);
        Animate(m_CalendarPageWidth);
        PrepareRecycledPage(2, year, month, -1);
        break;
    case MovePageDir::TODAY: {
        const DateTime today = m_Source->Today();
        const MovePageDir toward = MonthPaging::TodayDirection(year, month, today.Year(), today.Month());
        if (toward == MovePageDir::CENTER) {
            m_MovePageDir = MovePageDir::CENTER;
            // Already on today's month, so there is no slide to wait for. The callback is moved
            // out and the member cleared before the call, so a callback that starts another Today
            // move does not have its own callback wiped.
            if (auto onEnd = std::move(m_OnMoveTodayEnd)) {
                m_OnMoveTodayEnd = nullptr;
                onEnd();
            }
            return;
        }
        m_MovePageDir = toward;
        // The neighbour on today's side is filled with today's month however far away it is, so
        // the jump is a single slide. From March to October, page 2 shows October, and
        // SetupNeighbours later turns the March page into September.
        m_CalendarPages[toward == MovePageDir::RIGHT ? 2 : 0]->Setup(today.Year(), today.Month());
        m_TitleDisp->Setup(today.Year(), today.Month(), true);
        Animate(toward == MovePageDir::RIGHT ? -m_CalendarPageWidth : m_CalendarPageWidth);
        break;
    }
    }
}

void CalendarDisp::MovePageToday(std::function<void()> onEnd) {
    if (m_IsMovingPage) {
        FinishMoveNow();
    }
    // Stored only after FinishMoveNow, whose call to MovePage would clear it.
    m_OnMoveTodayEnd = std::move(onEnd);
    MovePage(MovePageDir::TODAY, false);
}

void CalendarDisp::Animate(float goal) {
    m_MoveTween.Kill();
    m_IsMovingPage = true;
    // The slide begins where the strip is now, so a released drag carries on without a jump. From
    // -300 to a goal of -1080, a value of 0.5 gives -690.
    m_MoveStart = ContentX();
    m_MoveGoal = goal;
    Engine::Tween tween(0.0f, 1.0f, Theme::PageMove.seconds, Theme::PageMove.ease);
    tween.OnUpdate([this](float value) {
        SetContentX(m_MoveStart + (m_MoveGoal - m_MoveStart) * std::clamp(value, 0.0f, 1.0f));
    });
    tween.OnComplete([this] {
        // After a slide back to the centre no direction matches and the pages keep their order.
        if (m_MovePageDir == MovePageDir::LEFT) {
            RotateLeft();
        } else if (m_MovePageDir == MovePageDir::RIGHT) {
            RotateRight();
        }
        UpdateTodayEffectAnim();
        // Lowered before the callbacks, so that they find the carousel at rest and can start a new
        // move.
        m_IsMovingPage = false;
        if (auto onEnd = std::move(m_OnMoveTodayEnd)) {
            m_OnMoveTodayEnd = nullptr;
            onEnd();
        }
        if (onMoveEnd) {
            onMoveEnd();
        }
    });
    m_MoveTween = Engine::TweenRunner::Start(*this, std::move(tween));
}

// Does the tween's closing work at once: the rotation, the title and the today effect. It does not
// call onMoveEnd or the Today callback, so a cut-short slide reports no end.
void CalendarDisp::FinishMoveNow() {
    m_MoveTween.Kill();
    MovePage(m_MovePageDir, true);
    UpdateTodayEffectAnim();
    m_IsMovingPage = false;
}

void CalendarDisp::RotateRight() {
    // At the end of the slide the strip is at minus one page width and page 2 at plus one, so page
    // 2 fills the view. Making it the middle page at 0 and setting the strip to 0 in the same step
    // leaves the picture unchanged.
    m_CalendarPages = {m_CalendarPages[1], m_CalendarPages[2], m_CalendarPages[0]};
    PlacePages();
    SetContentX(0.0f);
    SetupNeighbours();
}

void CalendarDisp::RotateLeft() {
    m_CalendarPages = {m_CalendarPages[2], m_CalendarPages[0], m_CalendarPages[1]};
    PlacePages();
    SetContentX(0.0f);
    SetupNeighbours();
}

void CalendarDisp::PlacePages() {
    for (int i = 0; i < 3; ++i) {
        CalendarPage& page = *m_CalendarPages[static_cast<std::size_t>(i)];
        // The width is read before offsetMin.x changes, since it is the difference of the two
        // offsets and has to stay the same.
        const float width = page.Layout().offsetMax.x - page.Layout().offsetMin.x;
        page.Layout().offsetMin.x = m_CalendarPageWidth * static_cast<float>(i - 1);
        page.Layout().offsetMax.x = page.Layout().offsetMin.x + width;
    }
}

void CalendarDisp::SetupNeighbours() {
    int year = 0;
    int month = 0;
    GetCurrentPageDate(year, month);
    int y = year;
    int m = month;
    MonthPaging::AddMonths(y, m, -1);
    // Both neighbours are set from the middle page's month, not from what they held before. This
    // also puts right the page left behind by a Today jump over several months.
    m_CalendarPages[0]->Setup(y, m);
    y = year;
    m = month;
    MonthPaging::AddMonths(y, m, 1);
    m_CalendarPages[2]->Setup(y, m);
    // A neighbour may show from the next frame on: what a cut-short slide left unfilled is filled now.
    m_CalendarPages[0]->FinishBackgroundSetup();
    m_CalendarPages[2]->FinishBackgroundSetup();
}

void CalendarDisp::PrepareRecycledPage(int index, int year, int month, int offset) {
    // The page on the far side stays out of view for the whole slide and is recycled at its end for
    // the month beyond the new one: it is filled meanwhile, a row a frame, so that neither the slide's
    // end nor the next slide's start pays for a whole page.
    if (GetCurrentPage().Month() == 0) {
        return; // the carousel has no month yet
    }
    // year and month are copies here, so the caller's values stay as they were.
    MonthPaging::AddMonths(year, month, offset);
    m_CalendarPages[static_cast<std::size_t>(index)]->SetupInBackground(year, month);
}

void CalendarDisp::StepPage(MovePageDir dir) {
    // While dragging is paused nothing happens at all, and the selection and the day detail stay.
    if (m_PauseDragging) {
        return;
    }
    if (onBeginDrag) {
        onBeginDrag(); // the same as a finger taking the strip: the selection and the day detail go
    }
    if (m_IsMovingPage) {
        // A running slide is completed first, so quick presses add up: two steps right from March
        // end in May.
        FinishMoveNow();
    }
    MovePage(dir, false);
}

void CalendarDisp::OnBeginDrag(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    RefreshStalePages();
    if (onBeginDrag) {
        onBeginDrag();
    }
    m_LastDragMove = 0.0f;
    // A finger put down during a slide does not take hold of the strip; OnEndDrag can still read
    // its release as a swipe.
    m_Dragging = !m_PauseDragging && !m_IsMovingPage;
    if (m_Dragging) {
        m_DragStartX = ContentX();
    }
}

void CalendarDisp::OnDrag(const Engine::PointerEventData& event) {
    const float move = event.pixelDelta.x * event.screenWidthRate;
    // Recorded before the checks, because OnEndDrag needs the last movement even when the strip
    // was sliding and did not follow the finger.
    m_LastDragMove = move;
    if (m_PauseDragging || m_IsMovingPage || !m_Dragging) {
        return;
    }
    SetContentX(MonthPaging::ClampDrag(m_DragStartX, ContentX() + move, m_CalendarPageWidth));
}

void CalendarDisp::OnEndDrag(const Engine::PointerEventData& event) {
    if (m_PauseDragging) {
        return;
    }
    // The last frame's movement: the release itself usually brings none.
    const float own = event.pixelDelta.x * event.screenWidthRate;
    const float v = own != 0.0f ? own : m_LastDragMove;
    if (m_IsMovingPage) {
        // A swipe during a slide finishes that slide and starts the next one. A release that gives
        // CENTER lets the running slide go on.
        const MovePageDir next = MonthPaging::DirectionOnReleaseWhileMoving(v, m_SwipeThreshold);
        if (next != MovePageDir::CENTER) {
            FinishMoveNow();
            MovePage(next, false);
        }
        return;
    }
    if (!m_Dragging) {
        return;
    }
    m_Dragging = false;
    // Where the strip lies and how fast it was moving decide together; CENTER slides it back to 0.
    MovePage(MonthPaging::DirectionOnRelease(ContentX(), v, m_CalendarPageWidth, m_SwipeThreshold), false);
}

void CalendarDisp::OnScroll(const Engine::PointerEventData& event, Engine::Vector2 scrollDelta) {
    static_cast<void>(event);
    // Vertical scrolling wins, and the horizontal value counts only when there is none, with its
    // sign turned: x = 3 gives -3 and steps left. The size does not matter, as one event turns at
    // most one page.
    const float amount = scrollDelta.y != 0.0f ? scrollDelta.y : -scrollDelta.x;
    if (amount == 0.0f) {
        return;
    }
    // The content moving up (the wheel turned towards the user) shows what comes next.
    StepPage(amount > 0.0f ? MovePageDir::RIGHT : MovePageDir::LEFT);
}

void CalendarDisp::OnClick(DateTime date) {
    // The time of day is cut off, so that the comparison with the page's last day in
    // IsSelectedRightBottomDate can match.
    m_SelectedDateTime = date.Date();
    m_DateSelected = true;
    GetCurrentPage().OnClick(m_SelectedDateTime);
}

void CalendarDisp::UnselectDate(bool endMoveUp) {
    m_DateSelected = false;
    // All pages are cleared, not just the middle one, because a turn may have moved the page that
    // showed the selection. m_SelectedDateTime keeps its old value and counts only while
    // m_DateSelected is true.
    for (CalendarPage* page : m_CalendarPages) {
        page->Unselect();
        if (endMoveUp) {
            page->EndMoveUp({});
        }
    }
}

bool CalendarDisp::GetSelectedDateTime(DateTime& date) const {
    // date is left untouched when nothing is selected, so callers must look at the result first.
    if (!m_DateSelected) {
        return false;
    }
    date = m_SelectedDateTime;
    return true;
}

bool CalendarDisp::IsSelectedRightBottomDate() const {
    return m_DateSelected && m_SelectedDateTime == GetCurrentPage().RightBottomDateTime();
}

SelectedEffect* CalendarDisp::GetSelectedEffect() const {
    // The effect belongs to the page in view, so after a page turn it has to be asked for again.
    return GetCurrentPage().GetSelectedEffectDisp().Shown();
}

void CalendarDisp::StartMoveUpPage(DateTime date, std::function<void()> onEnd) {
    GetCurrentPage().StartMoveUp(date, std::move(onEnd));
}

void CalendarDisp::StartMoveUpPage() {
    GetCurrentPage().StartMoveUp();
}

void CalendarDisp::EndMoveUpPage(std::function<void()> onEnd) {
    GetCurrentPage().EndMoveUp(std::move(onEnd));
}

SelectedEffect* CalendarDisp::StartInputShiftMode() {
    // The neighbours get the mode too, so a page that slides in is already in it.
    for (CalendarPage* page : m_CalendarPages) {
        page->SetInputShiftMode(true);
    }
    return GetSelectedEffect();
}

void CalendarDisp::EndInputShiftMode() {
    for (CalendarPage* page : m_CalendarPages) {
        page->SetInputShiftMode(false);
    }
}

void CalendarDisp::StartScreenshotMode(int contents) {
    CalendarPage& page = GetCurrentPage();
    page.Unselect();
    // 0 rebuilds the bars with a filter for shift events; other values pass no filter. The share
    // button stays hidden until EndScreenshotMode, which also redraws the page.
    if (contents == 0) {
        page.RebuildEventBars([this](const Data::EventData& event) { return m_Source->IsShiftEvent(event); });
    } else {
        page.RebuildEventBars({});
    }
    m_TitleDisp->ShareShiftButton().SetActive(false);
}

void CalendarDisp::EndScreenshotMode() {
    GetCurrentPage().UpdatePage();
    m_TitleDisp->ShareShiftButton().SetActive(true);
}

void CalendarDisp::UpdatePages() {
    // All three pages are redrawn below, so the waiting refreshes would only repeat that work.
    m_StaleStep.Stop();
    m_StalePages.clear();
    for (CalendarPage* page : m_CalendarPages) {
        page->UpdatePage();
    }
}

void CalendarDisp::UpdatePagesCurrentFirst() {
    GetCurrentPage().UpdatePage();
    m_StalePages = {m_CalendarPages[0], m_CalendarPages[2]};
    // A step that is still running takes up the new list by itself; a second one would refresh two
    // pages in one frame.
    if (m_StaleStep.IsRunning()) {
        return;
    }
    // One neighbour a frame, after the frame that shows the change (which writes the save files too).
    m_StaleStep = StartStep([this]() -> Engine::Step {
        co_await Engine::NextFrame{};
        while (!m_StalePages.empty()) {
            co_await Engine::NextFrame{};
            // The list is checked again because it may have been emptied during the wait.
            if (m_StalePages.empty()) {
                break;
            }
            // Taken from the back, so the next month comes before the previous one. The list holds
            // page pointers, not positions.
            CalendarPage* page = m_StalePages.back();
            m_StalePages.pop_back();
            page->UpdatePage();
        }
    });
}

void CalendarDisp::RefreshStalePages() {
    m_StaleStep.Stop();
    // The list is moved out and the step stopped before any page is updated, so no page is
    // refreshed a second time by the step.
    const std::vector<CalendarPage*> pages = std::move(m_StalePages);
    m_StalePages.clear();
    for (CalendarPage* page : pages) {
        page->UpdatePage();
    }
}

void CalendarDisp::UpdateEventBars(const Data::PeriodParam& period) {
    UpdateEventBars(std::vector<Data::PeriodParam>{period});
}

void CalendarDisp::UpdateEventBars(const std::vector<Data::PeriodParam>& periods) {
    // The neighbours are updated as well, so the change is already there when one of them slides
    // in.
    for (CalendarPage* page : m_CalendarPages) {
        page->UpdateEventBars(periods);
    }
}

void CalendarDisp::UpdateBackgroundColors(int row) {
    m_CalendarPages[0]->UpdateBackgroundColors();
    // The row concerns the page in view; the neighbours are recoloured without one.
    m_CalendarPages[1]->UpdateBackgroundColors(row);
    m_CalendarPages[2]->UpdateBackgroundColors();
}

bool CalendarDisp::ShowBackgroundColorTutorial() {
    using Data::TutorialHintType;
    if (!Data::Database::IsLoaded() ||
        Data::Database::GetTotalDaysFromUsingApp() <= SHOW_TUTORIAL_CONDITION_DAYS ||
        Tutorial::TutorialHintLocation::isDoneFor(TutorialHintType::BACKGROUND_COLOR)) {
        return false;
    }
    CalendarPage& page = GetCurrentPage();
    Talvorn::Platform::DateTime date;
    // The hint is attached to the selected day if this page shows it, otherwise to today,
    // otherwise to the 1st of the month.
    DateNumber* cell = GetSelectedDateTime(date) ? page.GetDateNumber(date) : nullptr;
    if (cell == nullptr) {
        cell = page.GetDateNumber(m_Source->Today());
    }
    if (cell == nullptr) {
        int year = 0;
        int month = 0;
        GetCurrentPageDate(year, month);
        cell = page.GetDateNumber(Talvorn::Platform::DateTime(year, month, 1));
    }
    if (cell == nullptr) {
        return false;
    }
    return Tutorial::TutorialHintLocation::AddTo(*cell, TutorialHintType::BACKGROUND_COLOR,
                                                 "TutorialHintLocationBackgroundColor")
        .ShowHint();
}

void CalendarDisp::UpdateTodayEffectAnim() {
    // Pages change places with each turn, so the effect is switched off on both neighbours and on
    // for the new middle page.
    m_CalendarPages[0]->PlayTodayEffect(false);
    m_CalendarPages[1]->PlayTodayEffect(true);
    m_CalendarPages[2]->PlayTodayEffect(false);
}

} // namespace Marrowgate::MonthCalendar
