#pragma once

#include "engine/tween/Animator.h"

namespace Talvorn::Ui {

// The press feedback of a button, as an animator on the button (its parent): a press plays "Pressed"
// from the start (the button shrinks a little) and sets the flag "pressed"; letting go, or the finger
// leaving the button, clears the flag and plays "Released"; the finger coming back while still down
// plays "Pressed" again. The button forwards its pointer down and up; leaving and coming back are
// watched each frame, since the engine reports no pointer crossings.
class ButtonAnimatorController : public Engine::Animator {
public:
    static constexpr const char* kPressedFlag = "pressed";

    ButtonAnimatorController();

    bool IsPressed() const { return m_IsPressed; }
    bool IsPaused() const { return m_Paused; }
    // A paused controller ignores presses (a button that is busy or disabled).
    void SetPaused(bool paused);

    void OnPress();
    void OnRelease();

protected:
    void Update() override;

private:
    bool PointerIsOverTarget() const;
    void ShowPressed(bool pressed);

    bool m_IsPressed = false; // the finger is down on the button (over it or not)
    bool m_Paused = false;
};

} // namespace Talvorn::Ui
