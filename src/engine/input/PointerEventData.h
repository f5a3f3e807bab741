#pragma once

#include "engine/ObjectId.h"
#include "engine/Vector2.h"

namespace Talvorn::Engine {

// What a pointer handler learns about the pointer: positions on the canvas in reference units (y
// down, the way the screen is touched), and the movement in the host's pixels with the factor that
// turns pixels into reference units (1080 divided by the screen width in pixels).
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};      // now
    Vector2 pressPosition{}; // where the pointer went down
    Vector2 delta{};         // movement since the previous event, reference units
    Vector2 pixelDelta{};    // the same movement in screen pixels
    float screenWidthRate = 1.0f;
    double pressTime = 0.0;           // runtime time of the press
    ObjectId pressTarget = kNoObject; // the node the press went to (its down handler), if any
    ObjectId hitObject = kNoObject;   // the topmost node under the pointer that takes touches
    bool dragging = false;
    // A handler that sets this stops the event from bubbling to the next handler up the tree.
    mutable bool used = false;
};

} // namespace Talvorn::Engine
