#include "app/AppScenes.h"

#include "boot/BootApp.h"
#include "boot/BootSceneInitializer.h"
#include "boot/InitializeEnd.h"
#include "boot/MainThreadDispatcher.h"
#include "boot/PersistentRoot.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "localization/LocalizeManager.h"
#include "notifications/NotificationManager.h"
#include "savedata/SaveDataManager.h"

#include <string>

namespace Talvorn::App {

using Engine::Ref;
using Engine::ScreenObject;

namespace {

void BuildBootScene(Engine::Scene& scene, const AppSceneHooks& hooks) {
    auto& services = scene.AddRoot<Marrowgate::Boot::PersistentRoot>("Services");
    services.m_RootKey = std::string(kServicesRootKey);
    services.AddChild<Marrowgate::Boot::MainThreadDispatcher>("MainThreadDispatcher");
    auto& saveDataManager = services.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
    // The store: loads the four save files (or creates them on first boot); InitializeEnd asks it whether
    // this is the first boot.
    auto& database = services.AddChild<Marrowgate::Data::Database>("Database");
    // The texts of the device's language; every later screen reads them.
    auto& localizeManager = services.AddChild<Marrowgate::Localization::LocalizeManager>("LocalizeManager");
    // Reminders: asks for the notification permission, then schedules the local events' reminders.
    auto& notificationManager =
        services.AddChild<Marrowgate::Notifications::NotificationManager>("NotificationManager");
    // Calendars and events of both kinds; checks device access and reads the calendar list in its step.
    auto& deviceCalendarManager =
        services.AddChild<Marrowgate::Data::DeviceCalendarManager>("DeviceCalendarManager");

    // Lives in the boot scene only: it has nothing to keep once the boot has run.
    auto& bootApp = scene.AddRoot<Marrowgate::Boot::BootApp>("BootApp");

    // The order matters: the scheduler exists before the store loads through it; every step that reads
    // stored data runs after the store; the texts are loaded before the next scene.
    auto& initializer = scene.AddRoot<Marrowgate::Boot::BootSceneInitializer>("BootSceneInitializer");
    initializer.m_Initializables = {
        Ref<ScreenObject>::From(&bootApp),
        Ref<ScreenObject>::From(&saveDataManager),
        Ref<ScreenObject>::From(&database),
        Ref<ScreenObject>::From(&localizeManager),
        // After the store: an unreadable reminder table is rebuilt from the stored events.
        Ref<ScreenObject>::From(&notificationManager),
    };
    if (hooks.addServices) {
        for (ScreenObject* step : hooks.addServices(services)) {
            initializer.m_Initializables.push_back(Ref<ScreenObject>::From(step));
        }
    }
    initializer.m_Initializables.push_back(Ref<ScreenObject>::From(&deviceCalendarManager));
    initializer.m_NextSceneName = std::string(kLaunchScene);
}

void BuildLaunchScene(Engine::Scene& scene) {
    scene.AddRoot<Marrowgate::Boot::InitializeEnd>("InitializeEnd");
}

} // namespace

void RegisterAppScenes(Engine::Runtime& runtime, const AppSceneHooks& hooks) {
    runtime.RegisterScene(std::string(kBootScene),
                          [hooks](Engine::Scene& scene) { BuildBootScene(scene, hooks); });
    runtime.RegisterScene(std::string(kLaunchScene), BuildLaunchScene);
    if (!hooks.buildPage) {
        return;
    }
    using Marrowgate::Boot::InitializeEnd;
    const std::pair<const char*, StartOutcome> pages[] = {
        {InitializeEnd::kMainScene, StartOutcome::Booted},
        {InitializeEnd::kFirstSetupScene, StartOutcome::FirstBoot},
        {Marrowgate::Boot::BootSceneInitializer::kErrorScene, StartOutcome::BootFailed},
    };
    for (const auto& [name, outcome] : pages) {
        runtime.RegisterScene(
            name, [outcome, build = hooks.buildPage](Engine::Scene& scene) { build(scene, outcome); });
    }
}

bool TickThroughBoot(Engine::Runtime& runtime, int maxFrames) {
    bool ended = false;
    for (int frame = 0; frame < maxFrames && !ended; ++frame) {
        runtime.Tick();
        auto* initializer = runtime.FindObjectOfType<Marrowgate::Boot::BootSceneInitializer>();
        ended = initializer == nullptr || (initializer->HasStarted() && !initializer->BootRun().IsRunning());
    }
    // Let the next scene start, so that its start hook routes on.
    for (int i = 0; i < 3; ++i) {
        runtime.Tick();
    }
    using Marrowgate::Boot::InitializeEnd;
    const bool routedOn = runtime.FindScene(kLaunchScene) != nullptr ||
                          runtime.FindScene(InitializeEnd::kMainScene) != nullptr ||
                          runtime.FindScene(InitializeEnd::kFirstSetupScene) != nullptr;
    return ended && routedOn &&
           runtime.FindScene(Marrowgate::Boot::BootSceneInitializer::kErrorScene) == nullptr;
}

} // namespace Talvorn::App
