#pragma once

#include "engine/Ref.h"
#include "engine/ScreenObjectBase.h"
#include "ui/controls/ControlEvent.h"

#include <vector>

namespace Talvorn::Ui {

class RadioButton;

// Holds the radio buttons below it to one choice. It takes them in when it starts (and again on
// Setup, for buttons added since): the user turning one on turns every other one off (animated) and
// raises onValueChanged with the chosen id.
class RadioButtonGroup : public Engine::ScreenObjectBase {
public:
    // Raised with the id the user chose; never by Setup.
    ControlEvent<int> onValueChanged;

    // Turns on each button whose id is `id` and all others off, without animation or event. An id
    // no button has leaves them all off.
    void Setup(int id);
    // The id of the first button that is on; -1 when none is.
    int SelectedID() const;
    const std::vector<Engine::Ref<RadioButton>>& RadioButtons() const { return m_RadioButtons; }

protected:
    void Start() override;

private:
    void CollectButtons();
    void OnActive(int id);

    std::vector<Engine::Ref<RadioButton>> m_RadioButtons;
};

} // namespace Talvorn::Ui
