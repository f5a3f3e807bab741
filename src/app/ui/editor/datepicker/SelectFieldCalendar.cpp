/*
 * Runs a month calendar as a strip of three pages; at rest, slot 1 of m_CalendarPages is the month
 * in view and slots 0 and 2 are its neighbours. Buttons, drags, wheel and keys end up in
 * MoveToMonth or in a snap back, Animate slides the strip, and EndMove rotates the slots and
 * brings the strip back to 0. The selected day, the limits and the plates are held here, and
 * ApplyStatus and DrawPlates copy them onto the cells after a change or after a page got a new
 * month. Setup calls Build itself when needed.
 */
#include "app/ui/editor/datepicker/SelectFieldCalendar.h"

#include "app/ui/calendar/MonthPaging.h"
#include "data/Database.h"
#include "engine/render/Mask.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Icon.h"
#include "ui/controls/ArrowButton.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Marrowgate::EventEditor {

namespace Engine = Talvorn::Engine;
using MonthCalendar::MonthPaging;
using Talvorn::Ui::Theme;

namespace {

// Numbers the months in one row, so that order and distance hold across a new year: 2024/12 gives
// 24299 and 2025/1 gives 24300.
int MonthIndex(int year, int month) {
    return year * 12 + (month - 1);
}

} // namespace

// Build stacks the same two heights, the title row above the viewport, so the two must change
// together.
float SelectFieldCalendar::Height() {
    return Theme::DatePickerTitleHeight + SelectFieldCalendarPage::Height();
}

// Read again whenever pages are set up, not stored; 0 stands in until the database is loaded.
int SelectFieldCalendar::StartWeekday() const {
    return Data::Database::IsLoaded() ? Data::Database::applicationSetting().startWeekday() : 0;
}

// m_Viewport marks the calendar as built: a second call returns at once, and the width and look of
// the first one stay.
void SelectFieldCalendar::Build(float width,
                                std::shared_ptr<const SelectFieldCalendarDateNumberParam> param) {
    if (m_Viewport != nullptr) {
        return;
    }
    if (param == nullptr) {
        param = SelectFieldCalendarDateNumberParam::Default();
    }
    m_PageWidth = width;
    auto build = Talvorn::Ui::Build(*this);
    auto& titleRow =
        build.Add<Engine::ScreenObject>("TitleRow", {0.0f, 0.0f, width, Theme::DatePickerTitleHeight});
    auto row = Talvorn::Ui::Build(titleRow);
    const float arrow = Theme::DatePickerArrowSize;
    const float arrowY = (Theme::DatePickerTitleHeight - arrow) / 2.0f;
    m_Title = &row.AddLabel("Title", {24.0f, 0.0f, width - 4 * arrow, Theme::DatePickerTitleHeight}, "",
                            Talvorn::Ui::TextStyle::RowTitle);
    m_Title->SetFontSize(Theme::DatePickerTitle.size);
    m_Title->SetBold(Theme::DatePickerTitle.bold);
    m_Title->SetVerticalAlignment(Engine::TextLabel::VerticalAlignment::Middle);
    // The buttons are measured from the right edge: next starts 1 arrow size in, previous 2.1 and
    // return 3.3, which leaves gaps of 0.1 and 0.2 arrow sizes between them.
    m_ReturnButton =
        &row.Add<Talvorn::Ui::Button>("ReturnButton", {width - 3.3f * arrow, arrowY, arrow, arrow});
    m_ReturnButton->SetBackgroundColor(Engine::Color::Clear());
    m_ReturnButton->SetContentColor(Theme::Accent);
    m_ReturnButton->SetIcon(Talvorn::Ui::Icon::Kind::Today);
    // The first month is read at the tap, so the button follows a later Setup.
    m_ReturnButton->onClick = [this] { MoveToMonth(m_FirstPageYear, m_FirstPageMonth); };
    m_PrevButton =
        &row.Add<Talvorn::Ui::ArrowButton>("PrevMonth", {width - 2.1f * arrow, arrowY, arrow, arrow});
    m_PrevButton->SetDirection(Talvorn::Ui::ArrowButton::Direction::Left);
    m_PrevButton->onClicked.AddListener([this] { MovePage(MovePageDir::LEFT); });
    m_NextButton = &row.Add<Talvorn::Ui::ArrowButton>("NextMonth", {width - arrow, arrowY, arrow, arrow});
    m_NextButton->SetDirection(Talvorn::Ui::ArrowButton::Direction::Right);
    m_NextButton->onClicked.AddListener([this] { MovePage(MovePageDir::RIGHT); });

    m_Viewport = &build.Add<Engine::Mask>(
        "Viewport", {0.0f, Theme::DatePickerTitleHeight, width, SelectFieldCalendarPage::Height()});
    // The viewport takes the drags that begin between the cells too.
    m_Viewport->SetRaycastTarget(true);
    m_Strip = &m_Viewport->AddChild<Engine::ScreenObject>("Strip");
    m_Strip->Layout().Stretch();
    for (std::size_t i = 0; i < 3; ++i) {
        auto& page = Talvorn::Ui::Build(*m_Strip).Add<SelectFieldCalendarPage>(
            "Page", {0.0f, 0.0f, width, SelectFieldCalendarPage::Height()});
        page.Build(width, param);
        page.onClickDateNumber = [this](SelectFieldCalendarDateNumber& cell) { OnClickDateNumber(cell); };
        m_CalendarPages[i] = &page;
    }
    PlacePages();
}

