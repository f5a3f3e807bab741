#pragma once

#include "engine/LayoutRect.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/ScreenObject.h"
#include "engine/StepHandle.h"

#include <stdexcept>
#include <string_view>

namespace Talvorn::Engine {

class Animator;

// The base of the app's own screen objects. It adds the helpers that screens share to the plain node.
class ScreenObjectBase : public ScreenObject {
public:
    // How long LayoutRebuildNextFrame waits before it rebuilds: long enough for content that settles
    // over a few frames (texts measured, lists filled) to be in place.
    static constexpr double kDelayedRebuildSeconds = 1.0;

    // Builds the template at `path` under `parent` (or as a root of the active scene when null),
    // keeping its local layout, and returns its first object of type T; null when that fails (the
    // runtime logs why). Uses the parent's runtime, or Runtime::Current() without a parent.
    template <class T> static T* InstantiateWithParent(std::string_view path, ScreenObject* parent) {
        Runtime* runtime = parent != nullptr ? &parent->GetRuntime() : Runtime::Current();
        if (runtime == nullptr) {
            throw std::logic_error("InstantiateWithParent needs a live runtime");
        }
        return runtime->Instantiate<T>(path, parent);
    }

    // The object's placement and its layout rectangle. A node of this engine is its own placement, so
    // both are the object itself; the names stay so that screen code reads like the rest of the app.
    ScreenObject& cachedTransform() { return *this; }
    LayoutRect& cachedLayoutRect() { return Layout(); }
    // The object's animator: its first direct child that is one, looked up on first use and kept
    // (looked up again once that one is gone); null when it has none.
    Animator* animator();

    // Lays out the object's subtree now, so that its sizes can be read in the same frame.
    void LayoutRebuildImmediate();
    // Waits kDelayedRebuildSeconds, then lays out the subtree; a second call while one waits restarts
    // the wait. Stops with the object.
    void LayoutRebuildNextFrame();

private:
    Ref<Animator> m_Animator;
    StepHandle m_DelayedRebuild;
};

} // namespace Talvorn::Engine
