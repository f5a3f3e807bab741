#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/render/Image.h"
#include "ui/controls/ControlEvent.h"

namespace Talvorn::Ui {

// A clear sheet over the whole screen while something small is open (a menu, a hint): a tap on it
// raises onCatchTap (which closes the open thing), hides the sheet and passes the same tap on to
// whatever lies below, so that one tap both closes and acts. Show it again with SetActive(true).
class RaycastPreventor : public Engine::Image, public Engine::IPointerClickHandler {
public:
    RaycastPreventor();

    ControlEvent<> onCatchTap;

    // The tap at this point (canvas units): raise, hide, hand the click on. False when nothing below
    // took the click.
    bool CatchTap(Engine::Vector2 position);

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

} // namespace Talvorn::Ui
