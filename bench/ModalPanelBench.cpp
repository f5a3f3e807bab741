// A modal panel over a busy screen (a month of day cells with numbers and shift bars, a title, a
// toolbar), headless at 1080 × 2340, with drawing:
//   BM_OpenPanel     the panel built and shown, and the first frame drawn with it: the pixels of the
//                    screen behind (still on the target) taken, shrunk, blurred, darkened and
//                    stretched back, the panel
//   BM_OpenPanelAfterATap  the same, with a day cell behind changing colour in that frame (redrawn
//                    first where it changed)
//   BM_SlideFrame    one frame (Runtime::Tick with drawing) while the panel slides in
//   BM_HideFrame     one frame while it slides away and its copy fades out
//   BM_CaptureBlur   a whole frame in which an open panel's copy takes its picture again
//   BM_RedrawScreen  for comparison: the screen without a panel drawn whole
// The frame benchmarks also report worst_ms, the slowest single frame seen (a mean hides one slow frame
// in a slide); BM_HideFrame reports as first_ms the slowest frame in which Hide was called (not timed,
// as it follows the untimed opening).
// Build in Release (cmake --preset release && cmake --build --preset release --target bench_ModalPanelBench).

#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Image.h"
#include "engine/render/TextLabel.h"
#include "ui/Builder.h"
#include "ui/Theme.h"
#include "ui/frame/CapturedBackground.h"
#include "ui/frame/ModalViewBase.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

using namespace Talvorn;

