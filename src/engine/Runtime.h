#pragma once

#include "engine/FrameClock.h"
#include "engine/FramePhase.h"
#include "engine/Scene.h"
#include "engine/SceneLoadOperation.h"
#include "engine/ScreenObject.h"
#include "engine/Step.h"
#include "engine/StepHandle.h"
#include "engine/StepScheduler.h"
#include "engine/TemplateContext.h"
#include "engine/TypeName.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Talvorn::Engine {

// The frame loop: owns the scenes (and so every screen object), the clock and the running steps.
//
// One frame (Tick):
//   1. phase callbacks Input, PointerDispatch
//   2. Start for objects that have not started yet (also those created by a Start in this phase)
//   3. Update
//   4. steps waiting for NextFrame, Seconds, Until (and steps waiting for a step that ended)
//   5. phase callbacks Tweens
//   6. LateUpdate
//   7. steps waiting for EndOfFrame
//   8. deferred destroys: destroyed objects leave the tree (OnDisable, OnDestroy)
//   9. pending scene loads, then the destroys those loads caused
//  10. phase callbacks Layout, Draw
// Objects created during a frame get their first Update in the next frame (or in this one when made
// during the start phase).
//
// Scene loads always take effect in step 9 of the frame in which they were requested, or of the next
// frame when requested between frames. So code that loads a scene (a boot step, a button) keeps
// running in the old scene until the frame ends.
//
// Current(): the runtime most recently constructed and still alive, or null. The app has one; each
// test makes its own. Statics that need "the" runtime (Singleton scans, ScreenObjectBase helpers) use
// it; code with an object at hand uses object.GetRuntime().
//
// Everything here is main-thread only.
class Runtime {
public:
    static constexpr int kDefaultFrameRate = 30;
    using SceneBuilder = std::function<void(Scene&)>;
    using TemplateBuilder = std::function<void(TemplateContext&)>;
    using PhaseCallbackId = std::uint64_t;

    explicit Runtime(ClockMode clock = ClockMode::Virtual);
    // Stops every step, then destroys every object (OnDisable and OnDestroy for those awoken), then the
    // subsystems.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // ---- frames ----
    // Runs one frame. On the virtual clock it advances time by VirtualDeltaTime(); on the real clock
    // by the time measured since the previous frame. Not reentrant: calling it from inside a frame
    // throws std::logic_error.
    void Tick();
    // Runs one frame that advances the clock by exactly `deltaSeconds` (either clock).
    void Tick(double deltaSeconds);
    // Runs frames until Quit(). On the real clock it sleeps between frames to hold the target frame
    // rate; on the virtual clock it runs them back to back.
    void Run();
    bool IsInFrame() const { return m_InTick; }

    // ---- time ----
    // Sum of all frame deltas so far (the time of the current frame).
    double Time() const { return m_Clock.Time(); }
    double DeltaTime() const { return m_Clock.DeltaTime(); }
    // Frames begun so far: 0 before the first Tick, 1 during and after it.
    std::uint64_t FrameCount() const { return m_FrameCount; }
    // Frames per second that Run() aims at and that sets the default virtual delta; 0 or less
    // restores the default of 30.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return m_TargetFrameRate; }
    // The virtual clock's step per Tick(); unset, it is 1 / TargetFrameRate().
    void SetVirtualDeltaTime(std::optional<double> seconds);
    double VirtualDeltaTime() const;
    FrameClock& Clock() { return m_Clock; }

    // ---- application state ----
    // Delivers OnApplicationPause(paused) to every live object when the state changes. Frames keep
    // running if the host keeps ticking; the host decides that.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_Paused; }
    // Delivers OnApplicationQuit to every live object (once) and makes Run() return after this frame.
    void Quit();
    bool IsQuitting() const { return m_QuitRequested; }
    // The user asked to close the window (the desktop's close button): the newest close guard that
    // answers true keeps the app running and deals with the request itself (a screen with unsaved
    // changes asks first); without one, Quit().
    void RequestClose();
    using CloseGuardId = std::uint64_t;
    CloseGuardId AddCloseGuard(std::function<bool()> guard);
    void RemoveCloseGuard(CloseGuardId id);

    // ---- frame phases for hosts and later systems ----
    PhaseCallbackId AddPhaseCallback(FramePhase phase, std::function<void()> callback);
    void RemovePhaseCallback(PhaseCallbackId id);

