#pragma once

#include "engine/render/Color.h"

#include <cairo.h>

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Talvorn::Ui {

// A picture of what the screen shows behind one object: every node drawn before it in the drawing
// order (earlier roots, earlier siblings, their ancestors' own drawing), and nothing of the object
// itself or of what is drawn after it. For a background copy that cannot read the frame being drawn.
// Drawn at the screen's own resolution, so that the shapes which keep their pixels between frames copy
// them (at any other resolution they would draw afresh, here and again in the next frame).
class BackdropCapture {
public:
    // Fills the image surface with `background` and draws over it the part of the canvas whose top-left
    // device pixel is (left, top), at `pixelsPerUnit`.
    static void Draw(Engine::ScreenObject& stopAt, cairo_surface_t* surface, float pixelsPerUnit, int left,
                     int top, const Engine::Color& background);
};

} // namespace Talvorn::Ui
