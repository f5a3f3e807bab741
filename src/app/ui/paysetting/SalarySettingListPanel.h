#pragma once

#include "salary/Office.h"
#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorn::Ui {
class NavigationHeader;
}

namespace Marrowgate::PaySetting {

class SalarySettingListView;

// The modal sheet of SalarySettingListView::Show: a navigation header rooted at the list, working on a
// copy of the office. The bottom bar button reads "Back" while a rule is open and pops it, "Close" at
// the list; closing with changes asks first. Children of the sheet: "Navigation", "BottomBarParent".
class SalarySettingListPanel : public Talvorn::Ui::ModalViewBase,
                               public Talvorn::Ui::INavigationHeaderDelegate {
public:
    void Open(Data::Office& office, std::function<void(bool saved)> onEnd);

    Talvorn::Ui::NavigationHeader& Header() const { return *m_Header; }
    SalarySettingListView& List() const { return *m_List; }
    const Data::Office& Working() const { return m_Working; }

    void OnPushView(Talvorn::Ui::ViewBase& view, std::size_t index) override;
    void OnPopView(Talvorn::Ui::ViewBase& view, std::size_t index) override;

protected:
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }

private:
    void Save();
    void Finish(bool saved);
    bool Changed() const;
    void ShowBottomBarTitle(std::size_t depth);

    Data::Office* m_Office = nullptr;
    Data::Office m_Working;
    std::vector<Data::SalarySetting> m_Original;
    Talvorn::Ui::NavigationHeader* m_Header = nullptr; // children, owned by the tree
    SalarySettingListView* m_List = nullptr;
    std::function<void(bool)> m_OnEnd;
};

} // namespace Marrowgate::PaySetting
