// Shift stamping on the month screen over the generated data set with 20,000 other events beside ten years
// of daily shifts, in the app's own stack: the central store on a simulated data disk (its saves are
// scheduled, so each stamp snapshots the changed files), the device calendar bridge (local calendar only),
// the month calendar with its stamping panel on a headless host that draws every frame at 1080 x 2340.
//   BM_StampOne:   one tap on a template: the event stored, its side data, the month refresh, the selection
//                  moved to the next day, and the next frame drawn; logic_ms is the tap without the frame,
//                  frame_ms the frame.
//   BM_StampMonth: 31 days in a row, one stamp every 0.25 s with every frame in between drawn (the page lift
//                  and the line run meanwhile); reports worst_ms, the slowest frame of the month,
//                  stamp_frame_ms, the mean of the frames that carried a stamp, and tap_ms and worst_tap_ms,
//                  the stamp's own work in those frames.
//   BM_EraseMonth: the same with the erase cell over the month just stamped (each day then holds the data
//                  set's shift and the stamped one; both go).
// Targets: a stamp at most 8 ms; no frame of a month of stamps or erases above 16 ms (Release).
// Run: cmake --build build/release --target bench_StampBench && build/release/bench/bench_StampBench

#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "app/ui/calendar/DeviceMonthDataSource.h"
#include "app/ui/calendar/ShiftStamper.h"
#include "boot/BootInitializeContext.h"
#include "boot/MainThreadDispatcher.h"
#include "data/DataSetGenerator.h"
#include "data/Database.h"
#include "data/dialog/DialogWrapper.h"
#include "data/dialog/HeadlessDialogWrapper.h"
#include "device/DeviceCalendarManager.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/host/HeadlessHost.h"
#include "platform/Clock.h"
#include "platform/ScopedEnvironment.h"
#include "salary/Shift.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManager.h"
#include "savedata/eSaveFile.h"
#include "testing/SimulatedFileSystem.h"
#include "ui/Builder.h"

#include "json/Json.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

namespace Engine = Talvorn::Engine;
using Marrowgate::Data::Database;
using Marrowgate::MonthCalendar::Calendar;
using Marrowgate::SaveData::eSaveFile;
using Talvorn::Platform::DateTime;

constexpr double kFrame = 1.0 / 60.0;

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The app's services and the month screen on July 2020 (its page shows 28 June to 8 August).
class StampApp {
public:
    StampApp() {
        ::setenv("TZ", "UTC", 1);
        m_Files.CreateDirectories("/data");
        WriteDataSet();
        m_Runtime.RegisterScene("Month", [this](Engine::Scene& scene) {
            auto& services = scene.AddRoot<Engine::ScreenObject>("Services");
            services.AddChild<Marrowgate::Boot::MainThreadDispatcher>("MainThreadDispatcher");
            services.AddChild<Marrowgate::SaveData::SaveDataManager>("SaveDataManager");
            services.AddChild<Database>("Database");
            m_Screen = &scene.AddRoot<Engine::ScreenObject>("Screen");
            m_Screen->Layout().Stretch();
        });
        m_Runtime.LoadScene("Month");
        m_Runtime.Tick();
        Database& store = *Database::Instance();
        const auto handle = store.StartStep(store.Initialize(m_Context));
        for (int frame = 0; frame < 600 && handle.IsRunning(); ++frame) {
            m_Runtime.Tick();
        }
        if (handle.IsRunning() || m_Context.hasError) {
            throw std::runtime_error("the central store did not load");
        }
        m_Runtime.FindObjectByName("Services")
            ->AddChild<Marrowgate::Data::DeviceCalendarManager>("DeviceCalendarManager");
        m_Runtime.Tick();

        m_Calendar = &Talvorn::Ui::Build(*m_Screen).Add<Calendar>("Calendar", {0, 70, 1080, 2090});
        m_Calendar->Build(std::make_shared<Marrowgate::MonthCalendar::DeviceMonthDataSource>(), 2090);
        auto& panelArea =
            Talvorn::Ui::Build(*m_Screen).Add<Engine::ScreenObject>("InputShiftArea", {0, 0, 1080, 2340});
        m_Calendar->SetInputShiftHooks(panelArea,
                                       std::make_shared<Marrowgate::MonthCalendar::DeviceShiftStampStore>(),
                                       [] { return Database::localData().GetAllShifts(); }, {});
        m_Host.Frames(6);
        if (!m_Calendar->IsInitializeDone()) {
            throw std::runtime_error("the month screen did not start");
        }
        m_Calendar->StartInputShiftMode();
        m_Host.Wait(1.0);
        if (Database::localData().GetAllShifts().empty()) {
            throw std::runtime_error("the data set has no shift templates");
        }
        m_Shift = Database::localData().GetAllShifts().front();
    }
    ~StampApp() {
        m_Runtime.Quit();
        m_Runtime.Tick();
    }
    StampApp(const StampApp&) = delete;
    StampApp& operator=(const StampApp&) = delete;

