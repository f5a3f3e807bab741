/*
 * Turns the chosen kind into cairo strokes and fills on the 48-unit grid, where y grows downwards.
 * The helpers append to the current path; CalendarLeaf alone also paints it. cairo_stroke and
 * cairo_fill clear the path, so a case that mixes outlined and solid shapes has to finish one
 * before it starts the other. SetKind stores the kind that the next DrawPath reads. Colour and
 * line width are not set here, so they come from the context as it is handed in.
 */
#include "ui/Icon.h"

#include "engine/render/ShapePath.h"

#include <cmath>
#include <numbers>

namespace Talvorn::Ui {

namespace {

using Engine::ScreenRect;
using Engine::ShapePath;

void Line(cairo_t* cairo, double x1, double y1, double x2, double y2) {
    cairo_move_to(cairo, x1, y1);
    cairo_line_to(cairo, x2, y2);
}

// The new sub-path keeps cairo_arc from drawing a line from the current point to the circle's
// start. Only the outline is added: the caller strokes it for a ring or fills it for a disc.
void Dot(cairo_t* cairo, double x, double y, double radius) {
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x, y, radius, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cairo);
}

// A calendar leaf with its two rings, the shape under Today and Calendar.
void CalendarLeaf(cairo_t* cairo) {
    ShapePath::RoundedRectangle(cairo, ScreenRect{8, 11, 32, 29}, 4);
    Line(cairo, 8, 19, 40, 19);
    Line(cairo, 16, 7, 16, 14);
    Line(cairo, 32, 7, 32, 14);
    // Painting here leaves the path empty, so Today and Calendar can fill their marks without
    // filling the leaf as well.
    cairo_stroke(cairo);
}

// An arrow head at (x, y) pointing along (dx, dy), a unit vector.
void ArrowHead(cairo_t* cairo, double x, double y, double dx, double dy) {
    // How far each arm reaches back and to the side, not its length, which is about 7.1 units at
    // 45 degrees. For Share, the tip (24, 8) and direction (0, -1) give arm ends at (29, 13) and
    // (19, 13).
    constexpr double kLength = 5.0;
    cairo_move_to(cairo, x - kLength * (dx + dy), y - kLength * (dy - dx));
    cairo_line_to(cairo, x, y);
    cairo_line_to(cairo, x - kLength * (dx - dy), y - kLength * (dy + dx));
}

} // namespace

void Icon::SetKind(Kind kind) {
    // Setting the same kind again does not mark the node changed.
    if (kind != m_Kind) {
        m_Kind = kind;
        MarkChanged();
    }
}

