#pragma once

// The day detail panel in a booted app: the real store and texts, the local calendar, and the desktop
// calendar folder with a holiday calendar and a device calendar holding a weekly series, all in a
// temporary folder, on a headless host in a fixed locale and zone. The panel hangs in a screen of its
// own, as the month screen will hold it.

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/DayDetailDisp.h"
#include "app/ui/calendar/EventItem.h"
#include "app/ui/calendar/EventListDisp.h"
#include "calendar/Alarm.h"
#include "data/Database.h"
#include "data/GlobalConstant.h"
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
#include <vector>

namespace DayDetailTest {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::MonthCalendar::DayDetailDisp;
using Marrowgate::MonthCalendar::EventItem;
using Marrowgate::MonthCalendar::EventListDisp;
using Talvorn::Engine::HeadlessHost;
using Talvorn::Engine::NodeQuery;
using Talvorn::Platform::DateTime;

inline constexpr const char* kLocal = "local_000";
inline constexpr const char* kWork = "work";

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

inline std::string Ics(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn tests//EN\r\n" + body + "END:VCALENDAR\r\n";
}

inline EventData MakeEvent(const std::string& title, int day, int startHour, int endHour) {
    EventData event;
    event.SetTitle(title);
    event.SetCalendarID(kLocal);
    event.SetupDate(Period(2026, 3, day, startHour, 0, endHour, 0));
    return event;
}

// An early shift at the Depot with a reminder and the memo, on 9 March.
inline EventData MakeDepotShift(const std::string& memo) {
    EventData shift = MakeEvent("Early shift", 9, 6, 14);
    shift.SetLocation("Depot", 60);
    shift.SetMemo(memo);
    shift.SetAlarms({Marrowgate::Data::Alarm(-900)});
    return shift;
}

// A whole-day event on 9 March.
inline EventData MakeInventoryDay() {
    EventData allDay = MakeEvent("Inventory", 9, 0, 0);
    Period wholeDay(2026, 3, 9, 0, 0, 0, 0);
    wholeDay.wholeday = true;
    allDay.SetupDate(wholeDay);
    return allDay;
}

class DayDetailScreen {
public:
    explicit DayDetailScreen(const std::string& locale = "en-US") : m_Locale(locale) {
        const std::filesystem::path calendars = m_Scratch.path() / "calendars";
        // A public holiday on Monday 9 March, and a weekly meeting on Mondays from 2 March.
        WriteFile(calendars / "holidays" / "displayname", "Holidays");
        WriteFile(calendars / "holidays" / "color", "#D32F2F");
        WriteFile(calendars / "holidays" / "holiday", "");
        WriteFile(calendars / "holidays" / "readonly", "");
        WriteFile(calendars / "holidays" / "spring.ics",
                  Ics("BEGIN:VEVENT\r\nUID:spring-holiday\r\nDTSTAMP:20260101T000000Z\r\n"
                      "DTSTART;VALUE=DATE:20260309\r\nDTEND;VALUE=DATE:20260310\r\nSUMMARY:Spring Holiday\r\n"
                      "END:VEVENT\r\n"));
        WriteFile(calendars / kWork / "displayname", "Work");
        WriteFile(calendars / kWork / "color", "#1E88E5");
        WriteFile(calendars / kWork / "weekly.ics",
                  Ics("BEGIN:VEVENT\r\nUID:weekly-meeting\r\nDTSTAMP:20260101T000000Z\r\n"
                      "DTSTART:20260302T090000\r\nDTEND:20260302T100000\r\nRRULE:FREQ=WEEKLY\r\n"
                      "SUMMARY:Weekly meeting\r\nEND:VEVENT\r\n"));
        m_Store = std::make_shared<Talvorn::Platform::Desktop::VdirCalendarStore>(calendars);
        m_Plugins = std::make_shared<Talvorn::Platform::PluginFactory>();
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*m_Plugins, m_Store);
        m_PluginScope.emplace(m_Plugins);

        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.RegisterScene("DayDetail", [](Talvorn::Engine::Scene& scene) {
            auto& screen = scene.AddRoot<Talvorn::Engine::ScreenObject>("Screen");
            screen.Layout().Stretch();
            screen.AddChild<DayDetailDisp>("DayDetailDisp");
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
        manager().LoadCalendars();
        runtime.LoadScene("DayDetail");
        host.Frames(2);
    }
    ~DayDetailScreen() {
        runtime.Quit();
        runtime.Tick();
        Talvorn::Engine::TextContext::Instance().SetLanguage(m_Language);
    }
    DayDetailScreen(const DayDetailScreen&) = delete;
    DayDetailScreen& operator=(const DayDetailScreen&) = delete;

    DeviceCalendarManager& manager() { return *DeviceCalendarManager::Instance(); }
    DayDetailDisp& panel() { return *runtime.FindObjectOfType<DayDetailDisp>(); }
    EventListDisp& list() { return *panel().eventListDisp(); }
    std::vector<EventItem*> items() { return list().Items(); }

    // Shows the day as the month screen does, and lets the panel slide in.
    void ShowDay(int day) {
        const DateTime date(2026, 3, day);
        const auto events = manager().GetDisplayEvents(date);
        panel().Show(date, events.events);
        host.Wait(0.5);
    }
    std::string SaveLocal(const EventData& event) { return manager().SaveNewEvent(event); }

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

} // namespace DayDetailTest
