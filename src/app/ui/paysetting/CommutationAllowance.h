#pragma once

#include "app/ui/paysetting/SalarySettingSubPanel.h"
#include "salary/TransportationExpenses.h"

namespace Marrowgate::PaySetting {

class PayAmountField;

// Transport costs: on/off, paid per worked day or once per pay period, and the amount.
//
// Children of the sheet besides the base's: "Frequency" (radio buttons "Radio-1000" per day and
// "Radio-2000" per period, labels "Choice-1000" and "Choice-2000") and "Amount".
class CommutationAllowance : public SalarySettingSubPanel {
public:
    static constexpr int RadioButtonID_Daily = 1000;
    static constexpr int RadioButtonID_Monthly = 2000;

    static CommutationAllowance* Show(Data::TransportationExpenses& record, std::function<void()> onEnd);

    PayAmountField& Amount() const { return *m_Amount; }

protected:
    void OnChangedActive(bool isOn) override { m_Record->isOn = isOn; }

private:
    Data::TransportationExpenses* m_Record = nullptr;
    PayAmountField* m_Amount = nullptr; // a child, owned by the tree
};

} // namespace Marrowgate::PaySetting
