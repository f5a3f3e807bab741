#pragma once

#include "app/ui/editor/datepicker/SelectFieldCalendarDateNumberParam.h"
#include "app/ui/editor/datepicker/SelectFieldCalendarPage.h"
#include "calendar/EventData.h"
#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "engine/input/IKeyHandler.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "platform/DateTime.h"
#include "ui/Theme.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Talvorn::Engine {
class Mask;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class ArrowButton;
class Button;
} // namespace Talvorn::Ui

namespace Marrowgate::EventEditor {

// The swipeable month calendar in which the user picks one day. It shows one month at a time between
// its neighbours (three pages side by side in a clipped strip), pages by a drag or flick, by the arrow
// buttons, the mouse wheel or Page Up/Down, and goes back to the month it was set up on with the return
// button. It marks the selected day, single days with a plate, and refuses days outside the given
// limits. The arrow keys move the selection (a day, or a week with Up and Down) and page along with it.
//
// Children: "TitleRow" with "Title" ("{year}/{month}"), "ReturnButton", "PrevMonth", "NextMonth"; then
// "Viewport" with "Strip" holding the three "Page"s.
class SelectFieldCalendar : public Talvorn::Engine::ScreenObjectBase,
                            public Talvorn::Engine::IDragHandler,
                            public Talvorn::Engine::IScrollHandler,
                            public Talvorn::Engine::IKeyHandler {
public:
    using DateTime = Talvorn::Platform::DateTime;

    enum class MovePageDir : int {
        CENTER = 0, // snap back
        RIGHT = 1,  // to the next month
        LEFT = 2,   // to the previous month
        DATE = 3,   // to a given month
    };

    struct NamePlateInfo {
        int year = 0;
        int month = 0;
        int day = 0;
        NamePlate plate = NamePlate::START;
    };

    static DateTime NotSelectedDateTime() { return DateTime(1900, 1, 1); }
    static float Height();

    // Builds the calendar for its width (call once, after placing it).
    void Build(float width, std::shared_ptr<const SelectFieldCalendarDateNumberParam> param = nullptr);

    // Starts the picking afresh on the month: no selection, no limit, no plates.
    void Setup(int year, int month);
    // Setup, then the rule's end day of the event, when it has one, is selected.
    void SetupForReccurrence(int year, int month, const Data::EventData& event);

    void SelectDateNumber(DateTime date);
    void DeselectAllDateNumbers();
    bool isSelectedDay() const { return m_SelectedDateTime != NotSelectedDateTime(); }
    DateTime selectedDateTime() const { return m_SelectedDateTime; }

    // Days on or after `date` cannot be picked (NotSelectedDateTime: no such limit).
    void SetCantTouchAfter(DateTime date);
    // Days before `date` cannot be picked (NotSelectedDateTime: no such limit).
    void SetCantTouchBefore(DateTime date);
    bool IsRefused(DateTime date) const;

    void AddNamePlate(int year, int month, int day, NamePlate plate);
    void ClearNamePlates();

    // Moves one month forward or back, or to the given month (then runs onEnd; at once when it is
    // the shown month).
    void MovePage(MovePageDir dir);
    void MoveToMonth(int year, int month, std::function<void()> onEnd = {});
    // Completes a running move at once.
    void FinishMoveNow();

    int shownYear() const { return m_ShownYear; }
    int shownMonth() const { return m_ShownMonth; }
    bool isMovingPage() const { return m_IsMovingPage; }
    SelectFieldCalendarPage& CurrentPage() const { return *m_CalendarPages[1]; }
    const std::array<SelectFieldCalendarPage*, 3>& pages() const { return m_CalendarPages; }
    // The cell of the day on the shown page, or null.
    SelectFieldCalendarDateNumber* GetDateNumber(DateTime date) const;
    Talvorn::Engine::TextLabel& Title() const { return *m_Title; }

    // Called with the day the user taps (or reaches with the arrow keys).
    std::function<void(DateTime)> m_OnSelectedDateNumber;

    void OnBeginDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnEndDrag(const Talvorn::Engine::PointerEventData& event) override;
    void OnScroll(const Talvorn::Engine::PointerEventData& event,
                  Talvorn::Engine::Vector2 scrollDelta) override;
    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

private:
    void OnClickDateNumber(SelectFieldCalendarDateNumber& cell);
    void ChooseDate(DateTime date);
    void SetTitle(int year, int month);
    void ApplyStatus();
    void ApplyStatus(SelectFieldCalendarPage& page);
    void DrawPlates();
    void Animate(float goal);
    void EndMove();
    void PlacePages();
    void SetStripX(float x);
    float StripX() const;
    void SetArrowsEnabled(bool enabled);
    void UpdateReturnButton();
    int StartWeekday() const;

    std::array<SelectFieldCalendarPage*, 3> m_CalendarPages{};
    int m_FirstPageYear = 0;
    int m_FirstPageMonth = 0;
    int m_ShownYear = 0;
    int m_ShownMonth = 0;
    DateTime m_SelectedDateTime = NotSelectedDateTime();
    DateTime m_CantTouchAfterDateTime = NotSelectedDateTime();
    DateTime m_CantTouchBeforeDateTime = NotSelectedDateTime();
    std::vector<NamePlateInfo> m_NamePlateInfos;

    float m_MoveDuration = Talvorn::Ui::Theme::PageMove.seconds;
    Talvorn::Engine::Ease m_EaseType = Talvorn::Ui::Theme::PageMove.ease;
    float m_SwipeThreshold = 5.511f;
    float m_PageWidth = 0.0f;

    bool m_IsMovingPage = false;
    MovePageDir m_MovePageDir = MovePageDir::CENTER;
    int m_MoveYear = 0;
    int m_MoveMonth = 0;
    std::function<void()> m_OnMoveDateEnd;
    float m_MoveStart = 0.0f;
    float m_MoveGoal = 0.0f;
    Talvorn::Engine::TweenHandle m_MoveTween;

    bool m_Dragging = false;
    float m_DragStartX = 0.0f;
    float m_LastDragMove = 0.0f;

    Talvorn::Engine::Mask* m_Viewport = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_Strip = nullptr;
    Talvorn::Engine::TextLabel* m_Title = nullptr;
    Talvorn::Ui::ArrowButton* m_PrevButton = nullptr;
    Talvorn::Ui::ArrowButton* m_NextButton = nullptr;
    Talvorn::Ui::Button* m_ReturnButton = nullptr;
};

} // namespace Marrowgate::EventEditor
