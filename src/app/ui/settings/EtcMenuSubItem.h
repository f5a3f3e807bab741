#pragma once

#include "ui/Button.h"

#include <functional>
#include <string>
#include <string_view>

namespace Talvorn::Engine {
class Image;
class TextLabel;
} // namespace Talvorn::Engine

namespace Marrowgate::Settings {

// One row of a settings list: the title at the left, an optional value in secondary grey at the right
// and a chevron at the right end when the row opens something. White at rest, the grouped background
// while held; a hairline along its foot from the left margin (hidden on a group's last row). A tap
// raises onClick (the button's). The row is laid out by the list's column (its preferred height).
//
// Children: "Label" (the title), "Value", "Chevron", "Separator".
class EtcMenuSubItem : public Talvorn::Ui::Button {
public:
    static constexpr const char* kValueName = "Value";

    // The title and whether the row shows the chevron; the row's height in the column.
    void Setup(std::string_view title, bool chevron = true);
    void SetTitle(std::string_view title);
    void SetValue(std::string_view value);
    std::string Value() const;
    void SetSeparatorShown(bool shown);

protected:
    void ApplyState() override;

private:
    Talvorn::Engine::TextLabel* m_Value = nullptr; // children, owned by the tree
    Talvorn::Engine::ScreenObject* m_Chevron = nullptr;
    Talvorn::Engine::Image* m_Separator = nullptr;
};

} // namespace Marrowgate::Settings
