// The month page's event query (DeviceCalendarManager::GetEvents for 42 days) with device calendars on,
// the device side being the desktop calendar store over a vdir of 5,000 events (300 repeating; the
// generator of VdirBenchData.h). The app runs headless: the runtime on its virtual clock, the services
// the central store needs (dispatcher, save data manager, store) on a simulated data disk, and the device
// calendar bridge under the services root.
//   BM_GetEventsCold:       the first query of the page: a fresh calendar store (no file summaries kept)
//                           and an empty events cache, as the first month shown after start.
//   BM_GetEventsColdKeptFiles: the same with the store's file summaries kept (the device reported a change
//                           and the cache was dropped, or another page was read before).
//   BM_GetEventsCached:     the same page again, answered from the events cache.
//   BM_GetEventsCachedNext: the following page after it was read once, to show the cache is per range.
// Target: cold at most 30 ms, cached at most 0.5 ms (Release).
// Run: cmake --build build/devbench-release --target bench_DeviceCalendarBench &&
//      build/devbench-release/bench/bench_DeviceCalendarBench

#include "VdirBenchData.h"
#include "boot/BootInitializeContext.h"
#include "boot/MainThreadDispatcher.h"
#include "calendar/EventList.h"
#include "calendar/PeriodParam.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "desktop/DesktopPlugins.h"
#include "desktop/vdir/VdirCalendarStore.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/ScopedEnvironment.h"
#include "platform/plugin/PluginFactory.h"
#include "savedata/SaveDataManager.h"
#include "testing/SimulatedFileSystem.h"

#include "json/Json.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventList;
using Marrowgate::Data::PeriodParam;
using Talvorn::Platform::Desktop::VdirCalendarStore;

// The page of June 2025: Monday 26 May to Sunday 6 July, and the page after it.
const PeriodParam kPage(2025, 5, 26, 2025, 7, 6);
const PeriodParam kNextPage(2025, 6, 30, 2025, 8, 10);

