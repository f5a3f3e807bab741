#pragma once

#include "engine/Vector2.h"

#include <algorithm>

namespace Talvorn::Engine {

// A rectangle on the canvas in reference units, y growing downwards (the way the screen is drawn
// and touched): `x`, `y` is the top-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Intersects(const ScreenRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
    ScreenRect Inflated(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    // The part inside `other` (empty when they do not meet).
    ScreenRect Intersected(const ScreenRect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        return {left, top, std::max(0.0f, std::min(Right(), other.Right()) - left),
                std::max(0.0f, std::min(Bottom(), other.Bottom()) - top)};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    ScreenRect United(const ScreenRect& other) const {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        float left = std::min(x, other.x);
        float top = std::min(y, other.y);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
};

} // namespace Talvorn::Engine
