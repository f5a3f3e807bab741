/*
 * Maps a kGrid square onto the middle of the node's rectangle, sets colour and pen, and hands over
 * to DrawPath, between a save and a restore.
 */
#include "engine/render/DrawnIcon.h"

#include <algorithm>
#include <utility>

namespace Talvorn::Engine {

void DrawnIcon::SetPath(Path path) {
    m_Path = std::move(path);
    MarkChanged();
}

void DrawnIcon::SetStrokeWidth(float width) {
    m_StrokeWidth = std::max(0.0f, width);
    MarkChanged();
}

void DrawnIcon::DrawPath(cairo_t* cairo) {
    if (m_Path) {
        m_Path(cairo);
    }
}

void DrawnIcon::Draw(DrawContext& context) {
    const ScreenRect& rect = Layout().screenRect;
    const float side = std::min(rect.width, rect.height);
    if (side <= 0.0f || GetColor().a <= 0.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    cairo_save(cairo);
    // A 100 by 60 rectangle gives side 60, an x offset of 20 and a scale of 1.25, so a stroke
    // width of 2 comes out 2.5 canvas units wide.
    cairo_translate(cairo, rect.x + (rect.width - side) / 2.0, rect.y + (rect.height - side) / 2.0);
    cairo_scale(cairo, side / kGrid, side / kGrid);
    context.SetSource(GetColor());
    cairo_set_line_width(cairo, m_StrokeWidth);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    DrawPath(cairo);
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
