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
