#pragma once

// Test scenes for the boot pipeline: a "Boot" scene with a keyed service root (BootApp, a fake store,
// a fake scheduler, the dispatcher) and the BootSceneInitializer, a "Next" scene with InitializeEnd,
// and empty "Main", "FirstSetup" and "BootError" scenes.

#include "boot/BootApp.h"
#include "boot/BootSceneInitializer.h"
#include "boot/IBootInitializable.h"
#include "boot/IFirstBootSource.h"
#include "boot/InitializeEnd.h"
#include "boot/MainThreadDispatcher.h"
#include "boot/PersistentRoot.h"
#include "boot/Singleton.h"
#include "engine/Awaitables.h"
#include "engine/Runtime.h"

#include <functional>
#include <string>
#include <vector>

namespace Marrowgate::Boot::Testing {

using Talvorn::Engine::NextFrame;
using Talvorn::Engine::Ref;
using Talvorn::Engine::Runtime;
using Talvorn::Engine::Scene;
using Talvorn::Engine::ScreenObject;
using Talvorn::Engine::Step;

// What the fake services did, across the whole test.
struct BootTrace {
    static inline std::vector<std::string> events;
};

// How a fake step behaves.
struct StepScript {
    int frames = 0;            // frames to wait before finishing
    std::string error;         // set through the context when not empty
    bool throws = false;       // throw instead of finishing
    bool destroyOwner = false; // the service destroys itself mid-step
};

template <class Self> class FakeService : public Singleton<Self>, public IBootInitializable {
public:
    StepScript script;

    Step Initialize(BootInitializeContext& context) override {
        BootTrace::events.push_back(this->Name() + ".Initialize");
        if (script.destroyOwner) {
            ScreenObject::Destroy(this);
        }
        for (int i = 0; i < script.frames || script.destroyOwner; ++i) {
            co_await NextFrame{};
        }
        if (script.throws) {
            throw std::runtime_error("disk on fire");
        }
        if (!script.error.empty()) {
            context.SetError(script.error);
        }
        BootTrace::events.push_back(this->Name() + ".Initialized");
    }

protected:
    void InitializeOnAwake() override { BootTrace::events.push_back(this->Name() + ".InitializeOnAwake"); }
    void FinalizeOnDestroy() override { BootTrace::events.push_back(this->Name() + ".FinalizeOnDestroy"); }
};

class FakeStore : public FakeService<FakeStore>, public IFirstBootSource {
public:
    static inline bool firstBoot = false;
    bool IsFirstBoot() const override { return firstBoot; }
};

class FakeScheduler : public FakeService<FakeScheduler> {};

// Settings of the "Boot" scene that a test may change before loading it.
struct BootSceneConfig {
    StepScript store;
    StepScript scheduler;
    std::string nextScene = "Next";
    std::string errorScene = "BootError";
    // Extra list elements put before the services (to test skipping).
    std::function<void(Scene&, std::vector<Ref<ScreenObject>>&)> extraElements;
};

inline void RegisterBootScenes(Runtime& runtime, BootSceneConfig& config) {
    runtime.RegisterScene("Boot", [&config](Scene& scene) {
        auto& services = scene.AddRoot<PersistentRoot>("Services");
        services.m_RootKey = "services";
        auto& app = services.AddChild<BootApp>("BootApp");
        auto& scheduler = services.AddChild<FakeScheduler>("Scheduler");
        scheduler.script = config.scheduler;
        auto& store = services.AddChild<FakeStore>("Store");
        store.script = config.store;
        services.AddChild<MainThreadDispatcher>("MainThreadDispatcher");

        auto& initializer = scene.AddRoot<BootSceneInitializer>("BootSceneInitializer");
        if (config.extraElements) {
            config.extraElements(scene, initializer.m_Initializables);
        }
        initializer.m_Initializables.push_back(Ref<ScreenObject>::From(app));
        initializer.m_Initializables.push_back(Ref<ScreenObject>::From(scheduler));
        initializer.m_Initializables.push_back(Ref<ScreenObject>::From(store));
        initializer.m_NextSceneName = config.nextScene;
        initializer.m_ErrorSceneName = config.errorScene;
    });
    runtime.RegisterScene("Next", [](Scene& scene) { scene.AddRoot<InitializeEnd>("InitializeEnd"); });
    for (std::string name : {"Main", "FirstSetup", "BootError"}) {
        runtime.RegisterScene(name, [name](Scene& scene) { scene.AddRoot<ScreenObject>(name + "Root"); });
    }
}

inline bool IsLoaded(const Runtime& runtime, std::string_view scene) {
    return runtime.FindScene(scene) != nullptr;
}

} // namespace Marrowgate::Boot::Testing
