/*
 * Answers which screen objects lie under a canvas point by walking the object trees in drawing
 * order and asking a replaceable policy how to read each node. The queries by runtime collect its
 * roots and share one recursive walk, which gathers hits bottom first before the list is reversed
 * for callers. The policy is one static for the whole program, so replacing it affects each
 * runtime's later queries.
 */
#include "engine/input/HitTest.h"

#include "engine/Runtime.h"
#include "engine/input/PointerHandlers.h"

#include <algorithm>

namespace Talvorn::Engine {

namespace {

bool TakesPointerEvents(const ScreenObject& object) {
    return dynamic_cast<const IPointerDownHandler*>(&object) != nullptr ||
           dynamic_cast<const IPointerUpHandler*>(&object) != nullptr ||
           dynamic_cast<const IPointerClickHandler*>(&object) != nullptr ||
           dynamic_cast<const ILongPressHandler*>(&object) != nullptr ||
           dynamic_cast<const IDragHandler*>(&object) != nullptr ||
           dynamic_cast<const IScrollHandler*>(&object) != nullptr;
}

NodeHitProperties DefaultProperties(const ScreenObject& object) {
    NodeHitProperties properties;
    properties.isTarget = TakesPointerEvents(object);
    return properties;
}

// A local static is built on first use, so a policy can be set or read during static
// initialisation too.
HitTestPolicy& CurrentPolicy() {
    static HitTestPolicy policy = DefaultProperties;
    return policy;
}

struct Walk {
    Vector2 point;
    std::vector<HitTest::Hit>& hits; // in drawing order (bottom first)

    void Visit(ScreenObject& object, bool interactable) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        const NodeHitProperties properties = HitTest::PropertiesOf(object);
        if (!properties.blocksRaycasts) {
            return;
        }
        // Once a group above is not interactable, a child's own setting cannot turn it back on.
        interactable = interactable && properties.interactable;
        const bool inside = object.Layout().screenRect.Contains(point);
        if (properties.isTarget && inside) {
            hits.push_back({&object, interactable});
        }
        // Only a clipping node prunes here; otherwise a child that sticks out of its parent's
        // rectangle can still be hit.
        if (properties.clipsChildren && !inside) {
            return;
        }
        // Children may be added or removed by nothing here, but index access keeps this safe anyway.
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.ChildAt(i), interactable);
        }
    }
};

} // namespace

void HitTest::SetPolicy(HitTestPolicy policy) {
    // An empty function restores the default, because calling an empty std::function throws.
    CurrentPolicy() = policy ? std::move(policy) : HitTestPolicy(DefaultProperties);
}

const HitTestPolicy& HitTest::Policy() {
    return CurrentPolicy();
}

NodeHitProperties HitTest::PropertiesOf(const ScreenObject& object) {
    return CurrentPolicy()(object);
}

std::vector<ScreenObject*> HitTest::RootsOf(Runtime& runtime) {
    std::vector<ScreenObject*> roots;
    for (Scene* scene : runtime.LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            roots.push_back(root.get());
        }
    }
    // Persistent roots go last, so they count as drawn above the loaded scenes.
    for (const auto& root : runtime.PersistentScene().Roots()) {
        roots.push_back(root.get());
    }
    return roots;
}

std::vector<HitTest::Hit> HitTest::RaycastAll(std::span<ScreenObject* const> roots, Vector2 point) {
    std::vector<Hit> hits;
    Walk walk{point, hits};
    for (ScreenObject* root : roots) {
        if (root != nullptr) {
            walk.Visit(*root, true);
        }
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<HitTest::Hit> HitTest::RaycastAll(Runtime& runtime, Vector2 point) {
    const auto roots = RootsOf(runtime);
    return RaycastAll(std::span<ScreenObject* const>(roots), point);
}

ScreenObject* HitTest::Raycast(Runtime& runtime, Vector2 point) {
    const auto hits = RaycastAll(runtime, point);
    return hits.empty() ? nullptr : hits.front().object;
}

ScreenObject* HitTest::RaycastTag(Runtime& runtime, Vector2 point, std::string_view tag) {
    // Interactability is not checked, and a hit's whole ancestor chain is searched before the next
    // hit below it.
    for (const Hit& hit : RaycastAll(runtime, point)) {
        for (ScreenObject* node = hit.object; node != nullptr; node = node->Parent()) {
            if (node->CompareTag(tag)) {
                return node;
            }
        }
    }
    return nullptr;
}

} // namespace Talvorn::Engine
