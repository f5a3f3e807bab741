/*
 * Edits a night wage record in place: the wage row and the two time rows write each new value
 * straight into the caller's record, with no separate save step. The panel keeps only a pointer,
 * so the record must outlive it. Open builds the rows between BeginLayout and EndLayout, and
 * ShowTimes copies the stored times back into their rows after every change.
 */
#include "app/ui/paysetting/NightSalaryPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/editor/period/TimePickerPanel.h"
#include "app/ui/paysetting/EditSalarySettingViewItem.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"
#include "engine/render/Image.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

namespace Marrowgate::PaySetting {

namespace Ui = Talvorn::Ui;
using Ui::Theme;

NightSalaryPanel* NightSalaryPanel::Show(Data::MidnightSalary& record, bool isHourlyWage,
                                         std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<NightSalaryPanel>("NightSalaryPanel");
    panel.onEnd = std::move(onEnd);
    panel.Open(record, isHourlyWage);
    return &panel;
}

void NightSalaryPanel::Open(Data::MidnightSalary& record, bool isHourlyWage) {
    m_Record = &record;
    BeginLayout(PayTexts::Text("MIDNIGHT_WORK"), record.isOn);
    m_Salary = &AddAmountRow("Salary", PayTexts::WageKind(isHourlyWage), PayAmountKind::Money, record.salary,
                             [this](double value) { m_Record->salary = value; });
    auto build = Ui::Build(SheetImage());
    // Rows are taken from the top down, so the order of the TakeRow calls is the order on the
    // screen.
    const float startTop = TakeRow(Theme::EditorRowHeight);
    m_Start = &build.Add<EditSalarySettingViewItem>(
        "StartTime", {Theme::PanelMargin, startTop, kWidth, Theme::EditorRowHeight});
    m_Start->Build(kWidth, Theme::EditorRowHeight);
    m_Start->SetTitle(PayTexts::Text("START"));
    const float endTop = TakeRow(Theme::EditorRowHeight);
    m_End = &build.Add<EditSalarySettingViewItem>(
        "EndTime", {Theme::PanelMargin, endTop, kWidth, Theme::EditorRowHeight});
    m_End->Build(kWidth, Theme::EditorRowHeight);
    m_End->SetTitle(PayTexts::Text("END"));
    // The picker opens at the time stored when the row is clicked, not at the one from when the
    // panel was built. The reported time is stored without comparing it to the other end, so a
    // window over midnight such as "22:00" to "05:00" is kept as it is.
    m_Start->onClick = [this] {
        EventEditor::TimePickerPanel::Show(
            m_Record->startTime,
            [this](std::string time) {
                m_Record->startTime = std::move(time);
                ShowTimes();
            },
            PayTexts::Text("START"));
    };
    m_End->onClick = [this] {
        EventEditor::TimePickerPanel::Show(
            m_Record->endTime,
            [this](std::string time) {
                m_Record->endTime = std::move(time);
                ShowTimes();
            },
            PayTexts::Text("END"));
    };
    ShowTimes();
    EndLayout();
}

void NightSalaryPanel::ShowTimes() {
    m_Start->Setup(m_Record->startTime, true);
    m_End->Setup(m_Record->endTime, true);
}

} // namespace Marrowgate::PaySetting
