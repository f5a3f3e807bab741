#pragma once

// The month screen's controller: routes taps on days (select the day, open its day detail when it has
// events), the Today button, refreshes after data changes, and the desktop keys (Page Up/Down and the
// wheel page months, arrows move the selected day, Enter opens it, Escape closes it). The day detail
// itself is another part of the screen, reached through DayWindowHooks; unset hooks do nothing.
//
// Shift stamping is a mode of the screen: taps on days choose the day to stamp, a panel of shift templates
// stores them, and the keys change meaning (1-9 stamp the templates in palette order, 0, Delete and
// Backspace erase, the arrows move the target day within the page, Page Up/Down let the day go and page,
// Escape closes the panel).

#include "app/ui/calendar/IMonthDataSource.h"
#include "app/ui/calendar/ShiftScreens.h"
#include "app/ui/calendar/ShiftStamper.h"
#include "calendar/EventData.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "platform/DateTime.h"
#include "salary/Shift.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Marrowgate::Tutorial {
class TutorialHintLocation;
}

namespace Marrowgate::MonthCalendar {

class CalendarDisp;
class DateNumber;
class InputShiftDisp;

struct DayWindowHooks {
    // Show the day detail for the date, hide it, and refresh what it lists.
    std::function<void(Talvorn::Platform::DateTime)> show;
    std::function<void()> hide;
    std::function<void()> refresh;
};

class Calendar : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    // A long press on a day (the day-colour panel) and the title's share button, which other parts of
    // the screen answer; unset, they are ignored.
    std::function<void(DateNumber&)> onLongPressDate;
    std::function<void()> onClickShareShift;
    // The start-up sequence has ended (taps and refreshes count from now on). Set, it also decides when
    // the new event's first-use hint shows (ShowTutorialHint(0)); unset, the hint shows at once.
    std::function<void()> onInitializeDone;
    // Shift stamping started (true) or ended: the screen's frame shows the mode in the status bar.
    std::function<void(bool)> onInputShiftModeChanged;

    // Makes the carousel once, for a screen part 1080 wide and `height` high. The start-up sequence
    // runs when the screen starts.
    void Build(std::shared_ptr<IMonthDataSource> source, float height);
    void SetDayWindowHooks(DayWindowHooks hooks) { m_DayWindow = std::move(hooks); }

    void OnClickDate(Talvorn::Platform::DateTime date);
    void ShowDayWindow(Talvorn::Platform::DateTime date);
    void HideDayWindow();
    bool IsDayWindowShown() const { return m_DayWindowShown; }
    bool GetSelectedDateTime(Talvorn::Platform::DateTime& date) const;

    // After events changed: a repeating event refreshes whole pages (the one in view at once, its
    // neighbours before they come into view), any other only the weeks of its days (its calendar's cached
    // events read again first when `reloadEvents`); then the day detail.
    void UpdateDisp(const std::vector<Data::EventData>& events, bool reloadEvents);
    void UpdateDispWithoutDayDetail(const std::vector<Data::EventData>& events, bool reloadEvents);
    // Everything again; with `reloadAll` the calendar list and every cached event too.
    void UpdateDispAll(bool reloadAll);
    void UpdateBackgroundColors(int row);

    // To today's month, then today is tapped.
    void OnClickMenuToday();

    // ----- Shift stamping: a panel of shift templates over the screen's foot; each tap on a template
    // stores that shift on the selected day and selects the next day.
    // Where the panel goes (drawn over the bottom menu), what it stores into, the templates it offers and
    // the screens it opens. Without a store nothing is stamped.
    void SetInputShiftHooks(Talvorn::Engine::ScreenObject& panelParent,
                            std::shared_ptr<IShiftStampStore> store,
                            std::function<std::vector<Data::Shift>()> shifts, ShiftScreens screens);
    // Enters the mode: the day stays selected, or the 1st of the month is selected; nothing when stamping.
    void StartInputShiftMode();
    // Stamps `shift` on `date`, or erases the shifts of `date` when `shift` is null; with `selectNext` the
    // selection then moves to the next day (not past the page's last day). A stamp that is refused or
    // fails says why and leaves the selection.
    StampResult InputShift(const Data::Shift* shift, Talvorn::Platform::DateTime date, bool selectNext);
    void OnClickDateInInputShiftMode(Talvorn::Platform::DateTime date);
    void SelectNextDateInInputShiftMode();
    // No day selected, and the page lifted to show its lowest rows above the panel.
    void OnClickPageUp();
    // The templates may have changed (the shift settings closed).
    void UpdateInputShiftDisp();
    void OnPreEndInputShiftMode();
    void OnEndInputShiftMode();
    bool IsInInputShiftMode() const { return m_InInputShiftMode; }
    InputShiftDisp* GetInputShiftDisp() const { return m_InputShiftDisp; }

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

    // ----- First-use hints at the bottom menu: 0 the new event (when the screen has started), 1 stamping
    // (when the first-run setup from the Shift button was completed), 2 the pay (when stamping ended).
    void SetTutorialHintLocations(std::array<Tutorial::TutorialHintLocation*, 3> locations);
    // True when the hint showed (it was due and the location is there).
    bool ShowTutorialHint(int index, std::function<void()> onHide = {});

    bool IsInitializeDone() const { return m_InitializeDone; }
    CalendarDisp& GetCalendarDisp() const { return *m_CalendarDisp; }

protected:
    void Start() override;
    // Past local midnight while the screen stays open, the today mark moves to the new day.
    void Update() override;
    // Back from the background: the device calendars may have changed meanwhile.
    void OnApplicationPause(bool paused) override;

private:
    void UpdateDispCore(const std::vector<Data::EventData>& events, bool reloadEvents);
    void MoveSelection(int days);
    // A palette cell: the template at `index` (-1: erase) on the selected day.
    void OnClickShiftCell(int index);
    void OnClickEnterManually();
    void PointLineAtSelection();
    void MoveInputShiftSelection(int days);
    bool OnKeyDownInInputShiftMode(const Talvorn::Engine::KeyEvent& key);

    std::shared_ptr<IMonthDataSource> m_Source;
    CalendarDisp* m_CalendarDisp = nullptr;
    DayWindowHooks m_DayWindow;
    bool m_DayWindowShown = false;
    bool m_InitializeDone = false;
    // The day the pages last drew as today, and frames until the clock is read again.
    Talvorn::Platform::DateTime m_ShownToday;
    int m_FramesToTodayCheck = 0;
    bool m_InInputShiftMode = false;
    InputShiftDisp* m_InputShiftDisp = nullptr;
    Talvorn::Engine::ScreenObject* m_InputShiftParent = nullptr;
    std::unique_ptr<ShiftStamper> m_Stamper;
    std::function<std::vector<Data::Shift>()> m_Shifts;
    ShiftScreens m_ShiftScreens;
    // A day chosen by an arrow key beyond the current page, selected once the page has moved there.
    std::optional<Talvorn::Platform::DateTime> m_PendingSelection;
    std::array<Talvorn::Engine::Ref<Tutorial::TutorialHintLocation>, 3> m_TutorialHintLocations;
};

} // namespace Marrowgate::MonthCalendar
