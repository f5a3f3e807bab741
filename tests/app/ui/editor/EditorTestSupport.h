#pragma once

// The event editor over the booted app: the real store and texts, the month screen, and a desktop calendar
// folder with one writable device calendar, in a temporary folder, on a headless host at a fixed time,
// locale and zone. The editor's panels are fakes that edit the work copy the way the real panels do, and
// the dialogs are answered through the headless dialog service.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/editor/EditEventPanels.h"
#include "app/ui/editor/EditEventWindow.h"
#include "data/Database.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "desktop/DesktopPlugins.h"
#include "device/DeviceCalendarManager.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/render/TextContext.h"
#include "frame/MainCanvas.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "support/FirstStart.h"
#include "support/TemporaryDirectory.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace EditorTest {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Dialog::eDialogButton;
using Marrowgate::Dialog::HeadlessDialogWrapper;
using Marrowgate::EventEditor::EditEventPanels;
using Marrowgate::EventEditor::EditEventWindow;
using Marrowgate::MonthCalendar::Calendar;
using Talvorn::Engine::HeadlessHost;
using Talvorn::Engine::NodeQuery;
using Talvorn::Platform::DateTime;

inline constexpr const char* kLocal = "local_000";
inline constexpr const char* kWork = "work";

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

inline EventData MakeEvent(const std::string& title, int day, int startHour, int endHour) {
    EventData event;
    event.SetTitle(title);
    event.SetCalendarID(kLocal);
    event.SetupDate(Period(2026, 3, day, startHour, 0, endHour, 0));
    return event;
}

class EditorApp {
public:
    // `height`: of the window, in pixels (1080 wide).
    explicit EditorApp(const std::string& locale = "en-US", int height = 2340)
        : m_Locale(locale), host(runtime, 1080, height) {
        m_Calendars = m_Scratch.path() / "calendars";
        WriteFile(m_Calendars / kWork / "displayname", "Work");
        WriteFile(m_Calendars / kWork / "color", "#1E88E5");
        m_Store = std::make_shared<Talvorn::Platform::Desktop::VdirCalendarStore>(m_Calendars);
        m_Plugins = std::make_shared<Talvorn::Platform::PluginFactory>();
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*m_Plugins, m_Store);
        m_PluginScope.emplace(m_Plugins);
        EditEventPanels::SetCurrent(panels);

        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.LoadScene(Talvorn::App::kBootScene);
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
            TestSupport::PassLandingPage(runtime);
        }
        EXPECT_TRUE(Database::IsLoaded());
        host.Frames(5);
        m_DialogScope.emplace(dialogs);
        Database::applicationSetting().SetUseDeviceCalendar(true);
        manager().LoadCalendars();
        if (Calendar* month = calendar()) {
            month->UpdateDispAll(true);
        }
        // The warm-up editor has come and gone.
        host.Wait(1.0);
    }
    ~EditorApp() {
        runtime.Quit();
        runtime.Tick();
        EditEventPanels::SetCurrent({});
        Talvorn::Engine::TextContext::Instance().SetLanguage(m_Language);
    }
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    DeviceCalendarManager& manager() { return *DeviceCalendarManager::Instance(); }
    Calendar* calendar() { return runtime.FindObjectOfType<Calendar>(); }
    EditEventWindow* editor() {
        for (EditEventWindow* window : runtime.FindObjectsOfType<EditEventWindow>()) {
            if (!window->IsHiding()) {
                return window;
            }
        }
        return nullptr;
    }
    const std::filesystem::path& calendarsFolder() const { return m_Calendars; }
    Marrowgate::Data::EventAdditionalDataLinker& linker() {
        return Database::localData().eventAdditionalDataLinker();
    }

    // Opens an event the way the day detail does, and lets the rows come.
    EditEventWindow& Open(const EventData& event) {
        InstallPanels();
        EditEventWindow& window = EditEventWindow::Show(
            *Talvorn::Frame::MainCanvas::safeArea(), event, [this] { ++ended; },
            [this](const std::vector<EventData>& events, bool reload) {
                if (Calendar* month = calendar()) {
                    month->UpdateDisp(events, reload);
                }
            });
        host.Wait(0.8);
        EXPECT_TRUE(window.IsLoadDone());
        return window;
    }
    // Every editor opened from now on uses `panels`.
    void InstallPanels() { EditEventPanels::SetCurrent(panels); }
    // The first event on that March day with that title, as the day detail lists it (an occurrence of a
    // series as that occurrence).
    std::optional<EventData> Find(int day, const std::string& title) {
        for (const EventData& event : manager().GetDisplayEvents(DateTime(2026, 3, day)).events) {
            if (event.title() == title) {
                return event;
            }
        }
        return std::nullopt;
    }

    NodeQuery Query() { return NodeQuery(runtime, host.CanvasSize()); }
    bool Shows(std::string_view text) { return !Query().WithText(text).empty(); }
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
        host.Wait(0.5);
        return true;
    }
    // The newest open dialog's title key, or "" without one.
    std::string OpenDialog() const {
        const auto* top = dialogs->TopOpen();
        return top != nullptr ? top->titleKey : std::string();
    }
    void Answer(eDialogButton button) {
        dialogs->PressTop(button);
        host.Wait(0.5);
    }

private:
    // Order matters: the folders, locale, clock and plugins outlive the runtime.
    Talvorn::Testing::TemporaryDirectory m_Scratch;
    Talvorn::Platform::PosixFileSystem m_Files;
    bool m_DataFolder = std::filesystem::create_directories(m_Scratch.path() / "data");
    Talvorn::Platform::ScopedEnvironment m_Env{m_Files, (m_Scratch.path() / "data").string()};
    std::string m_Locale;
    Talvorn::Platform::ScopedDeviceLocaleOverride m_LocaleScope{m_Locale};
    Talvorn::Platform::ScopedDeviceTimeZoneOverride m_Zone{"Asia/Tokyo"};
    Talvorn::Platform::ScopedClockOverride m_Clock{
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2026, 3, 5, 8, 0))};
    std::string m_Language = Talvorn::Engine::TextContext::Instance().Language();
    std::filesystem::path m_Calendars;
    std::shared_ptr<Talvorn::Platform::Desktop::VdirCalendarStore> m_Store;
    std::shared_ptr<Talvorn::Platform::PluginFactory> m_Plugins;
    std::optional<Talvorn::Platform::ScopedPluginFactoryOverride> m_PluginScope;
    std::optional<Marrowgate::Dialog::ScopedDialogWrapperOverride> m_DialogScope;

public:
    // Set before the app boots; a test changes them before it opens an editor.
    EditEventPanels panels;
    std::shared_ptr<HeadlessDialogWrapper> dialogs = std::make_shared<HeadlessDialogWrapper>();
    int ended = 0;
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    HeadlessHost host;
};

} // namespace EditorTest
