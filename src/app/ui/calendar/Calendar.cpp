/*
 * Drives the month screen by turning taps, keys and data changes into calls on one CalendarDisp,
 * which holds the pages and the selected day. Build must run before Start, because Start sets up
 * the pages that Build made; taps, keys and refreshes are ignored until Start raises
 * m_InitializeDone two frames later. A tapped day is selected first, then its detail opens or
 * closes through the DayWindowHooks. While m_InInputShiftMode is set, the same taps and keys go to
 * the stamping half, where InputShift stores or erases a shift, redraws the changed events and
 * moves the selection on.
 */
#include "app/ui/calendar/Calendar.h"

#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/InputShiftDisp.h"
#include "app/ui/calendar/NotAvailableMessage.h"
#include "app/ui/calendar/SelectedEffect.h"
#include "app/ui/calendar/TitleDisp.h"
#include "app/ui/shift/ShiftsView.h"
#include "app/ui/tutorial/TutorialHintLocation.h"
#include "app/ui/tutorial/TutorialManager.h"
#include "base/Log.h"
#include "calendar/PeriodParam.h"
#include "data/Database.h"
#include "data/dialog/DataPattern.h"
#include "data/dialog/DialogWrapper.h"
#include "engine/Awaitables.h"
#include "engine/Ref.h"
#include "platform/TextSource.h"
#include "savedata/SaveDataManager.h"
#include "ui/Builder.h"

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;

// m_CalendarDisp is a plain pointer to a child made here, and most methods use it without a check,
// so Build has to come first. The day window hooks may be set later, as they are tested at each
// use.
void Calendar::Build(std::shared_ptr<IMonthDataSource> source, float height) {
    m_Source = std::move(source);
    m_CalendarDisp =
        &Talvorn::Ui::Build(*this).Add<CalendarDisp>("CalendarDisp", {0.0f, 0.0f, 1080.0f, height});
    m_CalendarDisp->Build(m_Source, height);
    m_CalendarDisp->onClickDate = [this](DateNumber& cell) { OnClickDate(cell.dateTime()); };
    m_CalendarDisp->onLongPressDate = [this](DateNumber& cell) {
        if (!m_InitializeDone || m_InInputShiftMode) {
            return;
        }
        if (onLongPressDate) {
            onLongPressDate(cell);
        }
    };
    m_CalendarDisp->GetTitleDisp().onClickShareShift = [this] {
        HideDayWindow();
        if (onClickShareShift) {
            onClickShareShift();
        }
    };
    m_CalendarDisp->onMoveEnd = [this] {
        // The pending day is copied and cleared before the click, so that one slide selects it
        // once and the click handler finds no leftover.
        if (auto pending = m_PendingSelection) {
            m_PendingSelection.reset();
            OnClickDate(*pending);
        }
    };
}

void Calendar::Start() {
    StartStep([this]() -> Engine::Step {
        // Occurrences of repeating events come into the two-month reminder window day by day.
        if (Data::Database::IsLoaded()) {
            Data::Database::localCalendarData().UpdateRecurrenceInstancesNotification();
        }
        const DateTime today = m_Source->Today();
        m_CalendarDisp->Setup(today.Year(), today.Month());
        // Runs for a finger drag and also for StepPage, so paging by key or wheel drops the
        // selection in the same way. The pending day goes too; otherwise the end of this slide
        // would select a day chosen for an earlier one.
        m_CalendarDisp->onBeginDrag = [this] {
            m_PendingSelection.reset();
            m_CalendarDisp->UnselectDate(true);
            if (m_InputShiftDisp != nullptr) {
                m_InputShiftDisp->SetVisibleSelectedLine(false); // a new day must be tapped
            }
            if (m_DayWindowShown && m_DayWindow.hide) {
                m_DayWindow.hide();
            }
            m_DayWindowShown = false;
        };
        // The pages fill their rows in the next frame; let them settle before taps count.
        co_await Engine::NextFrame{};
        co_await Engine::NextFrame{};
        m_CalendarDisp->UpdateTodayEffectAnim();
        // m_ShownToday is stored before the flag goes up, because Update starts comparing against
        // it as soon as m_InitializeDone is true.
        m_ShownToday = today;
        m_InitializeDone = true;
        // The screen's owner may have a question of its own first; it shows the hint after it.
        if (onInitializeDone) {
            onInitializeDone();
        } else {
            ShowTutorialHint(0);
        }
    });
}