    // ---- subsystems ----
    // The runtime's one instance of a service that works across its scenes (layout, input, tweens),
    // made as T(runtime) on first use. A subsystem may keep that constructor private and befriend
    // Runtime, so that none can exist apart from a runtime. Subsystems go with the runtime: after every
    // object is destroyed (an OnDestroy may still use them), newest first (one made by another's
    // constructor outlives it).
    template <class T> T& Subsystem();
    // The instance if one was made, without making it: null tells that nothing drives that service
    // (no host attached input or layout, say).
    template <class T> T* FindSubsystem();
    template <class T> const T* FindSubsystem() const;

    // ---- scenes ----
    // Registers (or replaces) the builder of a scene. A builder adds the scene's roots with
    // scene.AddRoot<T>(...) and configures them; their Awake runs when the builder has returned.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Single: the new scene replaces every loaded scene except the persistent one and becomes the
    // active scene. Additive: it is added beside them. See the class comment for when it happens.
    // An unregistered name logs an error and changes nothing.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Like LoadScene, but the returned operation can hold the activation back (allowSceneActivation).
    // For an unregistered name it logs an error and returns an operation that is done and Failed().
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's roots (deferred) and removes the scene at the end of the frame. The
    // persistent scene cannot be unloaded (std::invalid_argument).
    void UnloadScene(Scene& scene);

    // New roots without a parent go to the active scene.
    Scene& ActiveScene() { return *m_ActiveScene; }
    Scene& PersistentScene() { return *m_PersistentScene; }
    // The loaded scenes in load order, without the persistent scene.
    std::vector<Scene*> LoadedScenes() const;
    // True while a requested scene load has not been activated yet (also one held back by its operation).
    bool HasPendingSceneLoads() const { return !m_LoadQueue.empty(); }
    // The first loaded scene of that name (the persistent scene is not searched), or null.
    Scene* FindScene(std::string_view name) const;
    // Moves the object's root into the persistent scene; the whole root survives plain loads.
    void MarkPersistent(ScreenObject& object);

    // ---- templates ----
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // Builds the template under `parent` (or as a root of the active scene) and returns its root, or
    // the first object of type T in it (depth first). Errors are logged and give null: an
    // unregistered path, a builder that throws or makes no root, or no T in the result (the new
    // objects are then destroyed).
    template <class T = ScreenObject> T* Instantiate(std::string_view path, ScreenObject* parent = nullptr);

    // ---- objects ----
    template <class T, class... Args> T& AddRoot(std::string name, Args&&... args) {
        return m_ActiveScene->AddRoot<T>(std::move(name), std::forward<Args>(args)...);
    }
    // The first / every object of type T (a class or an interface) in all loaded scenes, then the
    // persistent scene, depth first. Destroyed objects are never found; inactive ones only on request.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The first active object with that name, or null.
    ScreenObject* FindObjectByName(std::string_view name) const;
    // Visits every object that is not destroyed, scene by scene, depth first.
    void ForEachObject(bool includeInactive, const std::function<void(ScreenObject&)>& visit) const;

    // ---- steps ----
    // A step owned by the runtime itself: it is stopped only by its handle or when the runtime goes.
    StepHandle StartStep(Step step, std::function<void(StepStatus)> onEnded = {});
    // As ScreenObject::StartStep(makeStep): keeps a lambda coroutine alive while its step runs.
    template <class F>
    requires(std::is_invocable_r_v<Step, F&> && !std::is_same_v<std::remove_cvref_t<F>, Step>) StepHandle
        StartStep(F&& makeStep, std::function<void(StepStatus)> onEnded = {}) {
        auto keeper = std::make_shared<std::decay_t<F>>(std::forward<F>(makeStep));
        Step step = (*keeper)();
        return StartStep(std::move(step), [keeper, onEnded = std::move(onEnded)](StepStatus status) {
            if (onEnded) {
                onEnded(status);
            }
        });
    }
    std::size_t RunningStepCount() const { return m_Steps.RunningCount(); }

    // While a BuildScope is open, new objects do not awake; they awake, in creation order, when the
    // outermost scope closes. Use it to configure objects before their Awake:
    //     { Runtime::BuildScope build(runtime); auto& p = parent.AddChild<Panel>("P"); p.title = "x"; }
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& m_Runtime;
    };

