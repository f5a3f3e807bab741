#pragma once

// The shift editor, a view of a navigation stack: a day-off switch, a row of palette circles, and the rows
// title, period (times only), break, pay amount, reminders, calendar and workplace. It edits the shift it
// is given in place and keeps a deep copy from the start, to tell whether anything changed and to put
// everything back when the user throws the changes away. The break and pay rows are away while the
// day-off switch is on.
//
// The save button shows for a new shift, else only while the shift differs from the copy. Saving with an
// empty name asks for one; otherwise the view pops itself and hands the shift to the save action.
// Leaving a changed existing shift asks first. Enter saves (when the button shows), the back keys leave.

#include "app/ui/editor/EditEventPanels.h"
#include "engine/Ref.h"
#include "engine/input/IKeyHandler.h"
#include "salary/Shift.h"
#include "ui/frame/ViewBase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Talvorn::Engine {
class Image;
class ScrollView;
class VerticalLayoutGroup;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
class ToggleSwitch;
} // namespace Talvorn::Ui

namespace Marrowgate::EventEditor {
class EditEventItem;
class EditEventItemCalendar;
class EditEventItemPeriod;
class EditEventItemTitle;
} // namespace Marrowgate::EventEditor

namespace Marrowgate::ShiftSetting {

class EditShiftView : public Talvorn::Ui::ViewBase, public Talvorn::Engine::IKeyHandler {
public:
    static constexpr int PALETTE_COLOR_NUM = 6;
    static constexpr const char* kObjectName = "EditShiftView";
    static constexpr const char* kSaveName = "EditShiftSave";
    static constexpr const char* kHolidayName = "EditShiftHoliday";
    static constexpr const char* kPeriodName = "EditShiftPeriod";
    static constexpr const char* kBreakTimeName = "EditShiftBreakTime";
    static constexpr const char* kSalaryName = "EditShiftSalary";
    static constexpr const char* kNotificationName = "EditShiftNotification";
    static constexpr const char* kCalendarName = "EditShiftCalendar";
    static constexpr const char* kLocationName = "EditShiftLocation";
    static constexpr const char* kMoreColorsName = "EditShiftMoreColors";
    // The message when a workplace's name cannot be a shift's location.
    static constexpr const char* kOfficeNameUnusableKey = "OFFICE_NAME_NOT_FOR_SHIFT";
    // The palette circles are "EditShiftColor-0" to "EditShiftColor-5".
    static std::string ColorCircleName(int index);

    using SaveAction = std::function<void(Data::Shift&)>;
    using PeriodPanel = std::function<void(Data::EventData& work, std::function<void()> onEnd)>;

    // A view for `shift`, which must outlive the view (it is edited in place). `alwaysVisibleSave`: a new
    // shift (the save button always shows, leaving needs no question).
    static EditShiftView& Create(Talvorn::Engine::ScreenObject& parent, Data::Shift& shift,
                                 bool alwaysVisibleSave, SaveAction onClickSave);
    // A view for a new shift that the view keeps itself (the save button always shows).
    static EditShiftView& CreateNew(Talvorn::Engine::ScreenObject& parent, Data::Shift shift,
                                    SaveAction onClickSave);

    // A new shift as the editor starts it: the default calendar and the default workplace.
    static Data::Shift NewShift();
    // A workplace name that can be written into a shift's location (the location text links the shift to
    // its workplace by the name, cut at the first ";").
    static bool IsUsableOfficeName(std::string_view name);

    // Before the rows are built: the panels of the rows (EditEventPanels::Current() otherwise) and the
    // period panel (the times-only period panel otherwise).
    void SetPanels(EventEditor::EditEventPanels panels) { m_Panels = std::move(panels); }
    void SetPeriodPanel(PeriodPanel panel) { m_PeriodPanel = std::move(panel); }

    // ----- State
    Data::Shift& shift() { return *m_EditTarget; }
    const Data::Shift& original() const { return m_EditTargetOriginal; }
    bool IsSaveButtonShown() const;
    bool IsModified() const;
    // The palette's checked colour id; COLOR_ID_NULL when the shift takes its calendar's colour.
    int checkedColorId() const { return m_CheckedColorId; }
    bool IsCalendarCheckShown() const;
    bool IsRowShown(const char* name) const;
    // The value text of a row (the period row: its times).
    std::string RowText(const char* name) const;

    // ----- What the controls do
    void SetHoliday(bool holiday);
    void OnClickPaletteColor(int index);
    void SelectColor(int colorId);
    void SetTitle(const std::string& title);
    void OnClickSave();
    void OnClickPeriod();
    void OnClickBreakTime();
    void OnClickSalary();
    void OnClickNotification();
    void OnClickCalendar();
    void OnClickLocation();
    void OnClickMoreColors();
    // Takes a workplace chosen from the list; false (and a message) for a name that cannot be used.
    bool ChooseOffice(const std::string& name);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

    std::string GetTitle() override;
    bool OnClickPop() override;

protected:
    void Awake() override;

private:
    void Build();
    void BuildPalette(Talvorn::Engine::ScreenObject& palette);
    void Refresh();
    void RefreshColor();
    void UpdateSaveButton();
    std::vector<int> PaletteColorIds() const;
    void PopSelf();
    Talvorn::Engine::Ref<EditShiftView> Self();

    std::unique_ptr<Data::Shift> m_Owned;
    Data::Shift* m_EditTarget = nullptr;
    Data::Shift m_EditTargetOriginal;
    bool m_AlwaysVisbleSave = false;
    SaveAction m_OnClickSave;
    int m_CheckedColorId = 0;
    bool m_Saved = false;
    EventEditor::EditEventPanels m_Panels = EventEditor::EditEventPanels::Current();
    PeriodPanel m_PeriodPanel;

    // Children, owned by the tree.
    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::VerticalLayoutGroup* m_Column = nullptr;
    Talvorn::Ui::ToggleSwitch* m_HolidaySwitch = nullptr;
    std::array<Talvorn::Ui::Button*, PALETTE_COLOR_NUM> m_Circles{};
    std::array<Talvorn::Engine::Image*, PALETTE_COLOR_NUM> m_Rings{};
    EventEditor::EditEventItemTitle* m_TitleRow = nullptr;
    EventEditor::EditEventItemPeriod* m_PeriodRow = nullptr;
    EventEditor::EditEventItem* m_BreakTimeRow = nullptr;
    EventEditor::EditEventItem* m_SalaryRow = nullptr;
    EventEditor::EditEventItem* m_NotificationRow = nullptr;
    EventEditor::EditEventItemCalendar* m_CalendarRow = nullptr;
    EventEditor::EditEventItem* m_LocationRow = nullptr;
    Talvorn::Ui::Button* m_SaveButton = nullptr;
};

} // namespace Marrowgate::ShiftSetting