void Calendar::Update() {
    // The clock is read about twice a second, not in every frame.
    constexpr int kFramesBetweenChecks = 30;
    // The counter starts at 0, so the first frame after start-up gives -1 and reads the clock at
    // once. After that it is set to 30: 29 frames count down to 1 and return, and the 30th reaches
    // 0 and reads again.
    if (!m_InitializeDone || --m_FramesToTodayCheck > 0) {
        return;
    }
    m_FramesToTodayCheck = kFramesBetweenChecks;
    const DateTime today = m_Source->Today();
    // Pages are redrawn only when the day differs from the one last drawn, so the regular check
    // normally costs just one clock read.
    if (today != m_ShownToday) {
        m_ShownToday = today;
        m_CalendarDisp->UpdatePages();
        m_CalendarDisp->UpdateTodayEffectAnim();
    }
}

void Calendar::OnApplicationPause(bool paused) {
    if (!paused) {
        UpdateDispAll(true);
    }
}

// The entry for taps, arrow keys, the Today button and pending days in both modes. Outside
// stamping, a day without events is still selected, but an open day detail is closed.
void Calendar::OnClickDate(DateTime date) {
    if (!m_InitializeDone || m_CalendarDisp == nullptr) {
        return;
    }
    if (m_InInputShiftMode) {
        OnClickDateInInputShiftMode(date);
        return;
    }
    m_CalendarDisp->OnClick(date);
    if (m_Source->HasDisplayEvents(date)) {
        ShowDayWindow(date);
    } else {
        HideDayWindow();
    }
}

// The flag is set even when no show hook is there, so Escape and HideDayWindow treat the lifted
// page as an open detail and lower it again.
void Calendar::ShowDayWindow(DateTime date) {
    m_DayWindowShown = true;
    if (m_DayWindow.show) {
        m_DayWindow.show(date);
    }
    m_CalendarDisp->StartMoveUpPage(date, {});
}

// The hide hook runs only if the detail counts as shown, while the page is lowered in either case.
// Calling this with nothing open therefore does no more than end a lift.
void Calendar::HideDayWindow() {
    if (m_DayWindowShown && m_DayWindow.hide) {
        m_DayWindow.hide();
    }
    m_DayWindowShown = false;
    m_CalendarDisp->EndMoveUpPage({});
}

bool Calendar::GetSelectedDateTime(DateTime& date) const {
    return m_CalendarDisp->GetSelectedDateTime(date);
}

void Calendar::UpdateDispCore(const std::vector<Data::EventData>& events, bool reloadEvents) {
    // The caches first, then the pages once: an edit usually brings the event as it was and as it is now,
    // and a whole-page refresh already covers the weeks of any plain event beside it.
    bool wholePages = false;
    std::vector<Data::PeriodParam> ranges;
    for (const Data::EventData& event : events) {
        // A repeating event can fall on days far from its own period, so its calendar's whole
        // cache is dropped, whatever reloadEvents says. The loop goes on, as later events may
        // still need their own calendars read again.
        const auto& rules = event.recurrenceRules();
        if (!rules.empty()) {
            m_Source->ClearEventCache(event.calendarID());
            wholePages = true;
            continue;
        }
        const Data::Period& period = event.period();
        // An end day before the start day is raised to the start day, so the range covers at least
        // one day. A start of day 100 with an end of 99 becomes 100 to 100.
        const DateTime start = DateTime::FromDayNumber(period.StartDayNumber());
        const DateTime end =
            DateTime::FromDayNumber(std::max(period.EndDayNumberByDay(), period.StartDayNumber()));
        const Data::PeriodParam range(start.Year(), start.Month(), start.Day(), end.Year(), end.Month(),
                                      end.Day());
        if (reloadEvents) {
            m_Source->LoadEventsToCache(event.calendarID(), range);
        }
        ranges.push_back(range);
    }
    if (wholePages) {
        m_CalendarDisp->UpdatePagesCurrentFirst();
        return;
    }
    if (!ranges.empty()) {
        m_CalendarDisp->UpdateEventBars(ranges);
    }
}