// Drops a running move before anything else, or its tween would go on shifting the strip under the
// new months. The move's pending onEnd is cleared without being called.
void SelectFieldCalendar::Setup(int year, int month) {
    if (m_Viewport == nullptr) {
        Build(1080.0f - 2 * Theme::PanelMargin);
    }
    m_MoveTween.Kill();
    m_IsMovingPage = false;
    m_OnMoveDateEnd = nullptr;
    m_Dragging = false;
    m_FirstPageYear = year;
    m_FirstPageMonth = month;
    m_ShownYear = year;
    m_ShownMonth = month;
    m_SelectedDateTime = NotSelectedDateTime();
    m_CantTouchAfterDateTime = NotSelectedDateTime();
    m_CantTouchBeforeDateTime = NotSelectedDateTime();
    m_NamePlateInfos.clear();
    const int startWeekday = StartWeekday();
    for (int i = 0; i < 3; ++i) {
        int y = year;
        int m = month;
        // Slot i gets the month i - 1 away: for 2025/1 the pages become 2024/12, 2025/1 and
        // 2025/2.
        MonthPaging::AddMonths(y, m, i - 1);
        m_CalendarPages[static_cast<std::size_t>(i)]->Setup(y, m, startWeekday);
    }
    SetStripX(0.0f);
    SetTitle(year, month);
    SetArrowsEnabled(true);
    // Has to follow the page setup, which gives the cells new dates and wipes their status and
    // plate.
    ApplyStatus();
    DrawPlates();
}

void SelectFieldCalendar::SetupForReccurrence(int year, int month, const Data::EventData& event) {
    Setup(year, month);
    const Data::RecurrenceRule* rule = event.recurrenceRule();
    int y = 0;
    int m = 0;
    int d = 0;
    if (rule != nullptr && rule->hasEndDate() && rule->GetEndDate(y, m, d)) {
        // The end day may lie in another month than the one opened; the calendar does not page to
        // it, and m_OnSelectedDateNumber is not called.
        SelectDateNumber(DateTime::FromFieldsClamped(y, m, d));
    }
}

// Sets the selection without checking the limits and without calling m_OnSelectedDateNumber;
// ChooseDate adds both. The time of day is cut off because cells are matched by equality.
void SelectFieldCalendar::SelectDateNumber(DateTime date) {
    m_SelectedDateTime = date.Date();
    ApplyStatus();
}

void SelectFieldCalendar::DeselectAllDateNumbers() {
    m_SelectedDateTime = NotSelectedDateTime();
    ApplyStatus();
}

