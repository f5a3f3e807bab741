#pragma once

// The editor's panels in a booted app: the real store, texts and dialog layer, the desktop plugins on an
// empty calendar folder, a fixed locale and zone, on a headless host. The panels open over a screen of
// their own, as the event editor will show them.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "calendar/EventData.h"
#include "calendar/Period.h"
#include "data/Database.h"
#include "desktop/DesktopPlugins.h"
#include "engine/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "engine/render/TextLabel.h"
#include "frame/dialog/Dialog.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EditorPanelTest {

using Marrowgate::Data::Database;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Talvorn::Engine::HeadlessHost;
using Talvorn::Engine::NodeQuery;
using Talvorn::Platform::DateTime;

// A timed event on one day or across days.
inline EventData MakeEvent(Period period) {
    EventData event;
    event.SetTitle("Night shift");
    event.SetCalendarID("local_000");
    event.SetupDate(period);
    return event;
}

inline Period Timed(int y, int m, int d, int sh, int smin, int ey, int em, int ed, int eh, int emin) {
    Period period;
    period.startYear = y;
    period.startMonth = m;
    period.startDay = d;
    period.startHour = sh;
    period.startMinutes = smin;
    period.endYear = ey;
    period.endMonth = em;
    period.endDay = ed;
    period.endHour = eh;
    period.endMinutes = emin;
    return period;
}

class EditorScreen {
public:
    // With `ownScreen` off the panels open over the month screen the boot ends on.
    explicit EditorScreen(const std::string& locale = "en-US", bool ownScreen = true) : m_Locale(locale) {
        const std::filesystem::path calendars = m_Scratch.path() / "calendars";
        std::filesystem::create_directories(calendars);
        m_Store = std::make_shared<Talvorn::Platform::Desktop::VdirCalendarStore>(calendars);
        m_Plugins = std::make_shared<Talvorn::Platform::PluginFactory>();
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*m_Plugins, m_Store);
        m_PluginScope.emplace(m_Plugins);

        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.RegisterScene("Editor", [](Talvorn::Engine::Scene& scene) {
            auto& screen = scene.AddRoot<Talvorn::Engine::ScreenObject>("EditorScreen");
            screen.Layout().Stretch();
        });
        runtime.LoadScene(Talvorn::App::kBootScene);
        for (int frame = 0; frame < 600 && runtime.FindScene("FirstSetup") == nullptr &&
                            runtime.FindScene("Main") == nullptr;
             ++frame) {
            host.Frames(1);
        }
        EXPECT_TRUE(Database::IsLoaded());
        if (ownScreen) {
            runtime.LoadScene("Editor");
        } else {
            // Over the month: past the first start's text size page.
            for (int frame = 0; frame < 600 && runtime.FindScene("Main") == nullptr; ++frame) {
                TestSupport::PassLandingPage(runtime);
                host.Frames(1);
            }
        }
        host.Frames(2);
    }
    ~EditorScreen() {
        runtime.Quit();
        runtime.Tick();
        Talvorn::Engine::TextContext::Instance().SetLanguage(m_Language);
    }
    EditorScreen(const EditorScreen&) = delete;
    EditorScreen& operator=(const EditorScreen&) = delete;

    NodeQuery Query() { return NodeQuery(runtime, host.CanvasSize()); }
    // Taps the one visible, tappable node of that name, as a script's tap-name does.
    bool TapName(std::string_view name) {
        const NodeQuery query = Query();
        return TapOne(query.Targets(query.WithName(name)));
    }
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
    static Talvorn::Engine::Vector2 CentreOf(const Talvorn::Engine::ScreenObject& object) {
        const auto& rect = object.Layout().screenRect;
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }
    void Tap(const Talvorn::Engine::ScreenObject& object) {
        host.Tap(CentreOf(object));
        host.Frames(2);
    }
    // The drawn dialog on screen, or null.
    Marrowgate::Dialog::Dialog* ShownDialog() {
        for (auto* dialog : runtime.FindObjectsOfType<Marrowgate::Dialog::Dialog>()) {
            if (!dialog->IsDestroyed()) {
                return dialog;
            }
        }
        return nullptr;
    }
    void Shoot(const std::string& name) {
        const char* folder = std::getenv("TALVORN_SHOTS_DIR");
        if (folder != nullptr) {
            EXPECT_TRUE(host.Shot(std::string(folder) + "/" + name + ".png"));
        }
    }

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

} // namespace EditorPanelTest
