// Setting up one month page (the 42 days' event query, then six week rows: holidays, cells, lane packing,
// bar and "+N" objects) on the generated data set with 20,000 other events beside ten years of daily
// shifts, headless and without drawing.
//   BM_MonthPageUpdate:   UpdatePage on a page of June 2020 (query and rows), and the frame that
//                         removes the bars it replaced.
//   BM_MonthPageRowsOnly: the six rows from events already read (what a refresh of bars costs).
// Target: at most 2 ms per page (Release).
// Run: cmake --build build/release --target bench_MonthPageBench && build/release/bench/bench_MonthPageBench

#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/IMonthDataSource.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/Util.h"
#include "data/DataSetGenerator.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

namespace Engine = Talvorn::Engine;
using namespace Marrowgate;

const Data::GeneratedDataSet& LargeDataSet() {
    static const Data::GeneratedDataSet data = [] {
        Data::DataSetShape shape;
        shape.otherEvents = 20000;
        return Data::DataSetGenerator::Make(shape);
    }();
    return data;
}

// The local calendar of the data set, with the display settings of a new install.
class DataSetSource final : public MonthCalendar::IMonthDataSource {
public:
    explicit DataSetSource(const Data::LocalCalendarData& calendar) : m_Calendar(calendar) {}

    Data::EventList GetEvents(const Data::PeriodParam& range) override {
        return m_Calendar.GetLocalEvents("local_000", range);
    }
    bool IsHolidayCalendarEvent(const Data::EventData&) const override { return false; }
    bool IsShiftEvent(const Data::EventData& event) const override {
        return Data::Util::IsShiftEvent(event, m_Context);
    }
    Data::Color GetEventColor(const Data::EventData&) const override { return {0.4f, 0.5f, 0.9f, 1.0f}; }
    Data::Color GetRandomColor() const override { return {0.4f, 0.5f, 0.9f, 1.0f}; }
    std::optional<Data::Color> GetBackgroundColor(int, int, int) const override { return std::nullopt; }
    MonthCalendar::MonthDisplaySettings Settings() const override { return {}; }
    const Data::IEventContext& EventContext() const override { return m_Context; }
    Talvorn::Platform::DateTime Today() const override { return {2020, 6, 15}; }
    bool HasDisplayEvents(Talvorn::Platform::DateTime) override { return false; }
    void ClearEventCache(std::string_view) override {}
    void LoadEventsToCache(std::string_view, const Data::PeriodParam&) override {}
    void ReloadCalendars() override {}

private:
    const Data::LocalCalendarData& m_Calendar;
    Data::DefaultEventContext m_Context;
};

struct PageRun {
    PageRun() {
        root.Layout().Stretch();
        const float height = Talvorn::Ui::Theme::WeekdayBarHeight + 6 * Talvorn::Ui::Theme::CalendarRowHeight;
        page = &Talvorn::Ui::Build(root).Add<MonthCalendar::CalendarPage>("Page", {0, 300, 1080, height});
        page->Build(source, height);
        page->Setup(2020, 6);
        runtime.Tick();
        runtime.Tick();
    }
    std::shared_ptr<DataSetSource> source = std::make_shared<DataSetSource>(LargeDataSet().localCalendarData);
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
    MonthCalendar::CalendarPage* page = nullptr;
};

void BM_MonthPageUpdate(benchmark::State& state) {
    PageRun run;
    for (auto _ : state) {
        run.page->UpdatePage();
        run.runtime.Tick();
    }
    state.counters["events"] =
        static_cast<double>(run.source->GetEvents(run.page->PagePeriodParam()).events.size());
}
BENCHMARK(BM_MonthPageUpdate)->Unit(benchmark::kMicrosecond);

void BM_MonthPageRowsOnly(benchmark::State& state) {
    PageRun run;
    const auto events =
        MonthCalendar::PageEventList::Make(run.source->GetEvents(run.page->PagePeriodParam()));
    for (auto _ : state) {
        for (int i = 0; i < MonthCalendar::CalendarPage::kRows; ++i) {
            run.page->Row(i).Setup(events, run.page->LeftTopDateTime().AddDays(7 * i), 6, true);
        }
        run.runtime.Tick();
    }
}
BENCHMARK(BM_MonthPageRowsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