void SelectFieldCalendar::SetCantTouchAfter(DateTime date) {
    m_CantTouchAfterDateTime = date.Date();
    ApplyStatus();
}

void SelectFieldCalendar::SetCantTouchBefore(DateTime date) {
    m_CantTouchBeforeDateTime = date.Date();
    ApplyStatus();
}

// With a before limit of 5 June and an after limit of 10 June, 5 to 9 June can be picked: the
// first limit is itself allowed, the second is not.
bool SelectFieldCalendar::IsRefused(DateTime date) const {
    const DateTime day = date.Date();
    if (m_CantTouchAfterDateTime != NotSelectedDateTime() && day >= m_CantTouchAfterDateTime) {
        return true;
    }
    return m_CantTouchBeforeDateTime != NotSelectedDateTime() && day < m_CantTouchBeforeDateTime;
}

void SelectFieldCalendar::ApplyStatus() {
    for (SelectFieldCalendarPage* page : m_CalendarPages) {
        if (page != nullptr) {
            ApplyStatus(*page);
        }
    }
}

void SelectFieldCalendar::ApplyStatus(SelectFieldCalendarPage& page) {
    using Status = SelectFieldCalendarDateNumber::Status;
    // Only the page in slot 1 animates a new selection; the pages at its sides take it at once.
    const bool shown = &page == m_CalendarPages[1];
    for (SelectFieldCalendarDateNumber* cell : page.dateNumbers()) {
        const DateTime day = cell->dateTime();
        Status status = Status::OFF;
        // Refusal is tested first, so a selected day that a new limit covers is drawn as refused,
        // while m_SelectedDateTime still holds it.
        if (IsRefused(day)) {
            status = Status::CANT_TOUCH;
        } else if (isSelectedDay() && day == m_SelectedDateTime) {
            status = Status::ON;
        }
        cell->SetStatus(status, shown);
    }
}

// Appends without replacing: when a day is added twice, DrawPlates finds the earlier entry first
// and shows that one.
void SelectFieldCalendar::AddNamePlate(int year, int month, int day, NamePlate plate) {
    m_NamePlateInfos.push_back({year, month, day, plate});
    DrawPlates();
}

void SelectFieldCalendar::ClearNamePlates() {
    m_NamePlateInfos.clear();
    DrawPlates();
}

void SelectFieldCalendar::DrawPlates() {
    for (SelectFieldCalendarPage* page : m_CalendarPages) {
        if (page == nullptr) {
            continue;
        }
        for (SelectFieldCalendarDateNumber* cell : page->dateNumbers()) {
            std::optional<NamePlate> plate;
            const DateTime day = cell->dateTime();
            for (const NamePlateInfo& info : m_NamePlateInfos) {
                if (info.year == day.Year() && info.month == day.Month() && info.day == day.Day()) {
                    plate = info.plate;
                    break;
                }
            }
            // Cells whose plate is unchanged are left alone, which spares a new text lookup for
            // each of them on every redraw.
            if (plate != cell->namePlate()) {
                cell->SetNamePlate(plate);
            }
        }
    }
}

// While a move runs, slot 1 is still the page that slides out, although m_ShownYear and
// m_ShownMonth already name the new month.
SelectFieldCalendarDateNumber* SelectFieldCalendar::GetDateNumber(DateTime date) const {
    return m_CalendarPages[1] != nullptr ? m_CalendarPages[1]->GetDateNumber(date) : nullptr;
}

void SelectFieldCalendar::OnClickDateNumber(SelectFieldCalendarDateNumber& cell) {
    // A tap that ends a drag of the strip is no choice.
    if (m_IsMovingPage || std::fabs(StripX()) > 1.0f) {
        return;
    }
    ChooseDate(cell.dateTime());
}

// The common way in for taps and arrow keys. The selection is stored before the callback runs, so
// the callback can already read it from the calendar.
void SelectFieldCalendar::ChooseDate(DateTime date) {
    if (IsRefused(date)) {
        return;
    }
    SelectDateNumber(date);
    if (m_OnSelectedDateNumber) {
        m_OnSelectedDateNumber(date.Date());
    }
}

