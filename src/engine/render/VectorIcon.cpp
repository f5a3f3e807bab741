/*
 * Draws one of a fixed set of icons from strokes and fills in a single colour. Draw fits a square
 * grid into the node's rectangle, then the chosen kind adds its path in grid coordinates, so each
 * shape scales with the node.
 */
#include "engine/render/VectorIcon.h"

#include "engine/render/ShapePath.h"

#include <algorithm>
#include <numbers>

namespace Talvorn::Engine {

namespace {

void Line(cairo_t* cairo, double x1, double y1, double x2, double y2) {
    cairo_move_to(cairo, x1, y1);
    cairo_line_to(cairo, x2, y2);
}

void Dot(cairo_t* cairo, double x, double y, double radius) {
    // Starts a separate sub-path, since cairo_arc would otherwise draw a line from the current
    // point to the start of the circle.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cairo);
}

} // namespace

void VectorIcon::SetKind(Kind kind) {
    if (kind != m_Kind) {
        m_Kind = kind;
        MarkChanged();
    }
}

void VectorIcon::SetStrokeWidth(float width) {
    m_StrokeWidth = std::max(0.0f, width);
    MarkChanged();
}

void VectorIcon::Draw(DrawContext& context) {
    const ScreenRect& rect = Layout().screenRect;
    float side = std::min(rect.width, rect.height);
    if (side <= 0.0f || GetColor().a <= 0.0f) {
        return;
    }
    cairo_t* cairo = context.cairo;
    cairo_save(cairo);
    // The largest square that fits is centred: a 60 by 40 rectangle gives a side of 40, moved 10
    // to the right.
    cairo_translate(cairo, rect.x + (rect.width - side) / 2.0, rect.y + (rect.height - side) / 2.0);
    cairo_scale(cairo, side / kGrid, side / kGrid);
    context.SetSource(GetColor());
    // Strokes are made under the grid scale, so the width is in grid units and thickens with the
    // icon.
    cairo_set_line_width(cairo, m_StrokeWidth);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    switch (m_Kind) {
    case Kind::Plus:
        Line(cairo, 24, 11, 24, 37);
        Line(cairo, 11, 24, 37, 24);
        // Both bars go into one stroke, so a translucent colour does not darken where they cross.
        cairo_stroke(cairo);
        break;
    case Kind::Close:
        Line(cairo, 14, 14, 34, 34);
        Line(cairo, 34, 14, 14, 34);
        cairo_stroke(cairo);
        break;
    case Kind::BackChevron:
        cairo_move_to(cairo, 30, 11);
        cairo_line_to(cairo, 17, 24);
        // Continues the same sub-path, so the tip gets a round join.
        cairo_line_to(cairo, 30, 37);
        cairo_stroke(cairo);
        break;
    case Kind::Today:
        // A calendar leaf with its rings and today's mark.
        ShapePath::RoundedRectangle(cairo, ScreenRect{8, 11, 32, 29}, 4);
        Line(cairo, 8, 19, 40, 19);
        Line(cairo, 16, 7, 16, 14);
        Line(cairo, 32, 7, 32, 14);
        // Stroking clears the path, which keeps the outline out of the fill that follows.
        cairo_stroke(cairo);
        ShapePath::RoundedRectangle(cairo, ScreenRect{19, 24, 10, 10}, 2);
        cairo_fill(cairo);
        break;
    case Kind::SalaryCoin:
        // A coin: the rim, and a value stroke with two bars.
        Dot(cairo, 24, 24, 16);
        cairo_stroke(cairo);
        Line(cairo, 24, 15, 24, 33);
        Line(cairo, 19, 21, 29, 21);
        Line(cairo, 19, 27, 29, 27);
        cairo_stroke(cairo);
        break;
    case Kind::MenuDots:
        Dot(cairo, 12, 24, 2.75);
        Dot(cairo, 24, 24, 2.75);
        Dot(cairo, 36, 24, 2.75);
        cairo_fill(cairo);
        break;
    }
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
