#include "app/ui/HostedApp.h"

#include "app/ui/GalleryScene.h"
#include "engine/Runtime.h"
#include "engine/host/SdlHost.h"
#include "engine/render/ScrollView.h"

#include <cmath>

namespace Talvorn::App {

int HostedApp::Run(Engine::Runtime& runtime, const HostedAppOptions& options) {
    Engine::HostRunOptions host = options.host;
    if (options.autoScroll) {
        host.onWindowFrame = [&runtime](double elapsed) {
            if (auto* scroll = runtime.FindObjectOfType<Engine::ScrollView>();
                scroll != nullptr && !scroll->IsDragging()) {
                // A slow sweep down and up again, two seconds each way.
                const double phase = std::fmod(elapsed, 4.0) / 2.0;
                scroll->SetVerticalNormalizedPosition(
                    static_cast<float>(phase < 1.0 ? 1.0 - phase : phase - 1.0));
            }
        };
    }
    return Engine::HostRunner::Run(runtime, host);
}

int HostedApp::RunGallery(const HostedAppOptions& options, const std::string& assetsDirectory) {
    const bool window = !options.host.headless && Engine::SdlHost::DisplayAvailable();
    Engine::Runtime runtime(window ? Engine::ClockMode::Real : Engine::ClockMode::Virtual);
    GalleryScene::Register(runtime, assetsDirectory);
    runtime.LoadScene(GalleryScene::kSceneName);
    return Run(runtime, options);
}

} // namespace Talvorn::App