void SelectFieldCalendar::SetTitle(int year, int month) {
    m_Title->SetText(fmt::format("{}/{}", year, month));
}

// At 0 the page in slot 1 fills the viewport; a positive x uncovers the previous month at the
// left, a negative one the next month at the right.
void SelectFieldCalendar::SetStripX(float x) {
    m_Strip->Layout().localPosition.x = x;
}

float SelectFieldCalendar::StripX() const {
    return m_Strip != nullptr ? m_Strip->Layout().localPosition.x : 0.0f;
}

// The place follows the slot, not the page: with a width of 900 the slots lie at -900, 0 and 900.
// Any rotation of the array needs this call after it.
void SelectFieldCalendar::PlacePages() {
    for (int i = 0; i < 3; ++i) {
        SelectFieldCalendarPage& page = *m_CalendarPages[static_cast<std::size_t>(i)];
        page.Layout().PlaceTopLeft(m_PageWidth * static_cast<float>(i - 1), 0.0f, m_PageWidth,
                                   SelectFieldCalendarPage::Height());
    }
}

// The return button's visibility is worked out from the shown month, so callers set m_ShownYear
// and m_ShownMonth first.
void SelectFieldCalendar::SetArrowsEnabled(bool enabled) {
    m_PrevButton->SetEnabled(enabled);
    m_NextButton->SetEnabled(enabled);
    m_ReturnButton->SetEnabled(enabled);
    UpdateReturnButton();
}

void SelectFieldCalendar::UpdateReturnButton() {
    // Shown while another month than the first is shown (or on its way).
    const bool away = m_ShownYear != m_FirstPageYear || m_ShownMonth != m_FirstPageMonth;
    m_ReturnButton->SetActive(away);
}

void SelectFieldCalendar::MovePage(MovePageDir dir) {
    if (m_Viewport == nullptr) {
        return;
    }
    // Finished before the shown month is read below, because the onEnd of the running move may
    // itself page on.
    if (m_IsMovingPage && dir != MovePageDir::CENTER) {
        FinishMoveNow();
    }
    int y = m_ShownYear;
    int m = m_ShownMonth;
    switch (dir) {
    case MovePageDir::RIGHT:
        MonthPaging::AddMonths(y, m, 1);
        MoveToMonth(y, m);
        return;
    case MovePageDir::LEFT:
        MonthPaging::AddMonths(y, m, -1);
        MoveToMonth(y, m);
        return;
    case MovePageDir::CENTER:
        m_MovePageDir = MovePageDir::CENTER;
        Animate(0.0f);
        return;
    case MovePageDir::DATE:
        MoveToMonth(m_MoveYear, m_MoveMonth);
        return;
    }
}

// Slides by one page however far the target is: from 2025/6 to 2026/1 the page in slot 2 is set up
// as 2026/1 and slides in, and EndMove then gives the side pages the months around it.
void SelectFieldCalendar::MoveToMonth(int year, int month, std::function<void()> onEnd) {
    if (m_Viewport == nullptr) {
        return;
    }
    // Also runs the earlier move's onEnd, before the new one takes its place in m_OnMoveDateEnd.
    if (m_IsMovingPage) {
        FinishMoveNow();
    }
    const int target = MonthIndex(year, month);
    const int shown = MonthIndex(m_ShownYear, m_ShownMonth);
    if (target == shown) {
        // The month is right but a drag may have left the strip off centre; onEnd then waits for
        // the snap back.
        if (std::fabs(StripX()) > 0.0f) {
            m_MovePageDir = MovePageDir::CENTER;
            m_OnMoveDateEnd = std::move(onEnd);
            Animate(0.0f);
        } else if (onEnd) {
            onEnd();
        }
        return;
    }
    m_OnMoveDateEnd = std::move(onEnd);
    m_MoveYear = year;
    m_MoveMonth = month;
    const bool forward = target > shown;
    m_MovePageDir = forward ? MovePageDir::RIGHT : MovePageDir::LEFT;
    SelectFieldCalendarPage& incoming = *m_CalendarPages[forward ? 2 : 0];
    // For a step of one month the neighbour is normally set up already and only has to slide in.
    if (incoming.year() != year || incoming.month() != month) {
        incoming.Setup(year, month, StartWeekday());
        ApplyStatus(incoming);
        DrawPlates();
    }
    // The shown month changes when the slide starts, not when it ends, so the title and a further
    // page request made during the slide go by the new month.
    m_ShownYear = year;
    m_ShownMonth = month;
    SetTitle(year, month);
    SetArrowsEnabled(false);
    Animate(forward ? -m_PageWidth : m_PageWidth);
}

