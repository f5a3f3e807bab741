#pragma once

#include "engine/Vector2.h"
#include "engine/layout/ScreenRect.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Talvorn::Engine {

class Runtime;
class ScreenObject;

// What a runtime shows, read the way a person sees it: the visible nodes with their drawn text, so
// that scripts and tests can find "the OK button" without coordinates. Made from one walk of the tree
// (loaded scenes, then the persistent scene, in drawing order); it goes stale with the next frame.
//
// A node is visible when it is active in the hierarchy, some of it lies on the canvas (and inside the
// masks above it), its effective alpha is above zero (a node that takes pointer events counts while
// its groups show: a transparent tap area is still there to tap), and no node that blocks touches and
// draws above it covers the centre of its visible part. The hit test decides the last point: the
// topmost hit there must be the node, one of its descendants, an ancestor, or something drawn below.
class NodeQuery {
public:
    struct Node {
        ScreenObject* object = nullptr;
        std::string type; // the C++ class name without namespaces
        std::string path; // names from the root down, separated by '/'
        bool hasText = false;
        std::string text;   // the drawn text (rich-text tags removed)
        ScreenRect rect{};  // the node's rectangle, reference units, y down
        ScreenRect shown{}; // the part of it on the canvas and inside its masks
        float alpha = 1.0f; // groups' opacity times its own colour's
        // Inside no group that refuses input or lets touches through, and not reached through a hit
        // that refuses input.
        bool interactable = true;
    };

    // Where a tap meant for a node goes: the node that receives pointer events at the node's centre
    // (a button for its label), and that node's centre.
    struct Target {
        const Node* node = nullptr; // the match
        ScreenObject* receiver = nullptr;
        Vector2 point{};
    };

    NodeQuery(Runtime& runtime, Vector2 canvasSize);

    // Every visible node, in drawing order (bottom first).
    const std::vector<Node>& Visible() const { return m_Visible; }
    // The visible texts in drawing order, each once.
    std::vector<std::string> VisibleTexts() const;

    // The visible nodes whose drawn text is exactly `text`.
    std::vector<const Node*> WithText(std::string_view text) const;
    // The visible nodes whose name path ends in `path` ("Dialog/Buttons/OK": a node named OK under
    // one named Buttons under one named Dialog).
    std::vector<const Node*> WithName(std::string_view path) const;
    // The tap targets of those matches that are interactable; matches that lead to the same receiver
    // count once.
    std::vector<Target> Targets(const std::vector<const Node*>& matches) const;

    // The node's drawn text, if it draws any: a label's text, an input field's text or placeholder.
    static bool DrawnText(const ScreenObject& object, std::string& text);
    static std::string PathOf(const ScreenObject& object);
    static bool PathMatches(const ScreenObject& object, std::string_view path);
    // The nearest node from `object` up that takes pointer events, or null.
    static ScreenObject* ReceiverOf(ScreenObject* object);

    // Indented JSON of the canvas size and the visible nodes.
    std::string ToJson() const;

private:
    struct Walk;

    // The topmost node that blocks touches at the point, or null; `interactable` tells whether it
    // takes the events. The same answer as HitTest::RaycastAll at the time of the query.
    ScreenObject* TopHit(Vector2 point, bool& interactable) const;

    // A node that takes touches, with the bounds of the masks above it: the hit test's view of the
    // tree, collected once so that finding the top hit does not walk the whole tree for every node.
    struct HitTarget {
        ScreenObject* object = nullptr;
        ScreenRect rect{};
        float clipLeft = 0.0f;
        float clipTop = 0.0f;
        float clipRight = 0.0f;
        float clipBottom = 0.0f;
        bool interactable = true;
    };
    struct HitWalk;

    Runtime& m_Runtime;
    Vector2 m_CanvasSize;
    std::vector<HitTarget> m_HitTargets; // in drawing order (bottom first)
    std::vector<Node> m_Visible;
    // Drawing order of every active node, hidden or not (a transparent panel still blocks touches).
    std::unordered_map<const ScreenObject*, std::size_t> m_Order;
};

} // namespace Talvorn::Engine
