#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Talvorn::Ui {
class Button;
class ViewBase;
} // namespace Talvorn::Ui

namespace Marrowgate::Data {
class Office;
}

namespace Marrowgate::PaySetting {
class EditSalarySettingViewItem;
}

namespace Marrowgate::OfficeSetting {

// The pay cycle part of the office editor, edited in place on the office: the pay frequency; the
// payday and closing day of a monthly or two-weekly cycle, or the two paydays and pay periods of a
// twice-monthly one; then the office's dated pay rules (the first one in force from the beginning)
// and "New pay rule". Each row opens its picker; what a picker returns goes into the office at once
// and then onValueChanged runs. A rule row opens the pay rule editor in the parent view's
// navigation header.
//
// Children (rows, each with "Title" and "Value"): "PayFreq", then "Payday" and "ClosingDate", or
// "Payday-1", "ClosingDate-1", "Payday-2", "ClosingDate-2"; "SalarySetting-0" .. ; "AddSalarySetting".
class PayCycleContent : public Talvorn::Engine::ScreenObjectBase {
public:
    void Setup(Talvorn::Ui::ViewBase& parentView, Data::Office& office, std::function<void()> onValueChanged);
    // Rebuilds every row from the office.
    void Rebuild();
    float Height() const { return m_Height; }

    // The titles and values of the shown rows, top to bottom (for tests and logs).
    std::vector<std::pair<std::string, std::string>> Rows() const;
    std::vector<std::string> SalarySettingTitles() const;

    // The titles of the pay rules in start-date order, as the rows show them.
    static std::vector<std::string> SalarySettingTitlesOf(Data::Office& office);

private:
    PaySetting::EditSalarySettingViewItem& Row(const std::string& name, float& top);
    void Changed();
    void OnClickPayFreq();
    void OnClickMonthlyPayday();
    void OnClickMonthlyClosingDate();
    void OnClickSemimonthlyPayday(int index);
    void OnClickSemimonthlyClosingDate(int index);
    void OnClickBiWeeklyPayday();
    void OnClickBiWeeklyClosingDate();
    void OpenSalarySetting(std::size_t index, bool addNew);
    void AddSalarySetting();

    Talvorn::Engine::Ref<Talvorn::Ui::ViewBase> m_ParentView;
    Data::Office* m_EditTarget = nullptr;
    std::function<void()> m_OnValueChanged;
    std::map<std::string, PaySetting::EditSalarySettingViewItem*> m_Rows; // children, owned by the tree
    std::vector<PaySetting::EditSalarySettingViewItem*> m_Shown;          // top to bottom
    PaySetting::EditSalarySettingViewItem* m_PayCycleItem = nullptr;
    std::vector<PaySetting::EditSalarySettingViewItem*> m_PaydayItems;
    std::vector<PaySetting::EditSalarySettingViewItem*> m_ClosingDateItems;
    std::vector<PaySetting::EditSalarySettingViewItem*> m_SalarySettingItems;
    Talvorn::Ui::Button* m_AddSalarySetting = nullptr;
    float m_Height = 0.0f;
};

} // namespace Marrowgate::OfficeSetting