// Starts from where the strip is, so a page let go in mid-drag goes on without a jump: from -300
// to a goal of -900, a tween value of 0.5 puts it at -600. The clamp keeps the strip between start
// and goal whatever the ease yields.
void SelectFieldCalendar::Animate(float goal) {
    m_MoveTween.Kill();
    m_IsMovingPage = true;
    m_MoveStart = StripX();
    m_MoveGoal = goal;
    Engine::Tween tween(0.0f, 1.0f, m_MoveDuration, m_EaseType);
    tween.OnUpdate([this](float value) {
        SetStripX(m_MoveStart + (m_MoveGoal - m_MoveStart) * std::clamp(value, 0.0f, 1.0f));
    });
    tween.OnComplete([this] { EndMove(); });
    m_MoveTween = Engine::TweenRunner::Start(*this, std::move(tween));
}

// Takes the tween's place in calling EndMove, so the pages, the flags and onEnd end up as after a
// full slide.
void SelectFieldCalendar::FinishMoveNow() {
    if (!m_IsMovingPage) {
        return;
    }
    m_MoveTween.Kill();
    EndMove();
}

// Makes the page that slid in the middle one. Going right from June, {May, June, July} becomes
// {June, July, May}, and the loop below turns the old May page into August. The places and the
// strip change together: a page at +width on a strip at -width is seen where a page at 0 on a
// strip at 0 is, so nothing jumps.
void SelectFieldCalendar::EndMove() {
    if (m_MovePageDir == MovePageDir::RIGHT) {
        m_CalendarPages = {m_CalendarPages[1], m_CalendarPages[2], m_CalendarPages[0]};
    } else if (m_MovePageDir == MovePageDir::LEFT) {
        m_CalendarPages = {m_CalendarPages[2], m_CalendarPages[0], m_CalendarPages[1]};
    }
    m_MovePageDir = MovePageDir::CENTER;
    PlacePages();
    SetStripX(0.0f);
    const int startWeekday = StartWeekday();
    for (int i : {0, 2}) {
        int y = m_ShownYear;
        int m = m_ShownMonth;
        MonthPaging::AddMonths(y, m, i - 1);
        SelectFieldCalendarPage& page = *m_CalendarPages[static_cast<std::size_t>(i)];
        if (page.year() != y || page.month() != m) {
            page.Setup(y, m, startWeekday);
        }
    }
    ApplyStatus();
    DrawPlates();
    // Cleared before onEnd runs, so that the callback can start a move of its own.
    m_IsMovingPage = false;
    SetArrowsEnabled(true);
    if (auto onEnd = std::move(m_OnMoveDateEnd)) {
        // A moved-from std::function has no defined content. Emptying it before the call, not
        // after, keeps an onEnd that the callback itself stores.
        m_OnMoveDateEnd = nullptr;
        onEnd();
    }
}

void SelectFieldCalendar::OnBeginDrag(const Engine::PointerEventData& event) {
    static_cast<void>(event);
    m_LastDragMove = 0.0f;
    // A drag that begins during a slide does not pull the strip, but its last movement can still
    // count as a flick in OnEndDrag.
    m_Dragging = !m_IsMovingPage;
    if (m_Dragging) {
        m_DragStartX = StripX();
    }
}

