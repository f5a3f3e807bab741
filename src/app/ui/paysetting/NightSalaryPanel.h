#pragma once

#include "app/ui/paysetting/SalarySettingSubPanel.h"
#include "salary/MidnightSalary.h"

namespace Marrowgate::PaySetting {

class EditSalarySettingViewItem;
class PayAmountField;

// The night wage: on/off, the wage inside the night window, and the window's start and end, each a row
// that opens the time picker ("Start", "End") and stores the "HH:MM" it reports.
//
// Children of the sheet besides the base's: "Salary", "StartTime", "EndTime".
class NightSalaryPanel : public SalarySettingSubPanel {
public:
    static NightSalaryPanel* Show(Data::MidnightSalary& record, bool isHourlyWage,
                                  std::function<void()> onEnd);

    PayAmountField& Salary() const { return *m_Salary; }
    EditSalarySettingViewItem& StartRow() const { return *m_Start; }
    EditSalarySettingViewItem& EndRow() const { return *m_End; }

protected:
    void OnChangedActive(bool isOn) override { m_Record->isOn = isOn; }

private:
    void Open(Data::MidnightSalary& record, bool isHourlyWage);
    void ShowTimes();

    Data::MidnightSalary* m_Record = nullptr;
    PayAmountField* m_Salary = nullptr; // children, owned by the tree
    EditSalarySettingViewItem* m_Start = nullptr;
    EditSalarySettingViewItem* m_End = nullptr;
};

} // namespace Marrowgate::PaySetting
