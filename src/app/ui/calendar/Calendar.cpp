#include "app/ui/calendar/Calendar.h"

#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/DateNumber.h"
#include "app/ui/calendar/TitleDisp.h"
#include "calendar/PeriodParam.h"
#include "data/Database.h"
#include "engine/Awaitables.h"
#include "ui/Builder.h"

namespace Marrowgate::MonthCalendar {

namespace Engine = Talvorn::Engine;
using Talvorn::Platform::DateTime;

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
        m_CalendarDisp->onBeginDrag = [this] {
            m_PendingSelection.reset();
            m_CalendarDisp->UnselectDate(true);
            if (m_DayWindowShown && m_DayWindow.hide) {
                m_DayWindow.hide();
            }
            m_DayWindowShown = false;
        };
        // The pages fill their rows in the next frame; let them settle before taps count.
        co_await Engine::NextFrame{};
        co_await Engine::NextFrame{};
        m_CalendarDisp->UpdateTodayEffectAnim();
        m_ShownToday = today;
        m_InitializeDone = true;
        if (onInitializeDone) {
            onInitializeDone();
        }
    });
}

void Calendar::Update() {
    // The clock is read about twice a second, not in every frame.
    constexpr int kFramesBetweenChecks = 30;
    if (!m_InitializeDone || --m_FramesToTodayCheck > 0) {
        return;
    }
    m_FramesToTodayCheck = kFramesBetweenChecks;
    const DateTime today = m_Source->Today();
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

void Calendar::OnClickDate(DateTime date) {
    if (!m_InitializeDone || m_CalendarDisp == nullptr) {
        return;
    }
    if (m_InInputShiftMode) {
        return; // stamping takes its taps itself
    }
    m_CalendarDisp->OnClick(date);
    if (m_Source->HasDisplayEvents(date)) {
        ShowDayWindow(date);
    } else {
        HideDayWindow();
    }
}

void Calendar::ShowDayWindow(DateTime date) {
    m_DayWindowShown = true;
    if (m_DayWindow.show) {
        m_DayWindow.show(date);
    }
    m_CalendarDisp->StartMoveUpPage(date, {});
}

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
        const auto& rules = event.recurrenceRules();
        if (!rules.empty()) {
            m_Source->ClearEventCache(event.calendarID());
            wholePages = true;
            continue;
        }
        const Data::Period& period = event.period();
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
    for (const Data::PeriodParam& range : ranges) {
        m_CalendarDisp->UpdateEventBars(range);
    }
}

void Calendar::UpdateDisp(const std::vector<Data::EventData>& events, bool reloadEvents) {
    if (!m_InitializeDone || events.empty()) {
        return;
    }
    UpdateDispCore(events, reloadEvents);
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
    m_PendingSelection.reset();
    m_CalendarDisp->MovePageToday([this] { OnClickDate(m_Source->Today()); });
}

void Calendar::MoveSelection(int days) {
    DateTime from;
    if (!m_CalendarDisp->GetSelectedDateTime(from)) {
        const CalendarPage& page = m_CalendarDisp->GetCurrentPage();
        const DateTime today = m_Source->Today();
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
    m_CalendarDisp->StepPage(later ? MovePageDir::RIGHT : MovePageDir::LEFT);
    m_PendingSelection = to;
}

bool Calendar::OnKeyDown(const Engine::KeyEvent& key) {
    if (!m_InitializeDone) {
        return false;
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
        ShowDayWindow(selected);
        return true;
    }
    default:
        return false;
    }
}

} // namespace Marrowgate::MonthCalendar
