// The event editor in the booted app over the generated data set with 20,000 other events beside ten years
// of daily shifts, on a headless host at 1080 x 2340.
//   BM_OpenEditor:        opening the editor on an existing shift: the screen object, its rows built one
//                         per frame, and the frame that first shows them (logic only: Runtime::Tick, no
//                         drawing); untimed, the editor is closed again.
//   BM_SaveDailySeries:   saving an edit of a daily series of ten years (its start hour changed): the write
//                         through the device calendar bridge and the store, the side data, the month page
//                         and day detail refreshed, and the frame after (logic only); flush_frame_ms is
//                         the next frame, which writes the touched save files (3.5 MB and 1.6 MB of JSON).
// Times are the main thread's CPU time outside the drawing (the Draw phase, reported apart as draw_ms).
// Targets: opening at most 16 ms, saving at most 20 ms (Release).
// Run: cmake --build build/release --target bench_EditorBench && build/release/bench/bench_EditorBench

#include "app/AppScenes.h"
#include "app/ui/StatusScreen.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/editor/EditEventPanels.h"
#include "app/ui/editor/EditEventWindow.h"
#include "calendar/RecurrenceRule.h"
#include "data/DataSetGenerator.h"
#include "data/Database.h"
#include "device/DeviceCalendarManager.h"
#include "engine/FramePhase.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "frame/MainCanvas.h"
#include "platform/Clock.h"
#include "platform/DeviceLocale.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "ui/frame/SafeAreaSupporter.h"

#include "json/Json.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

namespace Engine = Talvorn::Engine;
using namespace Marrowgate;
using Marrowgate::EventEditor::EditEventWindow;
using Talvorn::Platform::DateTime;

// A scratch data folder holding the data set's four save files, removed at the end.
class DataFolder {
public:
    DataFolder() {
        char pattern[] = "/tmp/talvorn-editor-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            throw std::runtime_error("no scratch folder");
        }
        m_Path = made;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

template <class T> void Write(SaveData::eSaveFile file, const T& record) {
    SaveData::SafeJsonFileSaver saver(file, Json::Serialize(record));
    if (!saver.isSuccess()) {
        throw std::runtime_error("cannot write a save file");
    }
}

// The calling thread's CPU time: what the logic costs, without the time a busy machine takes the thread
// away (the drawing's worker threads are not in it).
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now() {
        timespec spec{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spec);
        return time_point(duration(static_cast<std::int64_t>(spec.tv_sec) * 1000000000 + spec.tv_nsec));
    }
};

// Splits frames into their logic (up to and including layout) and their drawing: a Layout-phase callback
// added after the host's marks the end of the logic, a Draw-phase one after the renderer's the end of the
// drawing.
class FrameSplit {
public:
    explicit FrameSplit(Engine::Runtime& runtime) : m_Runtime(runtime) {
        m_LayoutDone =
            runtime.AddPhaseCallback(Engine::FramePhase::Layout, [this] { m_Mark = Clock::now(); });
        m_DrawDone =
            runtime.AddPhaseCallback(Engine::FramePhase::Draw, [this] { m_Draw += Clock::now() - m_Mark; });
    }
    ~FrameSplit() {
        m_Runtime.RemovePhaseCallback(m_LayoutDone);
        m_Runtime.RemovePhaseCallback(m_DrawDone);
    }
    FrameSplit(const FrameSplit&) = delete;
    FrameSplit& operator=(const FrameSplit&) = delete;

    // Drawing time since the last call, in seconds.
    double TakeDrawSeconds() {
        const double seconds = std::chrono::duration<double>(m_Draw).count();
        m_Draw = {};
        return seconds;
    }

private:
    using Clock = ThreadClock;
    Engine::Runtime& m_Runtime;
    Engine::Runtime::PhaseCallbackId m_LayoutDone = 0;
    Engine::Runtime::PhaseCallbackId m_DrawDone = 0;
    Clock::time_point m_Mark;
    Clock::duration m_Draw{};
};

struct BootedEditorApp {
    BootedEditorApp() {
        Data::DataSetShape shape;
        shape.otherEvents = 20000;
        Data::GeneratedDataSet data = Data::DataSetGenerator::Make(shape);
        // The daily series of ten years that the save benchmark edits.
        Data::EventData daily;
        daily.SetId("dailyseries01");
        daily.SetTitle("Daily stand-up");
        daily.SetCalendarID("local_000");
        daily.SetupDate(Data::Period(2016, 1, 1, 9, 0, 9, 30));
        daily.SetRecurrenceRule(Data::RecurrenceRule(Data::RecurrenceRule::FREQUENCY_DAILY, 1));
        data.localCalendarData.AddNewEvent(daily);
        Write(SaveData::eSaveFile::LocalData, data.localData);
        Write(SaveData::eSaveFile::LocalCalendarData, data.localCalendarData);
        Write(SaveData::eSaveFile::ApplicationSetting, data.applicationSetting);
        Write(SaveData::eSaveFile::TemporaryData, data.temporaryData);

        Talvorn::App::RegisterAppScenes(runtime, Talvorn::App::DrawnAppHooks({}));
        runtime.LoadScene(Talvorn::App::kBootScene);
        for (int frame = 0; frame < 1200 && calendar() == nullptr; ++frame) {
            host.Frames(1);
        }
        if (calendar() == nullptr) {
            throw std::runtime_error("the month screen did not open");
        }
        host.Wait(1.0);
    }
    ~BootedEditorApp() {
        runtime.Quit();
        runtime.Tick();
    }
    BootedEditorApp(const BootedEditorApp&) = delete;
    BootedEditorApp& operator=(const BootedEditorApp&) = delete;