private:
    friend class ScreenObject;
    friend class Scene;

    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> operation; // null for LoadScene
    };
    using Hook = void (ScreenObject::*)();

    void RunFrame(std::optional<double> explicitDelta);
    void RunPhaseCallbacks(FramePhase phase);
    void RunStarts();
    void RunHook(Hook hook, const char* hookName);
    void DeliverToLiveObjects(const std::function<void(ScreenObject&)>& deliver, const char* hookName);
    template <class F> void Invoke(ScreenObject& object, const char* hookName, F&& call);

    // Lifecycle.
    void OnObjectAttached(ScreenObject& object);
    void SyncActivation(ScreenObject& subtreeRoot);
    void SyncOne(ScreenObject& object);
    void QueueAwake(ScreenObject& object);
    void QueueStart(ScreenObject& object);
    void ProcessPendingAwakes();
    void QueueDestroy(ScreenObject& top);
    void ProcessDestroys();
    void DestroyNow(ScreenObject& top);

    // Scenes.
    Scene& CreateScene(std::string name);
    bool RequestLoad(std::string_view name, LoadSceneMode mode,
                     std::shared_ptr<SceneLoadOperation> operation);
    void ProcessSceneLoads();
    void Activate(const LoadRequest& request);
    void BuildScene(Scene& scene, const SceneBuilder& builder);
    void RemoveUnloadedScenes();
    void ChooseActiveSceneBesides(const Scene& leaving);
    std::vector<Scene*> AllScenes() const;

    ScreenObject* InstantiateObject(std::string_view path, ScreenObject* parent);
    void DiscardInstance(std::string_view path, const std::string& typeName, ScreenObject& root);

    // Subsystems.
    void* FindSubsystemOf(std::type_index type) const;
    void DestroySubsystems();

    FrameClock m_Clock;
    std::uint64_t m_FrameCount = 0;
    int m_TargetFrameRate = kDefaultFrameRate;
    std::optional<double> m_VirtualDelta;
    bool m_InTick = false;
    bool m_Paused = false;
    bool m_QuitRequested = false;
    std::vector<std::pair<CloseGuardId, std::function<bool()>>> m_CloseGuards;
    CloseGuardId m_NextCloseGuard = 1;
    bool m_TearingDown = false;
    bool m_ProcessingDestroys = false;

    Detail::StepScheduler m_Steps;

    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::unique_ptr<Scene> m_PersistentScene;
    Scene* m_ActiveScene = nullptr;
    std::uint64_t m_NextSceneHandle = 1;
    std::map<std::string, SceneBuilder, std::less<>> m_SceneBuilders;
    std::map<std::string, TemplateBuilder, std::less<>> m_TemplateBuilders;
    std::deque<LoadRequest> m_LoadQueue;

    int m_BuildDepth = 0;
    std::vector<ObjectId> m_PendingAwake;
    std::vector<ObjectId> m_PendingStart;
    std::vector<ObjectId> m_DestroyQueue;
    std::vector<ScreenObject*> m_HookTargets; // reused buffer for Update / LateUpdate

    struct PhaseCallback {
        PhaseCallbackId id;
        FramePhase phase;
        std::function<void()> callback;
    };
    std::vector<PhaseCallback> m_PhaseCallbacks;
    PhaseCallbackId m_NextPhaseCallbackId = 1;

    struct SubsystemEntry {
        std::type_index type;
        std::unique_ptr<void, void (*)(void*)> object; // a T, deleted as a T
    };
    std::vector<SubsystemEntry> m_Subsystems; // in creation order
};

// ---- subsystems ----

template <class T> T& Runtime::Subsystem() {
    if (T* found = FindSubsystem<T>()) {
        return *found;
    }
    // Made here rather than by make_unique, so that a private constructor befriending Runtime works.
    // Anything T's constructor makes is entered first, and so destroyed after T.
    std::unique_ptr<void, void (*)(void*)> object(new T(*this),
                                                  [](void* made) { delete static_cast<T*>(made); });
    T& made = *static_cast<T*>(object.get());
    m_Subsystems.push_back(SubsystemEntry{std::type_index(typeid(T)), std::move(object)});
    return made;
}

template <class T> T* Runtime::FindSubsystem() {
    return static_cast<T*>(FindSubsystemOf(std::type_index(typeid(T))));
}

template <class T> const T* Runtime::FindSubsystem() const {
    return static_cast<const T*>(FindSubsystemOf(std::type_index(typeid(T))));
}

// ---- templates ----

template <class T> T* Runtime::Instantiate(std::string_view path, ScreenObject* parent) {
    ScreenObject* root = InstantiateObject(path, parent);
    if (root == nullptr || root->IsDestroyed()) {
        return nullptr;
    }
    if (T* found = root->GetInChildren<T>()) {
        return found;
    }
    DiscardInstance(path, TypeNameOf<T>(), *root);
    return nullptr;
}

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            if (T* found = root->GetInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            auto more = root->GetAllInChildren<T>(includeInactive);
            found.insert(found.end(), more.begin(), more.end());
        }
    }
    return found;
}

} // namespace Talvorn::Engine
