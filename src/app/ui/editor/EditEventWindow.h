#pragma once

// The event editor: a full-height modal sheet on which the user creates an event or edits one (shift
// events included). It works on a copy of the event: a header bar in the event's colour with the save
// button, a row of palette circles, and a scrolling column of rows (title, period, break, pay, reminders,
// calendar, repeat, location or workplace, memo, delete), built one per frame when it opens. The rows'
// panels are opened through EditEventPanels; saving goes through the device calendar bridge, and the
// colour choice and a shift's pay amount go into the event's side data.
//
// Closing: the bottom bar button, Escape and the other back keys, and the window's close button ask
// before changes of an existing event are thrown away. `on_end` runs once whenever the editor closes.
// A save that the calendar does not take (no identifier, a failed write) keeps the editor open with its
// changes and says so.

#include "app/ui/editor/EditEventPanels.h"
#include "calendar/EventData.h"
#include "calendar/SalaryAmount.h"
#include "engine/Runtime.h"
#include "engine/StepHandle.h"
#include "engine/render/Color.h"
#include "platform/DateTime.h"
#include "ui/frame/ModalViewBase.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Engine {
class Image;
class ScrollView;
class CanvasGroup;
class VerticalLayoutGroup;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::EventEditor {

class EditEventItem;
class EditEventItemCalendar;
class EditEventItemLocation;
class EditEventItemPeriod;
class EditEventItemTitle;

class EditEventWindow : public Talvorn::Ui::ModalViewBase {
public:
    static constexpr int PALETTE_COLOR_NUM = 6;
    static constexpr const char* kObjectName = "EditEventWindow";
    static constexpr const char* kSaveName = "EditSave";
    static constexpr const char* kPeriodName = "EditPeriod";
    static constexpr const char* kBreakTimeName = "EditBreakTime";
    static constexpr const char* kPayAmountName = "EditPayAmount";
    static constexpr const char* kRemindersName = "EditReminders";
    static constexpr const char* kCalendarName = "EditCalendar";
    static constexpr const char* kRepeatName = "EditRepeat";
    static constexpr const char* kMemoName = "EditMemo";
    static constexpr const char* kDeleteName = "EditDelete";
    static constexpr const char* kMoreColorsName = "EditMoreColors";
    // The palette circles are "EditColor-0" to "EditColor-5".
    static std::string ColorCircleName(int index);
    // The text keys of the messages of a save or delete that the calendar did not take.
    static constexpr const char* kNotSavedKey = "EVENT_NOT_SAVED";
    static constexpr const char* kNotDeletedKey = "EVENT_NOT_DELETED";

    // What the screen behind redraws after a save or delete: the days of these events, their calendars'
    // cached days read again first when `reloadEvents`.
    using Redraw = std::function<void(const std::vector<Data::EventData>& events, bool reloadEvents)>;

    // A new event on the day of `dt` in the default calendar.
    static EditEventWindow& ShowNewEvent(Talvorn::Engine::ScreenObject& parent,
                                         Talvorn::Platform::DateTime dt, std::function<void()> on_end,
                                         Redraw redraw = {});
    // An existing event (an occurrence of a series as that occurrence).
    static EditEventWindow& Show(Talvorn::Engine::ScreenObject& parent, const Data::EventData& ev,
                                 std::function<void()> on_end, Redraw redraw = {});
    // Builds one editor with all its rows, unseen and deaf, under `hiddenLayer`, and destroys it again once
    // its rows are there, so that the first real opening finds everything warm.
    static void WarmUp(Talvorn::Engine::ScreenObject& hiddenLayer);

    // Before the rows are built; EditEventPanels::Current() otherwise.
    void SetPanels(EditEventPanels panels) { m_Panels = std::move(panels); }

    // ----- State
    bool IsLoadDone() const { return m_LoadDone; }
    bool IsNewEvent() const { return m_NewEvent; }
    bool IsShiftEvent() const { return m_IsShiftEvent; }
    bool IsHolidayShiftEvent() const { return m_IsHolidayShiftEvent; }
    const Data::EventData& work() const { return m_EventDataWork; }
    const Data::SalaryAmount& salaryAmountWork() const { return m_SalaryAmountWork; }
    // The palette's checked colour; COLOR_ID_NULL when the event takes its calendar's colour.
    int checkedColorId() const { return m_CheckedColorId; }
    Talvorn::Engine::Color headerColor() const;
    bool IsSaveButtonShown() const;
    bool IsCalendarCheckShown() const;
    // Whether a row is in the column (the kinds of event show different rows).
    bool IsRowShown(const char* name) const;
    // The value text of a tappable row ("" for none).
    std::string RowText(const char* name) const;

