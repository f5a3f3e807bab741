/*
 * Opens a panel that edits the holiday-night wage directly in the caller's record, so the record
 * must outlive the panel.
 */
#include "app/ui/paysetting/HolidayNightSalaryPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"

namespace Marrowgate::PaySetting {

HolidayNightSalaryPanel* HolidayNightSalaryPanel::Show(Data::HolidayMidnightSalary& record, bool isHourlyWage,
                                                       std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<HolidayNightSalaryPanel>("HolidayNightSalaryPanel");
    panel.onEnd = std::move(onEnd);
    // Set before the layout is built, because OnChangedActive writes the on/off state through this
    // pointer.
    panel.m_Record = &record;
    panel.BeginLayout(PayTexts::Text("HOLIDAY_MIDNIGHT_WORK"), record.isOn);
    panel.m_Salary =
        &panel.AddAmountRow("Salary", PayTexts::WageKind(isHourlyWage), PayAmountKind::Money, record.salary,
                            [record = &record](double value) { record->salary = value; });
    panel.EndLayout();
    return &panel;
}

} // namespace Marrowgate::PaySetting