void SelectFieldCalendar::OnDrag(const Engine::PointerEventData& event) {
    const float move = event.pixelDelta.x * event.screenWidthRate;
    m_LastDragMove = move;
    // Both tests are needed: the wheel or a key can start a slide in the middle of a drag, and
    // from then on the tween owns the strip.
    if (m_IsMovingPage || !m_Dragging) {
        return;
    }
    SetStripX(MonthPaging::ClampDrag(m_DragStartX, StripX() + move, m_PageWidth));
}

void SelectFieldCalendar::OnEndDrag(const Engine::PointerEventData& event) {
    // The last movement: the release itself usually brings none.
    const float own = event.pixelDelta.x * event.screenWidthRate;
    const float v = own != 0.0f ? own : m_LastDragMove;
    // A flick during a slide completes it and pages once more, so quick flicks add up; a slower
    // release changes nothing.
    if (m_IsMovingPage) {
        if (v > m_SwipeThreshold) {
            FinishMoveNow();
            MovePage(MovePageDir::LEFT);
        } else if (v < -m_SwipeThreshold) {
            FinishMoveNow();
            MovePage(MovePageDir::RIGHT);
        }
        return;
    }
    if (!m_Dragging) {
        return;
    }
    m_Dragging = false;
    const float x = StripX();
    // Either distance or speed turns the page. With a width of 900, a release at x = 500 goes to
    // the previous month even at rest, and so does one at x = 100 with a last movement of 6; at x
    // = 100 with a movement of 3 the strip snaps back.
    if (x > m_PageWidth / 2.0f || v > m_SwipeThreshold) {
        MovePage(MovePageDir::LEFT);
    } else if (v < -m_SwipeThreshold || x < -m_PageWidth / 2.0f) {
        MovePage(MovePageDir::RIGHT);
    } else {
        MovePage(MovePageDir::CENTER);
    }
}

void SelectFieldCalendar::OnScroll(const Engine::PointerEventData& event, Engine::Vector2 scrollDelta) {
    static_cast<void>(event);
    // Vertical movement wins, and the horizontal one counts only without it. Just the sign
    // matters: each event pages by one month, however large its delta.
    const float amount = scrollDelta.y != 0.0f ? scrollDelta.y : -scrollDelta.x;
    if (amount == 0.0f) {
        return;
    }
    // The content moving up (the wheel turned towards the user) shows what comes next.
    MovePage(amount > 0.0f ? MovePageDir::RIGHT : MovePageDir::LEFT);
}

bool SelectFieldCalendar::OnKeyDown(const Engine::KeyEvent& key) {
    if (m_Viewport == nullptr || key.ctrl || key.alt) {
        return false;
    }
    int days = 0;
    switch (key.key) {
    case Engine::Key::PageUp:
        MovePage(MovePageDir::LEFT);
        return true;
    case Engine::Key::PageDown:
        MovePage(MovePageDir::RIGHT);
        return true;
    case Engine::Key::Left:
        days = -1;
        break;
    case Engine::Key::Right:
        days = 1;
        break;
    case Engine::Key::Up:
        days = -7;
        break;
    case Engine::Key::Down:
        days = 7;
        break;
    default:
        return false;
    }
    // From the selected day when it is on the shown month, else from the shown month's first day.
    DateTime from = DateTime(m_ShownYear, m_ShownMonth, 1);
    if (isSelectedDay() && m_SelectedDateTime.Year() == m_ShownYear &&
        m_SelectedDateTime.Month() == m_ShownMonth) {
        from = m_SelectedDateTime;
    } else {
        // With no selection on the shown month, an arrow key picks the 1st itself, whichever arrow
        // it is; the next press moves from there.
        days = 0;
    }
    const DateTime next = from.AddDays(days);
    // The key still counts as handled, but neither the selection nor the page moves past a limit.
    if (IsRefused(next)) {
        return true;
    }
    // Selected before the page moves, so the incoming page already gets the mark. Up on 3 June
    // picks 27 May and then slides to May.
    ChooseDate(next);
    if (next.Year() != m_ShownYear || next.Month() != m_ShownMonth) {
        MoveToMonth(next.Year(), next.Month());
    }
    return true;
}

} // namespace Marrowgate::EventEditor
