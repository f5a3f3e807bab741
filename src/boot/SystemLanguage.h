#pragma once

// The device's system language as the boot error page needs it: one of the languages the page has
// texts for, or Other. It is read from the device locale alone, because the page is shown when the
// boot has failed, possibly before the app's own language choice and text tables were loaded.

#include <string_view>

namespace Marrowgate::Boot {

enum class SystemLanguage {
    English,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    Spanish,
    Portuguese,
    French,
    German,
    Italian,
    Dutch,
    Danish,
    Polish,
    Russian,
    Turkish,
    Thai,
    Vietnamese,
    Indonesian,
    Hindi,
    // Any language the page has no texts of (Greek, Arabic, ...): it shows English.
    Other,
};

class SystemLanguageUtil {
public:
    // The language of a culture name ("ja-JP", "pt_BR.UTF-8", "zh-Hant-TW"). Chinese goes by its script
    // when named ("zh-Hans", "zh-Hant"), else by its region: TW, HK and MO are Traditional, everything
    // else (CN, SG, or none) Simplified.
    static SystemLanguage FromCultureName(std::string_view cultureName);
    // The language of the current device locale.
    static SystemLanguage Current();
    // The code that tells the text renderer which glyph forms to draw ("ja", "zh-Hans", "zh-Hant", "ko",
    // ...); Other draws English text, so it gives "en".
    static std::string_view TextLanguageCode(SystemLanguage language);
};

} // namespace Marrowgate::Boot
