#pragma once

// A key of the number keypad: a button that can also show a short press when the keyboard typed it, so
// that whoever types on a desktop sees which key took the stroke.

#include "engine/StepHandle.h"
#include "ui/Button.h"

namespace Marrowgate::PaySetting {

class TenKeyButton : public Talvorn::Ui::Button {
public:
    // Shows the pressed look for the design's press time (a disabled key shows nothing).
    void Flash();
    bool IsFlashing() const { return m_Flashing; }

protected:
    void ApplyState() override;

private:
    bool m_Flashing = false;
    Talvorn::Engine::StepHandle m_FlashStep;
};

} // namespace Marrowgate::PaySetting
