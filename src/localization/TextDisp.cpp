/*
 * Passes texts to a container that is looked up lazily; a key is first turned into its text by
 * LocalizeManager.
 */
#include "localization/TextDisp.h"

#include "localization/LocalizeManager.h"
#include "localization/TextComponentContainer.h"

namespace Marrowgate::Localization {

TextComponentContainer* TextDisp::Container() {
    if (!m_Searched) {
        // Set even if nothing is found, so the search runs once and a container added later is not
        // noticed.
        m_Searched = true;
        TextComponentContainer* found = GetInChildren<TextComponentContainer>();
        if (found == nullptr) {
            found = GetInParent<TextComponentContainer>();
        }
        if (found != nullptr) {
            m_TextComponentContainer = Talvorn::Engine::Ref<TextComponentContainer>::From(found);
        }
    }
    return m_TextComponentContainer.Get();
}

void TextDisp::SetLocalizedString(std::string_view key) {
    SetText(LocalizeManager::GetLocalizedString(key));
}

void TextDisp::SetText(std::string_view text) {
    // Without a container the text is dropped silently.
    if (TextComponentContainer* container = Container()) {
        container->SetText(text);
    }
}

void TextDisp::Start() {
    if (!m_LocalizeKeyOnStart.empty()) {
        SetLocalizedString(m_LocalizeKeyOnStart);
    }
}

} // namespace Marrowgate::Localization
