#pragma once

#include "engine/render/VisualNode.h"

namespace Talvorn::Engine {

// Clips its children to its rectangle (rounded with a corner radius). Its own fill (the node's
// colour) shows only when showGraphic is on.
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
};

} // namespace Talvorn::Engine
