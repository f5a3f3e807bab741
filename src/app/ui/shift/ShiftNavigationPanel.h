#pragma once

// The base of the shift screens that open as a full-height modal: a navigation stack over the sheet with
// the bottom bar button under it. The button reads "BACK" while a view lies above the root (it goes back
// through the top view, which may ask first) and the root's own title at the root, where it closes the
// panel and runs onEnd once it is gone. Escape and the other back keys do the same.

#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Ui {
class NavigationHeader;
class ViewBase;
} // namespace Talvorn::Ui

namespace Marrowgate::ShiftSetting {

class ShiftNavigationPanel : public Talvorn::Ui::ModalViewBase,
                             public Talvorn::Ui::INavigationHeaderDelegate {
public:
    Talvorn::Ui::NavigationHeader& Header() const { return *m_Header; }
    // Slides the panel away; onEnd runs once it is gone.
    void Close();
    bool IsClosing() const { return m_Closing; }

    void OnPushView(Talvorn::Ui::ViewBase& view, std::size_t index) override;
    void OnPopView(Talvorn::Ui::ViewBase& view, std::size_t index) override;

protected:
    // The sheet, the header with `root` (titled `rootTitle`, or the root's own title when empty), the
    // button's place; then the panel slides in.
    void Open(Talvorn::Ui::ViewBase& root, const std::string& rootTitle, std::function<void()> onEnd);
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }
    // At the root: what the button does (closes by default).
    virtual void OnClickCloseAtRoot() { Close(); }

private:
    void UpdateBottomBarTitle(std::size_t depth);

    Talvorn::Ui::NavigationHeader* m_Header = nullptr; // child, owned by the tree
    std::function<void()> m_OnEnd;
    bool m_Closing = false;
};

} // namespace Marrowgate::ShiftSetting
