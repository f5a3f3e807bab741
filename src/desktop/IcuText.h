#pragma once

// The one place where ICU's UTF-16 strings meet the app's UTF-8 std::string.

#include <string>
#include <string_view>
#include <unicode/unistr.h>

namespace Talvorn::Platform::Desktop {

std::string ToUtf8(const icu::UnicodeString& text);
icu::UnicodeString FromUtf8(std::string_view text);

} // namespace Talvorn::Platform::Desktop
