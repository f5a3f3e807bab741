#pragma once

#include "ui/frame/NavigationModalPanel.h"

#include <functional>

namespace Marrowgate::OfficeSetting {

class OfficeListView;

// The office settings: a modal sheet with a navigation header rooted at the office list. The bottom
// bar button reads "Back" while an office or a pay rule is open and goes back (through the open
// view's discard question); at the list it reads "Close", closes the sheet and runs the end action
// once the sheet is gone (the salary screen recomputes with it). Escape and the other back keys act
// like the button.
//
// Children of the sheet: "Navigation" (root "OfficeListView"), "BottomBarParent".
class SettingOfOffice : public Talvorn::Ui::NavigationModalPanel {
public:
    // Opens the sheet over the current screen.
    static SettingOfOffice& Show(std::function<void()> onEnd);

    void Open(std::function<void()> onEnd);

    OfficeListView& List() const { return *m_List; }

private:
    OfficeListView* m_List = nullptr; // owned by the header
};

} // namespace Marrowgate::OfficeSetting
