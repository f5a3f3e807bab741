/*
 * Drives screen objects, steps and scenes through frames whose phases run in a fixed order.
 * SyncOne is where an object's activation turns into Awake, OnEnable or OnDisable, and it queues
 * Start for the next RunStarts. Awakes, starts and destroys are queued by object id and looked up
 * again when the queue is drained, so an object that has gone in the meantime is skipped. Object
 * hooks run through Invoke, which logs an exception so that one failing object does not stop the
 * others.
 */
#include "engine/Runtime.h"

#include "base/Log.h"
#include "engine/ObjectRegistry.h"
#include "engine/RuntimeInternal.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Talvorn::Engine {

namespace {

// Live runtimes in order of construction. The newest is the current one; when it goes, the one
// before it is current again.
std::vector<Runtime*>& RuntimeStack() {
    static std::vector<Runtime*> stack;
    return stack;
}

using Detail::CurrentExceptionText;
using Detail::kMaxSettlePasses;

} // namespace

// ---- construction ----

Runtime::Runtime(ClockMode clock) : m_Clock(clock) {
    m_PersistentScene.reset(new Scene(*this, "DontDestroyOnLoad", m_NextSceneHandle++, true));
    m_ActiveScene = &CreateScene("");
    // Pushed last, so Current() does not return this runtime while its first scenes are still
    // being made.
    RuntimeStack().push_back(this);
}

Runtime::~Runtime() {
    m_TearingDown = true;
    m_LoadQueue.clear();
    m_Steps.StopAll();
    // An OnDestroy hook may create new objects, so the sweep repeats until it finds no root, but
    // at most kMaxSettlePasses times, so that hooks which keep creating objects cannot hold up the
    // destructor forever.
    for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
        bool any = false;
        for (Scene* scene : AllScenes()) {
            for (const auto& root : scene->Roots()) {
                any = true;
                ScreenObject::Destroy(root.get());
            }
        }
        if (!any) {
            break;
        }
        ProcessDestroys();
        m_Steps.StopAll();
    }
    // This order lets OnDestroy hooks still find the subsystems, and a subsystem's destructor
    // still find the scenes.
    DestroySubsystems();
    m_Scenes.clear();
    m_PersistentScene.reset();
    auto& stack = RuntimeStack();
    // Removed by value rather than popped, since runtimes need not be destroyed in reverse order
    // of construction.
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

Runtime* Runtime::Current() {
    auto& stack = RuntimeStack();
    return stack.empty() ? nullptr : stack.back();
}

// ---- frames ----

void Runtime::Tick() {
    RunFrame(std::nullopt);
}

void Runtime::Tick(double deltaSeconds) {
    RunFrame(deltaSeconds);
}

void Runtime::RunFrame(std::optional<double> explicitDelta) {
    // Tested before m_InTick is set and the guard below exists, so a refused nested call does not
    // clear the flag of the frame around it.
    if (m_InTick || m_ProcessingDestroys || m_TearingDown) {
        throw std::logic_error("Runtime::Tick cannot run inside a frame");
    }
    m_InTick = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_InTick};

    // The clock moves first, so the whole frame sees one time and the steps measure their waits
    // against it.
    m_Clock.BeginFrame(explicitDelta, VirtualDeltaTime());
    ++m_FrameCount;
    m_Steps.BeginFrame(m_FrameCount, m_Clock.Time());

    RunPhaseCallbacks(FramePhase::Input);
    RunPhaseCallbacks(FramePhase::PointerDispatch);
    // Runs before the Update hook, so an object gets Start before its first Update.
    RunStarts();
    RunHook(&ScreenObject::Update, "Update");
    m_Steps.RunPhase(Detail::StepPhase::Update);
    RunPhaseCallbacks(FramePhase::Tweens);
    RunHook(&ScreenObject::LateUpdate, "LateUpdate");
    m_Steps.RunPhase(Detail::StepPhase::EndOfFrame);
    ProcessDestroys();
    RemoveUnloadedScenes();
    ProcessSceneLoads();
    // Settles once more what the scene loads may have left to destroy, before layout and drawing
    // see the tree.
    ProcessDestroys();
    RemoveUnloadedScenes();
    RunPhaseCallbacks(FramePhase::Layout);
    RunPhaseCallbacks(FramePhase::Draw);
}