// One headless run of the app with device calendars on, reading the benchmark vdir.
class BenchApp {
public:
    BenchApp() {
        ::setenv("TZ", "Europe/Berlin", 1);
        m_Files.CreateDirectories("/data");
        UseFreshStore();
        m_Runtime.RegisterScene("Store", [](Talvorn::Engine::Scene& scene) {
            auto& root = scene.AddRoot<Talvorn::Engine::ScreenObject>("Services");
            root.AddChild<Marrowgate::Boot::MainThreadDispatcher>("MainThreadDispatcher");
            root.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
            root.AddChild<Database>("Database");
        });
        m_Runtime.LoadScene("Store");
        m_Runtime.Tick();
        Database& store = *Database::Instance();
        const auto handle = store.StartStep(store.Initialize(m_Context));
        for (int frame = 0; frame < 600 && handle.IsRunning(); ++frame) {
            m_Runtime.Tick();
        }
        if (handle.IsRunning() || m_Context.hasError) {
            throw std::runtime_error("the central store did not load");
        }
        Database::applicationSetting().SetUseDeviceCalendar(true);
        Database::applicationSetting().SetDisplayHolidays(false);
        m_Manager =
            &m_Runtime.FindObjectByName("Services")->AddChild<DeviceCalendarManager>("DeviceCalendarManager");
        m_Runtime.Tick();
        if (m_Manager->GetDeviceCalendars().empty()) {
            throw std::runtime_error("the device calendars did not load");
        }
    }
    ~BenchApp() {
        if (!m_Runtime.IsQuitting()) {
            m_Runtime.Quit();
        }
        m_Runtime.Tick();
        Talvorn::Platform::Plugins::SetCurrentFactory(nullptr);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // A new calendar store behind the plugin: nothing of the vdir is kept in memory.
    void UseFreshStore() {
        m_Store = std::make_shared<VdirCalendarStore>(VdirBenchData::Vdir().root());
        m_Factory = Talvorn::Platform::Desktop::InstallDesktopPlugins(m_Store);
    }
    DeviceCalendarManager& manager() { return *m_Manager; }

private:
    Talvorn::Platform::SimulatedFileSystem m_Files;
    Talvorn::Platform::ScopedEnvironment m_Environment{m_Files, "/data"};
    std::shared_ptr<Marrowgate::Dialog::HeadlessDialogWrapper> m_Dialogs =
        std::make_shared<Marrowgate::Dialog::HeadlessDialogWrapper>();
    Marrowgate::Dialog::ScopedDialogWrapperOverride m_DialogService{m_Dialogs};
    std::shared_ptr<VdirCalendarStore> m_Store;
    std::shared_ptr<Talvorn::Platform::PluginFactory> m_Factory;
    Talvorn::Engine::Runtime m_Runtime{Talvorn::Engine::ClockMode::Virtual};
    Marrowgate::Boot::BootInitializeContext m_Context;
    DeviceCalendarManager* m_Manager = nullptr;
};

BenchApp& App() {
    static BenchApp app;
    return app;
}

void CountRecords(benchmark::State& state, const EventList& list) {
    if (list.events.empty()) {
        state.SkipWithError("the page has no events: the device calendars were not read");
    }
    state.counters["records"] = static_cast<double>(list.events.size());
}

void BM_GetEventsCold(benchmark::State& state) {
    BenchApp& app = App();
    EventList list;
    for (auto _ : state) {
        state.PauseTiming();
        app.UseFreshStore();
        app.manager().ClearEventCache();
        state.ResumeTiming();
        list = app.manager().GetEvents(kPage);
        benchmark::DoNotOptimize(list);
    }
    CountRecords(state, list);
}
BENCHMARK(BM_GetEventsCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetEventsColdKeptFiles(benchmark::State& state) {
    BenchApp& app = App();
    app.UseFreshStore();
    app.manager().ClearEventCache();
    app.manager().GetEvents(kPage);
    EventList list;
    for (auto _ : state) {
        app.manager().ClearEventCache();
        list = app.manager().GetEvents(kPage);
        benchmark::DoNotOptimize(list);
    }
    CountRecords(state, list);
}
BENCHMARK(BM_GetEventsColdKeptFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetEventsCached(benchmark::State& state) {
    BenchApp& app = App();
    app.UseFreshStore();
    app.manager().ClearEventCache();
    app.manager().GetEvents(kPage);
    EventList list;
    for (auto _ : state) {
        list = app.manager().GetEvents(kPage);
        benchmark::DoNotOptimize(list);
    }
    CountRecords(state, list);
}
BENCHMARK(BM_GetEventsCached)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetEventsCachedNext(benchmark::State& state) {
    BenchApp& app = App();
    app.manager().ClearEventCache();
    app.manager().GetEvents(kPage);
    app.manager().GetEvents(kNextPage);
    EventList list;
    for (auto _ : state) {
        list = app.manager().GetEvents(kNextPage);
        benchmark::DoNotOptimize(list);
    }
    CountRecords(state, list);
}
BENCHMARK(BM_GetEventsCachedNext)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Where the first query's time goes: the store's answer alone (fresh store), reading that JSON into an
// event list, and storing the list in an empty cache.
void BM_PartStoreJson(benchmark::State& state) {
    App();
    for (auto _ : state) {
        VdirCalendarStore store(VdirBenchData::Vdir().root());
        std::string json = store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_PartStoreJson)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string PageJson() {
    App();
    VdirCalendarStore store(VdirBenchData::Vdir().root());
    return store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
}

void BM_PartParseJson(benchmark::State& state) {
    const std::string json = PageJson();
    for (auto _ : state) {
        auto list = Marrowgate::Json::Deserialize<EventList>(json);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_PartParseJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PartCacheStore(benchmark::State& state) {
    const EventList list = *Marrowgate::Json::Deserialize<EventList>(PageJson());
    const Marrowgate::Data::CalendarData calendar = App().manager().GetDeviceCalendars().front();
    for (auto _ : state) {
        Marrowgate::Data::CalendarEventsCache cache;
        cache.AddCache(list, calendar, kPage);
        benchmark::DoNotOptimize(cache);
    }
}
BENCHMARK(BM_PartCacheStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