    // Chooses the day as a tap would, and lets the page settle.
    void Select(DateTime date) {
        m_Calendar->OnClickDateInInputShiftMode(date);
        m_Host.Wait(0.5);
    }
    DateTime Selected() const {
        DateTime date;
        m_Calendar->GetSelectedDateTime(date);
        return date;
    }
    // The tap on the template (or the erase cell), as the palette makes it.
    void Tap(bool erase) { m_Calendar->InputShift(erase ? nullptr : &m_Shift, Selected(), true); }
    void Frame() { m_Runtime.Tick(kFrame); }
    Engine::HeadlessHost& host() { return m_Host; }

private:
    void WriteDataSet() {
        Marrowgate::Data::DataSetShape shape;
        shape.otherEvents = 20000;
        const Marrowgate::Data::GeneratedDataSet set = Marrowgate::Data::DataSetGenerator::Make(shape);
        const auto write = [](eSaveFile file, const auto& record) {
            Marrowgate::SaveData::SafeJsonFileSaver saver(file, Marrowgate::Json::Serialize(record));
            if (!saver.isSuccess()) {
                throw std::runtime_error("cannot write the data set");
            }
        };
        write(eSaveFile::LocalData, set.localData);
        write(eSaveFile::LocalCalendarData, set.localCalendarData);
        write(eSaveFile::ApplicationSetting, set.applicationSetting);
        write(eSaveFile::TemporaryData, set.temporaryData);
    }

    Talvorn::Platform::SimulatedFileSystem m_Files;
    Talvorn::Platform::ScopedEnvironment m_Environment{m_Files, "/data"};
    Talvorn::Platform::ScopedClockOverride m_Clock{
        std::make_shared<Talvorn::Platform::FixedClock>(DateTime(2020, 7, 15, 8, 0))};
    std::shared_ptr<Marrowgate::Dialog::HeadlessDialogWrapper> m_Dialogs =
        std::make_shared<Marrowgate::Dialog::HeadlessDialogWrapper>();
    Marrowgate::Dialog::ScopedDialogWrapperOverride m_DialogService{m_Dialogs};
    Engine::Runtime m_Runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost m_Host{m_Runtime, 1080, 2340};
    Marrowgate::Boot::BootInitializeContext m_Context;
    Engine::ScreenObject* m_Screen = nullptr;
    Calendar* m_Calendar = nullptr;
    Marrowgate::Data::Shift m_Shift;
};

StampApp& App() {
    static StampApp app;
    return app;
}

void BM_StampOne(benchmark::State& state) {
    StampApp& app = App();
    // The days after the month on its page, so that the month runs below find their days as the data set
    // has them.
    app.Select({2020, 8, 1});
    double logic = 0.0;
    double frame = 0.0;
    for (auto _ : state) {
        logic += MillisecondsOf([&] { app.Tap(false); });
        frame += MillisecondsOf([&] { app.Frame(); });
        state.PauseTiming();
        // Back to the start before the page's last day, where the selection would stay.
        app.host().Wait(0.3);
        if (app.Selected() >= DateTime(2020, 8, 8)) {
            app.Select({2020, 8, 1});
        }
        state.ResumeTiming();
    }
    const double taps = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["logic_ms"] = logic / taps;
    state.counters["frame_ms"] = frame / taps;
}
BENCHMARK(BM_StampOne)->Unit(benchmark::kMillisecond);

void RunMonth(benchmark::State& state, bool erase) {
    StampApp& app = App();
    double worst = 0.0;
    double worstTap = 0.0;
    double stampFrames = 0.0;
    double taps = 0.0;
    int stamps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.Select({2020, 7, 1});
        state.ResumeTiming();
        for (int day = 0; day < 31; ++day) {
            double tap = 0.0;
            const double stampFrame = MillisecondsOf([&] {
                tap = MillisecondsOf([&] { app.Tap(erase); });
                app.Frame();
            });
            worst = std::max(worst, stampFrame);
            worstTap = std::max(worstTap, tap);
            stampFrames += stampFrame;
            taps += tap;
            ++stamps;
            for (int frame = 1; frame < 15; ++frame) {
                worst = std::max(worst, MillisecondsOf([&] { app.Frame(); }));
            }
        }
    }
    state.counters["worst_ms"] = worst;
    state.counters["stamp_frame_ms"] = stamps > 0 ? stampFrames / stamps : 0.0;
    state.counters["tap_ms"] = stamps > 0 ? taps / stamps : 0.0;
    state.counters["worst_tap_ms"] = worstTap;
}

void BM_StampMonth(benchmark::State& state) {
    RunMonth(state, false);
}
BENCHMARK(BM_StampMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EraseMonth(benchmark::State& state) {
    RunMonth(state, true);
}
BENCHMARK(BM_EraseMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
