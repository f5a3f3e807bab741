/*
 * Puts a whole app into one object a test can hold: constructing it loads the store's scene and
 * runs the store's initialisation, and Start then adds the bridge. The plugin's responders work on
 * the fake device's public fields, so a test steers the plugin's answers by editing those fields,
 * even after the bridge exists. Calendars and events cross the plugin boundary as JSON text.
 * Whatever the bridge reads when it is created has to be in place before Start is called.
 */
#pragma once

// One run of the app with the central store, the dispatcher and the device calendar bridge, against a
// simulated disk and a scripted device: the fake plugin answers like a calendar provider holding
// `calendars` and `events` (access status, calendar list with the holidays-only flag, events per calendar
// and range, new/changed/deleted events).

#include "boot/BootInitializeContext.h"
#include "boot/MainThreadDispatcher.h"
#include "calendar/CalendarList.h"
#include "calendar/EventList.h"
#include "data/DataTestSupport.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "savedata/SaveDataManager.h"
#include "support/RuntimeDriver.h"
#include "testing/FakePluginFactory.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace DeviceTest {

using Marrowgate::Data::CalendarColor;
using Marrowgate::Data::CalendarData;
using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventData;
using Marrowgate::Data::EventList;
using Marrowgate::Data::Period;
using Marrowgate::Data::PeriodParam;
using Talvorn::Platform::FakePluginFactory;
using Talvorn::Platform::PluginCall;
using Talvorn::Platform::PluginValue;

inline const CalendarData kWork("dev-work", "Work", true, false, CalendarColor(1, 0, 0));
inline const CalendarData kHolidays("dev-holidays", "Holidays", false, true, CalendarColor(0, 0, 1));

// The event stays within one day and runs on full hours, 9:00 to 10:00 by default. The title
// follows from the id, so "meeting" becomes "title meeting".
inline EventData MakeEvent(const std::string& id, const std::string& calendarId, int y, int m, int d,
                           int startHour = 9, int endHour = 10) {
    EventData event;
    event.SetId(id);
    event.SetTitle("title " + id);
    event.SetCalendarID(calendarId);
    event.SetupDate(Period(y, m, d, startHour, 0, endHour, 0));
    return event;
}

inline EventData MakeWholeDay(const std::string& id, const std::string& calendarId, int y, int m, int d) {
    EventData event = MakeEvent(id, calendarId, y, m, d, 0, 0);
    // The whole-day flag sits on the period, so a second SetupDate with the flag set replaces the
    // plain midnight period that MakeEvent stored.
    Period period(y, m, d, 0, 0, 0, 0);
    period.wholeday = true;
    event.SetupDate(period);
    return event;
}

// Keeps the list's order and duplicates, so comparing the result also checks order and count.
inline std::vector<std::string> Ids(const EventList& list) {
    std::vector<std::string> ids;
    for (const EventData& event : list.events) {
        ids.push_back(event.id());
    }
    return ids;
}