void Calendar::UpdateDisp(const std::vector<Data::EventData>& events, bool reloadEvents) {
    if (!m_InitializeDone || events.empty()) {
        return;
    }
    UpdateDispCore(events, reloadEvents);
    // The day detail is refreshed after UpdateDispCore, when the event cache has already been
    // brought up to date.
    if (m_DayWindow.refresh) {
        m_DayWindow.refresh();
    }
}

void Calendar::UpdateDispWithoutDayDetail(const std::vector<Data::EventData>& events, bool reloadEvents) {
    if (!m_InitializeDone || events.empty()) {
        return;
    }
    UpdateDispCore(events, reloadEvents);
}

void Calendar::UpdateDispAll(bool reloadAll) {
    if (!m_InitializeDone) {
        return;
    }
    // The source has to reload before the pages are redrawn, or they would draw from the old
    // calendars and events.
    if (reloadAll) {
        m_Source->ReloadCalendars();
    }
    m_CalendarDisp->UpdatePages();
    if (m_DayWindow.refresh) {
        m_DayWindow.refresh();
    }
}

void Calendar::UpdateBackgroundColors(int row) {
    m_CalendarDisp->UpdateBackgroundColors(row);
}

void Calendar::OnClickMenuToday() {
    if (!m_InitializeDone) {
        return;
    }
    // When the slide ends, the Today callback runs before onMoveEnd. A pending day left here would
    // be selected after today and take its place.
    m_PendingSelection.reset();
    // Today is read again when the slide ends. If the page already shows today's month, the
    // callback runs at once without a slide.
    m_CalendarDisp->MovePageToday([this] { OnClickDate(m_Source->Today()); });
}

void Calendar::MoveSelection(int days) {
    DateTime from;
    if (!m_CalendarDisp->GetSelectedDateTime(from)) {
        const CalendarPage& page = m_CalendarDisp->GetCurrentPage();
        const DateTime today = m_Source->Today();
        // With no day selected, the first arrow press only picks a starting day and moves nothing:
        // today if the current page shows it, otherwise the 1st of the page's month.
        from = page.GetDateNumber(today) != nullptr ? today : DateTime(page.Year(), page.Month(), 1);
        OnClickDate(from);
        return;
    }
    const DateTime to = from.AddDays(days);
    int year = 0;
    int month = 0;
    m_CalendarDisp->GetCurrentPageDate(year, month);
    if (to.Year() == year && to.Month() == month) {
        OnClickDate(to);
        return;
    }
    // Into the neighbouring month: the page follows, then the day is selected there.
    const bool later = to.Year() * 12 + to.Month() > year * 12 + month;
    // Year and month are compared as one count of months. From 31 December 2024, one day on is 1
    // January 2025: 2025 * 12 + 1 = 24301 is greater than 2024 * 12 + 12 = 24300, so the page
    // steps right.
    m_CalendarDisp->StepPage(later ? MovePageDir::RIGHT : MovePageDir::LEFT);
    // Set after StepPage, because StepPage calls onBeginDrag, which clears m_PendingSelection. The
    // day is then selected by onMoveEnd when the slide is over.
    m_PendingSelection = to;
}

