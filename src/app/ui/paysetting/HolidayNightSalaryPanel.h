#pragma once

#include "app/ui/paysetting/SalarySettingSubPanel.h"
#include "salary/HolidayMidnightSalary.h"

namespace Marrowgate::PaySetting {

class PayAmountField;

// The wage of night minutes on a holiday: on/off and the wage. Child of the sheet: "Salary".
class HolidayNightSalaryPanel : public SalarySettingSubPanel {
public:
    static HolidayNightSalaryPanel* Show(Data::HolidayMidnightSalary& record, bool isHourlyWage,
                                         std::function<void()> onEnd);

    PayAmountField& Salary() const { return *m_Salary; }

protected:
    void OnChangedActive(bool isOn) override { m_Record->isOn = isOn; }

private:
    Data::HolidayMidnightSalary* m_Record = nullptr;
    PayAmountField* m_Salary = nullptr; // a child, owned by the tree
};

} // namespace Marrowgate::PaySetting
