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
#include "savedata/SaveDataManager.h"

#include <string>

namespace Talvorn::App {

using Engine::Ref;
using Engine::ScreenObject;

namespace {

void BuildBootScene(Engine::Scene& scene) {
    auto& services = scene.AddRoot<Marrowgate::Boot::PersistentRoot>("Services");
    services.m_RootKey = std::string(kServicesRootKey);
    services.AddChild<Marrowgate::Boot::MainThreadDispatcher>("MainThreadDispatcher");
    auto& saveDataManager = services.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
    // The store: loads the four save files (or creates them on first boot); InitializeEnd asks it whether
    // this is the first boot.
    auto& database = services.AddChild<Marrowgate::Data::Database>("Database");
    // The texts of the device's language; every later screen reads them.
    auto& localizeManager = services.AddChild<Marrowgate::Localization::LocalizeManager>("LocalizeManager");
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
        Ref<ScreenObject>::From(&deviceCalendarManager),
    };
    initializer.m_NextSceneName = std::string(kLaunchScene);
}

void BuildLaunchScene(Engine::Scene& scene) {
    scene.AddRoot<Marrowgate::Boot::InitializeEnd>("InitializeEnd");
}

} // namespace

void RegisterAppScenes(Engine::Runtime& runtime) {
    runtime.RegisterScene(std::string(kBootScene), BuildBootScene);
    runtime.RegisterScene(std::string(kLaunchScene), BuildLaunchScene);
}

} // namespace Talvorn::App
