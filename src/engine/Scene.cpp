/*
 * Keeps a scene's top-level objects in an ordered, owning list. AttachRoot takes in a new object
 * and reports it to the runtime, while ReleaseRoot followed by AdoptRoot moves an existing one
 * between scenes without that report.
 */
#include "engine/Scene.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace Talvorn::Engine {

Scene::Scene(Runtime& runtime, std::string name, std::uint64_t handle, bool persistent)
    : m_Runtime(runtime), m_Name(std::move(name)), m_Handle(handle), m_Persistent(persistent) {}

Scene::~Scene() = default;

std::vector<ScreenObject*> Scene::GetRootObjects() const {
    std::vector<ScreenObject*> roots;
    for (const auto& root : m_Roots) {
        if (!root->IsDestroyed()) {
            roots.push_back(root.get());
        }
    }
    return roots;
}

void Scene::AttachRoot(std::unique_ptr<ScreenObject> root, std::string name) {
    ScreenObject& ref = *root;
    ref.m_Name = std::move(name);
    ref.m_Runtime = &m_Runtime;
    ref.m_Scene = this;
    m_Roots.push_back(std::move(root));
    // Comes last, so the runtime sees the object with its name, runtime and scene set and already
    // in the list.
    m_Runtime.OnObjectAttached(ref);
}

void Scene::AdoptRoot(std::unique_ptr<ScreenObject> root, std::size_t index) {
    root->m_Scene = this;
    root->m_Parent = nullptr;
    // Any index past the end appends: with 3 roots, an index of 10 becomes 3.
    std::size_t at = std::min(index, m_Roots.size());
    m_Roots.insert(m_Roots.begin() + static_cast<std::ptrdiff_t>(at), std::move(root));
}

std::unique_ptr<ScreenObject> Scene::ReleaseRoot(ScreenObject& root) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == m_Roots.end()) {
        return nullptr;
    }
    std::unique_ptr<ScreenObject> owned = std::move(*it);
    m_Roots.erase(it);
    owned->m_Scene = nullptr;
    return owned;
}

} // namespace Talvorn::Engine
