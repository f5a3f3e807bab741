#pragma once

#include "engine/ScreenObject.h"
#include "engine/layout/ScreenRect.h"
#include "engine/render/Color.h"
#include "engine/render/DrawContext.h"

#include <cstdint>

namespace Talvorn::Engine {

// A node that draws. The renderer visits the tree once per frame in sibling order:
//   BeginSubtree, Draw, BeginChildren, (children), EndSubtree
// so a node draws under its children, a mask clips them and a group composes them.
//
// Properties change through setters, which raise the node's revision: the renderer redraws only
// when some node's revision, rectangle or the set of drawn nodes changed since the last frame.
// What the renderer tells a node it asks whether it covers the canvas.
struct CoverQuery {
    int pixelWidth = 0; // the canvas in device pixels
    int pixelHeight = 0;
    float pixelsPerUnit = 1.0f;
    // The number of the frame about to be drawn (1, 2, ...): a node that missed a frame knows it.
    std::uint64_t frame = 0;
    // Everything drawn before the node is as it was in the last frame drawn (same nodes, revisions
    // and rectangles, same background).
    bool behindUnchanged = false;
    // The same nodes lie before it as in the last frame, and nothing was drawn after them then: when
    // the node draws, the target holds exactly the picture of what lies before it (the renderer has
    // redrawn just the parts that changed, if any), and the node may read it there.
    bool behindOnTarget = false;
};

class VisualNode : public ScreenObject {
public:
    const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color);

    // Whether pointer hit tests stop at this node.
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    std::uint64_t Revision() const { return m_Revision; }

    // The canvas area this node may paint, for knowing what a change touches; beyond the rectangle
    // for shadows and strokes.
    virtual ScreenRect VisualBounds() const { return Layout().screenRect; }
    // The same, brought up to date for the next draw (a label lays out its new text to know it).
    virtual ScreenRect PrepareBounds() { return VisualBounds(); }
    // True when a change of this node changes how its whole subtree looks (group opacity, a mask's
    // clip), so that redrawing only its own area would not do.
    virtual bool ChangesAffectSubtree() const { return false; }
    // True when nothing of the subtree can show (a fully transparent group).
    virtual bool HidesSubtree() const { return false; }
    // True when this node's Draw draws its children as well (from a picture of them, say): the renderer
    // then neither visits nor records them, and what changes inside is the node's own business.
    virtual bool DrawsChildrenItself() const { return false; }
    // True when what the children paint reaches the canvas as painted in this frame: no clip, no group
    // composed and faded in between.
    virtual bool PassesChildrenThrough() const { return !ChangesAffectSubtree(); }

    // Asked in every frame the renderer draws, before it draws, of each node with no clip or group
    // above it: true when this node, drawn next, paints every pixel of the canvas opaquely. Nothing
    // drawn before it could show, so the renderer skips all of that (and the canvas's background):
    // a full-screen picture then costs its own copy only, not the screen under it as well. The node
    // must then paint the canvas whole, whatever the target held before; the query says what the
    // renderer knows of the nodes before it, for a node that answers from a picture of them.
    virtual bool CoversCanvasOpaquely(const CoverQuery& query) {
        static_cast<void>(query);
        return false;
    }

    // Offered, one node after another in drawing order until one takes it, in a frame in which nothing
    // changed and nothing is drawn: a node may get ready there for frames to come (a picture of its
    // subtree, say), the canvas at `pixelsPerUnit`. True when it did some work.
    virtual bool UseIdleFrame(float pixelsPerUnit) {
        static_cast<void>(pixelsPerUnit);
        return false;
    }

    virtual void BeginSubtree(DrawContext& context) { static_cast<void>(context); }
    virtual void Draw(DrawContext& context) { static_cast<void>(context); }
    virtual void BeginChildren(DrawContext& context) { static_cast<void>(context); }
    virtual void EndSubtree(DrawContext& context) { static_cast<void>(context); }

protected:
    void MarkChanged() { ++m_Revision; }

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    std::uint64_t m_Revision = 1;
};

} // namespace Talvorn::Engine
