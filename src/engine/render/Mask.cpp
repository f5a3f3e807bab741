#include "engine/render/Mask.h"

#include "engine/render/ShapePath.h"

#include <algorithm>

namespace Talvorn::Engine {

void Mask::SetCornerRadius(float radius) {
    m_CornerRadius = std::max(0.0f, radius);
    MarkChanged();
}

void Mask::AddPath(cairo_t* cairo) const {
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
}

void Mask::EndSubtree(DrawContext& context) {
    if (m_Clipped) {
        cairo_restore(context.cairo);
        m_Clipped = false;
    }
}

} // namespace Talvorn::Engine
