#pragma once

// A runtime with layout and drawing attached, for tests that draw a small tree and probe pixels.

#include "engine/Runtime.h"
#include "engine/TemplateBuilder.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/CapturedImage.h"
#include "engine/render/Renderer.h"
#include "support/RuntimeDriver.h"

#include <memory>

namespace Talvorn::Engine::Testing {

// By default one pixel per reference unit on a 1080 x 540 canvas, so probes read in units.
struct DrawnScreen {
    explicit DrawnScreen(int pixelWidth = 1080, int pixelHeight = 540)
        : renderer(runtime, pixelWidth, pixelHeight), layout(runtime.Subsystem<LayoutSystem>()),
          root(runtime.AddRoot<ScreenObject>("Root")) {
        layout.SetCanvasSize(renderer.CanvasSize());
        root.Layout().Stretch();
    }

    // Runs one frame (layout, then drawing) and returns the picture.
    CapturedImage Frame() {
        runtime.Tick();
        return renderer.Capture();
    }

    Runtime runtime;
    Renderer renderer;
    LayoutSystem& layout; // the runtime's
    ScreenObject& root;
};

inline bool IsColor(const CapturedImage::Pixel& p, int r, int g, int b, int tolerance = 3) {
    auto near = [&](int a, int e) { return a >= e - tolerance && a <= e + tolerance; };
    return near(p.r, r) && near(p.g, g) && near(p.b, b);
}

} // namespace Talvorn::Engine::Testing
