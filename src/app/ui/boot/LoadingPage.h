#pragma once

// The page that looks after the app's downloadable content: one button clears the download cache (the
// folder of downloaded assets in the cache directory), the other starts the download. Downloading is
// not built yet, so that button says so instead of doing nothing. What a press did is said on the page.

#include "engine/Ref.h"
#include "engine/render/Image.h"

#include <string>

namespace Talvorn::Engine {
class Scene;
class TextLabel;
} // namespace Talvorn::Engine
namespace Talvorn::Ui {
class Button;
}

namespace Marrowgate::Boot {

class LoadingPage : public Talvorn::Engine::Image {
public:
    static constexpr const char* kClearCacheButtonName = "ClearCacheButton";
    static constexpr const char* kDownloadButtonName = "DownloadButton";
    // The folder of downloaded assets, in the cache directory.
    static constexpr const char* kDownloadCacheFolder = "DownloadedAssets";

    static constexpr const char* kCleared = "The download cache was cleared.";
    static constexpr const char* kAlreadyEmpty = "The download cache is already empty.";
    static constexpr const char* kClearFailed = "Could not clear the download cache: ";
    static constexpr const char* kDownloadUnavailable =
        "Downloading content is not available yet in this version.";

    // Builds the page, with every part, as the root of a scene.
    static LoadingPage& AddTo(Talvorn::Engine::Scene& scene);

    // <cache directory>/DownloadedAssets.
    static std::string DownloadCacheDirectory();

    void OnClickClearCache();
    void OnClickDownload();

    // What the last press did, as the page shows it.
    std::string StatusText() const;

    Talvorn::Engine::Ref<Talvorn::Engine::TextLabel> m_StatusText;
    Talvorn::Engine::Ref<Talvorn::Ui::Button> m_ClearCacheButton;
    Talvorn::Engine::Ref<Talvorn::Ui::Button> m_DownloadButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStatus(const std::string& text);
};

} // namespace Marrowgate::Boot
