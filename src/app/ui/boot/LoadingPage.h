#pragma once

// The page that looks after the app's downloadable content: one button clears the download cache (the
// folder of downloaded assets in the cache directory), the other starts the download. Downloading is
// not built yet, so that button says so instead of doing nothing. What a press did is said on the page.

#include "engine/Ref.h"
#include "engine/render/Image.h"

#include <string>
#include <string_view>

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

    // A visible text: its key in the text tables, and the English text used while no table is loaded
    // (the page may be shown before the tables are).
    struct PageText {
        const char* key;
        const char* english;
    };
    static constexpr PageText kTitle{"DOWNLOADABLE_CONTENT", "Downloadable content"};
    static constexpr PageText kDownload{"DOWNLOAD_CONTENT", "Download content"};
    static constexpr PageText kClearCache{"CLEAR_DOWNLOAD_CACHE", "Clear download cache"};
    static constexpr PageText kCleared{"DOWNLOAD_CACHE_CLEARED", "The download cache was cleared."};
    static constexpr PageText kAlreadyEmpty{"DOWNLOAD_CACHE_ALREADY_EMPTY",
                                            "The download cache is already empty."};
    // {0} is the reason.
    static constexpr PageText kClearFailed{"DOWNLOAD_CACHE_CLEAR_FAILED",
                                           "Could not clear the download cache: {0}"};
    static constexpr PageText kDownloadUnavailable{
        "DOWNLOAD_NOT_AVAILABLE", "Downloading content is not available yet in this version."};

    // The text in the current language; `argument` replaces {0}.
    static std::string Text(PageText text, std::string_view argument = {});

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
