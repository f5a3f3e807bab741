/*
 * Runs the layout of this object's subtree at once, or from a step that first waits for the frame
 * to end or for a number of frames.
 */
#include "ui/controls/LayoutImmediate.h"

#include "engine/Awaitables.h"
#include "engine/Step.h"
#include "engine/layout/LayoutSystem.h"

namespace Talvorn::Ui {

void LayoutImmediate::Rebuild() {
    Engine::LayoutSystem::RebuildNow(*this);
}

void LayoutImmediate::RebuildNextFrame() {
    StartStep([this]() -> Engine::Step {
        co_await Engine::EndOfFrame{};
        Rebuild();
    });
}

void LayoutImmediate::RebuildAfterFrame(int frames) {
    StartStep([this, frames]() -> Engine::Step {
        // With 2 it waits twice; with 0 or less, not at all.
        for (int i = 0; i < frames; ++i) {
            co_await Engine::NextFrame{};
        }
        Rebuild();
    });
}

} // namespace Talvorn::Ui
