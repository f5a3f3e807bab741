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
    // The generation is read before the text, so a change in between shows as a change next frame.
    const std::uint64_t generation = Platform::TextSource::Generation();
    if (!force && generation == m_Generation) {
        return;
    }
    m_Generation = generation;
    SetText(m_Key.empty() ? std::string() : Platform::TextSource::GetLocalizedString(m_Key));
}

} // namespace Talvorn::Ui
