#pragma once

#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {

// Clips its children to its rectangle (rounded with a corner radius). Its own fill (the node's
// colour) shows only when showGraphic is on. Children that lie wholly outside it are not drawn at all
// (a long list in a scroll view costs the rows in view).
class Mask : public VisualNode {
public:
    Mask() { SetColor(Color::Clear()); }

    float CornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float radius);

    void Draw(DrawContext& context) override;
    void BeginChildren(DrawContext& context) override;
    void EndSubtree(DrawContext& context) override;
    bool ChangesAffectSubtree() const override { return true; }

private:
    void AddPath(cairo_t* cairo) const;

    float m_CornerRadius = 0.0f;
    bool m_Clipped = false;
    // The drawing's culling outside the mask, given back after its children.
    bool m_OuterCulling = false;
    ScreenRect m_OuterDamage{};
};

} // namespace Talvorn::Engine
