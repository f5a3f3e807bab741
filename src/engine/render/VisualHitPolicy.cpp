/*
 * Sorts each object by dynamic casts into the properties a hit test needs, and hands that function
 * to HitTest as its policy.
 */
#include "engine/render/VisualHitPolicy.h"

#include "engine/input/HitTest.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Mask.h"

namespace Talvorn::Engine {

NodeHitProperties VisualHitPolicy::PropertiesOf(const ScreenObject& object) {
    NodeHitProperties properties;
    // A visual node goes by its raycast flag alone: with the flag off it is no target, even if it
    // implements a pointer handler.
    if (const auto* visual = dynamic_cast<const VisualNode*>(&object)) {
        properties.isTarget = visual->RaycastTarget();
    } else {
        properties.isTarget = dynamic_cast<const IPointerDownHandler*>(&object) != nullptr ||
                              dynamic_cast<const IPointerClickHandler*>(&object) != nullptr ||
                              dynamic_cast<const IDragHandler*>(&object) != nullptr ||
                              dynamic_cast<const ILongPressHandler*>(&object) != nullptr;
    }
    // Objects that are no canvas group keep the defaults of NodeHitProperties for both flags.
    if (const auto* group = dynamic_cast<const CanvasGroup*>(&object)) {
        properties.blocksRaycasts = group->BlocksRaycasts();
        properties.interactable = group->Interactable();
    }
    properties.clipsChildren = dynamic_cast<const Mask*>(&object) != nullptr;
    return properties;
}

void VisualHitPolicy::Install() {
    HitTest::SetPolicy(&VisualHitPolicy::PropertiesOf);
}

} // namespace Talvorn::Engine
