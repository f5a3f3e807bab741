/*
 * Builds a sheet that edits a commuting allowance record in place: the daily or monthly choice and
 * the amount are written to the record as their handlers run, with no separate saving step here.
 */
#include "app/ui/paysetting/CommutationAllowance.h"

#include "app/ui/editor/datepicker/EditorPanelLayer.h"
#include "app/ui/paysetting/PayAmountField.h"
#include "app/ui/paysetting/PayTexts.h"

namespace Marrowgate::PaySetting {

// The panel and its handlers keep the record's address, so the record must outlive the panel. Rows
// are added between BeginLayout and EndLayout.
CommutationAllowance* CommutationAllowance::Show(Data::TransportationExpenses& record,
                                                 std::function<void()> onEnd) {
    auto& panel = EventEditor::EditorPanelLayer::Add<CommutationAllowance>("CommutationAllowance");
    panel.onEnd = std::move(onEnd);
    panel.m_Record = &record;
    panel.BeginLayout(PayTexts::Text("COMMUTATION_ALLOWANCE"), record.isOn);
    panel.AddChoices("Frequency",
                     {{RadioButtonID_Daily, PayTexts::Text("FREQ_DAILY")},
                      {RadioButtonID_Monthly, PayTexts::Text("FREQ_MONTHLY")}},
                     record.isDaily ? RadioButtonID_Daily : RadioButtonID_Monthly,
                     [record = &record](int id) {
                         // Any other id leaves the record unchanged instead of counting as
                         // monthly.
                         if (id == RadioButtonID_Daily || id == RadioButtonID_Monthly) {
                             record->isDaily = id == RadioButtonID_Daily;
                         }
                     });
    panel.m_Amount =
        &panel.AddAmountRow("Amount", PayTexts::Text("COMMUTATION_ALLOWANCE"), PayAmountKind::Money,
                            record.amount, [record = &record](double value) { record->amount = value; });
    panel.EndLayout();
    return &panel;
}

} // namespace Marrowgate::PaySetting
