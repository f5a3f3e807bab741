#include "ui/LocalizedLabel.h"

#include <utility>

namespace Talvorn::Ui {

LocalizedLabel::LocalizedLabel(std::string key) : m_Key(std::move(key)) {
    Refresh(true);
}

void LocalizedLabel::SetKey(std::string_view key) {
    m_Key = key;
    Refresh(true);
}

void LocalizedLabel::OnEnable() {
    Engine::TextLabel::OnEnable();
    Refresh(false);
}

void LocalizedLabel::Update() {
    Engine::TextLabel::Update();
    Refresh(false);
}

void LocalizedLabel::Refresh(bool force) {
    std::shared_ptr<const Platform::ITextSource> current = Platform::TextSource::Current();
    if (!force && current == m_Source) {
        return;
    }
    // Holding the source keeps it alive, so a new source can never reuse the old one's address.
    m_Source = std::move(current);
    SetText(m_Key.empty() ? std::string() : m_Source->GetLocalizedString(m_Key));
}

} // namespace Talvorn::Ui
