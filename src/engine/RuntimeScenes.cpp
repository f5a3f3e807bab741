// The scene, template and object-query half of Runtime; frames, hooks and lifecycle are in Runtime.cpp.

#include "base/Log.h"
#include "engine/ObjectRegistry.h"
#include "engine/Runtime.h"
#include "engine/RuntimeInternal.h"

#include <algorithm>
#include <stdexcept>

namespace Talvorn::Engine {

using Detail::CurrentExceptionText;
using Detail::kMaxSettlePasses;

// ---- scenes ----

Scene& Runtime::CreateScene(std::string name) {
    // Each scene sits behind its own unique_ptr, so the returned reference stays valid when a
    // later push reallocates m_Scenes. Names need not be unique: loading one name twice additively
    // gives two scenes with different handles.
    m_Scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), m_NextSceneHandle++, false)));
    return *m_Scenes.back();
}

// The persistent scene comes last, which gives the Find functions their search order. Scenes
// marked as unloading are included until they are removed.
std::vector<Scene*> Runtime::AllScenes() const {
    std::vector<Scene*> scenes;
    scenes.reserve(m_Scenes.size() + 1);
    for (const auto& scene : m_Scenes) {
        scenes.push_back(scene.get());
    }
    scenes.push_back(m_PersistentScene.get());
    return scenes;
}

// Does not filter on m_Unloading, so a scene passed to UnloadScene is still listed until
// RemoveUnloadedScenes drops it; FindScene already skips it.
std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_Scenes) {
        scenes.push_back(scene.get());
    }
    return scenes;
}

Scene* Runtime::FindScene(std::string_view name) const {
    for (const auto& scene : m_Scenes) {
        if (scene->Name() == name && !scene->m_Unloading) {
            return scene.get();
        }
    }
    return nullptr;
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    // A queued load stores only the name and looks the builder up on activation, so replacing a
    // builder also affects loads already requested.
    m_SceneBuilders.insert_or_assign(std::move(name), std::move(builder));
}

bool Runtime::HasScene(std::string_view name) const {
    return m_SceneBuilders.find(name) != m_SceneBuilders.end();
}

bool Runtime::RequestLoad(std::string_view name, LoadSceneMode mode,
                          std::shared_ptr<SceneLoadOperation> operation) {
    if (!HasScene(name)) {
        Base::Log::Error("[Runtime.LoadScene] Scene \"" + std::string(name) +
                         "\" is not registered; nothing was loaded.");
        return false;
    }
    // During teardown a request is refused without a log line; LoadSceneAsync turns the false into
    // a failed operation.
    if (m_TearingDown) {
        return false;
    }
    // The name is copied because the request outlives this call, and with it possibly the caller's
    // string_view.
    m_LoadQueue.push_back({std::string(name), mode, std::move(operation)});
    return true;
}

void Runtime::LoadScene(std::string_view name, LoadSceneMode mode) {
    RequestLoad(name, mode, nullptr);
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    if (!RequestLoad(name, mode, operation)) {
        operation->Complete(true);
    }
    return operation;
}

void Runtime::ProcessSceneLoads() {
    // Only the requests made before this phase: a scene whose Awake loads another waits a frame.
    std::size_t count = m_LoadQueue.size();
    // With two requests queued, count is 2; if the first one's Awake requests a third, the loop
    // still ends after two and the third stays for the next frame.
    for (std::size_t i = 0; i < count && !m_LoadQueue.empty(); ++i) {
        LoadRequest& front = m_LoadQueue.front();
        if (front.operation && !front.operation->allowSceneActivation) {
            // Held back: the loads requested after it wait behind it, in request order.
            front.operation->SetHeld();
            break;
        }
        // Moved out and popped before activation, so hooks run by Activate find only the remaining
        // requests in the queue. The front reference is dead after the pop.
        LoadRequest request = std::move(front);
        m_LoadQueue.pop_front();
        Activate(request);
    }
}

void Runtime::Activate(const LoadRequest& request) {
    auto it = m_SceneBuilders.find(request.name);
    if (it == m_SceneBuilders.end()) {
        Base::Log::Error("[Runtime.LoadScene] Scene \"" + request.name +
                         "\" is no longer registered; nothing was loaded.");
        if (request.operation) {
            request.operation->Complete(true);
        }
        return;
    }
    SceneBuilder builder = it->second; // copy: a hook may re-register the scene

    // Created before the old scenes are torn down, so in Single mode m_ActiveScene can switch
    // first and a root that an old object's OnDestroy adds through Runtime::AddRoot lands in the
    // new scene.
    Scene& scene = CreateScene(request.name);
    if (request.mode == LoadSceneMode::Single) {
        m_ActiveScene = &scene;
        // Repeats because an OnDestroy may add roots to a scene that is going away. If one root's
        // hook adds another, pass 0 destroys the first, pass 1 the second, and pass 2 finds none
        // and stops.
        for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
            bool any = false;
            for (const auto& old : m_Scenes) {
                if (old.get() == &scene) {
                    continue;
                }
                old->m_Unloading = true;
                for (const auto& root : old->Roots()) {
                    any = true;
                    ScreenObject::Destroy(root.get());
                }
            }
            if (!any) {
                break;
            }
            // Runs outside the loops above, since carrying out the destroys changes the root lists
            // they iterate over.
            ProcessDestroys();
        }
        // Drops the old scenes even if the pass limit was reached with roots left; those are then
        // freed along with their scene.
        std::erase_if(m_Scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() != &scene; });
    }
    BuildScene(scene, builder);
    // Completed only after BuildScene has closed its scope. A builder's exception ends in
    // BuildScene, so it does not reach this line and the operation completes with false here too.
    if (request.operation) {
        request.operation->Complete(false);
    }
}

