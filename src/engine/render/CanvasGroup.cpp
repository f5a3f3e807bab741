/*
 * Fades a subtree by drawing it into a Cairo group and painting that once with the alpha; at full
 * alpha no group is made.
 */
#include "engine/render/CanvasGroup.h"

#include <algorithm>

namespace Talvorn::Engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha != m_Alpha) {
        m_Alpha = alpha;
        MarkChanged();
    }
}

void CanvasGroup::BeginSubtree(DrawContext& context) {
    // Remembered so that EndSubtree pops exactly when this pushed, even if the alpha changes
    // between.
    m_Pushed = m_Alpha < 1.0f;
    if (m_Pushed) {
        cairo_push_group(context.cairo);
    }
}

void CanvasGroup::EndSubtree(DrawContext& context) {
    if (m_Pushed) {
        cairo_pop_group_to_source(context.cairo);
        cairo_paint_with_alpha(context.cairo, m_Alpha);
        m_Pushed = false;
    }
}

} // namespace Talvorn::Engine
