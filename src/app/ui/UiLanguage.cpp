/*
 * Boot step that passes the language of the loaded text tables to the drawing of text; without an
 * initialized LocalizeManager it leaves the text context as it was.
 */
#include "app/ui/UiLanguage.h"

#include "engine/render/TextContext.h"
#include "localization/LocalizeManager.h"
#include "localization/eLanguageExtension.h"

namespace Talvorn::App {

Engine::Step UiLanguage::Initialize(Marrowgate::Boot::BootInitializeContext& context) {
    static_cast<void>(context);
    using Marrowgate::Localization::LocalizeManager;
    if (const auto* texts = LocalizeManager::Instance(); texts != nullptr && texts->IsInitialized()) {
        Engine::TextContext::UseLanguage(
            Marrowgate::Localization::eLanguageExtension::GetFileName(texts->language()));
    }
    // Nothing is awaited; co_return is what makes this body a coroutine.
    co_return;
}

} // namespace Talvorn::App
