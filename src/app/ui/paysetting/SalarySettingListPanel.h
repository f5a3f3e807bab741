#pragma once

#include "salary/Office.h"
#include "ui/frame/NavigationModalPanel.h"

#include <functional>
#include <vector>

namespace Marrowgate::PaySetting {

class SalarySettingListView;

// The modal sheet of SalarySettingListView::Show: a navigation header rooted at the list, working on a
// copy of the office. The bottom bar button reads "Back" while a rule is open and pops it, "Close" at
// the list; closing with changes asks first. Children of the sheet: "Navigation", "BottomBarParent".
class SalarySettingListPanel : public Talvorn::Ui::NavigationModalPanel {
public:
    void Open(Data::Office& office, std::function<void(bool saved)> onEnd);

    SalarySettingListView& List() const { return *m_List; }
    const Data::Office& Working() const { return m_Working; }

protected:
    // Closing with changes asks first.
    void OnClickCloseAtRoot() override;

private:
    void Save();
    void Finish(bool saved);
    bool Changed() const;

    Data::Office* m_Office = nullptr;
    Data::Office m_Working;
    std::vector<Data::SalarySetting> m_Original;
    SalarySettingListView* m_List = nullptr; // owned by the header
    std::function<void(bool)> m_OnEnd;
};

} // namespace Marrowgate::PaySetting
