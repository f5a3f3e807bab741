/*
 * Looks up a key's text and passes it to the bound label, on start or when the key changes.
 */
#include "localization/LocalizedText.h"

#include "localization/LocalizeManager.h"

namespace Marrowgate::Localization {

void LocalizedText::SetLocalizedKey(std::string key) {
    m_LocalizedKey = std::move(key);
    if (m_Text) {
        m_Text(LocalizeManager::GetLocalizedString(m_LocalizedKey));
    }
}

void LocalizedText::Start() {
    // An empty key leaves the label as it is.
    if (!m_LocalizedKey.empty() && m_Text) {
        m_Text(LocalizeManager::GetLocalizedString(m_LocalizedKey));
    }
}

} // namespace Marrowgate::Localization