void Runtime::Run() {
    if (m_InTick) {
        throw std::logic_error("Runtime::Run cannot run inside a frame");
    }
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    while (!m_QuitRequested) {
        Tick();
        // Frames on the virtual clock follow each other without sleeping.
        if (m_Clock.Mode() == ClockMode::Real && !m_QuitRequested) {
            auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / static_cast<double>(m_TargetFrameRate)));
            // Each deadline is counted from the previous one, not from now, so small delays do not
            // add up. At 60 frames per second the period is about 16.7 ms: a frame 10 ms past its
            // deadline goes on without sleeping, and one 20 ms past it restarts the schedule from
            // now.
            next += period;
            auto now = Clock::now();
            if (next + period < now) {
                next = now; // far behind: do not rush frames to catch up
            } else {
                std::this_thread::sleep_until(next);
            }
        }
    }
}

void Runtime::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates fall back to the default, which keeps the divisions by the rate
    // valid.
    m_TargetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
}

void Runtime::SetVirtualDeltaTime(std::optional<double> seconds) {
    // The negated test also refuses NaN.
    if (seconds && !(*seconds >= 0.0)) {
        throw std::invalid_argument("the virtual delta time must not be negative");
    }
    m_VirtualDelta = seconds;
}

double Runtime::VirtualDeltaTime() const {
    // With no value set, a frame lasts one period of the target rate: 0.02 s at 50 frames per
    // second.
    return m_VirtualDelta.value_or(1.0 / static_cast<double>(m_TargetFrameRate));
}

void Runtime::RunPhaseCallbacks(FramePhase phase) {
    // Copy: a callback may add or remove callbacks.
    std::vector<std::pair<PhaseCallbackId, std::function<void()>>> due;
    for (const auto& entry : m_PhaseCallbacks) {
        if (entry.phase == phase) {
            due.emplace_back(entry.id, entry.callback);
        }
    }
    for (auto& [id, callback] : due) {
        // Looked up again just before the call, since an earlier callback may have removed this
        // one. A callback added meanwhile waits until the phase runs again.
        bool stillRegistered = std::any_of(m_PhaseCallbacks.begin(), m_PhaseCallbacks.end(),
                                           [id = id](const PhaseCallback& c) { return c.id == id; });
        if (!stillRegistered) {
            continue;
        }
        try {
            callback();
        } catch (...) {
            Base::Log::Error("[Runtime] A frame phase callback failed: " + CurrentExceptionText());
        }
    }
}

Runtime::PhaseCallbackId Runtime::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
    PhaseCallbackId id = m_NextPhaseCallbackId++;
    m_PhaseCallbacks.push_back({id, phase, std::move(callback)});
    return id;
}

void Runtime::RemovePhaseCallback(PhaseCallbackId id) {
    std::erase_if(m_PhaseCallbacks, [id](const PhaseCallback& c) { return c.id == id; });
}

// ---- subsystems ----

void* Runtime::FindSubsystemOf(std::type_index type) const {
    for (const SubsystemEntry& entry : m_Subsystems) {
        // Only the exact type matches; asking for a base class does not find an entry stored under
        // a derived one.
        if (entry.type == type) {
            return entry.object.get();
        }
    }
    return nullptr;
}

void Runtime::DestroySubsystems() {
    // One at a time, newest first, each taken out before its destructor runs: while it goes it is no
    // longer found, and one that a destructor makes after all is destroyed in its turn.
    while (!m_Subsystems.empty()) {
        auto object = std::move(m_Subsystems.back().object);
        m_Subsystems.pop_back();
        object.reset();
    }
}

// ---- hooks ----

template <class F> void Runtime::Invoke(ScreenObject& object, const char* hookName, F&& call) {
    try {
        call();
    } catch (...) {
        Base::Log::Error(std::string("[ScreenObject.") + hookName + "] \"" + object.Name() +
                         "\" failed: " + CurrentExceptionText());
    }
}

void Runtime::RunStarts() {
    while (!m_PendingStart.empty()) {
        // Taking the whole queue lets a Start hook queue more objects without disturbing the loop.
        // The outer loop then starts those too, still ahead of this frame's Update.
        auto pending = std::exchange(m_PendingStart, {});
        for (ObjectId id : pending) {
            ScreenObject* object = ObjectRegistry::Find(id);
            // The registry serves the whole process, so an object found there may belong to
            // another runtime.
            if (object == nullptr || object->m_Runtime != this) {
                continue;
            }
            object->m_StartQueued = false;
            if (object->m_Started || object->m_Destroyed || !object->m_Enabled) {
                continue; // a disabled object is queued again when it is enabled
            }
            // Set before the call, so a Start that throws is not repeated, nor is one that hides
            // and shows its own object.
            object->m_Started = true;
            Invoke(*object, "Start", [object] { object->Start(); });
        }
    }
}

