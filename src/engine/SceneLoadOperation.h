#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Talvorn::Engine {

enum class LoadSceneMode {
    Single,   // replaces every loaded scene except the persistent one
    Additive, // adds the scene beside those loaded
};

// The progress of an asynchronous scene load (Runtime::LoadSceneAsync). The scene is built in the
// pending-loads phase at the end of a frame; while allowSceneActivation is false it waits there
// with progress 0.9, and so do the loads requested after it.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : m_SceneName(std::move(sceneName)) {}

    // Set false to hold the new scene back; set true again to let it replace the current one at the
    // end of the frame.
    bool allowSceneActivation = true;

    bool isDone() const { return m_Done; }
    // 0 when requested, 0.9 while held back, 1 when activated (or failed).
    float progress() const { return m_Progress; }

    const std::string& SceneName() const { return m_SceneName; }
    // True when the scene was not registered: the operation is done and nothing changed.
    bool Failed() const { return m_Failed; }

    // Called once when the scene has been activated; at once when that has already happened.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

private:
    friend class Runtime;
    void SetHeld() { m_Progress = 0.9f; }
    void Complete(bool failed);

    std::string m_SceneName;
    bool m_Done = false;
    bool m_Failed = false;
    float m_Progress = 0.0f;
    std::vector<std::function<void(SceneLoadOperation&)>> m_Callbacks;
};

} // namespace Talvorn::Engine