// True means the key was used here. Escape with no day detail open, Enter with no day selected,
// and keys without a meaning return false.
bool Calendar::OnKeyDown(const Engine::KeyEvent& key) {
    if (!m_InitializeDone) {
        return false;
    }
    if (m_InInputShiftMode) {
        return OnKeyDownInInputShiftMode(key);
    }
    using Engine::Key;
    if (key.IsBack()) {
        if (!m_DayWindowShown) {
            return false;
        }
        HideDayWindow();
        m_CalendarDisp->UnselectDate(true);
        return true;
    }
    switch (key.key) {
    case Key::PageUp:
        // StepPage would clear this through onBeginDrag, but it returns before that while dragging
        // is paused; clearing it here covers both cases.
        m_PendingSelection.reset();
        m_CalendarDisp->StepPage(MovePageDir::LEFT);
        return true;
    case Key::PageDown:
        m_PendingSelection.reset();
        m_CalendarDisp->StepPage(MovePageDir::RIGHT);
        return true;
    case Key::Left:
        MoveSelection(-1);
        return true;
    case Key::Right:
        MoveSelection(1);
        return true;
    case Key::Up:
        MoveSelection(-7);
        return true;
    case Key::Down:
        MoveSelection(7);
        return true;
    case Key::Return: {
        DateTime selected;
        if (!m_CalendarDisp->GetSelectedDateTime(selected)) {
            return false;
        }
        // Unlike a tap, Enter opens the detail even for a day without events.
        ShowDayWindow(selected);
        return true;
    }
    default:
        return false;
    }
}

} // namespace Marrowgate::MonthCalendar

// ----- Shift stamping

