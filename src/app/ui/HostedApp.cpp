/*
 * Hands a prepared runtime to the host runner and, on request, adds a per-window-frame callback
 * that scrolls or pages by itself. RunGallery makes its own runtime, registers and loads the
 * gallery scene, and then goes through the same Run.
 */
#include "app/ui/HostedApp.h"

#include "app/ui/GalleryScene.h"
#include "app/ui/calendar/Calendar.h"
#include "app/ui/calendar/CalendarDisp.h"
#include "engine/Runtime.h"
#include "engine/host/SdlHost.h"
#include "engine/render/ScrollView.h"

#include <cmath>

namespace Talvorn::App {

int HostedApp::Run(Engine::Runtime& runtime, const HostedAppOptions& options) {
    Engine::HostRunOptions host = options.host;
    if (options.autoScroll || options.autoPage) {
        // The callback keeps a reference to the runtime, which must therefore outlive the run. The
        // page count lives in the callback itself, hence mutable.
        host.onWindowFrame = [&runtime, scroll = options.autoScroll, page = options.autoPage,
                              pages = 0](double elapsed) mutable {
            if (auto* view = scroll ? runtime.FindObjectOfType<Engine::ScrollView>() : nullptr;
                view != nullptr && !view->IsDragging()) {
                // A slow sweep down and up again, two seconds each way.
                const double phase = std::fmod(elapsed, 4.0) / 2.0;
                // The position runs from 1 to 0 and back: at 1 s phase is 0.5 and the position
                // 0.5, at 2 s it is 0, at 3 s phase is 1.5 and the position 0.5 again.
                view->SetVerticalNormalizedPosition(
                    static_cast<float>(phase < 1.0 ? 1.0 - phase : phase - 1.0));
            }
            auto* screen = page ? runtime.FindObjectOfType<Marrowgate::MonthCalendar::Calendar>() : nullptr;
            if (auto* calendar =
                    screen != nullptr && screen->IsInitializeDone() ? &screen->GetCalendarDisp() : nullptr;
                calendar != nullptr && !calendar->IsMovingPage() && !calendar->PauseDragging()) {
                constexpr int kPagesEachWay = 12;
                // Steps 0 to 11 give 0 and go right, 12 to 23 give 1 and go left, 24 starts over.
                // Frames that find a page still moving do not count.
                const bool forward = (pages / kPagesEachWay) % 2 == 0;
                calendar->StepPage(forward ? Marrowgate::MonthCalendar::MovePageDir::RIGHT
                                           : Marrowgate::MonthCalendar::MovePageDir::LEFT);
                ++pages;
            }
        };
    }
    return Engine::HostRunner::Run(runtime, host);
}

int HostedApp::RunGallery(const HostedAppOptions& options, const std::string& assetsDirectory) {
    const bool window = !options.host.headless && Engine::SdlHost::DisplayAvailable();
    // Without a display the gallery gets the virtual clock, just as with --headless.
    Engine::Runtime runtime(window ? Engine::ClockMode::Real : Engine::ClockMode::Virtual);
    GalleryScene::Register(runtime, assetsDirectory);
    runtime.LoadScene(GalleryScene::kSceneName);
    return Run(runtime, options);
}

} // namespace Talvorn::App
