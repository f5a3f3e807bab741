#pragma once

#include "engine/Runtime.h"
#include "engine/Vector2.h"
#include "engine/layout/ScreenRect.h"

namespace Talvorn::Engine {

// Resolves every node's layout rectangle: anchors and offsets against the parent, layout groups
// placing their children, content-size fitters, then the rectangle on the canvas.
//
// The runtime's subsystem (runtime.Subsystem<LayoutSystem>(), made by the host that draws) lays out
// all scenes in the Layout phase of every frame (the next-frame rebuild: changes made anywhere in a
// frame show in that frame's drawing). The pass is cheap, and running it each frame means code may
// write layout fields directly. RebuildImmediate is for code that must read the resulting sizes before
// the frame ends.
class LayoutSystem {
public:
    static constexpr Vector2 kDefaultCanvasSize{1080.0f, 2340.0f};

    // A free-standing system, for laying out trees by hand.
    explicit LayoutSystem(Vector2 canvasSize = kDefaultCanvasSize);
    ~LayoutSystem();
    LayoutSystem(const LayoutSystem&) = delete;
    LayoutSystem& operator=(const LayoutSystem&) = delete;

    // Lays out the object's subtree now with its runtime's system (screen code's "rebuild my layout
    // now"); without one, against the default canvas.
    static void RebuildNow(ScreenObject& object);

    Vector2 CanvasSize() const { return m_CanvasSize; }
    void SetCanvasSize(Vector2 size) { m_CanvasSize = size; }

    // Lays out every root of every loaded scene and of the persistent scene.
    void RebuildAll();
    // Lays out one root (or a free-standing tree) against the canvas.
    void RebuildRoot(ScreenObject& root);
    // Lays out the subtree of `object` now, against its parent's rectangle as last resolved (a root:
    // against this system's canvas).
    void RebuildImmediate(ScreenObject& object);

private:
    friend class Runtime;
    // The runtime's subsystem: lays out its scenes in its Layout phase for as long as the runtime lives.
    explicit LayoutSystem(Runtime& runtime);

    void LayOut(ScreenObject& top, Vector2 parentSize, const ScreenRect& parentScreen, Vector2 parentScale);

    Runtime* m_Runtime = nullptr;
    Runtime::PhaseCallbackId m_Callback = 0;
    Vector2 m_CanvasSize;
};

} // namespace Talvorn::Engine
