#pragma once

#include <functional>

namespace Talvorn::Engine {

class ScreenObject;

// How the hit test reads a node. The engine core knows nothing of drawing; the drawing layer installs
// a policy that knows its visual nodes (raycast targets, masks, groups). Without one, every node that
// implements a pointer handler is a target and nothing clips or blocks.
struct NodeHitProperties {
    bool isTarget = false;      // a touch inside its rectangle stops at it
    bool clipsChildren = false; // its descendants can only be hit inside its rectangle
    bool blocksRaycasts = true; // false: the node and its subtree are transparent to touches
    bool interactable = true;   // false: hits still stop here, but no event is delivered
};

using HitTestPolicy = std::function<NodeHitProperties(const ScreenObject&)>;

} // namespace Talvorn::Engine
