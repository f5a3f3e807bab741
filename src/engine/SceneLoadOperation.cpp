/*
 * Hands the end of a scene load to its callbacks in the order they were registered; one registered
 * after completion runs inside OnCompleted itself, so its exceptions reach that caller.
 */
#include "engine/SceneLoadOperation.h"

#include "base/Log.h"

#include <exception>

namespace Talvorn::Engine {

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) {
        return;
    }
    if (m_Done) {
        callback(*this);
    } else {
        m_Callbacks.push_back(std::move(callback));
    }
}

void SceneLoadOperation::Complete(bool failed) {
    // Set before the callbacks run, so one that calls OnCompleted again has its new callback run
    // immediately.
    m_Done = true;
    m_Failed = failed;
    m_Progress = 1.0f;
    auto callbacks = std::move(m_Callbacks);
    m_Callbacks.clear();
    for (auto& callback : callbacks) {
        // A failing callback must not break the frame that activates the scene.
        try {
            callback(*this);
        } catch (const std::exception& e) {
            Base::Log::Error("[SceneLoadOperation] A completion callback of \"" + m_SceneName +
                             "\" failed: " + e.what());
        }
    }
}

} // namespace Talvorn::Engine
