/*
 * Sets up the gallery scene and collects one sample text per language for it. Register only stores
 * a builder with the runtime; the objects are made when that builder runs, with the text object as
 * root, the page navigator stretched inside it and the dialog layer added last. SampleTexts is
 * separate from the scene and reads the language tables straight from the assets directory,
 * without changing the app's current language.
 */
#include "app/ui/GalleryScene.h"

#include "app/ui/gallery/GalleryNavigator.h"
#include "app/ui/gallery/GalleryPage.h"
#include "app/ui/gallery/GalleryTexts.h"
#include "base/Log.h"
#include "engine/Runtime.h"
#include "frame/dialog/DrawnDialogWrapper.h"
#include "localization/LocalizeManager.h"
#include "ui/Theme.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Talvorn::App {

using namespace Engine;
using Ui::Theme;

namespace {

// The scripts that need care first, so the first screen shows them.
constexpr std::array<const char*, 19> kLanguages = {"ja", "zh-CN", "zh-TW", "ko", "th", "hi", "ru",
                                                    "en", "de",    "fr",    "es", "it", "nl", "da",
                                                    "pl", "pt-BR", "tr",    "vi", "id"};

} // namespace

std::vector<std::pair<std::string, std::string>>
GalleryScene::SampleTexts(const std::string& assetsDirectory) {
    using Marrowgate::Localization::LocalizeManager;
    std::vector<std::pair<std::string, std::string>> texts;
    // Results follow the order of kLanguages. A table that fails at any step is skipped and the
    // loop goes on, so the list can be shorter than the languages, or empty.
    for (const char* code : kLanguages) {
        const std::string path =
            fmt::format("{}/{}/{}.json", assetsDirectory, LocalizeManager::TableFolder, code);
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            Base::Log::Warning(fmt::format("Gallery: cannot read {}", path));
            continue;
        }
        std::ostringstream json;
        json << file.rdbuf();
        const auto table = LocalizeManager::ParseTable(json.str());
        if (!table) {
            Base::Log::Warning(fmt::format("Gallery: no text list in {}", path));
            continue;
        }
        // The first entry with the key wins if a table holds it twice.
        const auto found = std::find_if(table->m_Datas.begin(), table->m_Datas.end(),
                                        [](const auto& pair) { return pair.key == kSampleKey; });
        if (found == table->m_Datas.end()) {
            Base::Log::Warning(fmt::format("Gallery: {} has no {}", path, kSampleKey));
            continue;
        }
        texts.emplace_back(code, found->value);
    }
    return texts;
}

void GalleryScene::Register(Runtime& runtime, std::string assetsDirectory) {
    // Captures the directory by value, because the builder can run after Register has returned and
    // its parameter is gone.
    runtime.RegisterScene(kSceneName, [assetsDirectory](Scene& scene) {
        auto& root = scene.AddRoot<Gallery::GalleryTexts>("Gallery");
        root.Layout().Stretch();
        root.SetColor(Theme::Background);
        // The root is stretched as a background; with this off it is no target for pointer hits
        // itself.
        root.SetRaycastTarget(false);
        root.Install(assetsDirectory);
        auto& navigator = root.AddChild<Gallery::GalleryNavigator>("Pages");
        navigator.Layout().Stretch();
        navigator.SetPages(Gallery::GalleryPages(assetsDirectory));
        // The app's drawn dialogs, over the gallery.
        Marrowgate::Dialog::DrawnDialogWrapper::AddDialogLayer(scene);
    });
}

} // namespace Talvorn::App
