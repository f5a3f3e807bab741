#pragma once

#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Ui {
class NavigationHeader;
}

namespace Marrowgate::OfficeSetting {

class OfficeListView;

// The office settings: a modal sheet with a navigation header rooted at the office list. The bottom
// bar button reads "Back" while an office or a pay rule is open and goes back (through the open
// view's discard question); at the list it reads "Close", closes the sheet and runs the end action
// (the salary screen recomputes with it). Escape and the other back keys act like the button.
//
// Children of the sheet: "Navigation" (root "OfficeListView"), "BottomBarParent".
class SettingOfOffice : public Talvorn::Ui::ModalViewBase, public Talvorn::Ui::INavigationHeaderDelegate {
public:
    // Opens the sheet over the current screen.
    static SettingOfOffice& Show(std::function<void()> onEnd);

    void Open(std::function<void()> onEnd);

    Talvorn::Ui::NavigationHeader& Header() const { return *m_Header; }
    OfficeListView& List() const { return *m_List; }

    void OnPushView(Talvorn::Ui::ViewBase& view, std::size_t index) override;
    void OnPopView(Talvorn::Ui::ViewBase& view, std::size_t index) override;

protected:
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }

private:
    void ShowBottomBarTitle(std::size_t depth);

    Talvorn::Ui::NavigationHeader* m_Header = nullptr; // children, owned by the tree
    OfficeListView* m_List = nullptr;
    std::function<void()> m_OnEnd;
};

} // namespace Marrowgate::OfficeSetting
