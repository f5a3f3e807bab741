#pragma once

// A cell of the stamping palette that is not a shift template but an action: erase the day's shifts,
// enter a one-off shift, add a template. An icon over its title; a tap raises onClick.

#include "engine/render/CanvasGroup.h"
#include "ui/Icon.h"

#include <functional>
#include <string_view>

namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::ShiftSetting {

class FunctionShiftCell : public Talvorn::Engine::CanvasGroup {
public:
    std::function<void()> onClick;

    // For a cell of the palette's cell size; the title is looked up by its text key.
    void Setup(Talvorn::Ui::Icon::Kind icon, std::string_view titleKey);
    Talvorn::Ui::Button& GetButton() const { return *m_Button; }

private:
    Talvorn::Ui::Button* m_Button = nullptr;
};

} // namespace Marrowgate::ShiftSetting
