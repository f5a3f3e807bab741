#pragma once

#include "ui/Button.h"

#include <optional>
#include <string_view>

namespace Talvorn::Ui {

namespace Detail {
class BottomBarTitle;
}

// The wide button at the foot of a modal panel ("Done", "Close"). Its title comes from a text key
// (and follows a language change) or is set as text; a tap raises onClick. Scripts find it by its
// object name, kName, or by its title.
class BottomBarButton : public Button {
public:
    static constexpr const char* kName = "BottomBarButton";

    // The title from a text key.
    void SetTitleKey(std::string_view key);
    // A title given as text; nullopt leaves the title as it is.
    void SetTitle(std::optional<std::string_view> title);
    // The title shown now.
    std::string Title() const;

protected:
    void Awake() override;
    void ApplyState() override;

private:
    Detail::BottomBarTitle& TitleLabel();

    Detail::BottomBarTitle* m_Title = nullptr; // child, owned by the tree
};

} // namespace Talvorn::Ui