namespace Marrowgate::MonthCalendar {

namespace {

// A stamp that did not happen, and why.
void ShowStampProblem(const StampResult& result) {
    namespace TextSource = Talvorn::Platform::TextSource;
    Dialog::DataPattern pattern;
    pattern.titleKey = "STAMP_NOT_SAVED";
    pattern.title = TextSource::GetLocalizedString(pattern.titleKey);
    pattern.message = TextSource::GetLocalizedString(result.reasonKey);
    // The detail is optional and goes on a line of its own below the reason.
    if (!result.detail.empty()) {
        pattern.message += "\n" + result.detail;
    }
    Dialog::DialogWrapper::Current()->ShowDialogCore(std::move(pattern));
}

} // namespace

void Calendar::SetInputShiftHooks(Engine::ScreenObject& panelParent, std::shared_ptr<IShiftStampStore> store,
                                  std::function<std::vector<Data::Shift>()> shifts, ShiftScreens screens) {
    // Kept as a plain pointer, so the parent must outlive its use here. Until it is set,
    // StartInputShiftMode does nothing.
    m_InputShiftParent = &panelParent;
    // A null store leaves no stamper. The mode can still be entered, but InputShift then returns
    // an empty result and changes nothing.
    m_Stamper = store ? std::make_unique<ShiftStamper>(std::move(store)) : nullptr;
    m_Shifts = std::move(shifts);
    m_ShiftScreens = std::move(screens);
}

void Calendar::StartInputShiftMode() {
    // A second call while stamping is ignored; it would otherwise add another panel and lose the
    // pointer to the first.
    if (!m_InitializeDone || m_InInputShiftMode || m_InputShiftParent == nullptr) {
        return;
    }
    m_InInputShiftMode = true;
    m_PendingSelection.reset();
    if (m_DayWindowShown && m_DayWindow.hide) {
        m_DayWindow.hide();
    }
    m_DayWindowShown = false;

    // The panel is made anew for each run of the mode and destroyed in OnEndInputShiftMode, so
    // m_InputShiftDisp is null outside the mode.
    m_InputShiftDisp = &m_InputShiftParent->AddChild<InputShiftDisp>("InputShiftDisp");
    m_InputShiftDisp->Build(MonthPaging::kDefaultPageWidth);
    m_InputShiftDisp->shifts = [this] { return m_Shifts ? m_Shifts() : std::vector<Data::Shift>{}; };
    m_InputShiftDisp->onClickUp = [this] { OnClickPageUp(); };
    m_InputShiftDisp->onClickSettings = [this] {
        if (!m_ShiftScreens.shiftSettings) {
            NotAvailableMessage::Show("SETTING_OF_SHIFT");
            return;
        }
        // The settings screen may answer after this object is gone. The callback therefore holds a
        // Ref instead of this and does nothing when Get returns null.
        m_ShiftScreens.shiftSettings([ref = Engine::Ref<Calendar>::From(*this)] {
            if (Calendar* live = ref.Get()) {
                live->UpdateInputShiftDisp();
            }
        });
    };
    ShiftSetting::ShiftsView& palette = m_InputShiftDisp->GetShiftsView();
    palette.onClickShift = [this](int index) { OnClickShiftCell(index); };
    // -1 stands for erasing; the same value comes from the 0, Delete and Backspace keys.
    palette.onClickBlank = [this] { OnClickShiftCell(-1); };
    palette.onClickEnterManually = [this] { OnClickEnterManually(); };
    palette.onClickAddNew = [this] {
        if (!m_ShiftScreens.addNewShift) {
            NotAvailableMessage::Show("ADD_NEW_SHIFT");
            return;
        }
        m_ShiftScreens.addNewShift([ref = Engine::Ref<Calendar>::From(*this)] {
            if (Calendar* live = ref.Get()) {
                live->UpdateInputShiftDisp();
            }
        });
    };

    m_CalendarDisp->StartInputShiftMode();
    if (onInputShiftModeChanged) {
        onInputShiftModeChanged(true);
    }
    DateTime selected;
    // The first time, the 1st of the month is chosen, where the hint about tapping shifts starts its
    // story; later a chosen day stays the target and the page lifts it above the panel.
    if (m_CalendarDisp->GetSelectedDateTime(selected) &&
        !Tutorial::TutorialManager::IsHintDone(Data::TutorialHintType::TAP_TO_INPUT_SHIFT)) {
        m_CalendarDisp->UnselectDate(true);
    }
    // Asked again because the selection may just have been dropped above. A kept day has its page
    // lifted, and the line is pointed at it when the lift ends; without one, the 1st is selected
    // and the page is not lifted.
    if (m_CalendarDisp->GetSelectedDateTime(selected)) {
        m_CalendarDisp->StartMoveUpPage(selected, [this] { PointLineAtSelection(); });
    } else {
        int year = 0;
        int month = 0;
        m_CalendarDisp->GetCurrentPageDate(year, month);
        m_CalendarDisp->OnClick(DateTime(year, month, 1));
    }
    // Shown last, so that GetSelectedEffect returns the effect of the final selection. The two
    // callbacks take the mode down again: one lowers the page, the other destroys the panel and
    // leaves the mode.
    m_InputShiftDisp->Show(
        m_CalendarDisp->GetSelectedEffect(), [this] { OnPreEndInputShiftMode(); },
        [this] { OnEndInputShiftMode(); });
}

void Calendar::PointLineAtSelection() {
    // Runs when a page lift ends. By then the panel may have been closed or may not be ready yet,
    // and the line is left alone in both cases.
    if (m_InputShiftDisp != nullptr && m_InputShiftDisp->IsReady()) {
        m_InputShiftDisp->PointLineAt(m_CalendarDisp->GetSelectedEffect());
    }
}

void Calendar::OnClickDateInInputShiftMode(DateTime date) {
    if (!m_InInputShiftMode) {
        return;
    }
    m_CalendarDisp->OnClick(date);
    if (m_InputShiftDisp != nullptr) {
        // The line is hidden while the page moves, as it would point at the day's old place;
        // PointLineAtSelection brings it back when the lift ends.
        m_InputShiftDisp->SetVisibleSelectedLine(false);
    }
    m_CalendarDisp->StartMoveUpPage(date, [this] { PointLineAtSelection(); });
}

void Calendar::SelectNextDateInInputShiftMode() {
    DateTime selected;
    // The last day of the page is a stop: the selection stays there, and a further stamp goes on
    // that same day.
    if (!m_CalendarDisp->GetSelectedDateTime(selected) || m_CalendarDisp->IsSelectedRightBottomDate()) {
        return;
    }
    OnClickDateInInputShiftMode(selected.AddDays(1));
}

StampResult Calendar::InputShift(const Data::Shift* shift, DateTime date, bool selectNext) {
    StampResult result;
    if (!m_InInputShiftMode || !m_Stamper) {
        return result;
    }
    result = shift != nullptr ? m_Stamper->Stamp(*shift, date) : m_Stamper->Erase(date);
    // The display follows the events in the result before the outcome is looked at, so what did
    // change is shown even if the stamp is then reported as refused or failed.
    if (!result.events.empty()) {
        UpdateDisp(result.events, true);
    }
    if (result.outcome == StampResult::Outcome::Refused || result.outcome == StampResult::Outcome::Failed) {
        ShowStampProblem(result);
        return result;
    }
    if (selectNext) {
        SelectNextDateInInputShiftMode();
    }
    return result;
}

void Calendar::OnClickShiftCell(int index) {
    // Also a number key while the panel slides out: nothing is stamped then.
    if (!m_InInputShiftMode || m_InputShiftDisp == nullptr || !m_InputShiftDisp->IsShown()) {
        return;
    }
    DateTime date;
    if (!GetSelectedDateTime(date)) {
        Dialog::DialogWrapper::Current()->ShowNotSelectedDate();
        return;
    }
    if (index < 0) {
        InputShift(nullptr, date, true);
        return;
    }
    // A copy: the stamp may refresh the palette's list.
    const std::vector<Data::Shift>& shifts = m_InputShiftDisp->GetShiftsView().Shifts();
    // An index beyond the list is ignored, which covers a palette that has become shorter since
    // the cell was drawn.
    if (index < static_cast<int>(shifts.size())) {
        const Data::Shift shift = shifts[static_cast<std::size_t>(index)];
        InputShift(&shift, date, true);
    }
}

void Calendar::OnClickEnterManually() {
    DateTime date;
    if (!GetSelectedDateTime(date)) {
        Dialog::DialogWrapper::Current()->ShowNotSelectedDate();
        return;
    }
    if (!m_ShiftScreens.enterManually) {
        NotAvailableMessage::Show("ENTER_MANUALLY");
        return;
    }
    m_ShiftScreens.enterManually(date, [ref = Engine::Ref<Calendar>::From(*this)](const Data::Shift& shift) {
        Calendar* live = ref.Get();
        DateTime target;
        // The mode and the selection are checked again when the screen answers. The shift goes on
        // the day selected at that moment, and the selection does not move on.
        if (live != nullptr && live->m_InInputShiftMode && live->GetSelectedDateTime(target)) {
            live->InputShift(&shift, target, false);
        }
    });
}

void Calendar::OnClickPageUp() {
    if (!m_InInputShiftMode) {
        return;
    }
    // UnselectDate(true) also ends the lift on all pages, so it has to come before
    // StartMoveUpPage; the other way round, the page would be lowered again.
    m_CalendarDisp->UnselectDate(true);
    m_CalendarDisp->StartMoveUpPage();
    if (m_InputShiftDisp != nullptr) {
        m_InputShiftDisp->SetVisibleSelectedLine(false);
    }
}

void Calendar::UpdateInputShiftDisp() {
    if (m_InInputShiftMode && m_InputShiftDisp != nullptr) {
        m_InputShiftDisp->UpdateDisp();
    }
}

void Calendar::OnPreEndInputShiftMode() {
    m_CalendarDisp->EndMoveUpPage({});
}

void Calendar::OnEndInputShiftMode() {
    if (m_InputShiftDisp != nullptr) {
        Engine::ScreenObject::Destroy(*m_InputShiftDisp);
        // Cleared right away, because key and drag handlers take a null pointer as "no panel".
        m_InputShiftDisp = nullptr;
    }
    m_CalendarDisp->EndInputShiftMode();
    m_InInputShiftMode = false;
    if (onInputShiftModeChanged) {
        onInputShiftModeChanged(false);
    }
    // Stamps were only scheduled; write them all now, and say so when the disk refused one.
    if (auto* saves = SaveData::SaveDataManager::Instance()) {
        if (saves->FlushPendingSavesAndHasFailure()) {
            // The disk message takes the place of the hint about the pay, so the two do not show
            // on top of each other.
            Dialog::DialogWrapper::Current()->ShowDiskFull();
            return;
        }
    }
    ShowTutorialHint(2);
}

void Calendar::SetTutorialHintLocations(std::array<Tutorial::TutorialHintLocation*, 3> locations) {
    for (std::size_t i = 0; i < locations.size(); ++i) {
        // Held as Refs, so a location destroyed later reads as null in ShowTutorialHint instead of
        // dangling.
        m_TutorialHintLocations[i] = Engine::Ref<Tutorial::TutorialHintLocation>::From(locations[i]);
    }
}

bool Calendar::ShowTutorialHint(int index, std::function<void()> onHide) {
    if (index < 0 || index >= static_cast<int>(m_TutorialHintLocations.size())) {
        return false;
    }
    Tutorial::TutorialHintLocation* location = m_TutorialHintLocations[static_cast<std::size_t>(index)].Get();
    // When the index is out of range or the location is gone, onHide is dropped without being
    // called; the false result tells the caller.
    return location != nullptr && location->ShowHint(std::move(onHide));
}

void Calendar::MoveInputShiftSelection(int days) {
    DateTime from;
    if (!m_CalendarDisp->GetSelectedDateTime(from)) {
        int year = 0;
        int month = 0;
        m_CalendarDisp->GetCurrentPageDate(year, month);
        OnClickDateInInputShiftMode(DateTime(year, month, 1));
        return;
    }
    // Within the shown days of the page: the page stays while stamping.
    const DateTime to = from.AddDays(days);
    // A target that the page does not show is ignored, so the arrows never turn the page here,
    // unlike MoveSelection.
    if (m_CalendarDisp->GetCurrentPage().GetDateNumber(to) != nullptr) {
        OnClickDateInInputShiftMode(to);
    }
}

bool Calendar::OnKeyDownInInputShiftMode(const Engine::KeyEvent& key) {
    using Engine::Key;
    if (key.IsBack()) {
        // Hide starts the closing; the mode itself ends later in OnEndInputShiftMode. The key
        // counts as used even when no panel is left.
        if (m_InputShiftDisp != nullptr) {
            m_InputShiftDisp->Hide();
        }
        return true;
    }
    if (key.key >= Key::Digit1 && key.key <= Key::Digit9) {
        // Relies on the digit keys having consecutive codes: Digit1 gives 0 and Digit3 gives 2. A
        // digit without a template is used up but stamps nothing.
        const int index = static_cast<int>(key.key) - static_cast<int>(Key::Digit1);
        if (m_InputShiftDisp != nullptr &&
            index < static_cast<int>(m_InputShiftDisp->GetShiftsView().Shifts().size())) {
            OnClickShiftCell(index);
        }
        return true;
    }
    switch (key.key) {
    case Key::Digit0:
    case Key::Delete:
    case Key::Backspace:
        OnClickShiftCell(-1);
        return true;
    case Key::Left:
        MoveInputShiftSelection(-1);
        return true;
    case Key::Right:
        MoveInputShiftSelection(1);
        return true;
    case Key::Up:
        MoveInputShiftSelection(-7);
        return true;
    case Key::Down:
        MoveInputShiftSelection(7);
        return true;
    case Key::PageUp:
    case Key::PageDown:
        // As a drag of the strip would: the day is let go and must be chosen again on the new page.
        m_CalendarDisp->UnselectDate(true);
        if (m_InputShiftDisp != nullptr) {
            m_InputShiftDisp->SetVisibleSelectedLine(false);
        }
        // Until a day is chosen on the new page, a stamping key shows the "no day selected" dialog
        // instead of storing anything.
        m_CalendarDisp->StepPage(key.key == Key::PageUp ? MovePageDir::LEFT : MovePageDir::RIGHT);
        return true;
    default:
        return false;
    }
}

} // namespace Marrowgate::MonthCalendar
