#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"

#include <functional>
#include <string_view>

namespace Talvorn::Engine {
class TextLabel;
}

namespace Talvorn::Ui {
class ToggleSwitch;
}

namespace Marrowgate::Settings {

// A settings row with a switch at the right end: the title at the left, white, a hairline along its
// foot. A tap anywhere on the row flips the switch, as a tap on the switch does; flipping raises
// onValueChanged with the new value. Setup and SetOn show a value without raising it (a refused
// permission puts the switch back this way).
//
// Children: "Label", "Switch", "Separator".
class EtcMenuSubItemWithToggle : public Talvorn::Engine::Image, public Talvorn::Engine::IPointerClickHandler {
public:
    static constexpr const char* kSwitchName = "Switch";

    std::function<void(bool)> onValueChanged;

    void Setup(std::string_view title, bool on);
    void SetOn(bool on);
    bool IsOn() const;
    Talvorn::Ui::ToggleSwitch& Switch() const { return *m_Switch; }
    void SetSeparatorShown(bool shown);

    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;

private:
    Talvorn::Engine::TextLabel* m_Title = nullptr; // children, owned by the tree
    Talvorn::Ui::ToggleSwitch* m_Switch = nullptr;
    Talvorn::Engine::Image* m_Separator = nullptr;
};

} // namespace Marrowgate::Settings
