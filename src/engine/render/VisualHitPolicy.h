#pragma once

#include "engine/input/HitTestPolicy.h"

namespace Talvorn::Engine {

// How hit tests read the visual nodes: a visual node is a target when it is a raycast target, a mask
// clips the hits of its subtree to its rectangle, and a canvas group's interactable and blocks-touches
// flags apply to its subtree. Objects that draw nothing take touches when they implement a pointer
// handler. The hosts install it.
class VisualHitPolicy {
public:
    static NodeHitProperties PropertiesOf(const ScreenObject& object);
    static void Install();
};

} // namespace Talvorn::Engine
