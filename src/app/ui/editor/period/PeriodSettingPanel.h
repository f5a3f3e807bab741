#pragma once

#include "app/ui/editor/period/PeriodSettingItem.h"
#include "app/ui/editor/period/TypedTime.h"
#include "calendar/EventData.h"
#include "ui/frame/ModalViewBase.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {
class Button;
class ToggleSwitch;
} // namespace Talvorn::Ui

namespace Marrowgate::EventEditor {

class PickerIntervalButton;
class SelectFieldCalendar;
class TimeWheels;

// The modal sheet that edits an event's start and end: the whole-day switch, the start and end date
// and time rows, and under them the tool of the selected row: the date picker calendar for a date
// row, the hour and minutes wheels (with :00, :30 and the 5/1-minute step) for a time row, or a guide
// until a row is chosen. Every pick changes the event at once; there is no cancel. The times-only form
// (shift templates) shows just the two time rows.
//
// The bottom bar button ("Done"), Enter, Escape and the other back keys close it and call onEnd, but
// only with a valid period (always in the times-only form): otherwise the dialog "CANT_CHANGE_SETTING"
// / "START_MUST_BE_AFTER_END" says why and the sheet stays. With a time row selected, a time typed on
// the keyboard ("2207", "7.30") goes into the row as typed and turns the wheels; Tab moves to the next
// row.
//
// Children of the sheet: "WholeDay" (its "WholeDaySwitch"), "StartCaption", "StartDate", "StartTimes",
// "EndCaption", "EndDate", "EndTimes", "Guide", "SelectFieldCalendar", "TimeWheels", "Minutes00",
// "Minutes30", "PickerIntervalButton", "BottomBarParent".
class PeriodSettingPanel : public Talvorn::Ui::ModalViewBase {
public:
    using Type = PeriodSettingItem::Type;

    static PeriodSettingPanel* Show(Data::EventData& event, std::function<void()> onEnd, bool timesOnly);

    // Closes it when the period may be kept (see above); false when it refused.
    bool Close();
    void SelectItem(Type type);
    Type selectedType() const { return m_SelectedType; }
    bool minutesIntervalIs5() const { return m_MinutesIntervalIs5; }

    PeriodSettingItem& Item(Type type) const;
    SelectFieldCalendar& Calendar() const { return *m_Calendar; }
    TimeWheels& Wheels() const { return *m_Wheels; }
    Talvorn::Ui::ToggleSwitch& WholeDaySwitch() const { return *m_WholeDaySwitch; }
    PickerIntervalButton& IntervalButton() const { return *m_IntervalButton; }

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void OnClickBottomBarButton() override { Close(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "DONE"; }

private:
    void Open(Data::EventData& event, std::function<void()> onEnd, bool timesOnly);
    void Arrange(bool timesOnly);
    void RefreshItems();
    void ShowTool();
    void OnSelectDate(Talvorn::Platform::DateTime date);
    void OnPickHour(int hour);
    void OnPickMinutes(int minutes);
    void OnWholeDayChanged(bool wholeday);
    void OnIntervalChanged(bool intervalIs5);
    void SelectNextItem();
    bool IsTimeSelected() const {
        return m_SelectedType == Type::StartTimes || m_SelectedType == Type::EndTimes;
    }

    Data::EventData* m_Event = nullptr;
    std::function<void()> m_OnEnd;
    bool m_TimesOnly = false;
    bool m_MinutesIntervalIs5 = true;
    Type m_SelectedType = Type::Null;
    TypedTime m_Typed;

    std::array<PeriodSettingItem*, 4> m_Items{}; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_WholeDayRow = nullptr;
    Talvorn::Ui::ToggleSwitch* m_WholeDaySwitch = nullptr;
    Talvorn::Engine::TextLabel* m_StartCaption = nullptr;
    Talvorn::Engine::TextLabel* m_EndCaption = nullptr;
    Talvorn::Engine::TextLabel* m_Guide = nullptr;
    SelectFieldCalendar* m_Calendar = nullptr;
    TimeWheels* m_Wheels = nullptr;
    Talvorn::Ui::Button* m_Minutes00 = nullptr;
    Talvorn::Ui::Button* m_Minutes30 = nullptr;
    PickerIntervalButton* m_IntervalButton = nullptr;
    Talvorn::Engine::ScreenObject* m_BottomBar = nullptr;
};

} // namespace Marrowgate::EventEditor
