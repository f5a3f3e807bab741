#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"

#include <functional>

namespace Talvorn::Engine {
class Animator;
class Image;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// One choice of a RadioButtonGroup: a grey ring when off; an accent ring with a dot when on. A tap on
// a button that is off turns it on (animated "On") and tells its group; a tap on one that is on does
// nothing. The group turns the others off.
//
// Its children: "Off" (the ring), "On" (the accent ring) with "Dot", and "Animator".
class RadioButton : public Engine::ScreenObjectBase, public Engine::IPointerClickHandler {
public:
    int ID() const { return m_ID; }
    void SetID(int id) { m_ID = id; }
    bool IsOn() const { return m_IsOn; }
    // Shows the value, animated or at once; no one is told.
    void SetOn(bool on, bool animate);
    // Who hears that the user turned this button on (its group), with the button's id.
    void SetOnActive(std::function<void(int)> onActive) { m_OnActive = std::move(onActive); }

    void OnPointerClick(const Engine::PointerEventData& event) override;

    // The pose between off (0) and on (1).
    void ShowPose(float onAmount);
    Engine::Animator& GetAnimator();

protected:
    void Awake() override;

private:
    void EnsureBuilt();

    int m_ID = 0;
    Engine::Image* m_Off = nullptr; // children, owned by the tree
    Engine::Image* m_On = nullptr;
    Engine::Image* m_Dot = nullptr;
    Engine::Animator* m_Animator = nullptr;
    bool m_IsOn = false;
    std::function<void(int)> m_OnActive;
};

} // namespace Talvorn::Ui
