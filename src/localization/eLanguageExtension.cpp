/*
 * Links each language to its table name and lists them all, relying on stored numbers that run
 * from 0 without gaps.
 */
#include "localization/eLanguageExtension.h"

namespace Marrowgate::Localization {

namespace {

// Indexed by stored number: pt is 4 and finds "pt-BR". The order must follow the enum.
constexpr std::array<std::string_view, eLanguageExtension::Count> kFileNames = {
    "en", "es", "de", "fr", "pt-BR", "ru", "zh-CN", "zh-TW", "ja", "ko",
    "nl", "it", "da", "pl", "th",    "vi", "id",    "hi",    "tr"};

} // namespace

std::string_view eLanguageExtension::GetFileName(eLanguage language) {
    const int value = static_cast<int>(language);
    // The range test matters because an enum cast from a stored integer can hold any number.
    return value >= 1 && value < Count ? kFileNames[static_cast<std::size_t>(value)] : kFileNames[0];
}

const std::array<eLanguage, eLanguageExtension::Count>& eLanguageExtension::All() {
    static const std::array<eLanguage, Count> all = [] {
        std::array<eLanguage, Count> out{};
        for (int i = 0; i < Count; ++i) {
            out[static_cast<std::size_t>(i)] = static_cast<eLanguage>(i);
        }
        return out;
    }();
    return all;
}

} // namespace Marrowgate::Localization
