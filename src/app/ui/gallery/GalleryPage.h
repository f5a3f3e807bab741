#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Talvorn::Engine {
class ScreenObject;
}

namespace Talvorn::App::Gallery {

// One page of the gallery: `name` is what tests and scripts use (its index button is "Page" + name),
// `title` what the page's header and index button show; `build` fills the page's content area, 1080
// wide and kContentHeight high, below the header.
struct GalleryPage {
    std::string name;
    std::string title;
    std::function<void(Engine::ScreenObject& content)> build;
};

// Every page, in index order: the toolkit first, then a page per control group. The toolkit page
// shows the sample key's text in each language of <assetsDirectory>/Localize.
std::vector<GalleryPage> GalleryPages(const std::string& assetsDirectory);

// The page builders. Each places its controls with Ui::Build, with a caption ("Caption" + control)
// above each one.
void BuildToolkitPage(Engine::ScreenObject& content,
                      const std::vector<std::pair<std::string, std::string>>& sampleTexts);
void BuildButtonsPage(Engine::ScreenObject& content);
void BuildSwitchesPage(Engine::ScreenObject& content);
void BuildBusyPage(Engine::ScreenObject& content);
void BuildTextFieldsPage(Engine::ScreenObject& content);
void BuildPickerWheelsPage(Engine::ScreenObject& content);
void BuildOthersPage(Engine::ScreenObject& content);
// The dialogs of each button count, through the app's dialog service.
void BuildDialogsPage(Engine::ScreenObject& content);
// A stack of views pushed and popped on the gallery's own navigation header.
void BuildNavigationPage(Engine::ScreenObject& content);
// A modal panel over its blurred background.
void BuildModalPanelPage(Engine::ScreenObject& content);
// The fixed-pay row, the entry panel it opens and the number keypad.
void BuildAmountEntryPage(Engine::ScreenObject& content);
// The event editor's period, repeat, time and date panels on sample values.
void BuildEditorPanelsPage(Engine::ScreenObject& content);
// An office's dated pay rules, the editor of one rule and its panels, on a sample office.
void BuildPayRulesPage(Engine::ScreenObject& content);
// The first-use hint's balloon pointing right and left, and the two question cards.
void BuildTutorialPage(Engine::ScreenObject& content);

} // namespace Talvorn::App::Gallery