void Runtime::RunHook(Hook hook, const char* hookName) {
    // Collect first: hooks may add, move or destroy objects. Nothing is freed before the destroy
    // phase, so the pointers stay valid for the whole pass.
    m_HookTargets.clear();
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            root->ForEachPreOrder(false, [this](ScreenObject& object) {
                if (object.m_Started && object.m_Enabled && !object.m_Destroyed) {
                    m_HookTargets.push_back(&object);
                }
                return true;
            });
        }
    }
    // The list moves to a local, so a nested pass cannot clear it while it is being walked. It is
    // put back at the end to reuse its storage.
    auto targets = std::move(m_HookTargets);
    for (ScreenObject* object : targets) {
        // Checked again because an earlier hook in this pass may have disabled or destroyed the
        // object.
        if (object->m_Enabled && !object->m_Destroyed) {
            Invoke(*object, hookName, [object, hook] { (object->*hook)(); });
        }
    }
    m_HookTargets = std::move(targets);
}

void Runtime::DeliverToLiveObjects(const std::function<void(ScreenObject&)>& deliver, const char* hookName) {
    std::vector<ScreenObject*> targets;
    ForEachObject(true, [&](ScreenObject& object) {
        // Unlike RunHook, this does not look at m_Enabled: an object that has had its Awake is
        // told even while it is hidden.
        if (object.m_Awoken) {
            targets.push_back(&object);
        }
    });
    for (ScreenObject* object : targets) {
        if (!object->m_Destroyed) {
            Invoke(*object, hookName, [&] { deliver(*object); });
        }
    }
}

void Runtime::SetPaused(bool paused) {
    if (paused == m_Paused) {
        return;
    }
    // Set before delivery, so a hook that calls SetPaused with the same value returns at once
    // instead of delivering again.
    m_Paused = paused;
    DeliverToLiveObjects([paused](ScreenObject& object) { object.OnApplicationPause(paused); },
                         "OnApplicationPause");
}

void Runtime::Quit() {
    if (m_QuitRequested) {
        return;
    }
    // Set first, so a hook that calls Quit again returns at once. Run reads the flag between
    // frames, so the current frame still finishes.
    m_QuitRequested = true;
    DeliverToLiveObjects([](ScreenObject& object) { object.OnApplicationQuit(); }, "OnApplicationQuit");
}

void Runtime::RequestClose() {
    // Newest first; a copy, since a guard may add or remove guards.
    const auto guards = m_CloseGuards;
    for (auto it = guards.rbegin(); it != guards.rend(); ++it) {
        // A guard that returns true takes the request: older guards are not asked and Quit is not
        // called. An empty guard is passed over.
        if (it->second && it->second()) {
            return;
        }
    }
    Quit();
}

Runtime::CloseGuardId Runtime::AddCloseGuard(std::function<bool()> guard) {
    const CloseGuardId id = m_NextCloseGuard++;
    m_CloseGuards.emplace_back(id, std::move(guard));
    return id;
}

void Runtime::RemoveCloseGuard(CloseGuardId id) {
    std::erase_if(m_CloseGuards, [id](const auto& entry) { return entry.first == id; });
}

// ---- lifecycle ----

void Runtime::OnObjectAttached(ScreenObject& object) {
    // An object that arrives under a destroyed parent, or as a root of an unloading scene, is
    // marked destroyed at once and gets no Awake. Only a root is queued, because a child leaves
    // together with its parent.
    bool doomed = object.m_Parent != nullptr ? object.m_Parent->m_Destroyed
                                             : (object.m_Scene != nullptr && object.m_Scene->m_Unloading);
    if (doomed) {
        object.m_Destroyed = true;
        if (object.m_Parent == nullptr) {
            QueueDestroy(object);
        }
        return;
    }
    // While a BuildScope is open, Awake waits, so that it runs once the tree being built is in
    // place.
    if (m_BuildDepth > 0) {
        QueueAwake(object);
        return;
    }
    SyncOne(object);
}

void Runtime::QueueAwake(ScreenObject& object) {
    // The flag keeps an id from entering the queue twice.
    if (!object.m_AwakeQueued) {
        object.m_AwakeQueued = true;
        m_PendingAwake.push_back(object.m_Id);
    }
}

void Runtime::QueueStart(ScreenObject& object) {
    if (!object.m_Started && !object.m_StartQueued) {
        object.m_StartQueued = true;
        m_PendingStart.push_back(object.m_Id);
    }
}

void Runtime::SyncActivation(ScreenObject& subtreeRoot) {
    // Listed before any hook runs, since the hooks called by SyncOne may change the tree being
    // walked.
    std::vector<ScreenObject*> subtree;
    subtreeRoot.ForEachPreOrder(true, [&](ScreenObject& object) {
        subtree.push_back(&object);
        return true;
    });
    for (ScreenObject* object : subtree) {
        SyncOne(*object);
    }
}

