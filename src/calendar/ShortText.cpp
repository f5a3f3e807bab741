#include "calendar/ShortText.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Marrowgate::Data {

void ShortText::CopyLong(const ShortText& other) {
    m_Text.store(new std::string(other.view()), std::memory_order_relaxed);
}

ShortText::ShortText(ShortText&& other) noexcept
    : m_Text(other.m_Text.exchange(nullptr, std::memory_order_relaxed)), m_Size(other.m_Size) {
    std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
    other.m_Size = 0;
}

ShortText& ShortText::operator=(const ShortText& other) {
    if (this != &other) {
        Assign(other.view());
    }
    return *this;
}

ShortText& ShortText::operator=(ShortText&& other) noexcept {
    if (this != &other) {
        Reset();
        m_Text.store(other.m_Text.exchange(nullptr, std::memory_order_relaxed), std::memory_order_relaxed);
        std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        m_Size = std::exchange(other.m_Size, 0);
    }
    return *this;
}

void ShortText::Reset() {
    // Only non-const members get here, so nothing races with this; a plain load and store will do.
    if (std::string* text = m_Text.load(std::memory_order_relaxed)) {
        m_Text.store(nullptr, std::memory_order_relaxed);
        delete text;
    }
    m_Size = 0;
}

void ShortText::Assign(std::string_view text) {
    // The new text is in place before the old one goes: `text` may be a view of this object's own text.
    if (text.size() > kInlineCapacity) {
        auto longText = std::make_unique<std::string>(text);
        Reset();
        m_Text.store(longText.release(), std::memory_order_relaxed);
        m_Size = kLong;
        return;
    }
    std::memmove(m_Inline, text.data(), text.size());
    Reset();
    m_Size = static_cast<std::uint8_t>(text.size());
}

const std::string& ShortText::str() const {
    std::string* text = m_Text.load(std::memory_order_acquire);
    if (text != nullptr) {
        return *text;
    }
    auto built = std::make_unique<std::string>(m_Inline, m_Size);
    if (m_Text.compare_exchange_strong(text, built.get(), std::memory_order_acq_rel,
                                       std::memory_order_acquire)) {
        return *built.release();
    }
    return *text; // another thread built it first
}

} // namespace Marrowgate::Data
