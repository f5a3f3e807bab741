#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Ui {

class ButtonAnimatorController;

// A tap target around content of the screen's own making (a colour swatch, a card): whatever the
// screen puts inside it, a tap on it raises onClicked, and while held it dips like a button. The
// content's own images pass the touch up to it.
//
// Children: "PressAnimator" (its ButtonAnimatorController), then the screen's content.
class CustomButton : public Engine::ScreenObjectBase,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IPointerClickHandler {
public:
    ControlEvent<> onClicked;

    ButtonAnimatorController& PressAnimator();

    void OnPointerDown(const Engine::PointerEventData& event) override;
    void OnPointerUp(const Engine::PointerEventData& event) override;
    void OnPointerClick(const Engine::PointerEventData& event) override;

protected:
    void Awake() override;

private:
    ButtonAnimatorController* m_PressAnimator = nullptr; // child, owned by the tree
};

} // namespace Talvorn::Ui
