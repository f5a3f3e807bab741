#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Engine {
class Animator;
class DrawnIcon;
class Image;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// A rounded square that is either empty (grey outline) or filled with the accent colour and a white
// check mark, drawn in code. A tap flips it with the "Checked"/"Unchecked" animation (the fill fades
// in and the mark is drawn stroke by stroke) and raises onValueChanged.
//
// Its children: "Box" (the square) with "Mark", and "Animator".
class CheckBox : public Engine::ScreenObjectBase, public Engine::IPointerClickHandler {
public:
    // Raised with the new value when the user taps the box; not by Setup or SetChecked.
    ControlEvent<bool> onValueChanged;

    bool IsChecked() const { return m_IsChecked; }
    // Animates to the value when it differs; raises no event.
    void SetChecked(bool value);
    // Shows the value at once, without animation or event.
    void Setup(bool value);

    void OnPointerClick(const Engine::PointerEventData& event) override;

    // The pose between unchecked (0) and checked (1).
    void ShowPose(float checkedAmount);
    Engine::Animator& GetAnimator();

protected:
    void Awake() override;

private:
    void EnsureBuilt();

    Engine::Image* m_Box = nullptr; // children, owned by the tree
    Engine::DrawnIcon* m_Mark = nullptr;
    Engine::Animator* m_Animator = nullptr;
    bool m_IsChecked = false;
};

} // namespace Talvorn::Ui
