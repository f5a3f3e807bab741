#pragma once

#include "engine/Vector2.h"
#include "engine/render/Color.h"

#include <cairo.h>

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Talvorn::Ui {

// A picture of what the screen shows behind one object: every node drawn before it in the drawing
// order (earlier roots, earlier siblings, their ancestors' own drawing), and nothing of the object
// itself or of what is drawn after it. Drawn at the screen's own resolution, so that the shapes
// which keep their pixels between frames copy them (at any other resolution they would draw afresh,
// here and again in the next frame).
class BackdropCapture {
public:
    // Fills the image surface with `background` and draws the canvas (reference units) over it,
    // scaled to the surface's width.
    static void Draw(Engine::ScreenObject& stopAt, Engine::Vector2 canvas, cairo_surface_t* surface,
                     const Engine::Color& background);
};

} // namespace Talvorn::Ui
