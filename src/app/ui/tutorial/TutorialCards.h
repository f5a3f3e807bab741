#pragma once

// The question cards of the first-use tutorial, for the calendar settings screen: AddDue puts each card
// that is still due into the container, stacked from its top with a gap under each, and lays the rest
// out again when an answered card has gone (then `relayout` is told, so that the screen can move what
// lies below the cards). Without a tutorial in the scene, or with every card answered, nothing is added.

#include "engine/ScreenObject.h"

#include <functional>

namespace Marrowgate::Tutorial {

class TutorialCards {
public:
    // The height the added cards take (0 when none is due).
    static float AddDue(Talvorn::Engine::ScreenObject& container, std::function<void()> relayout);
    // Places the cards and gaps left in the container from its top; their height.
    static float Stack(Talvorn::Engine::ScreenObject& container);
    // The width cards get in the container (its laid-out width, else the screen's).
    static float ContainerWidth(const Talvorn::Engine::ScreenObject& container);

    static constexpr const char* kMarginName = "TutorialCardMargin";
};

} // namespace Marrowgate::Tutorial
