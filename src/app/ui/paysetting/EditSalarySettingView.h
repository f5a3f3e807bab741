#pragma once

#include "engine/tween/TweenHandle.h"
#include "ui/frame/ViewBase.h"

#include <functional>
#include <string>

namespace Talvorn::Ui {
class Button;
class RadioButtonGroup;
} // namespace Talvorn::Ui

namespace Marrowgate::Data {
class Office;
class SalarySetting;
} // namespace Marrowgate::Data

namespace Marrowgate::PaySetting {

class EditSalarySettingViewItem;
class PayAmountField;

// Edits one pay rule of an office in place, as a view of a navigation header: hourly or daily wage, the
// wage, the start date, and rows that open the panels of transport costs, holiday, night and holiday-night
// wages and overtime. The night, holiday-night and overtime rows belong to an hourly wage only: switching
// to a daily wage slides them out (their records stay as they are) and back in on the way back. The start
// date of the office's first rule (the one in force from the beginning) cannot be changed, and that rule
// cannot be deleted; neither can a rule just added, until it has been saved and opened again. Whether the
// edits stay is up to whoever opened the view.
//
// Children of the content: "HourlyOrDaily" (radio buttons "Radio-100" and "Radio-200" with labels
// "Choice-100" and "Choice-200"), "Salary", and the rows "StartDate", "TransportationExpenses",
// "HolidaySalary", "MidnightSalary", "HolidayMidnightSalary", "OvertimePay", then "DeleteSetting".
class EditSalarySettingView : public Talvorn::Ui::ViewBase {
public:
    static constexpr int HourlyRadioButtonID = 100;
    static constexpr int DailyRadioButtonID = 200;

    // After the rule has been deleted from the office (the view then pops).
    std::function<void()> onDeleted;

    void Setup(Data::SalarySetting& rule, Data::Office& office, bool addNew, bool isDefault);

    std::string GetTitle() override;
    // A wage keypad still open is confirmed before the view goes.
    bool OnClickPop() override;

    Talvorn::Ui::RadioButtonGroup& HourlyOrDaily() const { return *m_HourlyOrDaily; }
    PayAmountField& Salary() const { return *m_Salary; }
    EditSalarySettingViewItem& Period() const { return *m_Period; }
    EditSalarySettingViewItem& TransportationExpenses() const { return *m_TransportationExpenses; }
    EditSalarySettingViewItem& HolidaySalary() const { return *m_HolidaySalary; }
    EditSalarySettingViewItem& MidnightSalary() const { return *m_MidnightSalary; }
    EditSalarySettingViewItem& HolidayMidnightSalary() const { return *m_HolidayMidnightSalary; }
    EditSalarySettingViewItem& OvertimePay() const { return *m_OvertimePay; }
    Talvorn::Ui::Button& DeleteSetting() const { return *m_DeleteSetting; }

    // Confirms a wage keypad still open.
    void EndEdit();

private:
    void EnsureBuilt();
    EditSalarySettingViewItem& AddRow(const char* name, const char* titleKey, float top);
    void OnChangeWageKind(int id);
    void ShowRowsByWageKind(bool animate);
    void Refresh();
    void PlaceDelete(float top);
    void OnClickStartDate();
    void OnClickDelete();

    Data::SalarySetting* m_EditingTarget = nullptr;
    Data::Office* m_Office = nullptr;
    bool m_AddNewSetting = false;
    bool m_IsDefaultSetting = false;

    Talvorn::Ui::RadioButtonGroup* m_HourlyOrDaily = nullptr; // children, owned by the tree
    PayAmountField* m_Salary = nullptr;
    EditSalarySettingViewItem* m_Period = nullptr;
    EditSalarySettingViewItem* m_TransportationExpenses = nullptr;
    EditSalarySettingViewItem* m_HolidaySalary = nullptr;
    EditSalarySettingViewItem* m_MidnightSalary = nullptr;
    EditSalarySettingViewItem* m_HolidayMidnightSalary = nullptr;
    EditSalarySettingViewItem* m_OvertimePay = nullptr;
    Talvorn::Ui::Button* m_DeleteSetting = nullptr;
    float m_DeleteTopHourly = 0.0f;
    float m_DeleteTopDaily = 0.0f;
    float m_DeleteTop = 0.0f;
    Talvorn::Engine::TweenHandle m_DeleteMove;
};

} // namespace Marrowgate::PaySetting
