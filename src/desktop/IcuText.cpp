/*
 * Converts whole strings between UTF-16 and UTF-8; malformed input yields U+FFFD replacement
 * characters rather than an error.
 */
#include "desktop/IcuText.h"

namespace Talvorn::Platform::Desktop {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace Talvorn::Platform::Desktop
