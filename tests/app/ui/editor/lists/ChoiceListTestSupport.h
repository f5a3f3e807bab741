#pragma once

// The choice lists over a booted app: the real store and texts, the local calendar, and a desktop
// calendar folder with a calendar that takes changes ("Work"), a read-only one ("Team") and a holiday
// calendar, all in a temporary folder, on a headless host in a fixed locale and zone. The lists open
// over a plain screen of their own.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace ChoiceListTest {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Talvorn::Engine::HeadlessHost;
using Talvorn::Engine::NodeQuery;

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class ListScreen {
public:
    explicit ListScreen(const std::string& locale = "en-US") : m_Locale(locale) {
        const std::filesystem::path calendars = m_Scratch.path() / "calendars";
        WriteFile(calendars / "work" / "displayname", "Work");
        WriteFile(calendars / "work" / "color", "#1E88E5");
        WriteFile(calendars / "team" / "displayname", "Team");
        WriteFile(calendars / "team" / "color", "#43A047");
        WriteFile(calendars / "team" / "readonly", "");
        WriteFile(calendars / "holidays" / "displayname", "Holidays");
        WriteFile(calendars / "holidays" / "color", "#D32F2F");
        WriteFile(calendars / "holidays" / "holiday", "");
        WriteFile(calendars / "holidays" / "readonly", "");
        m_Store = std::make_shared<Talvorn::Platform::Desktop::VdirCalendarStore>(calendars);
        m_Plugins = std::make_shared<Talvorn::Platform::PluginFactory>();
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*m_Plugins, m_Store);
        m_PluginScope.emplace(m_Plugins);

        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.RegisterScene("Lists", [](Talvorn::Engine::Scene& scene) {
            auto& screen = scene.AddRoot<Talvorn::Engine::ScreenObject>("Screen");
            screen.Layout().Stretch();
        });
        runtime.LoadScene(Talvorn::App::kBootScene);
        for (int frame = 0; frame < 600 && runtime.FindScene("FirstSetup") == nullptr &&
                            runtime.FindScene("Main") == nullptr;
             ++frame) {
            host.Frames(1);
        }
        EXPECT_TRUE(Database::IsLoaded());
        Database::applicationSetting().SetUseDeviceCalendar(true);
        Database::applicationSetting().SetDisplayHolidays(true);
        DeviceCalendarManager::Instance()->LoadCalendars();
        runtime.LoadScene("Lists");
        host.Frames(2);
    }
    ~ListScreen() {
        runtime.Quit();
        runtime.Tick();
        Talvorn::Engine::TextContext::Instance().SetLanguage(m_Language);
    }
    ListScreen(const ListScreen&) = delete;
    ListScreen& operator=(const ListScreen&) = delete;

    template <class T> T* Find() { return runtime.FindObjectOfType<T>(); }

    NodeQuery Query() { return NodeQuery(runtime, host.CanvasSize()); }
    // Taps the one visible, tappable node of that name path, as a script's tap-name does.
    bool TapName(std::string_view name) {
        const NodeQuery query = Query();
        return TapOne(query.Targets(query.WithName(name)));
    }
    // The same by the drawn text, as tap-text does.
    bool TapText(std::string_view text) {
        const NodeQuery query = Query();
        return TapOne(query.Targets(query.WithText(text)));
    }
    bool TapOne(const std::vector<NodeQuery::Target>& targets) {
        if (targets.size() != 1) {
            return false;
        }
        host.Tap(targets.front().point);
        host.Frames(2);
        return true;
    }
    Talvorn::Engine::Vector2 CentreOf(const Talvorn::Engine::ScreenObject& object) {
        const auto& rect = object.Layout().screenRect;
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    // Long enough for every row of a long list to have come in, or for a closing panel to be gone.
    void Settle() { host.Wait(1.0); }

private:
    // Order matters: the folders, locale and plugins outlive the runtime.
    Talvorn::Testing::TemporaryDirectory m_Scratch;
    Talvorn::Platform::PosixFileSystem m_Files;
    bool m_DataFolder = std::filesystem::create_directories(m_Scratch.path() / "data");
    Talvorn::Platform::ScopedEnvironment m_Env{m_Files, (m_Scratch.path() / "data").string()};
    std::string m_Locale;
    Talvorn::Platform::ScopedDeviceLocaleOverride m_LocaleScope{m_Locale};
    Talvorn::Platform::ScopedDeviceTimeZoneOverride m_Zone{"Asia/Tokyo"};
    std::string m_Language = Talvorn::Engine::TextContext::Instance().Language();
    std::shared_ptr<Talvorn::Platform::Desktop::VdirCalendarStore> m_Store;
    std::shared_ptr<Talvorn::Platform::PluginFactory> m_Plugins;
    std::optional<Talvorn::Platform::ScopedPluginFactoryOverride> m_PluginScope;

public:
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    HeadlessHost host{runtime};
};

} // namespace ChoiceListTest
