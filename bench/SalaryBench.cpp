// The pay computation of every office (SalaryReport, as the salary screen and `talvorn-cli salary` run
// it) over the data set of `talvorn-cli gen-data --offices 3 --years 2 --other-events 20000`: two years
// (2016-2017) of daily stamped shifts at three offices and 20,000 other events, among them unbounded
// weekly and monthly series. The app runs headless: the runtime on its virtual clock, the central store on
// a simulated data disk, the device calendar bridge (device side off) and its pay event source.
//   BM_SalaryYear / BM_SalaryMonth:    the paydays of 2017 / of June 2017, the first computation after the
//                                      events changed or were loaded (the workplace index is built anew).
//   ...Again:                          the same computed again, the index kept.
//   BM_SalaryYearEveryEvent:           the year through every event of each pay period, filtered by the
//                                      computation (how the events were read before the workplace index).
// Target: the year at most 10 ms, a month at most 2 ms (Release), whatever the number of other events.
// Run: cmake --preset release && cmake --build --preset release --target bench_SalaryBench &&
//      build/release/bench/bench_SalaryBench

#include "boot/BootInitializeContext.h"
#include "boot/MainThreadDispatcher.h"
#include "calendar/EventList.h"
#include "data/DataSetGenerator.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "desktop/DesktopPlugins.h"
#include "device/DeviceCalendarManager.h"
#include "device/DeviceSalaryEventSource.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/ScopedEnvironment.h"
#include "platform/plugin/PluginFactory.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryReport.h"
#include "savedata/SaveDataManager.h"
#include "testing/SimulatedFileSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using Marrowgate::Data::Database;
using Marrowgate::Data::DeviceCalendarManager;
using Marrowgate::Data::EventData;
using Marrowgate::Data::EventList;
using Marrowgate::Data::PeriodParam;
using Marrowgate::Data::SalaryReport;

// Every event of the period, whatever its location; the computation picks each office's shifts.
class EveryEventSource final : public Marrowgate::Data::ISalaryEventSource {
public:
    explicit EveryEventSource(DeviceCalendarManager& manager) : m_Manager(manager) {}
    std::vector<EventData> GetOfficeEventsByStart(const PeriodParam& period, std::string_view) override {
        return m_Manager.GetEventsByStart(period).events;
    }
    void EnsureHolidaysLoaded(const PeriodParam& period) override { m_Manager.LoadHolidaysToCache(period); }
    bool IsHoliday(int year, int month, int day) const override {
        return m_Manager.IsHoliday(year, month, day);
    }

private:
    DeviceCalendarManager& m_Manager;
};

class BenchApp {
public:
    BenchApp() {
        Marrowgate::Data::DataSetShape shape;
        shape.offices = 3;
        shape.years = 2;
        shape.otherEvents = 20000;
        m_Set = Marrowgate::Data::DataSetGenerator::Make(shape);
        m_Files.CreateDirectories("/data");
        m_Factory = Talvorn::Platform::Desktop::InstallDesktopPlugins(nullptr);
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
        Database::localData() = m_Set.localData;
        Database::localCalendarData() = m_Set.localCalendarData;
        Database::applicationSetting() = m_Set.applicationSetting;
        m_Manager =
            &m_Runtime.FindObjectByName("Services")->AddChild<DeviceCalendarManager>("DeviceCalendarManager");
        m_Runtime.Tick();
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

    // The stored events as just loaded: every index over them is built again on the next query.
    void ReloadEvents() { Database::localCalendarData().SetEventList(m_Set.localCalendarData.eventList()); }

    SalaryReport Compute(Marrowgate::Data::ISalaryEventSource& source, int month) {
        Marrowgate::Data::SalaryCalculationContext context(
            source, &Database::localData().eventAdditionalDataLinker());
        context.SetToday(Marrowgate::Data::Date(2017, 7, 1));
        context.SetFractionDigits(0);
        auto& offices = Database::localData().offices;
        return month == 0 ? SalaryReport::CreateAnnual(offices, 2017, context)
                          : SalaryReport::CreateMonthly(offices, 2017, month, context);
    }

    DeviceCalendarManager& manager() { return *m_Manager; }

private:
    Marrowgate::Data::GeneratedDataSet m_Set;
    Talvorn::Platform::SimulatedFileSystem m_Files;
    Talvorn::Platform::ScopedEnvironment m_Environment{m_Files, "/data"};
    std::shared_ptr<Marrowgate::Dialog::HeadlessDialogWrapper> m_Dialogs =
        std::make_shared<Marrowgate::Dialog::HeadlessDialogWrapper>();
    Marrowgate::Dialog::ScopedDialogWrapperOverride m_DialogService{m_Dialogs};
    std::shared_ptr<Talvorn::Platform::PluginFactory> m_Factory;
    Talvorn::Engine::Runtime m_Runtime{Talvorn::Engine::ClockMode::Virtual};
    Marrowgate::Boot::BootInitializeContext m_Context;
    DeviceCalendarManager* m_Manager = nullptr;
};

BenchApp& App() {
    static BenchApp app;
    return app;
}

void CountShifts(benchmark::State& state, const SalaryReport& report) {
    std::size_t shifts = 0;
    for (const auto& result : report.results) {
        shifts += result.m_ByDays.size();
    }
    if (shifts == 0) {
        state.SkipWithError("no shift was priced");
    }
    state.counters["results"] = static_cast<double>(report.results.size());
    state.counters["shifts"] = static_cast<double>(shifts);
}

template <int Month, bool Reload> void BM_Salary(benchmark::State& state) {
    BenchApp& app = App();
    Marrowgate::Data::DeviceSalaryEventSource source(app.manager());
    SalaryReport report = app.Compute(source, Month);
    for (auto _ : state) {
        if (Reload) {
            state.PauseTiming();
            app.ReloadEvents();
            state.ResumeTiming();
        }
        report = app.Compute(source, Month);
        benchmark::DoNotOptimize(report);
    }
    CountShifts(state, report);
}
BENCHMARK(BM_Salary<0, true>)->Name("BM_SalaryYear")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Salary<0, false>)->Name("BM_SalaryYearAgain")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Salary<6, true>)->Name("BM_SalaryMonth")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Salary<6, false>)->Name("BM_SalaryMonthAgain")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SalaryYearEveryEvent(benchmark::State& state) {
    BenchApp& app = App();
    EveryEventSource source(app.manager());
    SalaryReport report;
    for (auto _ : state) {
        report = app.Compute(source, 0);
        benchmark::DoNotOptimize(report);
    }
    CountShifts(state, report);
}
BENCHMARK(BM_SalaryYearEveryEvent)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