    MonthCalendar::Calendar* calendar() { return runtime.FindObjectOfType<MonthCalendar::Calendar>(); }
    Data::DeviceCalendarManager& manager() { return *Data::DeviceCalendarManager::Instance(); }
    Data::EventData FirstOn(DateTime day, bool shift) {
        for (const Data::EventData& event : manager().GetDisplayEvents(day).events) {
            if (shift == !event.GetLocation().empty() && (shift || event.title() == "Daily stand-up")) {
                return event;
            }
        }
        throw std::runtime_error("no such event");
    }
    EditEventWindow& Open(const Data::EventData& event) {
        return EditEventWindow::Show(*Talvorn::Frame::MainCanvas::safeArea(), event, {},
                                     [this](const std::vector<Data::EventData>& events, bool reload) {
                                         calendar()->UpdateDisp(events, reload);
                                     });
    }
    void CloseAll() {
        for (EditEventWindow* window : runtime.FindObjectsOfType<EditEventWindow>()) {
            window->OnClickClose();
        }
        for (int i = 0; i < 60; ++i) {
            runtime.Tick();
        }
    }

    DataFolder folder;
    Talvorn::Platform::PosixFileSystem files;
    Talvorn::Platform::ScopedEnvironment env{files, folder.path().string()};
    Talvorn::Platform::ScopedDeviceLocaleOverride locale{"en-US"};
    Talvorn::Platform::ScopedClockOverride clock{
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2020, 6, 15, 8, 0))};
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
};

void BM_OpenEditor(benchmark::State& state) {
    BootedEditorApp app;
    const Data::EventData shift = app.FirstOn(DateTime(2020, 6, 15), true);
    FrameSplit split(app.runtime);
    int frames = 0;
    double draw = 0.0;
    for (auto _ : state) {
        split.TakeDrawSeconds();
        const auto start = ThreadClock::now();
        EditEventWindow& window = app.Open(shift);
        frames = 0;
        while (!window.IsLoadDone() && frames < 100) {
            app.runtime.Tick();
            ++frames;
        }
        app.runtime.Tick();
        ++frames;
        const double total = std::chrono::duration<double>(ThreadClock::now() - start).count();
        const double drawn = split.TakeDrawSeconds();
        draw += drawn;
        state.SetIterationTime(total - drawn);
        app.CloseAll();
    }
    state.counters["frames"] = frames;
    state.counters["draw_ms"] = benchmark::Counter(draw * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_SaveDailySeries(benchmark::State& state) {
    BootedEditorApp app;
    int hour = 9;
    EventEditor::EditEventPanels panels;
    panels.period = [&hour](Data::EventData& work, std::function<void()> onEnd) {
        work.ChangeStartHour(hour);
        onEnd();
    };
    EventEditor::EditEventPanels::SetCurrent(panels);
    FrameSplit split(app.runtime);
    double draw = 0.0;
    double flush = 0.0;
    for (auto _ : state) {
        // The series itself (its first day stands for all of it): the edit keeps it whole.
        const Data::EventData series = app.FirstOn(DateTime(2016, 1, 1), false);
        EditEventWindow& window = app.Open(series);
        app.host.Wait(0.8);
        hour = hour == 9 ? 8 : 9;
        const Engine::NodeQuery query(app.runtime, app.host.CanvasSize());
        const auto targets = query.Targets(query.WithName(EditEventWindow::kPeriodName));
        if (targets.size() == 1) {
            app.host.Tap(targets.front().point);
            app.host.Frames(2);
        }
        if (!window.IsSaveButtonShown()) {
            state.SkipWithError("the edit did not take");
            break;
        }
        split.TakeDrawSeconds();
        // The save button is answered inside a frame, as a tap is.
        bool tapped = false;
        const auto tap = app.runtime.AddPhaseCallback(Engine::FramePhase::PointerDispatch, [&] {
            if (!tapped) {
                tapped = true;
                window.OnClickSave();
            }
        });
        const auto start = ThreadClock::now();
        app.runtime.Tick();
        const double total = std::chrono::duration<double>(ThreadClock::now() - start).count();
        const double drawn = split.TakeDrawSeconds();
        draw += drawn;
        state.SetIterationTime(total - drawn);
        app.runtime.RemovePhaseCallback(tap);
        // The frame after writes the touched save files.
        split.TakeDrawSeconds();
        const auto flushStart = ThreadClock::now();
        app.runtime.Tick();
        flush +=
            std::chrono::duration<double>(ThreadClock::now() - flushStart).count() - split.TakeDrawSeconds();
        app.host.Wait(1.0);
    }
    state.counters["draw_ms"] = benchmark::Counter(draw * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["flush_frame_ms"] = benchmark::Counter(flush * 1000.0, benchmark::Counter::kAvgIterations);
    EventEditor::EditEventPanels::SetCurrent({});
}
BENCHMARK(BM_SaveDailySeries)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
