/*
 * Chooses a text table for a culture name in two steps: the name is normalised and its language
 * code taken, then Chinese is decided by the full name and other two-letter codes by a table
 * search. Whatever matches nothing gets English, so a caller always receives a usable language.
 */
#include "localization/Util.h"

#include "platform/DeviceLocale.h"

#include <array>
#include <utility>

namespace Marrowgate::Localization {

namespace {

using Talvorn::Platform::DeviceLocale;

// Chinese has no entry because its code alone does not tell the two scripts apart. A language
// added to the enum but not here would fall back to English.
constexpr std::array<std::pair<std::string_view, eLanguage>, 17> kTwoLetterCodes = {{
    {"de", eLanguage::de},
    {"da", eLanguage::da},
    {"en", eLanguage::en},
    {"es", eLanguage::es},
    {"fr", eLanguage::fr},
    {"hi", eLanguage::hi},
    {"it", eLanguage::it},
    {"id", eLanguage::id},
    {"ja", eLanguage::ja},
    {"ko", eLanguage::ko},
    {"nl", eLanguage::nl},
    {"pt", eLanguage::pt},
    {"pl", eLanguage::pl},
    {"ru", eLanguage::ru},
    {"th", eLanguage::th},
    {"tr", eLanguage::tr},
    {"vi", eLanguage::vi},
}};

// Expects the normalised name, since the comparisons are exact. A bare "zh" or an unlisted region
// such as "zh-SG" ends in English.
eLanguage ChineseOf(std::string_view culture) {
    if (culture == "zh-Hans" || culture == "zh-CN") {
        return eLanguage::zh_Hans;
    }
    if (culture == "zh-Hant" || culture == "zh-HK" || culture == "zh-TW" || culture == "zh-MO") {
        return eLanguage::zh_Hant;
    }
    // A name that spells the script out ("zh-Hant-TW", "zh-Hans-SG") says which table it reads.
    if (culture.rfind("zh-Hans-", 0) == 0) {
        // The hyphen in the prefix keeps out names that merely begin with the same letters.
        return eLanguage::zh_Hans;
    }
    if (culture.rfind("zh-Hant-", 0) == 0) {
        return eLanguage::zh_Hant;
    }
    return eLanguage::en;
}

} // namespace

eLanguage Util::GetLanguageOfCulture(std::string_view cultureName) {
    const std::string culture = DeviceLocale::Normalize(cultureName);
    const std::string code = DeviceLocale::LanguageCode(culture);
    if (code == "zh") {
        return ChineseOf(culture);
    }
    if (code.size() != 2) {
        return eLanguage::en;
    }
    for (const auto& [name, language] : kTwoLetterCodes) {
        if (name == code) {
            return language;
        }
    }
    return eLanguage::en;
}

eLanguage Util::GetDeviceLanguage() {
    return GetLanguageOfCulture(DeviceLocale::Name());
}

// The name is read once, so both halves describe the same culture; the code is the device's own,
// even when no text table exists for it.
std::string Util::GetCultureInfo() {
    const std::string culture = DeviceLocale::Name();
    return DeviceLocale::LanguageCode(culture) + "," + culture;
}

} // namespace Marrowgate::Localization
