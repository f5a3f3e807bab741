// Drawing a full phone screen headless: 1080 x 2340 pixels, 300 text labels and 500 shapes.
//   BM_FullRedraw      every node drawn again (the frame after something changed)
//   BM_UnchangedFrame  a whole runtime frame (layout and the renderer's change check) with nothing changed
//   BM_OneLabelChanged a frame in which one label's text changes (its layout rebuilt, its area redrawn)
//   BM_OneShapeMoving  a frame in which one shape moves (what a running tween costs)
// Build in Release with -DTALVORN_BUILD_BENCH=ON; run bench_RenderBench.

#include "engine/Runtime.h"
#include "engine/TemplateBuilder.h"
#include "engine/layout/LayoutSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace Talvorn::Engine;

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 2340;
constexpr int kShapes = 500;
constexpr int kLabels = 300;

// A month-view-like screen: 500 shapes (bars, pills, day circles, cards with strokes) and 300 labels
// of mixed scripts, laid out in rows.
struct Screen {
    Runtime runtime;
    Renderer renderer{runtime, kWidth, kHeight};
    LayoutSystem& layout{runtime.Subsystem<LayoutSystem>()};
    std::vector<TextLabel*> labels;
    std::vector<Image*> shapes;

    explicit Screen(int shapeCount = kShapes, int labelCount = kLabels) {
        layout.SetCanvasSize(renderer.CanvasSize());
        auto& root = runtime.AddRoot<ScreenObject>("Root");
        root.Layout().Stretch();
        const Color colors[] = {Color::Hex(0x2563EB), Color::Hex(0xE0393E), Color::Hex(0x0E9F8E),
                                Color::Hex(0xF2A900), Color::Hex(0xF0467D), Color::Hex(0xE5E5EA)};
        for (int i = 0; i < shapeCount; ++i) {
            const auto column = static_cast<float>(i % 10);
            const auto row = static_cast<float>(i / 10);
            auto& shape = Build(root).Add<Image>(
                "Shape" + std::to_string(i), {8.0f + column * 107.0f, 80.0f + row * 45.0f, 100.0f, 38.0f});
            shape.SetColor(colors[i % 6]);
            shapes.push_back(&shape);
            switch (i % 4) {
            case 0:
                shape.SetCornerRadius(8);
                break;
            case 1:
                shape.SetShape(Image::Shape::Circle);
                break;
            case 2:
                shape.SetCornerRadius(19);
                shape.SetStroke(Color::Hex(0x1C1C1E), 2);
                break;
            default:
                break;
            }
        }
        const char* texts[] = {
            "Early 06:00–14:00", "早番 6:00–14:00", "Nachtschicht", "Смена 22:00", "夜勤 明け", "กะเช้า",
            "Payday 25",         "급여일",          "शिफ्ट",         "班次 已保存"};
        for (int i = 0; i < labelCount; ++i) {
            const auto column = static_cast<float>(i % 4);
            const auto row = static_cast<float>(i / 4);
            auto& label = Build(root).Add<TextLabel>(
                "Label" + std::to_string(i), {10.0f + column * 268.0f, 60.0f + row * 30.0f, 260.0f, 40.0f});
            label.SetText(texts[i % 10]);
            label.SetFontSize(28.0f + static_cast<float>(i % 3) * 4.0f);
            label.SetWrap(false);
            label.SetEllipsis(true);
            label.SetColor(Color::Hex(0x1C1C1E));
            labels.push_back(&label);
        }
        runtime.Tick(); // first layout and layout caches
    }
};

// Arguments: shapes, labels (the parts alone show where the time goes).
void BM_FullRedraw(benchmark::State& state) {
    Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        screen.renderer.Invalidate();
        screen.renderer.RenderScenes(screen.runtime);
    }
    state.counters["frames"] = static_cast<double>(screen.renderer.FramesDrawn());
}

void BM_UnchangedFrame(benchmark::State& state) {
    Screen screen;
    std::uint64_t drawnBefore = screen.renderer.FramesDrawn();
    for (auto _ : state) {
        screen.runtime.Tick();
    }
    if (screen.renderer.FramesDrawn() != drawnBefore) {
        state.SkipWithError("an unchanged frame was drawn");
    }
}

void BM_OneLabelChanged(benchmark::State& state) {
    Screen screen;
    int n = 0;
    for (auto _ : state) {
        screen.labels[static_cast<std::size_t>(n % kLabels)]->SetText("Changed " + std::to_string(n));
        ++n;
        screen.runtime.Tick();
    }
}

void BM_OneShapeMoving(benchmark::State& state) {
    Screen screen;
    Image& moving = *screen.shapes[255];
    int n = 0;
    for (auto _ : state) {
        moving.Layout().localPosition.x = static_cast<float>(n++ % 40);
        screen.runtime.Tick();
    }
}

} // namespace

BENCHMARK(BM_FullRedraw)
    ->Args({kShapes, kLabels})
    ->Args({kShapes, 0})
    ->Args({0, kLabels})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OneLabelChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_OneShapeMoving)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
