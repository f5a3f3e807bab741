#pragma once

#include "app/ui/paysetting/SalarySettingSubPanel.h"
#include "salary/HolidaySalary.h"

#include <array>

namespace Talvorn::Ui {
class CheckBox;
}

namespace Marrowgate::PaySetting {

class PayAmountField;

// The holiday wage: on/off, the wage per hour or per day, and which days are holidays: seven boxes Monday
// to Sunday under the device's short weekday names, and one for public holidays. The boxes are copied into
// the record when the panel closes.
//
// Children of the sheet besides the base's: "Salary", "Day-0" .. "Day-6" (Monday .. Sunday) with their
// labels "DayName-0" .. "DayName-6", "PublicHoliday" and its label "PublicHolidayTitle".
class HolidaySalaryPanel : public SalarySettingSubPanel {
public:
    static HolidaySalaryPanel* Show(Data::HolidaySalary& record, bool isHourlyWage,
                                    std::function<void()> onEnd);

    PayAmountField& Salary() const { return *m_Salary; }
    Talvorn::Ui::CheckBox& DayBox(int mondayIndex) const { return *m_Days.at(mondayIndex); }
    Talvorn::Ui::CheckBox& PublicHolidayBox() const { return *m_PublicHoliday; }

protected:
    void OnChangedActive(bool isOn) override { m_Record->isOn = isOn; }
    void OnClose() override;

private:
    void Open(Data::HolidaySalary& record, bool isHourlyWage);

    Data::HolidaySalary* m_Record = nullptr;
    PayAmountField* m_Salary = nullptr; // children, owned by the tree
    std::array<Talvorn::Ui::CheckBox*, 7> m_Days{};
    Talvorn::Ui::CheckBox* m_PublicHoliday = nullptr;
};

} // namespace Marrowgate::PaySetting
