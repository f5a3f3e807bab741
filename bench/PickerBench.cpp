// The logic of a picker wheel per frame while it glides: the wheel's step, the item objects given
// their new rows and placed, and the layout pass; no drawing.
//   BM_GlidingWheel/10       a wheel of 10 rows (the glides run into its ends)
//   BM_GlidingWheel/10000    a wheel of 10,000 rows: costs the same, the item objects are recycled
// Build in Release (cmake --preset release && cmake --build --preset release --target bench_PickerBench).

#include "engine/Runtime.h"
#include "engine/TemplateBuilder.h"
#include "engine/layout/LayoutSystem.h"
#include "ui/picker/HourOrMinutesItem.h"
#include "ui/picker/PickerView.h"

#include <benchmark/benchmark.h>

using namespace Talvorn;

namespace {

constexpr float kRow = 120.0f;

struct WheelScreen {
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::LayoutSystem& layout{runtime.Subsystem<Engine::LayoutSystem>()};
    Ui::PickerView* picker = nullptr;
    float direction = 1.0f;

    explicit WheelScreen(int count) {
        auto& root = runtime.AddRoot<Engine::ScreenObject>("Root");
        root.Layout().Stretch();
        picker = &Engine::Build(root).Add<Ui::PickerView>("Picker", {240, 600, 600, 5 * kRow});
        picker->SetItemFactory([](Engine::ScreenObject& parent) -> Ui::IPickerItem& {
            return parent.AddChild<Ui::HourOrMinutesItem>("Item");
        });
        picker->SetItemCount(count);
        picker->ScrollToIndex(count / 2, true);
        runtime.Tick();
        runtime.Tick();
    }

    // A quick flick of the finger over a few frames, alternately up and down.
    void Fling() {
        Engine::PointerEventData event;
        event.position = {540, 900};
        picker->OnBeginDrag(event);
        for (int frame = 0; frame < 5; ++frame) {
            event.position.y -= direction * 150.0f;
            picker->OnDrag(event);
            runtime.Tick();
        }
        picker->OnEndDrag(event);
        direction = -direction;
    }
};

void BM_GlidingWheel(benchmark::State& state) {
    WheelScreen screen(static_cast<int>(state.range(0)));
    screen.Fling();
    for (auto _ : state) {
        if (!screen.picker->IsMoving()) {
            state.PauseTiming();
            screen.Fling();
            state.ResumeTiming();
        }
        screen.runtime.Tick();
    }
    state.counters["item_objects"] = static_cast<double>(screen.picker->ItemObjectCount());
}
BENCHMARK(BM_GlidingWheel)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
