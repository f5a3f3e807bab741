/*
 * Edits an overtime record in place through a pointer, so the record must outlive the panel. The
 * choice of kind, the premium and the hours each write their own field at once, and ShowUnit keeps
 * the premium's unit in step with the kind.
 */
#include "app/ui/paysetting/OvertimePayPanel.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"

namespace Marrowgate::PaySetting {

OvertimePayPanel* OvertimePayPanel::Show(Data::OvertimePay& record, std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<OvertimePayPanel>("OvertimePayPanel");
    panel.onEnd = std::move(onEnd);
    panel.Open(record);
    return &panel;
}

void OvertimePayPanel::Open(Data::OvertimePay& record) {
    m_Record = &record;
    BeginLayout(PayTexts::Text("OVERTIME_PAY"), record.isOn);
    const std::string unit = PayTexts::CurrencyUnit();
    // Without a currency unit the general sign "¤" stands in, so the second choice never has an
    // empty label.
    AddChoices("Kind", {{RadioButtonID_Percent, "%"}, {RadioButtonID_Amount, unit.empty() ? "¤" : unit}},
               record.isPercent ? RadioButtonID_Percent : RadioButtonID_Amount, [this](int id) {
                   if (id == RadioButtonID_Percent || id == RadioButtonID_Amount) {
                       m_Record->isPercent = id == RadioButtonID_Percent;
                       ShowUnit();
                   }
               });
    // Built as money whatever the record says; the ShowUnit call below sets the real kind.
    m_Amount = &AddAmountRow("Amount", PayTexts::Text("OVERTIME_PAY"), PayAmountKind::Money, record.amount,
                             [this](double value) { m_Record->amount = value; });
    m_ApplicationTime =
        &AddAmountRow("ApplicationTime", PayTexts::Text("OVERTIME_WORK_TIME"), PayAmountKind::Hours,
                      record.applicationTime, [this](double value) { m_Record->applicationTime = value; });
    ShowUnit();
    EndLayout();
}

void OvertimePayPanel::ShowUnit() {
    // Only the unit changes, the number stays: 25 percent becomes a sum of 25.
    m_Amount->SetKind(m_Record->isPercent ? PayAmountKind::Percent : PayAmountKind::Money);
}

} // namespace Marrowgate::PaySetting
