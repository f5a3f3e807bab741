/*
 * Connects the event editor to the app's concrete panels by filling an EditEventPanels with one
 * small adapter per row and making it the current set. The adapters capture nothing; each forwards
 * its arguments to a panel's Show and moves the callbacks along, reshaping the data where the two
 * sides differ. Install has to run before an editor looks up the current set.
 */
#include "app/ui/editor/AppEditorPanels.h"

#include "app/ui/editor/EditEventPanels.h"
#include "app/ui/editor/lists/CalendarSettingList.h"
#include "app/ui/editor/lists/ColorSettingList.h"
#include "app/ui/editor/lists/NotificationSettingList.h"
#include "app/ui/editor/period/PeriodSettingPanel.h"
#include "app/ui/editor/period/RepeatSettingPanel.h"
#include "app/ui/office/OfficeSettingList.h"
#include "app/ui/paysetting/InputSalaryPanel.h"
#include "app/ui/shift/BreakTimeSettingPanel.h"

#include <utility>

namespace Marrowgate::EventEditor {

void AppEditorPanels::Install() {
    EditEventPanels panels;
    // By the contract in EditEventPanels the panel edits this very event and then calls onEnd, so
    // the event has to outlive the open panel.
    panels.period = [](Data::EventData& work, std::function<void()> onEnd) {
        PeriodSettingPanel::Show(work, std::move(onEnd), false);
    };
    panels.repeat = [](Data::EventData& work, std::function<void()> onEnd) {
        RepeatSettingPanel::Show(work, std::move(onEnd));
    };
    panels.reminders = [](const Data::EventData& work, std::function<void(std::vector<Data::Alarm>)> onEnd) {
        NotificationSettingList::Show(work, std::move(onEnd));
    };
    panels.calendar = [](const std::string& calendarId,
                         std::function<void(std::optional<Data::CalendarData>)> onEnd) {
        CalendarSettingList::Show(calendarId, std::move(onEnd));
    };
    panels.moreColors = [](MoreColorsRequest request) {
        ColorSettingList::Param param;
        // A null palette leaves the param's default one in place; otherwise the palette's contents
        // are assigned, not the pointer.
        if (request.palette != nullptr) {
            param.m_ColorPalette = *request.palette;
        }
        param.m_SelectedColorID = request.selectedColorId;
        param.m_PaletteColorNum = request.paletteColorsShown;
        param.m_OnSelectColor = std::move(request.onSelect);
        param.m_OnCancel = std::move(request.onCancel);
        ColorSettingList::Show(std::move(param));
    };
    panels.breakTime = [](const std::string& breakTime, std::function<void(std::string)> onEnd) {
        ShiftSetting::BreakTimeSettingPanel::Show(breakTime, std::move(onEnd));
    };
    panels.workplace = [](const std::string& currentOffice,
                          std::function<void(std::optional<std::string>)> onEnd) {
        OfficeSetting::OfficeSettingList::Show(
            currentOffice, [onEnd = std::move(onEnd)](std::optional<Data::Office> office) {
                // The list answers with an office, while the editor expects just a name, hence
                // this wrapper. It owns the moved callback, which therefore still exists when the
                // answer comes after the adapter has returned. Closing without a choice is passed
                // on as nullopt.
                if (onEnd) {
                    onEnd(office ? std::optional<std::string>(office->name) : std::nullopt);
                }
            });
    };
    panels.payAmount = [](const Data::SalaryAmount& amount, std::function<void(bool, double)> onSave,
                          std::function<void()> onCancel) {
        PaySetting::InputSalaryPanel::Show(amount, std::move(onSave), std::move(onCancel));
    };
    // Replaces the whole set at once, so panels installed earlier are dropped, not merged.
    EditEventPanels::SetCurrent(std::move(panels));
}

} // namespace Marrowgate::EventEditor
