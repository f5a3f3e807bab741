/*
 * Draws a rounded rectangle and confines a subtree to it, using one path for the fill and for the
 * clip. BeginChildren saves the cairo state and the context's culling, and EndSubtree puts both
 * back, so the two belong as a pair around the children, on the same context.
 */
#include "engine/render/Mask.h"

#include "engine/render/ShapePath.h"

#include <algorithm>

namespace Talvorn::Engine {

void Mask::SetCornerRadius(float radius) {
    m_CornerRadius = std::max(0.0f, radius);
    MarkChanged();
}

void Mask::AddPath(cairo_t* cairo) const {
    // The smaller scale keeps the corners round under uneven scaling: radius 10 at scale (2, 1)
    // gives 10, not 20.
    float scale = std::min(Layout().screenScale.x, Layout().screenScale.y);
    ShapePath::RoundedRectangle(cairo, Layout().screenRect, m_CornerRadius * scale);
}

void Mask::Draw(DrawContext& context) {
    if (GetColor().a > 0.0f && !Layout().screenRect.IsEmpty()) {
        context.SetSource(GetColor());
        AddPath(context.cairo);
        cairo_fill(context.cairo);
    }
}

void Mask::BeginChildren(DrawContext& context) {
    cairo_save(context.cairo);
    AddPath(context.cairo);
    cairo_clip(context.cairo);
    m_Clipped = true;
    // Nothing of a child wholly outside the rectangle can show (a hairline more for anti-aliasing).
    m_OuterCulling = context.culling;
    m_OuterDamage = context.damage;
    const ScreenRect inside = Layout().screenRect.Inflated(context.Hairline());
    ScreenRect area = inside;
    if (context.culling) {
        const float left = std::max(inside.x, context.damage.x);
        const float top = std::max(inside.y, context.damage.y);
        const float right = std::min(inside.Right(), context.damage.Right());
        const float bottom = std::min(inside.Bottom(), context.damage.Bottom());
        // Without overlap the size is held at zero instead of going negative: right 50 and left 80
        // give width 0.
        area = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    context.culling = true;
    context.damage = area;
}

void Mask::EndSubtree(DrawContext& context) {
    if (m_Clipped) {
        cairo_restore(context.cairo);
        m_Clipped = false;
        context.culling = m_OuterCulling;
        context.damage = m_OuterDamage;
    }
}

} // namespace Talvorn::Engine
