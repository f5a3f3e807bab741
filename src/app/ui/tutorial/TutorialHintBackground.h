#pragma once

#include "ui/controls/RaycastPreventor.h"

namespace Marrowgate::Tutorial {

// The clear sheet behind a hint's balloon, over the whole screen. A tap on it closes the hint; for most
// hints the same tap then goes on to the control under the finger (so the user can tap the very control
// the hint points at), for the others it is swallowed.
class TutorialHintBackground : public Talvorn::Ui::RaycastPreventor {
public:
    void SetPassTapOn(bool passOn) { m_PassTapOn = passOn; }
    bool PassesTapOn() const { return m_PassTapOn; }

    void OnPointerClick(const Talvorn::Engine::PointerEventData& event) override;

private:
    bool m_PassTapOn = true;
};

} // namespace Marrowgate::Tutorial
