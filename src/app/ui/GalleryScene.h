#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorn::Engine {
class Runtime;
}

namespace Talvorn::App {

// The toolkit's showcase, page by page (app/ui/gallery): an index, then the toolkit itself (every
// visual node, text in all the app's languages, an input field, a scroll view and a few tweens) and a
// page per group of controls, each control in each of its states, in the app's looks. It is how we see
// that the toolkit and the controls work, in the window and in screenshots.
class GalleryScene {
public:
    static constexpr const char* kSceneName = "Gallery";
    // The text key shown in every language.
    static constexpr const char* kSampleKey = "SETTING_OF_SHIFT";

    // Registers the scene; the language tables are read from <assetsDirectory>/Localize.
    static void Register(Engine::Runtime& runtime, std::string assetsDirectory);

    // (language code, text of kSampleKey) for every table found, in a fixed order; a table that
    // cannot be read or lacks the key is logged and left out.
    static std::vector<std::pair<std::string, std::string>> SampleTexts(const std::string& assetsDirectory);
};

} // namespace Talvorn::App
