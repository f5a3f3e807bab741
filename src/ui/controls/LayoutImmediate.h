#pragma once

#include "engine/ScreenObjectBase.h"

namespace Talvorn::Ui {

// Lays out its own subtree on request, for screen code that must read the resulting sizes before the
// frame's layout pass (a list that measures its rows as it fills them). Every frame's layout pass
// lays out everything anyway; this only makes it sooner.
class LayoutImmediate : public Engine::ScreenObjectBase {
public:
    // Now.
    void Rebuild();
    // At the end of the current frame (after LateUpdate and the frame's layout pass).
    void RebuildNextFrame();
    // After `frames` more frames have begun (0: in the next steps phase).
    void RebuildAfterFrame(int frames);
};

} // namespace Talvorn::Ui
