// A dialog from the service's core routine to fully shown, with layout and drawing at 1080 × 2340:
//   BM_DialogToShown/1    a one-button message
//   BM_DialogToShown/3    three stacked buttons and a message that wraps
//   BM_ShowDialogCore/N   the core routine alone: the template built and filled, no frame
// Each iteration asks for a dialog and runs frames until its "Show" animation has ended; closing it is
// not timed. Counters: frames until it is first on screen, and until it is fully shown.
// Build in Release (cmake --preset release && cmake --build --preset release --target bench_DialogBench).

#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "frame/dialog/Dialog.h"
#include "frame/dialog/DrawnDialogWrapper.h"

#include <benchmark/benchmark.h>

using namespace Talvorn;

namespace {

Marrowgate::Dialog::DataPattern Pattern(int buttons) {
    Marrowgate::Dialog::DataPattern pattern;
    pattern.buttonNum = buttons;
    pattern.title = "Restore with backup";
    if (buttons > 1) {
        pattern.message = "The data on this device will be replaced with the backup of 24 December 2026. "
                          "Shifts and events entered since then are lost.";
    }
    pattern.okTitle = "Restore";
    pattern.cancelTitle = "Cancel";
    pattern.ok2Title = "Keep both";
    return pattern;
}

void BM_DialogToShown(benchmark::State& state) {
    Engine::Runtime runtime(Engine::ClockMode::Virtual);
    Engine::HeadlessHost host(runtime);
    auto& wrapper = Marrowgate::Dialog::DrawnDialogWrapper::AddDialogLayer(runtime.ActiveScene());
    host.Frames(2);
    const auto pattern = Pattern(static_cast<int>(state.range(0)));
    int framesToAppear = 0;
    int framesToShown = 0;
    for (auto _ : state) {
        wrapper.ShowDialogCore(pattern);
        Marrowgate::Dialog::Dialog* dialog = wrapper.LastDialog();
        framesToAppear = 0;
        framesToShown = 0;
        while (!dialog->HasAppeared()) {
            host.Frames(1);
            ++framesToAppear;
        }
        framesToShown = framesToAppear;
        while (dialog->GetAnimator()->IsPlaying()) {
            host.Frames(1);
            ++framesToShown;
        }
        state.PauseTiming();
        dialog->Hide();
        host.Frames(1);
        state.ResumeTiming();
    }
    state.counters["frames_to_appear"] = framesToAppear;
    state.counters["frames_to_shown"] = framesToShown;
}
BENCHMARK(BM_DialogToShown)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ShowDialogCore(benchmark::State& state) {
    Engine::Runtime runtime(Engine::ClockMode::Virtual);
    Engine::HeadlessHost host(runtime);
    auto& wrapper = Marrowgate::Dialog::DrawnDialogWrapper::AddDialogLayer(runtime.ActiveScene());
    host.Frames(2);
    const auto pattern = Pattern(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        wrapper.ShowDialogCore(pattern);
        state.PauseTiming();
        wrapper.LastDialog()->Hide();
        host.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowDialogCore)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
