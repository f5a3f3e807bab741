#pragma once

#include "app/ui/paysetting/SalarySettingSubPanel.h"
#include "salary/OvertimePay.h"

namespace Marrowgate::PaySetting {

class PayAmountField;

// The overtime premium: on/off, a percentage of the wage or a fixed sum added to each hourly wage, the
// premium (its unit "%" or the currency symbol follows the choice), and the hours of work after which it
// applies.
//
// Children of the sheet besides the base's: "Kind" (radio buttons "Radio-1000" percent and "Radio-2000"
// amount, labels "Choice-1000" and "Choice-2000"), "Amount", "ApplicationTime".
class OvertimePayPanel : public SalarySettingSubPanel {
public:
    static constexpr int RadioButtonID_Percent = 1000;
    static constexpr int RadioButtonID_Amount = 2000;

    static OvertimePayPanel* Show(Data::OvertimePay& record, std::function<void()> onEnd);

    PayAmountField& Amount() const { return *m_Amount; }
    PayAmountField& ApplicationTime() const { return *m_ApplicationTime; }

protected:
    void OnChangedActive(bool isOn) override { m_Record->isOn = isOn; }

private:
    void Open(Data::OvertimePay& record);
    void ShowUnit();

    Data::OvertimePay* m_Record = nullptr;
    PayAmountField* m_Amount = nullptr; // children, owned by the tree
    PayAmountField* m_ApplicationTime = nullptr;
};

} // namespace Marrowgate::PaySetting
