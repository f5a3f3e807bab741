#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Engine {
class Animator;
class Image;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// An on/off switch: a rounded track that takes the accent colour when on, with a white knob that
// slides to the side of the value. A tap flips it; so does a drag step of more than DRAG_THRESHOLD
// units towards the other side (left while on, right while off), so the knob can be pushed over.
// The slide is the animator's "On" and "Off" states.
//
// Its children: "Track" (the image) with "Knob", and "Animator".
class ToggleSwitch : public Engine::ScreenObjectBase,
                     public Engine::IPointerClickHandler,
                     public Engine::IDragHandler {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    // Raised with the new value when the user flips the switch; never by Setup.
    ControlEvent<bool> onValueChanged;

    bool IsOn() const { return m_IsOn; }
    // Shows the value at once, without animation or event.
    void Setup(bool value);

    void OnPointerClick(const Engine::PointerEventData& event) override;
    void OnDrag(const Engine::PointerEventData& event) override;

    // The pose between off (0) and on (1): the knob's place and the track's colour.
    void ShowPose(float onAmount);
    Engine::Animator& GetAnimator();

protected:
    void Awake() override;

private:
    void EnsureBuilt();
    void Flip();

    Engine::Image* m_Track = nullptr; // children, owned by the tree
    Engine::Image* m_Knob = nullptr;
    Engine::Animator* m_Animator = nullptr;
    bool m_IsOn = false;
};

} // namespace Talvorn::Ui
