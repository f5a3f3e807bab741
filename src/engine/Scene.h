#pragma once

#include "engine/ScreenObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Talvorn::Engine {

class Runtime;

// A loaded set of root objects. Scenes are made by the runtime: one per scene load, plus the
// persistent scene that holds the roots marked persistent. A Scene pointer is valid while the scene
// is loaded.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_Name; }
    // Distinguishes two loads of the same scene name.
    std::uint64_t Handle() const { return m_Handle; }
    bool IsPersistent() const { return m_Persistent; }
    // Set by UnloadScene: its roots are destroyed and it goes at the end of the frame.
    bool IsUnloading() const { return m_Unloading; }
    Runtime& GetRuntime() const { return m_Runtime; }

    const std::vector<std::unique_ptr<ScreenObject>>& Roots() const { return m_Roots; }
    // A snapshot of the root objects that are not destroyed.
    std::vector<ScreenObject*> GetRootObjects() const;

    // Creates a T (constructed from args), names it and appends it as the last root of this scene.
    template <class T, class... Args> T& AddRoot(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<ScreenObject, T>, "roots are screen objects");
        auto root = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *root;
        AttachRoot(std::move(root), std::move(name));
        return result;
    }

private:
    friend class Runtime;
    friend class ScreenObject;
    Scene(Runtime& runtime, std::string name, std::uint64_t handle, bool persistent);

    void AttachRoot(std::unique_ptr<ScreenObject> root, std::string name);
    // Appends an existing root (moved here from elsewhere) at index, or last.
    void AdoptRoot(std::unique_ptr<ScreenObject> root, std::size_t index);
    std::unique_ptr<ScreenObject> ReleaseRoot(ScreenObject& root);

    Runtime& m_Runtime;
    std::string m_Name;
    std::uint64_t m_Handle;
    bool m_Persistent;
    bool m_Unloading = false;
    std::vector<std::unique_ptr<ScreenObject>> m_Roots;
};

} // namespace Talvorn::Engine