void Runtime::SyncOne(ScreenObject& object) {
    // Destroyed objects keep their state until the destroy phase, which disables them.
    if (object.m_Destroyed) {
        return;
    }
    // An inactive object that was never enabled gets no hook here; its Awake waits until it first
    // becomes active.
    if (!object.ActiveInHierarchy()) {
        if (object.m_Enabled) {
            object.m_Enabled = false;
            Invoke(object, "OnDisable", [&] { object.OnDisable(); });
        }
        return;
    }
    if (!object.m_Awoken) {
        if (m_BuildDepth > 0) {
            QueueAwake(object);
            return;
        }
        // Set before the call, so a SetActive inside Awake does not run Awake a second time.
        object.m_Awoken = true;
        Invoke(object, "Awake", [&] { object.Awake(); });
        // Awake may have destroyed or hidden the object, or enabled it through a nested SetActive.
        if (object.m_Destroyed || object.m_Enabled || !object.ActiveInHierarchy()) {
            return;
        }
    }
    if (!object.m_Enabled) {
        object.m_Enabled = true;
        // QueueStart ignores an object that has already started, so hiding and showing it repeats
        // OnEnable but not Start.
        QueueStart(object);
        Invoke(object, "OnEnable", [&] { object.OnEnable(); });
    }
}

void Runtime::ProcessPendingAwakes() {
    while (!m_PendingAwake.empty()) {
        auto pending = std::exchange(m_PendingAwake, {});
        for (ObjectId id : pending) {
            ScreenObject* object = ObjectRegistry::Find(id);
            if (object == nullptr || object->m_Runtime != this) {
                continue;
            }
            object->m_AwakeQueued = false;
            SyncOne(*object);
        }
    }
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : m_Runtime(runtime) {
    ++m_Runtime.m_BuildDepth;
}

Runtime::BuildScope::~BuildScope() {
    // Scopes nest: as the depth goes 2, 1, 0, only the outermost one drains the queue. The depth
    // is already 0 by then, so SyncOne runs the Awakes instead of queueing them again.
    if (--m_Runtime.m_BuildDepth == 0) {
        m_Runtime.ProcessPendingAwakes();
    }
}

void Runtime::QueueDestroy(ScreenObject& top) {
    m_DestroyQueue.push_back(top.m_Id);
}

void Runtime::ProcessDestroys() {
    // A nested call can return at once, since the loop of the outer call also picks up whatever
    // its hooks add to the queue.
    if (m_ProcessingDestroys) {
        return;
    }
    m_ProcessingDestroys = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_ProcessingDestroys};

    while (!m_DestroyQueue.empty()) {
        auto queue = std::exchange(m_DestroyQueue, {});
        for (ObjectId id : queue) {
            ScreenObject* object = ObjectRegistry::Find(id);
            if (object == nullptr || object->m_Runtime != this) {
                continue;
            }
            if (object->m_Parent != nullptr && object->m_Parent->m_Destroyed) {
                continue; // leaves with its destroyed ancestor
            }
            DestroyNow(*object);
        }
    }
}

void Runtime::DestroyNow(ScreenObject& top) {
    // Children first, in sibling order, then the parent: a child's OnDestroy can still reach its
    // parent, and nothing is freed until every hook of the subtree has run.
    std::vector<ScreenObject*> order;
    std::function<void(ScreenObject&)> collect = [&](ScreenObject& object) {
        for (auto& child : object.m_Children) {
            collect(*child);
        }
        order.push_back(&object);
    };
    collect(top);

    for (ScreenObject* object : order) {
        // An object's destroy hooks run once, even if it is met again as part of another subtree.
        if (object->m_DestroyHooksDone) {
            continue;
        }
        object->m_DestroyHooksDone = true;
        // Steps stop before the hooks, so none owned by this object resumes after its OnDestroy.
        m_Steps.StopOwnedBy(object->m_Id);
        if (object->m_Enabled) {
            object->m_Enabled = false;
            Invoke(*object, "OnDisable", [object] { object->OnDisable(); });
        }
        // An object that never had its Awake gets no OnDestroy, so the two stay paired.
        if (object->m_Awoken) {
            Invoke(*object, "OnDestroy", [object] { object->OnDestroy(); });
        }
    }

    // Ownership leaves the parent's or the scene's list first and the subtree is freed afterwards,
    // so no destructor runs while that list is being changed.
    std::unique_ptr<ScreenObject> owned;
    if (ScreenObject* parent = top.m_Parent) {
        auto& siblings = parent->m_Children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &top; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = top.m_Scene->ReleaseRoot(top);
    }
    owned.reset();
}

} // namespace Talvorn::Engine
