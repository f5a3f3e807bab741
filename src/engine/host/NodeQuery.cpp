/*
 * Takes a snapshot of what is on screen and answers questions about it: which nodes and texts are
 * visible, and where to tap for them. The constructor works in three steps: Walk numbers the
 * active nodes and collects those that show, HitWalk collects the nodes that can be touched, and a
 * final pass removes what is covered. The lookups read those lists and go back to the live nodes
 * for names, handlers and receiver rectangles. Node pointers handed out point into the query, so
 * they must not outlive it.
 */
#include "engine/host/NodeQuery.h"

#include "engine/Runtime.h"
#include "engine/ScreenObject.h"
#include "engine/TypeName.h"
#include "engine/input/HitTest.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/InputField.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <set>
#include <typeinfo>

namespace Talvorn::Engine {

namespace {

Vector2 Centre(const ScreenRect& rect) {
    return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
}

// Climbs from `node` to the root, so the argument order matters; a node counts as its own
// ancestor, and a null `node` gives false.
bool IsSelfOrAncestor(const ScreenObject* ancestor, const ScreenObject* node) {
    for (const ScreenObject* at = node; at != nullptr; at = at->Parent()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// Wider than ReceiverOf: release and drag handlers count here too, since this only decides whether
// a transparent node is kept in the list.
bool TakesPointerEvents(const ScreenObject& object) {
    return dynamic_cast<const IPointerClickHandler*>(&object) != nullptr ||
           dynamic_cast<const IPointerDownHandler*>(&object) != nullptr ||
           dynamic_cast<const IPointerUpHandler*>(&object) != nullptr ||
           dynamic_cast<const ILongPressHandler*>(&object) != nullptr ||
           dynamic_cast<const IDragHandler*>(&object) != nullptr;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += fmt::format("\\u{:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

std::string JsonNumber(float value) {
    return std::isfinite(value) ? fmt::format("{}", value) : std::string("null");
}

} // namespace

// First pass, parents before children. Opacity, interactability and the clip are handed down as
// arguments, so what a node changes reaches its subtree but not its siblings; `next` runs on
// through all the roots, which makes the numbers comparable across scenes.
struct NodeQuery::Walk {
    NodeQuery& query;
    std::size_t next = 0;

    void Visit(ScreenObject& object, const std::string& parentPath, float groupAlpha, bool interactable,
               const ScreenRect& clip) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        query.m_Order[&object] = next++;
        const NodeHitProperties properties = HitTest::PropertiesOf(object);
        interactable = interactable && properties.interactable && properties.blocksRaycasts;
        if (const auto* state = dynamic_cast<const IInteractionState*>(&object); state != nullptr) {
            interactable = interactable && state->AcceptsInteraction();
        }
        const auto* visual = dynamic_cast<const VisualNode*>(&object);
        const auto* group = dynamic_cast<const CanvasGroup*>(&object);
        if (group != nullptr) {
            groupAlpha *= group->Alpha();
        }
        // A group's opacity is inherited, but a node's own colour fades only itself: under a group
        // at 0.5, a colour alpha of 0.8 gives the node 0.4 and its children still start from 0.5.
        const float alpha =
            visual != nullptr && group == nullptr ? groupAlpha * visual->GetColor().a : groupAlpha;
        const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
        const ScreenRect rect = object.Layout().screenRect;
        const ScreenRect shown = rect.Intersected(clip);
        const bool showsColour = alpha > 0.0f || (groupAlpha > 0.0f && TakesPointerEvents(object));
        if (showsColour && !shown.IsEmpty()) {
            Node node;
            node.object = &object;
            node.type = Detail::ReadableTypeName(typeid(object));
            node.path = path;
            node.hasText = DrawnText(object, node.text);
            node.rect = rect;
            node.shown = shown;
            node.alpha = alpha;
            node.interactable = interactable;
            query.m_Visible.push_back(std::move(node));
        }
        // A mask clips its children, not itself. Children are visited even when this node shows
        // nothing, since they may lie outside its rectangle.
        const ScreenRect childClip = properties.clipsChildren ? clip.Intersected(rect) : clip;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.ChildAt(i), path, groupAlpha, interactable, childClip);
        }
    }
};

// The walk of HitTest::RaycastAll for every point at once: a target is hit where its rectangle and
// every mask above it contain the point (a mask whose node blocks no touches hides its subtree).
struct NodeQuery::HitWalk {
    NodeQuery& query;

