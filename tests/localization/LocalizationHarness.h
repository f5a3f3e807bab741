#pragma once

// A runtime with a booted LocalizeManager for a forced device locale, the real text tables and the
// desktop (ICU) plugin. One harness is one run of the app.

#include "boot/BootInitializeContext.h"
#include "desktop/DesktopPlugins.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "localization/LocalizeManager.h"
#include "platform/AssetsDirectory.h"
#include "platform/DeviceLocale.h"
#include "platform/plugin/PluginFactory.h"
#include "support/RuntimeDriver.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace LocalizationTest {

// The desktop plugin classes as the current factory, for the lifetime of the object.
class DesktopPluginScope {
public:
    DesktopPluginScope() : m_Override(MakeFactory()) {}

private:
    static std::shared_ptr<Talvorn::Platform::PluginFactory> MakeFactory() {
        auto factory = std::make_shared<Talvorn::Platform::PluginFactory>();
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*factory);
        return factory;
    }
    Talvorn::Platform::ScopedPluginFactoryOverride m_Override;
};

class LocalizeHarness {
public:
    explicit LocalizeHarness(const std::string& locale, std::string assets = TALVORN_ASSETS_DIR)
        : m_Locale(locale) {
        Talvorn::Platform::SetAssetsDirectory(assets);
        runtime.RegisterScene("Localize", [](Talvorn::Engine::Scene& scene) {
            auto& root = scene.AddRoot<Talvorn::Engine::ScreenObject>("Services");
            root.AddChild<Marrowgate::Localization::LocalizeManager>("LocalizeManager");
        });
        runtime.LoadScene("Localize");
        runtime.Tick();
    }
    ~LocalizeHarness() {
        if (!runtime.IsQuitting()) {
            runtime.Quit();
        }
        runtime.Tick();
        Talvorn::Platform::SetAssetsDirectory({});
    }
    LocalizeHarness(const LocalizeHarness&) = delete;
    LocalizeHarness& operator=(const LocalizeHarness&) = delete;

    Marrowgate::Localization::LocalizeManager& manager() {
        return *Marrowgate::Localization::LocalizeManager::Instance();
    }

    // Runs the boot step; true when it reported no error.
    bool Boot() {
        auto& service = manager();
        const auto handle = service.StartStep(service.Initialize(context));
        EXPECT_TRUE(Talvorn::Testing::TickUntil(runtime, [&] { return !handle.IsRunning(); }));
        return !context.hasError;
    }

    Talvorn::Platform::ScopedDeviceLocaleOverride m_Locale;
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    Marrowgate::Boot::BootInitializeContext context;
};

} // namespace LocalizationTest
