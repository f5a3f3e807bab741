#pragma once

// A modal sheet holding a navigation stack, with the bottom bar button under it: the settings screens
// (shifts, offices, pay rules, the menu). The button reads "BACK" while a view lies above the root (it
// goes back through the top view, which may ask first) and "CLOSE" at the root, where it closes the panel
// (or does what a subclass puts there, e.g. ask about unsaved changes); the end action runs once the panel
// is gone. Escape and the other back keys act like the button.
//
// Children of the sheet: the header (named by the subclass), "BottomBarParent".

#include "ui/frame/INavigationHeaderDelegate.h"
#include "ui/frame/ModalViewBase.h"

#include <functional>
#include <optional>
#include <string>

namespace Talvorn::Ui {

class NavigationHeader;
class ViewBase;

class NavigationModalPanel : public ModalViewBase, public INavigationHeaderDelegate {
public:
    NavigationHeader& Header() const { return *m_Header; }
    // Slides the panel away; the end action runs once it is gone.
    void Close();
    bool IsClosing() const { return m_Closing; }

    void OnPushView(ViewBase& view, std::size_t index) override;
    void OnPopView(ViewBase& view, std::size_t index) override;

protected:
    struct Shape {
        // The covered screen left in view above the sheet (0: the whole screen, the navigation bar under
        // the status band like a screen's own).
        float topGap = 0.0f;
        std::string headerName = "Header";
    };
    // The sheet, the header and the button's place, once; a root view that must live under the header
    // is made after this and before Open.
    NavigationHeader& OpenSheet(const Shape& shape);
    // The sheet (when not yet built) and the header's stack with `root` (titled `rootTitle`, or the
    // root's own title when empty); then the panel slides in.
    void Open(ViewBase& root, const std::string& rootTitle, std::function<void()> onEnd, const Shape& shape);
    void Open(ViewBase& root, const std::string& rootTitle, std::function<void()> onEnd) {
        Open(root, rootTitle, std::move(onEnd), Shape{});
    }
    void OnClickBottomBarButton() override;
    std::optional<std::string> GetBottomBarButtonTitleLocalizedKey() const override { return "CLOSE"; }
    // At the root: what the button does (closes by default).
    virtual void OnClickCloseAtRoot() { Close(); }

private:
    void UpdateBottomBarTitle(std::size_t depth);

    NavigationHeader* m_Header = nullptr; // child, owned by the tree
    std::function<void()> m_OnEnd;
    bool m_Closing = false;
};

} // namespace Talvorn::Ui