void Icon::DrawPath(cairo_t* cairo) {
    // There is no default, so a value outside the enum draws nothing.
    switch (m_Kind) {
    case Kind::Plus:
        Line(cairo, 24, 11, 24, 37);
        Line(cairo, 11, 24, 37, 24);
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
        cairo_line_to(cairo, 30, 37);
        cairo_stroke(cairo);
        break;
    case Kind::Today:
        // The leaf with today's mark.
        CalendarLeaf(cairo);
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
    case Kind::Shift:
        // A clock face: a shift is a stretch of the day.
        Dot(cairo, 24, 24, 16);
        cairo_stroke(cairo);
        cairo_move_to(cairo, 24, 15);
        cairo_line_to(cairo, 24, 24);
        cairo_line_to(cairo, 31, 28);
        cairo_stroke(cairo);
        break;
    case Kind::Share:
        // An open box with an arrow leaving it upwards.
        cairo_move_to(cairo, 16, 20);
        cairo_line_to(cairo, 11, 20);
        cairo_line_to(cairo, 11, 40);
        cairo_line_to(cairo, 37, 40);
        cairo_line_to(cairo, 37, 20);
        cairo_line_to(cairo, 32, 20);
        Line(cairo, 24, 28, 24, 8);
        ArrowHead(cairo, 24, 8, 0, -1);
        cairo_stroke(cairo);
        break;
    case Kind::Bell:
        cairo_move_to(cairo, 12, 34);
        cairo_curve_to(cairo, 15, 30, 15, 27, 15, 22);
        cairo_curve_to(cairo, 15, 16, 19, 12, 24, 12);
        cairo_curve_to(cairo, 29, 12, 33, 16, 33, 22);
        cairo_curve_to(cairo, 33, 27, 33, 30, 36, 34);
        // Closing draws the flat bottom edge from (36, 34) back to (12, 34); the right side
        // mirrors the left about x = 24.
        cairo_close_path(cairo);
        Line(cairo, 24, 8, 24, 12);
        Line(cairo, 21, 38, 27, 38);
        cairo_stroke(cairo);
        break;
    case Kind::Repeat:
        // Two arrows chasing each other round a loop.
        cairo_move_to(cairo, 11, 26);
        cairo_line_to(cairo, 11, 22);
        cairo_curve_to(cairo, 11, 18, 14, 15, 18, 15);
        cairo_line_to(cairo, 36, 15);
        ArrowHead(cairo, 36, 15, 1, 0);
        // The second half is the first turned by 180 degrees about (24, 24), so (11, 26) becomes
        // (37, 22); change both together to keep the loop even.
        cairo_move_to(cairo, 37, 22);
        cairo_line_to(cairo, 37, 26);
        cairo_curve_to(cairo, 37, 30, 34, 33, 30, 33);
        cairo_line_to(cairo, 12, 33);
        ArrowHead(cairo, 12, 33, -1, 0);
        cairo_stroke(cairo);
        break;
    case Kind::Calendar:
        // The leaf with a grid of days.
        CalendarLeaf(cairo);
        for (const double y : {26.0, 33.0}) {
            for (const double x : {16.0, 24.0, 32.0}) {
                // Each dot is its own sub-path, so one fill paints all six.
                Dot(cairo, x, y, 1.75);
            }
        }
        cairo_fill(cairo);
        break;
    case Kind::Trash:
        Line(cairo, 9, 13, 39, 13);
        cairo_move_to(cairo, 19, 13);
        cairo_line_to(cairo, 19, 8);
        cairo_line_to(cairo, 29, 8);
        cairo_line_to(cairo, 29, 13);
        cairo_move_to(cairo, 13, 13);
        cairo_line_to(cairo, 15, 40);
        cairo_line_to(cairo, 33, 40);
        cairo_line_to(cairo, 35, 13);
        Line(cairo, 21, 20, 21, 33);
        Line(cairo, 27, 20, 27, 33);
        cairo_stroke(cairo);
        break;
    case Kind::Backspace:
        // A key cap pointing left with a cross in it: delete the last key typed.
        cairo_move_to(cairo, 17, 12);
        cairo_line_to(cairo, 40, 12);
        cairo_line_to(cairo, 40, 36);
        cairo_line_to(cairo, 17, 36);
        cairo_line_to(cairo, 6, 24);
        cairo_close_path(cairo);
        Line(cairo, 23, 19, 33, 29);
        Line(cairo, 33, 19, 23, 29);
        cairo_stroke(cairo);
        break;
    case Kind::UpChevron:
        cairo_move_to(cairo, 11, 30);
        cairo_line_to(cairo, 24, 17);
        cairo_line_to(cairo, 37, 30);
        cairo_stroke(cairo);
        break;
    case Kind::Gear:
        // A wheel with eight teeth round a hole.
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Steps of 45 degrees: tooth 0 runs from (35, 24) to (41, 24), tooth 2 from (24, 35)
            // to (24, 41). The inner end at radius 11 lies on the wheel's rim, so the two radii
            // must change together.
            const double angle = tooth * std::numbers::pi / 4.0;
            Line(cairo, 24 + 11 * std::cos(angle), 24 + 11 * std::sin(angle), 24 + 17 * std::cos(angle),
                 24 + 17 * std::sin(angle));
        }
        cairo_stroke(cairo);
        Dot(cairo, 24, 24, 11);
        cairo_stroke(cairo);
        Dot(cairo, 24, 24, 4);
        cairo_stroke(cairo);
        break;
    }
}

} // namespace Talvorn::Ui