    // True when the pay amount, the colour or the event data differ from what the editor opened with.
    bool CheckEventModified() const;

    // ----- What the controls do
    void OnClickSave();
    void OnClickDelete();
    // The bottom bar button and the back keys.
    void OnClickClose();
    void OnClickPaletteColor(int index);
    // A colour from anywhere (the full colour list).
    void SelectColor(int colorId);

    bool OnKeyDown(const Talvorn::Engine::KeyEvent& key) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnClickBottomBarButton() override { OnClickClose(); }
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }

private:
    // The header, palette, row column and foot; at once, whether or not the editor has awoken yet (inside
    // a scene's build it awakes later).
    void BuildFrame();
    void SetupNew(Talvorn::Platform::DateTime dt);
    void SetupExisting(const Data::EventData& ev);
    Talvorn::Engine::Step BuildRows();
    void BuildPalette();
    void FillFromWork();
    void RefreshRows();
    void RefreshColor();
    void UpdateSaveButton();
    bool IsColorModified() const;
    bool IsPayAmountModified() const;
    bool IsEventDataModified() const;
    std::vector<int> PaletteColorIds() const;

    // Row taps.
    void OnClickPeriod();
    void OnClickReminders();
    void OnClickCalendar();
    void OnClickRepeat();
    void OnClickWorkplace();
    void OnClickBreakTime();
    void OnClickPayAmount();
    void OnClickMemo();
    void OnClickMoreColors();

    void SaveNewEvent();
    void SaveModifiedEvent(bool also_future);
    void SaveEventAdditionalData(const std::string& id);
    void DeleteEvent(bool also_future);
    // Writes the touched save files in the next frame; a failed write is reported then.
    void FlushSoon();
    // Closes the sheet (once) and runs on_end.
    void Close();
    void ShowMessage(const char* titleKey) const;
    void RunRedraw(const std::vector<Data::EventData>& events, bool reload) const;
    // A handle on this editor for callbacks that may come after it is gone.
    Talvorn::Engine::Ref<EditEventWindow> Self();

    EditEventPanels m_Panels = EditEventPanels::Current();
    std::optional<Data::EventData> m_EventDataOriginal;
    Data::EventData m_EventDataWork;
    Data::SalaryAmount m_SalaryAmountOriginal;
    Data::SalaryAmount m_SalaryAmountWork;
    bool m_NewEvent = false;
    bool m_IsShiftEvent = false;
    bool m_IsHolidayShiftEvent = false;
    int m_EventColorIDOriginal = 0;
    int m_CheckedColorId = 0;
    bool m_LoadDone = false;
    bool m_WarmUp = false;
    bool m_Closing = false;
    std::function<void()> m_OnEnd;
    Redraw m_Redraw;
    Talvorn::Engine::StepHandle m_Building;
    std::optional<Talvorn::Engine::Runtime::CloseGuardId> m_CloseGuard;
    // Where the rows glide to after the last scrolling key.
    float m_ScrollTarget = 0.0f;

    // Children, owned by the tree.
    Talvorn::Engine::Image* m_Header = nullptr;
    Talvorn::Engine::Image* m_HeaderFoot = nullptr;
    Talvorn::Engine::TextLabel* m_HeaderTitle = nullptr;
    Talvorn::Ui::Button* m_SaveButton = nullptr;
    Talvorn::Engine::ScreenObject* m_Palette = nullptr;
    std::array<Talvorn::Ui::Button*, PALETTE_COLOR_NUM> m_Circles{};
    std::array<Talvorn::Engine::Image*, PALETTE_COLOR_NUM> m_Rings{};
    Talvorn::Engine::ScrollView* m_Scroll = nullptr;
    Talvorn::Engine::CanvasGroup* m_ColumnGroup = nullptr;
    Talvorn::Engine::VerticalLayoutGroup* m_Column = nullptr;
    EditEventItemTitle* m_TitleRow = nullptr;
    EditEventItemPeriod* m_PeriodRow = nullptr;
    EditEventItem* m_BreakTimeRow = nullptr;
    EditEventItem* m_PayAmountRow = nullptr;
    EditEventItem* m_RemindersRow = nullptr;
    EditEventItemCalendar* m_CalendarRow = nullptr;
    EditEventItem* m_RepeatRow = nullptr;
    EditEventItemLocation* m_LocationRow = nullptr;
    EditEventItem* m_MemoRow = nullptr;
    Talvorn::Ui::Button* m_DeleteButton = nullptr;
};

} // namespace Marrowgate::EventEditor
