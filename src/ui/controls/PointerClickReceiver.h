#pragma once

#include "engine/ScreenObjectBase.h"
#include "engine/input/PointerHandlers.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Ui {

// The plainest tap target: an area (with or without a picture of its own) that raises onClicked when
// tapped, with no pressed look. For taps on things that are not buttons to the eye (a row's free
// space, a background).
class PointerClickReceiver : public Engine::ScreenObjectBase, public Engine::IPointerClickHandler {
public:
    ControlEvent<> onClicked;

    void OnPointerClick(const Engine::PointerEventData& event) override {
        static_cast<void>(event);
        onClicked.Invoke();
    }
};

} // namespace Talvorn::Ui
