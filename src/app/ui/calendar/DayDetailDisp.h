#pragma once

// The day detail: a panel that slides up from the bottom of the month screen and lists one day's events
// and shifts (EventListDisp), under a header with the drag handle, the date, and the close, add and
// delete buttons. Pulling it down by the header or from the top of the list closes it; the delete button
// toggles delete mode, in which every row shows a delete button and taps on rows do nothing; Escape (and
// the other back keys) end delete mode or close the panel. A delete the calendar refuses (read-only, a
// failing write) brings the row back and says so in a dialog; the event and its side data stay. It is
// made once with the month screen and reused for every day: hidden, it waits below the screen's bottom
// edge.
//
// What it asks of the month screen goes through the callbacks below; one that is not set says that the
// part behind it is not available yet.

#include "calendar/EventData.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"
#include "ui/Theme.h"

#include <functional>
#include <span>

namespace Talvorn::Engine {
class Animator;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::MonthCalendar {

class DayDetailHeader;
class EventItem;
class EventListDisp;

class DayDetailDisp : public Talvorn::Engine::ScreenObjectBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr double SHOW_TUTORIAL_CONDITION_DAYS = 0.5;
    static constexpr const char* kCloseButtonName = "DayDetailClose";
    static constexpr const char* kAddButtonName = "DayDetailAdd";
    static constexpr const char* kDeleteButtonName = "DayDetailDelete";
    static constexpr const char* kStateDefault = "Default";
    static constexpr const char* kStateStartDeleteMode = "StartDeleteMode";
    static constexpr const char* kStateEndDeleteMode = "EndDeleteMode";

    // A tap on a row: open it in the event editor.
    std::function<void(const Data::EventData&)> onClickEvent;
    // A long press on a row: lift it off to copy or move it.
    std::function<void(const Data::EventData&)> onLongPressEvent;
    // The add button: a new event on the shown day.
    std::function<void(Talvorn::Platform::DateTime)> onAddNewEvent;
    // The user closed the panel (a pull, the close button, a back key); the month screen moves its page
    // back down.
    std::function<void()> onClosed;
    // An event was deleted from the list: the month screen refreshes the rows of its days (without
    // refreshing this list).
    std::function<void(const Data::EventData&)> onDeletedEvent;
    // The panel has slid in on an app in use for more than half a day: the first row's first-use hint.
    std::function<void(EventItem&)> onShowTutorialHint;

    DayDetailDisp();

    // Shows the day with its events (DeviceCalendarManager::GetDisplayEvents); a shown panel only
    // changes its content.
    void Show(Talvorn::Platform::DateTime date, std::span<const Data::EventData> events);
    // Slides the panel away; `on_end` runs once when it is gone. Not shown: nothing (on_end is dropped);
    // a Show before it is gone turns it back and drops on_end as well.
    void Hide(std::function<void()> on_end = {});
    // Rebuilds the list from the calendars, only while shown and not in delete mode.
    void UpdateEventDisp();

    bool isShown() const { return m_IsShown; }
    bool IsDeleteMode() const { return m_DeleteMode; }
    bool IsSliding() const { return m_Slide.IsRunning(); }
    Talvorn::Platform::DateTime Date() const { return m_DateTime; }
    DayDetailHeader* header() const { return m_Header; }
    EventListDisp* eventListDisp() const { return m_EventListDisp; }
    const Talvorn::Engine::TextLabel* dateTitle() const { return m_DateTitle; }
    Talvorn::Engine::Animator* menuAnimator() const { return m_MenuAnimator; }

    void OnClickClose();
    void OnClickAddNewEvent();
    void OnClickDeleteEvent();

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

    // The header buttons between normal (0) and delete mode (1), drawn by the menu animator.
    void ShowMenuPose(float pose);

protected:
    void Awake() override;

private:
    void Build();
    Talvorn::Ui::Button& AddHeaderButton(const char* name, float x);
    void SetDeleteMode(bool on, bool animate);
    void OnDeleteEvent(const Data::EventData& event, bool event_empty);
    void CloseByUser();
    void SlideTo(float y, const Talvorn::Ui::Motion& motion, std::function<void()> onComplete);
    // Below the screen's bottom edge, the sheet's shadow too.
    static float HiddenY();
    void UpdateDeleteButton();

    // Children, owned by the tree.
    Talvorn::Engine::TextLabel* m_DateTitle = nullptr;
    DayDetailHeader* m_Header = nullptr;
    EventListDisp* m_EventListDisp = nullptr;
    Talvorn::Engine::Animator* m_MenuAnimator = nullptr;
    Talvorn::Ui::Button* m_CloseButton = nullptr;
    Talvorn::Ui::Button* m_AddButton = nullptr;
    Talvorn::Ui::Button* m_DeleteButton = nullptr;

    Talvorn::Ui::Motion m_Show = Talvorn::Ui::Theme::DayDetailShow;
    Talvorn::Ui::Motion m_Close = Talvorn::Ui::Theme::DayDetailClose;
    Talvorn::Engine::TweenHandle m_Slide;
    Talvorn::Platform::DateTime m_DateTime;
    bool m_IsShown = false;
    bool m_DeleteMode = false;
    float m_MenuPose = 0.0f;
    std::function<void()> m_OnEndHide;
};

} // namespace Marrowgate::MonthCalendar
