#pragma once

#include "engine/layout/ScreenRect.h"
#include "engine/render/Color.h"

#include <cairo.h>

namespace Talvorn::Engine {

class ScreenObject;

// What a node draws with: a Cairo context whose user space is the canvas in reference units (y down),
// already scaled to the target's pixels.
struct DrawContext {
    cairo_t* cairo = nullptr;
    float pixelsPerUnit = 1.0f;
    // When set, only this canvas area is being redrawn: nodes entirely outside it may skip drawing.
    bool culling = false;
    ScreenRect damage{};
    // When set, this node paints the whole canvas opaquely: what is drawn before it is skipped (its
    // ancestors still open and close their subtrees). Cleared once it is reached.
    const ScreenObject* cover = nullptr;
    // When set, drawing ends at this node: it and everything after it are left out.
    const ScreenObject* stopAt = nullptr;
    bool stopped = false;

    void SetSource(const Color& color) const {
        cairo_set_source_rgba(cairo, color.r, color.g, color.b, color.a);
    }
    // One screen pixel in reference units: the width of a hairline.
    float Hairline() const { return 1.0f / pixelsPerUnit; }
};

} // namespace Talvorn::Engine