namespace {

// Milliseconds `frame` takes.
template <class Frame> double TimeMs(const Frame& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class SheetPanel : public Ui::ModalViewBase {
public:
    void Build() {
        Layout().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        Layout().pivot = {0.5f, 0.0f};
        Layout().offsetMin = {0.0f, -Ui::Theme::CardRadius};
        Layout().offsetMax = {0.0f, 1000.0f};
        Engine::Image& sheet = AddSheet();
        auto build = Ui::Build(sheet);
        build.AddLabel("Heading", {60, 60, 960, 90}, "Choose a shift", Ui::TextStyle::DialogTitle);
        for (int row = 0; row < 4; ++row) {
            build.AddLabel("Choice" + std::to_string(row), {60, 200.0f + 130.0f * row, 960, 110},
                           "Night shift 22:00 - 06:00", Ui::TextStyle::RowTitle);
        }
        build.Add<Engine::ScreenObject>(kBottomBarParentName, {60, 820, 960, 140});
        SetBottomBarButtonTitle("Done");
    }
};

struct BusyScreen {
    Engine::Runtime runtime{Engine::ClockMode::Virtual};
    Engine::HeadlessHost host{runtime, 1080, 2340};
    Engine::ScreenObject& root{runtime.AddRoot<Engine::ScreenObject>("Root")};
    SheetPanel* panel = nullptr;

    BusyScreen() {
        root.Layout().Stretch();
        auto build = Ui::Build(root);
        build.Add<Engine::Image>("Band", {0, 0, 1080, 260}).SetColor(Ui::Theme::Accent);
        build.AddLabel("Month", {60, 80, 600, 160}, "12", Ui::TextStyle::MonthTitle);
        const Engine::Color bars[] = {Ui::Theme::SystemColor(Marrowgate::Data::ColorName::RED),
                                      Ui::Theme::SystemColor(Marrowgate::Data::ColorName::INPUT_SHIFT),
                                      Ui::Theme::SystemColor(Marrowgate::Data::ColorName::CALCURATE_SALARY)};
        for (int cell = 0; cell < 42; ++cell) {
            const float x = 154.0f * static_cast<float>(cell % 7);
            const float y = 300.0f + 300.0f * static_cast<float>(cell / 7);
            auto& day = build.Add<Engine::Image>("Day" + std::to_string(cell), {x + 2, y + 2, 150, 296});
            day.SetColor(Ui::Theme::GroupedBackground);
            Ui::Build(day).AddLabel("Number", {10, 6, 130, 50}, std::to_string(cell % 31 + 1),
                                    Ui::TextStyle::Detail);
            for (int bar = 0; bar < 3; ++bar) {
                auto& shape = Ui::Build(day).Add<Engine::Image>("Bar" + std::to_string(bar),
                                                                {6, 70.0f + 70.0f * bar, 138, 60});
                shape.SetCornerRadius(Ui::Theme::BarRadius);
                shape.SetColor(bars[(cell + bar) % 3]);
                Ui::Build(shape).AddLabel("Title", {8, 8, 122, 44}, "Early", Ui::TextStyle::RowSubtitle);
            }
        }
        host.Frames(2);
    }

    void Open() {
        panel = &root.AddChild<SheetPanel>("Panel");
        panel->Build();
        panel->ShowCommonUI();
    }
    // Takes the panel and its copy away at once and lets the screen settle.
    void Close() {
        for (const auto& child : root.Children()) {
            if (dynamic_cast<SheetPanel*>(child.get()) != nullptr ||
                dynamic_cast<Ui::CapturedBackground*>(child.get()) != nullptr) {
                Engine::ScreenObject::Destroy(child.get());
            }
        }
        panel = nullptr;
        host.Frames(2);
    }
};

// With `changeBehind`, a day cell behind changes in the frame the panel opens in (as a pressed button
// goes back to its colour when the tap that opens a panel ends).
void OpenPanel(benchmark::State& state, bool changeBehind) {
    BusyScreen screen;
    auto* cell = dynamic_cast<Engine::Image*>(screen.root.Children()[2].get());
    double worst = 0.0;
    bool pressed = false;
    for (auto _ : state) {
        worst = std::max(worst, TimeMs([&] {
                             if (changeBehind && cell != nullptr) {
                                 pressed = !pressed;
                                 cell->SetColor(pressed ? Ui::Theme::Accent : Ui::Theme::GroupedBackground);
                             }
                             screen.Open();
                             screen.runtime.Tick(1.0 / 60.0);
                         }));
        state.PauseTiming();
        screen.Close();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
}

void BM_OpenPanel(benchmark::State& state) {
    OpenPanel(state, false);
}
BENCHMARK(BM_OpenPanel)->Unit(benchmark::kMillisecond);

void BM_OpenPanelAfterATap(benchmark::State& state) {
    OpenPanel(state, true);
}
BENCHMARK(BM_OpenPanelAfterATap)->Unit(benchmark::kMillisecond);

void BM_CaptureBlur(benchmark::State& state) {
    BusyScreen screen;
    screen.Open();
    screen.host.Wait(0.5);
    Ui::CapturedBackground* copy = screen.panel->GetCapturedBackground();
    for (auto _ : state) {
        copy->Capture(*screen.panel);
        screen.host.GetRenderer().Invalidate();
        screen.runtime.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_CaptureBlur)->Unit(benchmark::kMillisecond);

// Frames of a slide; the panel is opened (or closed) again between slides, untimed.
void SlideFrames(benchmark::State& state, bool hide) {
    BusyScreen screen;
    const int framesPerSlide = static_cast<int>(Ui::Theme::PanelMotion.seconds * 60.0f) - 1;
    int frame = framesPerSlide;
    double worst = 0.0;
    double worstFirst = 0.0;
    for (auto _ : state) {
        if (frame == framesPerSlide) {
            state.PauseTiming();
            screen.Close();
            screen.Open();
            screen.runtime.Tick(1.0 / 60.0);
            if (hide) {
                screen.host.Wait(0.5);
                worstFirst = std::max(worstFirst, TimeMs([&] {
                                          screen.panel->Hide();
                                          screen.panel = nullptr;
                                          screen.runtime.Tick(1.0 / 60.0);
                                      }));
            }
            frame = 0;
            state.ResumeTiming();
        }
        worst = std::max(worst, TimeMs([&] { screen.runtime.Tick(1.0 / 60.0); }));
        ++frame;
    }
    state.counters["frames_drawn"] = static_cast<double>(screen.host.GetRenderer().FramesDrawn());
    state.counters["worst_ms"] = worst;
    if (hide) {
        state.counters["first_ms"] = worstFirst;
    }
}

void BM_SlideFrame(benchmark::State& state) {
    SlideFrames(state, false);
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMillisecond);

void BM_HideFrame(benchmark::State& state) {
    SlideFrames(state, true);
}
BENCHMARK(BM_HideFrame)->Unit(benchmark::kMillisecond);

// For comparison: the same screen drawn whole, with no panel.
void BM_RedrawScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state) {
        screen.host.GetRenderer().Invalidate();
        screen.runtime.Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_RedrawScreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
