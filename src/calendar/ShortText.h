#pragma once

// A text that is nearly always short, kept inline so that copying it never allocates. Built for the start
// and end texts of events: "yyyy.MM.dd.HH.mm" has 16 characters, one more than std::string keeps without a
// heap block, and a month page copies thousands of events.
//
// Texts of up to kInlineCapacity bytes live in the object itself; longer ones (they only arrive from outside)
// in a heap string. str() serves callers that need a std::string: the first call builds it, lock-free and
// safe to race from several threads, and keeps it until the text changes. A reference from str() is valid
// until the text is next changed or the object ends; view() never allocates.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class ShortText {
public:
    static constexpr std::size_t kInlineCapacity = 22;

    ShortText() = default;
    explicit ShortText(std::string_view text) { Assign(text); }
    ShortText(const ShortText& other) : m_Size(other.m_Size) {
        if (m_Size == kLong) {
            CopyLong(other);
        } else {
            // The whole buffer, whatever the length: a fixed-size copy is a few instructions.
            std::memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
        }
    }
    ShortText(ShortText&& other) noexcept;
    ShortText& operator=(const ShortText& other);
    ShortText& operator=(ShortText&& other) noexcept;
    ~ShortText() { delete m_Text.load(std::memory_order_relaxed); }

    void Assign(std::string_view text);

    std::string_view view() const {
        return m_Size == kLong ? std::string_view(*m_Text.load(std::memory_order_relaxed))
                               : std::string_view(m_Inline, m_Size);
    }
    const std::string& str() const;
    bool empty() const { return m_Size == 0; }

    friend bool operator==(const ShortText& a, const ShortText& b) { return a.view() == b.view(); }

private:
    // m_Size value for a text held only in m_Text.
    static constexpr std::uint8_t kLong = 0xff;

    void Reset();
    void CopyLong(const ShortText& other);

    // The text itself when it is long, otherwise the std::string form once str() has built it. Only str()
    // writes it from a const object, so a compare-exchange from null is the one race to settle.
    mutable std::atomic<std::string*> m_Text{nullptr};
    char m_Inline[kInlineCapacity] = {};
    std::uint8_t m_Size = 0;
};

} // namespace Marrowgate::Data
