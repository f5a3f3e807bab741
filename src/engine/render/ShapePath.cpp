/*
 * Appends basic outlines to a Cairo context's current path, leaving fill, stroke or clip to the
 * caller.
 */
#include "engine/render/ShapePath.h"

#include <algorithm>
#include <numbers>

namespace Talvorn::Engine {

void ShapePath::Rectangle(cairo_t* cairo, const ScreenRect& rect) {
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
}

void ShapePath::RoundedRectangle(cairo_t* cairo, const ScreenRect& rect, float radius) {
    // A radius of 30 on a 100 by 40 rectangle becomes 20, turning the short sides into half
    // circles.
    double r = std::clamp<double>(radius, 0.0, std::min(rect.width, rect.height) / 2.0);
    if (r <= 0.0) {
        Rectangle(cairo, rect);
        return;
    }
    constexpr double kQuarter = std::numbers::pi / 2.0;
    double left = rect.x;
    double top = rect.y;
    double right = rect.x + rect.width;
    double bottom = rect.y + rect.height;
    // Without this, cairo_arc would draw a line from any existing current point.
    cairo_new_sub_path(cairo);
    // Cairo joins consecutive arcs with straight lines, which form three sides; closing the path
    // adds the top.
    cairo_arc(cairo, right - r, top + r, r, -kQuarter, 0.0);
    cairo_arc(cairo, right - r, bottom - r, r, 0.0, kQuarter);
    cairo_arc(cairo, left + r, bottom - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cairo, left + r, top + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cairo);
}

void ShapePath::Ellipse(cairo_t* cairo, const ScreenRect& rect) {
    // A zero scale would put the context into an error state.
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    cairo_save(cairo);
    cairo_translate(cairo, rect.x + rect.width / 2.0, rect.y + rect.height / 2.0);
    cairo_scale(cairo, rect.width / 2.0, rect.height / 2.0);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cairo);
    // Restoring resets the matrix but keeps the path, so a later stroke has an even width.
    cairo_restore(cairo);
}

} // namespace Talvorn::Engine
