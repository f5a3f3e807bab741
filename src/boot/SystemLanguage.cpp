/*
 * Turns a locale name into a SystemLanguage, and a SystemLanguage into the code for text
 * rendering. A name is normalized, cut into lowercase subtags and matched by its first subtag
 * against a table; only Chinese looks at the later subtags. A language that is not recognised
 * becomes Other, which is given the English code.
 */
#include "boot/SystemLanguage.h"

#include "platform/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Marrowgate::Boot {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Cuts the tag at each '-' into lowercase copies: "zh-Hant-TW" gives "zh", "hant", "tw". The
// result is never empty, since an empty tag still yields one empty part; FromCultureName relies on
// this when it calls front().
std::vector<std::string> Subtags(std::string_view tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= tag.size()) {
        // With no further '-', find returns npos and min turns it into the tag's size; start then
        // becomes size + 1, which ends the loop.
        const std::size_t end = std::min(tag.find('-', start), tag.size());
        parts.push_back(Lower(tag.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// Expects lowercase subtags with the language at index 0, so both loops start at 1. "zh-Hans-HK"
// returns Simplified in the first loop before its region is looked at, while "zh-HK" reaches the
// second and returns Traditional.
SystemLanguage Chinese(const std::vector<std::string>& subtags) {
    // The script says it outright; the region is only a hint when the script is not named.
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        if (subtags[i] == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
    }
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "tw" || subtags[i] == "hk" || subtags[i] == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
    }
    return SystemLanguage::ChineseSimplified;
}

struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// "in" is the old code of Indonesian that some systems still report.
constexpr LanguageCode kLanguages[] = {
    {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese}, {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
    {"nl", SystemLanguage::Dutch},      {"da", SystemLanguage::Danish},
    {"pl", SystemLanguage::Polish},     {"ru", SystemLanguage::Russian},
    {"tr", SystemLanguage::Turkish},    {"th", SystemLanguage::Thai},
    {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"hi", SystemLanguage::Hindi},
};

} // namespace

SystemLanguage SystemLanguageUtil::FromCultureName(std::string_view cultureName) {
    const std::vector<std::string> subtags = Subtags(Talvorn::Platform::DeviceLocale::Normalize(cultureName));
    const std::string& language = subtags.front();
    // Chinese has no row in kLanguages because "zh" alone does not decide between the two scripts.
    if (language == "zh") {
        return Chinese(subtags);
    }
    for (const LanguageCode& entry : kLanguages) {
        // Compares the whole subtag, so "en" matches but "eng" would fall through to Other.
        if (language == entry.code) {
            return entry.language;
        }
    }
    return SystemLanguage::Other;
}

SystemLanguage SystemLanguageUtil::Current() {
    return FromCultureName(Talvorn::Platform::DeviceLocale::Name());
}

std::string_view SystemLanguageUtil::TextLanguageCode(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English:
    case SystemLanguage::Other:
        return "en";
    case SystemLanguage::Japanese:
        return "ja";
    case SystemLanguage::ChineseSimplified:
        return "zh-Hans";
    case SystemLanguage::ChineseTraditional:
        return "zh-Hant";
    case SystemLanguage::Korean:
        return "ko";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Dutch:
        return "nl";
    case SystemLanguage::Danish:
        return "da";
    case SystemLanguage::Polish:
        return "pl";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::Turkish:
        return "tr";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Vietnamese:
        return "vi";
    case SystemLanguage::Indonesian:
        return "id";
    case SystemLanguage::Hindi:
        return "hi";
    }
    // Reached only by a value outside the enumerators, since the switch handles each of them.
    return "en";
}

} // namespace Marrowgate::Boot
