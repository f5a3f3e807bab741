#pragma once

#include "engine/Vector2.h"
#include "engine/input/HitTestPolicy.h"

#include <span>
#include <string_view>
#include <vector>

namespace Talvorn::Engine {

class Runtime;
class ScreenObject;

// Hit tests on the canvas (reference units, y down), for the input system and for screen code that
// asks "what is under this point". Nodes are ordered topmost first: later roots and later siblings
// draw on top, children on top of their parent. Inactive and destroyed nodes are never hit.
class HitTest {
public:
    struct Hit {
        ScreenObject* object = nullptr;
        // False when a group above it is not interactable: the hit blocks what lies below it, but the
        // object takes no events.
        bool interactable = true;
    };

    static void SetPolicy(HitTestPolicy policy);
    static const HitTestPolicy& Policy();
    static NodeHitProperties PropertiesOf(const ScreenObject& object);

    // Every target under the point, topmost first, in the loaded scenes and the persistent scene.
    static std::vector<Hit> RaycastAll(Runtime& runtime, Vector2 point);
    // The same within the given roots (later roots on top).
    static std::vector<Hit> RaycastAll(std::span<ScreenObject* const> roots, Vector2 point);
    // The topmost target under the point, or null.
    static ScreenObject* Raycast(Runtime& runtime, Vector2 point);
    // The object carrying the tag that is hit: for each hit, topmost first, the hit node itself or its
    // nearest ancestor with that tag (a day cell's label finds the cell). Null when none.
    static ScreenObject* RaycastTag(Runtime& runtime, Vector2 point, std::string_view tag);
    // The nearest object from `object` up its ancestors that implements T (and is not destroyed).
    template <class T> static T* FindHandler(ScreenObject* object);

    // The roots to test in the order they are drawn.
    static std::vector<ScreenObject*> RootsOf(Runtime& runtime);
};

} // namespace Talvorn::Engine

#include "engine/ScreenObject.h"

namespace Talvorn::Engine {

template <class T> T* HitTest::FindHandler(ScreenObject* object) {
    for (ScreenObject* node = object; node != nullptr; node = node->Parent()) {
        if (node->IsDestroyed()) {
            return nullptr;
        }
        if (T* handler = dynamic_cast<T*>(node)) {
            return handler;
        }
    }
    return nullptr;
}

} // namespace Talvorn::Engine
