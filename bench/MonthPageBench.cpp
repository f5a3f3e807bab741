// Setting up one month page (the 42 days' event query, then six week rows: holidays, cells, lane packing,
// bar and "+N" objects) on the generated data set with 20,000 other events beside ten years of daily
// shifts, headless and without drawing.
//   BM_MonthPageUpdate:   UpdatePage on a page of June 2020 (query and rows), and the frame that
//                         removes the bars it replaced.
//   BM_MonthPageRowsOnly: the six rows from events already read (what a refresh of bars costs).
//   BM_PagingFrame:       one frame (Runtime::Tick with drawing at 1080 x 2340) of the month carousel
//                         paging on and on to the next month, the recycled page's set-up included; reports
//                         worst_ms, the slowest single frame of the whole run (every slide's frames, its
//                         first and last among them), and worst_cpu_ms, the most processor time a frame
//                         took (the same without the waits for other processes on a busy machine).
//   BM_TapToDayDetail:    the booted app on the data set written to a scratch data folder (the month
//                         screen with its day detail, the real store and device calendar bridge): a tap
//                         on a day with events, from the finger's lift to the first frame drawn with the
//                         detail open and its list built (the selection, the page's lift, the day's
//                         events read, the rows made); rows is the list's length. Untimed, the detail is
//                         closed again.
// Targets: at most 2 ms per page; a paging frame at most 6 ms median, never above 12 ms; a tap at most
// 16 ms (Release).
// Run: cmake --build build/release --target bench_MonthPageBench && build/release/bench/bench_MonthPageBench

#include "BenchDirectory.h"
#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/CalendarPage.h"
#include "app/ui/calendar/CalendarRow.h"
#include "app/ui/calendar/DayDetailDisp.h"
#include "app/ui/calendar/EventListDisp.h"
#include "app/ui/calendar/IMonthDataSource.h"
#include "calendar/LocalCalendarData.h"
#include "calendar/Util.h"
#include "data/DataSetGenerator.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/eSaveFile.h"
#include "ui/Builder.h"
#include "ui/Theme.h"

#include "json/Json.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>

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

// The carousel on a headless host: the screen is drawn in every frame.
struct CarouselRun {
    CarouselRun() {
        root.Layout().Stretch();
        calendar = &Talvorn::Ui::Build(root).Add<MonthCalendar::Calendar>("Calendar", {0, 70, 1080, 2100});
        calendar->Build(source, 2100);
        // Settled, as a first swipe finds the screen: the today mark's fade-in over, and the idle frames
        // after it given to the pages' pictures.
        host.Wait(1.0);
    }
    std::shared_ptr<DataSetSource> source = std::make_shared<DataSetSource>(LargeDataSet().localCalendarData);
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root = runtime.AddRoot<Engine::ScreenObject>("Root");
    MonthCalendar::Calendar* calendar = nullptr;
};

// This thread's processor time: unlike the wall clock, it leaves out the time the thread waited while
// other processes ran.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_PagingFrame(benchmark::State& state) {
    CarouselRun run;
    MonthCalendar::CalendarDisp& disp = run.calendar->GetCalendarDisp();
    double worst = 0.0;
    double worstProcessor = 0.0;
    for (auto _ : state) {
        if (!disp.IsMovingPage()) {
            disp.MovePage(MonthCalendar::MovePageDir::RIGHT, false);
        }
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ThreadMilliseconds();
        run.runtime.Tick(1.0 / 60.0);
        worstProcessor = std::max(worstProcessor, ThreadMilliseconds() - processorStart);
        worst = std::max(
            worst,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstProcessor;
}
BENCHMARK(BM_PagingFrame)->Unit(benchmark::kMillisecond);

// The data set as the app's save files in a scratch data folder, and the app booted on them to its month
// screen on 15 June 2020.
struct BootedMonthScreen {
    BootedMonthScreen() {
        const Data::GeneratedDataSet& data = LargeDataSet();
        Save(SaveData::eSaveFile::LocalData, data.localData);
        Save(SaveData::eSaveFile::LocalCalendarData, data.localCalendarData);
        Save(SaveData::eSaveFile::ApplicationSetting, data.applicationSetting);
        Save(SaveData::eSaveFile::TemporaryData, data.temporaryData);
        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.LoadScene(Talvorn::App::kBootScene);
        for (int frame = 0; frame < 600 && calendar() == nullptr; ++frame) {
            host.Frames(1);
        }
        if (calendar() == nullptr) {
            throw std::runtime_error("the app did not reach its month screen");
        }
        host.Wait(1.0);
    }
    ~BootedMonthScreen() {
        runtime.Quit();
        runtime.Tick();
    }
    template <class T> static void Save(SaveData::eSaveFile file, const T& record) {
        SaveData::SafeJsonFileSaver saver(file, Json::Serialize(record));
        if (!saver.isSuccess()) {
            throw std::runtime_error("cannot write the data set");
        }
    }
    MonthCalendar::Calendar* calendar() { return runtime.FindObjectOfType<MonthCalendar::Calendar>(); }
    MonthCalendar::DayDetailDisp* dayDetail() {
        return runtime.FindObjectOfType<MonthCalendar::DayDetailDisp>();
    }
    Talvorn::Engine::Vector2 PointOf(std::string_view name) {
        const Engine::NodeQuery query(runtime, host.CanvasSize());
        const auto targets = query.Targets(query.WithName(name));
        if (targets.size() != 1) {
            throw std::runtime_error("no single " + std::string(name));
        }
        return targets[0].point;
    }

    Talvorn::Bench::BenchDirectory directory{"month-bench-"};
    Talvorn::Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Talvorn::Platform::ScopedClockOverride clock{
        std::make_shared<Talvorn::Platform::FixedClock>(Talvorn::Platform::DateTime(2020, 6, 15, 8, 0))};
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

void BM_TapToDayDetail(benchmark::State& state) {
    BootedMonthScreen app;
    const Talvorn::Engine::Vector2 day = app.PointOf("Day-2020-06-17");
    MonthCalendar::DayDetailDisp* detail = app.dayDetail();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.host.Down(day);
        app.host.Frames(1);
        state.ResumeTiming();
        app.host.Up(day);
        app.runtime.Tick(1.0 / 60.0);
        state.PauseTiming();
        if (detail == nullptr || !detail->isShown() || detail->eventListDisp()->GetEventItemNum() == 0) {
            state.SkipWithError("the tap did not open the day's list in its first frame");
            break;
        }
        rows = detail->eventListDisp()->GetEventItemNum();
        app.calendar()->HideDayWindow();
        app.host.Wait(1.0);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_TapToDayDetail)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
