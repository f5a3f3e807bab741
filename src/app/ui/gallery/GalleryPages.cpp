/*
 * Lists the gallery's pages as data, pairing each name and title with the function that fills the
 * page; nothing is built until a view is made for an entry.
 */
#include "app/ui/GalleryScene.h"
#include "app/ui/gallery/GalleryPage.h"

namespace Talvorn::App::Gallery {

std::vector<GalleryPage> GalleryPages(const std::string& assetsDirectory) {
    return {
        {"Toolkit", "Toolkit",
         [assetsDirectory](Engine::ScreenObject& content) {
             // The toolkit page needs an extra argument, hence the lambda. It keeps a copy of the
             // directory, since it runs after this function has returned, and fetches the sample
             // texts again on each build.
             BuildToolkitPage(content, GalleryScene::SampleTexts(assetsDirectory));
         }},
        {"Buttons", "Buttons", BuildButtonsPage},
        {"Switches", "Switches", BuildSwitchesPage},
        {"Busy", "Busy and long press", BuildBusyPage},
        {"TextFields", "Text fields", BuildTextFieldsPage},
        {"PickerWheels", "Picker wheels", BuildPickerWheelsPage},
        {"Others", "Others", BuildOthersPage},
        {"Dialogs", "Dialogs", BuildDialogsPage},
        {"Navigation", "Navigation", BuildNavigationPage},
        {"ModalPanel", "Modal panel", BuildModalPanelPage},
        {"AmountEntry", "Amount entry", BuildAmountEntryPage},
        {"EditorPanels", "Editor panels", BuildEditorPanelsPage},
        {"PayRules", "Pay rules", BuildPayRulesPage},
        {"Tutorial", "Tutorial", BuildTutorialPage},
    };
}

} // namespace Talvorn::App::Gallery
