/*
 * Forwards texts to one of two labels, chosen once.
 */
#include "localization/TextComponentContainer.h"

namespace Marrowgate::Localization {

void TextComponentContainer::SetText(std::string_view text) {
    // The choice is final: a label bound after the first call is not picked up.
    if (!m_Resolved) {
        m_Resolved = true;
        m_Target = m_RichText ? &m_RichText : (m_UIText ? &m_UIText : nullptr);
    }
    if (m_Target != nullptr && *m_Target) {
        (*m_Target)(text);
    }
}

} // namespace Marrowgate::Localization
