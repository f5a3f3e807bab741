#pragma once

#include "engine/layout/ScreenRect.h"

#include <cairo.h>

namespace Talvorn::Engine {

// Cairo paths of the basic shapes, in the context's current user space.
class ShapePath {
public:
    static void Rectangle(cairo_t* cairo, const ScreenRect& rect);
    // Corner radius clamped to half the shorter side; 0 gives a plain rectangle.
    static void RoundedRectangle(cairo_t* cairo, const ScreenRect& rect, float radius);
    // The ellipse inscribed in the rectangle (a circle in a square).
    static void Ellipse(cairo_t* cairo, const ScreenRect& rect);
};

} // namespace Talvorn::Engine