    void Visit(ScreenObject& object, bool interactable, const HitTarget& clip) {
        if (!object.ActiveSelf() || object.IsDestroyed()) {
            return;
        }
        const NodeHitProperties properties = HitTest::PropertiesOf(object);
        // Unlike Walk, which keeps such nodes and marks them not interactable, this leaves out the
        // whole subtree.
        if (!properties.blocksRaycasts) {
            return;
        }
        interactable = interactable && properties.interactable;
        const ScreenRect rect = object.Layout().screenRect;
        if (properties.isTarget) {
            HitTarget target = clip;
            target.object = &object;
            target.rect = rect;
            target.interactable = interactable;
            query.m_HitTargets.push_back(target);
        }
        HitTarget childClip = clip;
        if (properties.clipsChildren) {
            // Bounds kept as edges, so that "inside every mask" is exactly "inside each mask".
            childClip.clipLeft = std::max(clip.clipLeft, rect.x);
            childClip.clipTop = std::max(clip.clipTop, rect.y);
            childClip.clipRight = std::min(clip.clipRight, rect.x + rect.width);
            childClip.clipBottom = std::min(clip.clipBottom, rect.y + rect.height);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visit(object.ChildAt(i), interactable, childClip);
        }
    }
};

NodeQuery::NodeQuery(Runtime& runtime, Vector2 canvasSize) : m_Runtime(runtime), m_CanvasSize(canvasSize) {
    const ScreenRect canvas{0.0f, 0.0f, canvasSize.x, canvasSize.y};
    Walk walk{*this};
    for (ScreenObject* root : HitTest::RootsOf(runtime)) {
        if (root != nullptr) {
            walk.Visit(*root, {}, 1.0f, true, canvas);
        }
    }
    const float infinity = std::numeric_limits<float>::infinity();
    HitWalk hitWalk{*this};
    for (ScreenObject* root : HitTest::RootsOf(runtime)) {
        if (root != nullptr) {
            // No clip at first: the edges start at infinity and only masks pull them in, so the
            // canvas does not limit the targets.
            hitWalk.Visit(*root, true, {nullptr, {}, -infinity, -infinity, infinity, infinity, true});
        }
    }
    // Only now that every node's drawing order is known: drop the nodes covered by a blocking node
    // drawn above them.
    std::erase_if(m_Visible, [this](Node& node) {
        bool hitInteractable = true;
        const ScreenObject* hit = TopHit(Centre(node.shown), hitInteractable);
        if (hit == nullptr) {
            return false;
        }
        // A label inside a button can be hit through the button, and a button can be hit on its
        // child; neither counts as covering the other.
        const bool related = IsSelfOrAncestor(node.object, hit) || IsSelfOrAncestor(hit, node.object);
        if (related) {
            node.interactable = node.interactable && hitInteractable;
            return false;
        }
        // An unrelated hit covers the node only if drawn later: a node numbered 4 goes when the
        // hit has number 9 and stays when it has 2. The lookup with at() cannot fail, as Walk
        // numbers a node before listing it.
        const auto order = m_Order.find(hit);
        return order == m_Order.end() || order->second > m_Order.at(node.object);
    });
}

// Searches from the last target drawn back to the first, so the first match is the topmost. Mask
// bounds include the left and top edges but not the right and bottom ones, so two masks side by
// side never both claim the shared edge. When nothing is hit, `interactable` keeps the value the
// caller gave it.
ScreenObject* NodeQuery::TopHit(Vector2 point, bool& interactable) const {
    for (auto it = m_HitTargets.rbegin(); it != m_HitTargets.rend(); ++it) {
        if (it->rect.Contains(point) && point.x >= it->clipLeft && point.x < it->clipRight &&
            point.y >= it->clipTop && point.y < it->clipBottom) {
            interactable = it->interactable;
            return it->object;
        }
    }
    return nullptr;
}

std::vector<std::string> NodeQuery::VisibleTexts() const {
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (const Node& node : m_Visible) {
        if (node.hasText && !node.text.empty() && seen.insert(node.text).second) {
            texts.push_back(node.text);
        }
    }
    return texts;
}

std::vector<const NodeQuery::Node*> NodeQuery::WithText(std::string_view text) const {
    std::vector<const Node*> found;
    for (const Node& node : m_Visible) {
        if (node.hasText && node.text == text) {
            found.push_back(&node);
        }
    }
    return found;
}

std::vector<const NodeQuery::Node*> NodeQuery::WithName(std::string_view path) const {
    std::vector<const Node*> found;
    for (const Node& node : m_Visible) {
        if (PathMatches(*node.object, path)) {
            found.push_back(&node);
        }
    }
    return found;
}

// Works out the tap from what a touch at the node's centre would reach, not from the node itself.
// Without a receiver there, the node stands as its own receiver, so every interactable match
// yields a target or merges with an earlier one.
std::vector<NodeQuery::Target> NodeQuery::Targets(const std::vector<const Node*>& matches) const {
    std::vector<Target> targets;
    for (const Node* node : matches) {
        if (!node->interactable) {
            continue;
        }
        const Vector2 nodeCentre = Centre(node->shown);
        bool hitInteractable = true;
        ScreenObject* receiver = ReceiverOf(TopHit(nodeCentre, hitInteractable));
        Target target{node, receiver != nullptr ? receiver : node->object, nodeCentre};
        const auto* clickHandler = dynamic_cast<const IPointerClickHandler*>(receiver);
        // A label centred at x 120 in a row 1000 wide is tapped at 500, the row's middle, if that
        // point leads to the same row. A handler that acts where it is touched keeps the label's
        // point, since moving the tap would change its effect.
        if (receiver != nullptr && receiver != node->object &&
            (clickHandler == nullptr || !clickHandler->ClickActsWhereTouched())) {
            // The receiver's own centre, when a touch there reaches it too (a label at the side of a
            // row still taps the row in its middle).
            const ScreenRect shown =
                receiver->Layout().screenRect.Intersected({0.0f, 0.0f, m_CanvasSize.x, m_CanvasSize.y});
            // The rectangle is cut to the canvas but not to masks; the check below catches a
            // masked middle, and the tap then stays on the node.
            const Vector2 receiverCentre = Centre(shown);
            if (!shown.IsEmpty() && ReceiverOf(TopHit(receiverCentre, hitInteractable)) == receiver) {
                target.point = receiverCentre;
            }
        }
        const bool seen = std::any_of(targets.begin(), targets.end(),
                                      [&](const Target& other) { return other.receiver == target.receiver; });
        if (!seen) {
            targets.push_back(target);
        }
    }
    return targets;
}

// True means the node is of a kind that draws text, even when that text is empty; on false `text`
// is left as it was.
bool NodeQuery::DrawnText(const ScreenObject& object, std::string& text) {
    if (const auto* label = dynamic_cast<const TextLabel*>(&object)) {
        text = label->RichTextEnabled() ? RichText::PlainText(label->Text()) : label->Text();
        return true;
    }
    if (const auto* field = dynamic_cast<const InputField*>(&object)) {
        text = field->Text().empty() ? field->Placeholder() : field->Text();
        return true;
    }
    return false;
}

std::string NodeQuery::PathOf(const ScreenObject& object) {
    std::vector<const std::string*> names;
    for (const ScreenObject* at = &object; at != nullptr; at = at->Parent()) {
        names.push_back(&at->Name());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin()) {
            path += '/';
        }
        path += **it;
    }
    return path;
}

// Compares whole names from the end of the path while climbing the tree. For "Dialog/OK" the slash
// is at 6, so "OK" must be the node's name; then `end` is 6, no slash is left, and "Dialog" must
// be the parent's. Ancestors above that are not looked at, and a name that itself contains a slash
// cannot match.
bool NodeQuery::PathMatches(const ScreenObject& object, std::string_view path) {
    if (path.empty()) {
        return false;
    }
    const ScreenObject* at = &object;
    std::size_t end = path.size();
    while (true) {
        // `end` is at least 1 here, so end - 1 cannot wrap: an empty path and a slash at 0 have
        // both returned.
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
        if (at == nullptr || at->Name() != path.substr(start, end - start)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        if (slash == 0) {
            return false; // "/OK": an empty name matches nothing
        }
        end = slash;
        at = at->Parent();
    }
}

// Kind comes before distance: a click handler further up wins over a long-press handler nearer by.
// What is found is a handler interface, hence the cast across to the node.
ScreenObject* NodeQuery::ReceiverOf(ScreenObject* object) {
    // A tap is a click first; a node that only reacts to presses still takes one.
    if (auto* click = HitTest::FindHandler<IPointerClickHandler>(object)) {
        return dynamic_cast<ScreenObject*>(click);
    }
    if (auto* longPress = HitTest::FindHandler<ILongPressHandler>(object)) {
        return dynamic_cast<ScreenObject*>(longPress);
    }
    if (auto* down = HitTest::FindHandler<IPointerDownHandler>(object)) {
        return dynamic_cast<ScreenObject*>(down);
    }
    return nullptr;
}

std::string NodeQuery::ToJson() const {
    std::string out = fmt::format("{{\n  \"canvas\": {{\"width\": {}, \"height\": {}}},\n  \"nodes\": [",
                                  JsonNumber(m_CanvasSize.x), JsonNumber(m_CanvasSize.y));
    bool first = true;
    for (const Node& node : m_Visible) {
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\n      \"type\": ";
        AppendJsonString(out, node.type);
        out += ",\n      \"path\": ";
        AppendJsonString(out, node.path);
        if (node.hasText) {
            out += ",\n      \"text\": ";
            AppendJsonString(out, node.text);
        }
        out += fmt::format(",\n      \"rect\": {{\"x\": {}, \"y\": {}, \"width\": {}, \"height\": {}}}",
                           JsonNumber(node.rect.x), JsonNumber(node.rect.y), JsonNumber(node.rect.width),
                           JsonNumber(node.rect.height));
        out += fmt::format(",\n      \"alpha\": {},\n      \"interactable\": {}\n    }}",
                           JsonNumber(node.alpha), node.interactable);
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace Talvorn::Engine
