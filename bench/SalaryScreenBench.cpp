// The salary screen over the data set of `talvorn-cli gen-data --offices 3 --years 10` (three offices,
// a stamped shift every day for ten years), priced by the real pay rules, drawn headless at 1080 x 2340.
//   BM_SalaryScreenOpen: from the pay button's tap to the first frame: the month's results of every
//                        office, the summary, the payday cells, and the frame that draws them.
//   BM_SalaryYearSpan:   the switch to the year span (twelve months of paydays, the chart) and its frame.
//   BM_SalaryDetailPage: a payday's detail page (rows, five tables, a month of by-day rows) and its frame.
// Targets: open at most 30 ms, the year span at most 60 ms, the detail page at most 16 ms (Release).
// Run: cmake --build build/release --target bench_SalaryScreenBench &&
// build/release/bench/bench_SalaryScreenBench

#include "app/ui/salary/CalcurateSalary.h"
#include "app/ui/salary/CalcurateSalaryPage.h"
#include "calendar/EventContext.h"
#include "data/DataSetGenerator.h"
#include "desktop/DesktopPlugins.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "platform/Clock.h"
#include "platform/plugin/PluginFactory.h"
#include "salary/ISalaryEventSource.h"
#include "salary/Office.h"
#include "salary/SalaryCalculationContext.h"
#include "salary/SalaryReport.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

namespace Engine = Talvorn::Engine;
using namespace Marrowgate;
using PeriodType = Data::CalcurateSalaryPeriodType;

Data::GeneratedDataSet& DataSet() {
    static Data::GeneratedDataSet data = [] {
        Data::DataSetShape shape;
        shape.offices = 3;
        shape.years = 10;
        return Data::DataSetGenerator::Make(shape);
    }();
    return data;
}

// The shifts of the data set's local calendar, without public holidays.
class DataSetSalarySource final : public Data::ISalaryEventSource {
public:
    std::vector<Data::EventData> GetOfficeEventsByStart(const Data::PeriodParam& period,
                                                        std::string_view officeName) override {
        return DataSet()
            .localCalendarData.GetLocalWorkplaceEventsByStart("local_000", period, officeName)
            .events;
    }
    void EnsureHolidaysLoaded(const Data::PeriodParam&) override {}
    bool IsHoliday(int, int, int) const override { return false; }
};

// Knows the data set's offices and its shift markers, as the store's context would after loading it.
class DataSetEventContext final : public Data::IEventContext {
public:
    std::optional<int> GetOwnColorId(const Data::EventData&) const override { return std::nullopt; }
    int GetColorPriority(int) const override { return 0; }
    bool IsMarkedAsShift(std::string_view id) const override {
        return DataSet().localData.eventAdditionalDataLinker().IsShiftEvent(id);
    }
    bool IsWorkplaceName(std::string_view name) const override {
        for (const Data::Office& office : DataSet().localData.GetAllOffices()) {
            if (office.name == name) {
                return true;
            }
        }
        return false;
    }
    std::string GetCalendarTitle(std::string_view) const override { return {}; }
    Data::DisplayOrderOfEvents GetDisplayOrderOfEvents() const override {
        return Data::DisplayOrderOfEvents::START_TIME;
    }
};

struct ScreenRun {
    ScreenRun() {
        Talvorn::Platform::Desktop::RegisterDesktopPlugins(*plugins);
        root.Layout().Stretch();
        host.Frames(1);
    }
    Data::SalaryReport Report(int year, int month, PeriodType type) {
        Data::SalaryCalculationContext context(source, &DataSet().localData.eventAdditionalDataLinker());
        context.SetEventContext(eventContext);
        context.SetToday(Data::Date(2020, 6, 15));
        return Data::SalaryReport::Create(DataSet().localData.GetAllOffices(), year, month, type, context);
    }
    CalculateSalary::CalcurateSalary& Open() {
        return CalculateSalary::CalcurateSalary::Show(
            root, 2340.0f, 2020, 6, {}, [this](int y, int m, PeriodType t) { return Report(y, m, t); });
    }

    std::shared_ptr<Talvorn::Platform::PluginFactory> plugins =
        std::make_shared<Talvorn::Platform::PluginFactory>();
    Talvorn::Platform::ScopedPluginFactoryOverride pluginScope{plugins};
    Talvorn::Platform::ScopedClockOverride clock{
        std::make_shared<Talvorn::Platform::FixedClock>(Talvorn::Platform::DateTime(2020, 6, 15, 9, 0))};
    DataSetSalarySource source;
    std::shared_ptr<const Data::IEventContext> eventContext = std::make_shared<DataSetEventContext>();
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
};

void BM_SalaryScreenOpen(benchmark::State& state) {
    ScreenRun run;
    for (auto _ : state) {
        auto& screen = run.Open();
        run.host.Frames(1);
        state.PauseTiming();
        state.counters["results"] = static_cast<double>(screen.Results().size());
        Engine::ScreenObject::Destroy(screen);
        run.host.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SalaryScreenOpen)->Unit(benchmark::kMillisecond);

void BM_SalaryYearSpan(benchmark::State& state) {
    ScreenRun run;
    auto& screen = run.Open();
    run.host.Frames(30);
    for (auto _ : state) {
        screen.OnChangeSegment(1);
        run.host.Frames(1);
        state.PauseTiming();
        screen.OnChangeSegment(0);
        run.host.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SalaryYearSpan)->Unit(benchmark::kMillisecond);

void BM_SalaryDetailPage(benchmark::State& state) {
    ScreenRun run;
    auto& screen = run.Open();
    run.host.Frames(30);
    const Data::CalcurateSalaryResult result = screen.Results().at(0);
    for (auto _ : state) {
        auto& page = screen.OpenDetail(result);
        run.host.Frames(1);
        state.PauseTiming();
        page.Close();
        run.host.Frames(1);
        state.ResumeTiming();
    }
    state.counters["days"] = static_cast<double>(result.m_ByDays.size());
    state.counters["results"] = static_cast<double>(screen.Results().size());
}
BENCHMARK(BM_SalaryDetailPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