void Runtime::BuildScene(Scene& scene, const SceneBuilder& builder) {
    // Declared outside the try, so it closes after the catch has logged. Objects added before a
    // throw stay in the scene.
    BuildScope scope(*this);
    try {
        builder(scene);
    } catch (...) {
        Base::Log::Error("[Runtime.LoadScene] Building scene \"" + scene.Name() +
                         "\" failed: " + CurrentExceptionText());
    }
}

void Runtime::UnloadScene(Scene& scene) {
    if (scene.m_Persistent) {
        throw std::invalid_argument("the persistent scene cannot be unloaded");
    }
    if (scene.m_Unloading) {
        return;
    }
    scene.m_Unloading = true;
    // Switches the active scene before the destroys, so that new parentless roots no longer go to
    // the scene being left.
    if (m_ActiveScene == &scene) {
        ChooseActiveSceneBesides(scene);
    }
    for (const auto& root : scene.Roots()) {
        ScreenObject::Destroy(root.get());
    }
}

void Runtime::ChooseActiveSceneBesides(const Scene& leaving) {
    for (const auto& scene : m_Scenes) {
        if (scene.get() != &leaving && !scene->m_Unloading) {
            m_ActiveScene = scene.get();
            return;
        }
    }
    // ActiveScene() dereferences m_ActiveScene unchecked, so a nameless empty scene fills in when
    // no other remains.
    m_ActiveScene = &CreateScene("");
}

void Runtime::RemoveUnloadedScenes() {
    std::erase_if(m_Scenes, [&](const std::unique_ptr<Scene>& s) {
        // A scene waits here until its deferred destroys have emptied the root list, and the
        // active scene is kept so that m_ActiveScene cannot dangle.
        return s->m_Unloading && s->m_Roots.empty() && s.get() != m_ActiveScene;
    });
}

void Runtime::MarkPersistent(ScreenObject& object) {
    if (object.m_Runtime != this) {
        throw std::invalid_argument("the object belongs to another runtime");
    }
    ScreenObject& root = object.Root();
    if (root.m_Destroyed || root.m_Scene == m_PersistentScene.get()) {
        return;
    }
    // Ownership passes through a local between the two lists. The index of -1 becomes the largest
    // size_t, which AdoptRoot clamps to the end of the list.
    std::unique_ptr<ScreenObject> owned = root.m_Scene->ReleaseRoot(root);
    m_PersistentScene->AdoptRoot(std::move(owned), static_cast<std::size_t>(-1));
}

// ---- templates ----

void Runtime::RegisterTemplate(std::string path, TemplateBuilder builder) {
    m_TemplateBuilders.insert_or_assign(std::move(path), std::move(builder));
}

bool Runtime::HasTemplate(std::string_view path) const {
    return m_TemplateBuilders.find(path) != m_TemplateBuilders.end();
}

ScreenObject* Runtime::InstantiateObject(std::string_view path, ScreenObject* parent) {
    auto it = m_TemplateBuilders.find(path);
    if (it == m_TemplateBuilders.end()) {
        Base::Log::Error("[Runtime.Instantiate] Template \"" + std::string(path) + "\" is not registered.");
        return nullptr;
    }
    if (parent != nullptr && parent->m_Runtime != this) {
        throw std::invalid_argument("the parent of a template instance must belong to this runtime");
    }
    // A copy, because a builder that registers the same path again would otherwise replace the
    // function while it runs.
    TemplateBuilder builder = it->second;
    TemplateContext context(*m_ActiveScene, parent);
    {
        // The inner block closes the scope before the root is returned, so unless an outer scope
        // is open, the Awakes have run by then. Instantiate therefore checks whether the root was
        // destroyed meanwhile.
        BuildScope scope(*this);
        try {
            builder(context);
        } catch (...) {
            Base::Log::Error("[Runtime.Instantiate] Building template \"" + std::string(path) +
                             "\" failed: " + CurrentExceptionText());
            ScreenObject::Destroy(context.Root());
            return nullptr;
        }
    }
    // Logged here because Instantiate returns null for a null root without a message of its own.
    if (context.Root() == nullptr) {
        Base::Log::Error("[Runtime.Instantiate] Template \"" + std::string(path) + "\" created no object.");
    }
    return context.Root();
}

void Runtime::DiscardInstance(std::string_view path, const std::string& typeName, ScreenObject& root) {
    Base::Log::Error("[Runtime.Instantiate] Template \"" + std::string(path) + "\" has no " + typeName + ".");
    ScreenObject::Destroy(root);
}

// ---- objects ----

void Runtime::ForEachObject(bool includeInactive, const std::function<void(ScreenObject&)>& visit) const {
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            root->ForEachPreOrder(includeInactive, [&](ScreenObject& object) {
                // Tested per object, because a destroyed object stays in the tree until the
                // deferred destroys run.
                if (!object.m_Destroyed) {
                    visit(object);
                }
                return true;
            });
        }
    }
}

ScreenObject* Runtime::FindObjectByName(std::string_view name) const {
    ScreenObject* found = nullptr;
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            root->ForEachPreOrder(false, [&](ScreenObject& object) {
                if (found == nullptr && !object.m_Destroyed && object.Name() == name) {
                    found = &object;
                }
                // Returning false ends the walk at the first match; the checks on found keep a
                // later object from overwriting it.
                return found == nullptr;
            });
            if (found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

StepHandle Runtime::StartStep(Step step, std::function<void(StepStatus)> onEnded) {
    // With kNoObject as owner, the step is not tied to the life of any screen object.
    return m_Steps.Start(std::move(step), kNoObject, std::move(onEnded));
}

} // namespace Talvorn::Engine
