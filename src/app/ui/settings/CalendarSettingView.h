#pragma once

#include "app/ui/settings/SettingChanges.h"
#include "ui/frame/ViewBase.h"

#include <functional>
#include <memory>
#include <string>

namespace Talvorn::Engine {
class ScrollView;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Marrowgate::Settings {

class CalendarDisplaySettingTable;
class EtcMenuSubItem;
class EtcMenuSubItemWithToggle;

// The calendar settings: at the top the place for the first-use question cards, then the switches for
// the device's calendars and the public holidays (switching one on without calendar access asks for it;
// refused, the setting and the switch stay off), the holiday style (only while holidays show), the
// first weekday, the default calendar, the order of a day's events and the shift style, each opening
// its choice list, and the calendar visibility table. What changed is noted in the shared changes, which
// the menu applies to the month view when it closes.
//
// Children of the content: "Scroll" / "Column" with "Cards", "UseDeviceCalendar", "DisplayHolidays",
// "HolidayStyle", "StartWeekday", "DefaultCalendar", "DisplayOrder", "ShiftStyle", "CalendarTable".
class CalendarSettingView : public Talvorn::Ui::ViewBase {
public:
    // Fills the card container (called on every appearance, the container emptied first); the cards
    // stack from the top, each as high as its preferred height, and the source calls `relayout` after
    // it changed them (a card answered and gone).
    using CardSource =
        std::function<void(Talvorn::Engine::ScreenObject& container, std::function<void()> relayout)>;
    // Installs the app's card source; an empty function removes it (the container then stays empty and
    // takes no space).
    static void SetCardSource(CardSource source);

    static CalendarSettingView& Create(Talvorn::Engine::ScreenObject& parent,
                                       std::shared_ptr<SettingChanges> changes);

    std::string GetTitle() override;
    void ViewWillAppear() override;

    // Shows the settings as they are now (run on each appearance).
    void Setup();
    // The card container follows its cards again (takes no space when it has none).
    void Relayout();

    void OnChangeUseDeviceCalendar(bool on);
    void OnChangeDisplayHolidays(bool on);
    void OnClickHolidayStyle();
    void OnClickStartWeekday();
    void OnClickDefaultCalendar();
    void OnClickDisplayOrder();
    void OnClickShiftStyle();

    const SettingChanges& Changes() const { return *m_Changes; }
    Talvorn::Engine::ScreenObject& CardContainer() const;
    CalendarDisplaySettingTable& Table() const { return *m_Table; }
    EtcMenuSubItemWithToggle& UseDeviceCalendarRow() const { return *m_UseDevice; }
    EtcMenuSubItemWithToggle& DisplayHolidaysRow() const { return *m_Holidays; }
    EtcMenuSubItem& HolidayStyleRow() const { return *m_HolidayStyle; }

private:
    void Build();
    void FillCards();
    void ShowValues();
    // After a switch: the setting takes `value`, is saved, and the calendars are read again.
    void ApplySwitch(bool deviceCalendar, bool value);
    void RequestAndApply(bool deviceCalendar, bool on);

    std::shared_ptr<SettingChanges> m_Changes;
    // Children, owned by the tree.
    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::VerticalLayoutGroup* m_Cards = nullptr;
    EtcMenuSubItemWithToggle* m_UseDevice = nullptr;
    EtcMenuSubItemWithToggle* m_Holidays = nullptr;
    EtcMenuSubItem* m_HolidayStyle = nullptr;
    EtcMenuSubItem* m_StartWeekday = nullptr;
    EtcMenuSubItem* m_DefaultCalendar = nullptr;
    EtcMenuSubItem* m_DisplayOrder = nullptr;
    EtcMenuSubItem* m_ShiftStyle = nullptr;
    CalendarDisplaySettingTable* m_Table = nullptr;
};

} // namespace Marrowgate::Settings