class FakeDevice {
public:
    // The responders capture this and read the fields when called, not when registered. The object
    // must therefore stay at its address for as long as the plugin can be called.
    FakeDevice() {
        fake->SetResponder("GetPermissionStatus",
                           [this](const PluginCall&) -> PluginValue { return status; });
        // A true first argument narrows the answer to holiday calendars; false returns every
        // calendar, the holiday ones included.
        fake->SetResponder("GetCalendarsJson", [this](const PluginCall& call) -> PluginValue {
            const bool onlyHolidays = std::get<bool>(call.args.at(0));
            Marrowgate::Data::CalendarList list{std::vector<CalendarData>{}};
            for (const CalendarData& calendar : calendars) {
                if (!onlyHolidays || calendar.isHoliday()) {
                    list.calendars.push_back(calendar);
                }
            }
            return Marrowgate::Json::Serialize(list);
        });
        // Arguments 0 to 5 form the range and argument 6 is the calendar id. An id that no event
        // carries gives an empty list, not an error.
        fake->SetResponder("GetEventsJson", [this](const PluginCall& call) -> PluginValue {
            const auto arg = [&](std::size_t i) { return std::get<int>(call.args.at(i)); };
            const PeriodParam range(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
            const std::string& calendarId = std::get<std::string>(call.args.at(6));
            EventList answer;
            for (const auto& [id, event] : events) {
                if (event.calendarID() == calendarId && event.IsRelated(range)) {
                    answer.AddEvent(event);
                }
            }
            return Marrowgate::Json::Serialize(answer);
        });
        // The id sent by the caller is discarded for a device id, and returning it is how the
        // caller learns it. The first save yields "dev-1", so a test should not Add its own event
        // under such an id.
        fake->SetResponder("SaveNewEvent", [this](const PluginCall& call) -> PluginValue {
            auto event = Marrowgate::Json::Deserialize<EventData>(std::get<std::string>(call.args.at(0)));
            const std::string id = "dev-" + std::to_string(++m_NextId);
            event->SetId(id);
            events[id] = *event;
            return id;
        });
        // Identity comes from the previous event: the modified one takes its id, so the entry
        // keeps its key even if the caller changed the id. If that key is gone, the assignment
        // creates it again.
        fake->SetResponder("SaveModifiedEvent", [this](const PluginCall& call) -> PluginValue {
            auto previous = Marrowgate::Json::Deserialize<EventData>(std::get<std::string>(call.args.at(0)));
            auto modified = Marrowgate::Json::Deserialize<EventData>(std::get<std::string>(call.args.at(1)));
            modified->SetId(previous->id());
            events[previous->id()] = *modified;
            return {};
        });
        // Only the id counts here; the other fields need not match, and an unknown id changes
        // nothing.
        fake->SetResponder("DeleteEvent", [this](const PluginCall& call) -> PluginValue {
            auto event = Marrowgate::Json::Deserialize<EventData>(std::get<std::string>(call.args.at(0)));
            events.erase(event->id());
            return {};
        });
    }

    void Add(const EventData& event) { events[event.id()] = event; }

    int status = 1; // OK
    std::vector<CalendarData> calendars{kWork, kHolidays};
    // Keyed by each event's own id, so adding a second event with the same id replaces the first.
    std::map<std::string, EventData> events;
    std::shared_ptr<FakePluginFactory> fake = std::make_shared<FakePluginFactory>();

private:
    // Declared after the factory it is built from, so the override ends before this object lets go
    // of the factory.
    Talvorn::Platform::ScopedPluginFactoryOverride m_Scope{fake};
    int m_NextId = 0;
};

class DeviceHarness {
public:
    DeviceHarness() {
        runtime.RegisterScene("Store", [](Talvorn::Engine::Scene& scene) {
            auto& root = scene.AddRoot<Talvorn::Engine::ScreenObject>("Services");
            root.AddChild<Marrowgate::Boot::MainThreadDispatcher>("MainThreadDispatcher");
            root.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
            root.AddChild<Database>("Database");
        });
        runtime.LoadScene("Store");
        runtime.Tick();
        // Database is part of the scene, so its instance is fetched only after the scene has been
        // loaded and has run a frame.
        Database& store = *Database::Instance();
        const auto handle = store.StartStep(store.Initialize(context));
        // Initialisation spreads over frames, so the runtime is ticked until the step ends. The
        // checks do not abort: a failed start is recorded and the test body still runs.
        EXPECT_TRUE(Talvorn::Testing::TickUntil(runtime, [&] { return !handle.IsRunning(); }));
        EXPECT_FALSE(context.hasError);
    }
    // Runs before any member is destroyed, so the quit and its last frame still find the disk,
    // dialogs and device alive. A test may have quit the runtime itself; then only the frame is
    // run.
    ~DeviceHarness() {
        if (!runtime.IsQuitting()) {
            runtime.Quit();
        }
        runtime.Tick();
    }
    DeviceHarness(const DeviceHarness&) = delete;
    DeviceHarness& operator=(const DeviceHarness&) = delete;

    // Sets the two switches, then creates the bridge (which checks access and reads the calendar list).
    DeviceCalendarManager& Start(bool useDeviceCalendar, bool displayHolidays) {
        Database::applicationSetting().SetUseDeviceCalendar(useDeviceCalendar);
        Database::applicationSetting().SetDisplayHolidays(displayHolidays);
        Talvorn::Engine::ScreenObject* services = runtime.FindObjectByName("Services");
        return services->AddChild<DeviceCalendarManager>("DeviceCalendarManager");
    }
    Talvorn::Engine::ScreenObject& services() { return *runtime.FindObjectByName("Services"); }
    void Tick(int frames = 1) { Talvorn::Testing::TickFrames(runtime, frames); }

    // Order matters: the disk, texts, dialogs and device outlive the runtime.
    DataTest::SimulatedDataDirectory disk;
    DataTest::ScopedDialogs dialogs;
    FakeDevice device;
    Talvorn::Engine::Runtime runtime{Talvorn::Engine::ClockMode::Virtual};
    Marrowgate::Boot::BootInitializeContext context;
};

} // namespace DeviceTest
