// Which language and table the device's culture gets, and how the culture is read from the environment.

#include "localization/Util.h"
#include "localization/eLanguageExtension.h"
#include "platform/DeviceLocale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Localization {
namespace {

using Talvorn::Platform::DeviceLocale;
using Talvorn::Platform::ScopedDeviceLocaleOverride;

TEST(DeviceLanguage, CultureToLanguageAndTable) {
    struct Case {
        const char* culture;
        eLanguage language;
        const char* table;
    };
    // A bare "zh" or zh-SG gets English, while a script tag decides by itself: zh-Hans-SG is
    // Simplified. Cultures can share a table, so pt-PT reads pt-BR. Languages outside the list,
    // the POSIX name "C" and an empty culture end at English.
    const std::vector<Case> cases = {
        {"pt-PT", eLanguage::pt, "pt-BR"},
        {"pt-BR", eLanguage::pt, "pt-BR"},
        {"zh-SG", eLanguage::en, "en"},
        {"zh", eLanguage::en, "en"},
        {"zh-CN", eLanguage::zh_Hans, "zh-CN"},
        {"zh-Hans", eLanguage::zh_Hans, "zh-CN"},
        {"zh-TW", eLanguage::zh_Hant, "zh-TW"},
        {"zh-HK", eLanguage::zh_Hant, "zh-TW"},
        {"zh-MO", eLanguage::zh_Hant, "zh-TW"},
        {"zh-Hant", eLanguage::zh_Hant, "zh-TW"},
        {"zh-Hant-TW", eLanguage::zh_Hant, "zh-TW"},
        {"zh-Hans-SG", eLanguage::zh_Hans, "zh-CN"},
        {"fil-PH", eLanguage::en, "en"},
        {"haw-US", eLanguage::en, "en"},
        {"sv-SE", eLanguage::en, "en"},
        {"de-CH", eLanguage::de, "de"},
        {"ja_JP.UTF-8", eLanguage::ja, "ja"},
        {"ko", eLanguage::ko, "ko"},
        {"tr-TR", eLanguage::tr, "tr"},
        {"hi-IN", eLanguage::hi, "hi"},
        {"id-ID", eLanguage::id, "id"},
        {"vi-VN", eLanguage::vi, "vi"},
        {"C", eLanguage::en, "en"},
        {"", eLanguage::en, "en"},
    };
    for (const Case& c : cases) {
        const eLanguage language = Util::GetLanguageOfCulture(c.culture);
        EXPECT_EQ(language, c.language) << c.culture;
        // The file name is taken from the computed language, so a row checks both steps in a
        // chain: ja_JP.UTF-8 gives eLanguage::ja, and that gives "ja".
        EXPECT_EQ(eLanguageExtension::GetFileName(language), c.table) << c.culture;
    }
}

TEST(DeviceLanguage, ValuesOutsideTheListReadTheEnglishTable) {
    // The casts make numbers that name no language. The two named values further down show that
    // the fallback leaves real entries alone.
    EXPECT_EQ(eLanguageExtension::GetFileName(static_cast<eLanguage>(19)), "en");
    EXPECT_EQ(eLanguageExtension::GetFileName(static_cast<eLanguage>(-1)), "en");
    EXPECT_EQ(eLanguageExtension::GetFileName(eLanguage::tr), "tr");
    EXPECT_EQ(eLanguageExtension::GetFileName(eLanguage::zh_Hant), "zh-TW");
}

TEST(DeviceLanguage, CultureInfoIsLanguageCodeCommaCultureName) {
    {
        // The override lasts until the closing brace, so each block sees one locale. The name is
        // normalised first: en_US.UTF-8 becomes en-US, and its language code en goes before the
        // comma.
        ScopedDeviceLocaleOverride locale("en_US.UTF-8");
        EXPECT_EQ(Util::GetCultureInfo(), "en,en-US");
        EXPECT_EQ(Util::GetDeviceLanguage(), eLanguage::en);
    }
    {
        ScopedDeviceLocaleOverride locale("pt-PT");
        EXPECT_EQ(Util::GetCultureInfo(), "pt,pt-PT");
        EXPECT_EQ(Util::GetDeviceLanguage(), eLanguage::pt);
    }
}

TEST(DeviceLocaleName, PosixNamesBecomeCultureNames) {
    // The encoding after the dot and the modifier after @ are dropped, underscores become hyphens,
    // and case is set for each part: zh_hant_tw gives zh-Hant-TW. C, C.UTF-8 and POSIX map to
    // en-US, but an empty name stays empty.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"ja_JP.UTF-8", "ja-JP"}, {"de_DE.UTF-8@euro", "de-DE"},
        {"sr_RS@latin", "sr-RS"}, {"zh_hant_tw", "zh-Hant-TW"},
        {"es_419", "es-419"},     {"C", "en-US"},
        {"POSIX", "en-US"},       {"C.UTF-8", "en-US"},
        {"EN-us", "en-US"},       {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(DeviceLocale::Normalize(name), expected) << name;
    }
    // A language code can have three letters, so it must be cut at the hyphen and not after two
    // characters.
    EXPECT_EQ(DeviceLocale::LanguageCode("fil-PH"), "fil");
}

// Sets or clears one environment variable for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_Name(name) {
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            m_Old = old;
        }
        // A null value removes the variable, which is not the same as setting it to an empty
        // string.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is removed again; an old value
    // that was empty is put back as empty.
    ~ScopedEnv() { m_Old ? ::setenv(m_Name, m_Old->c_str(), 1) : ::unsetenv(m_Name); }

private:
    // The pointer is kept without a copy, so the name must outlive the object; the string literals
    // used here do.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(DeviceLocaleName, EnvironmentOrderAndForcing) {
    // All three variables are cleared first, so the machine's own settings cannot leak into the
    // expected names. With none set, the name is en-US.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(DeviceLocale::Name(), "en-US");
    {
        ScopedEnv set("LANG", "fr_FR.UTF-8");
        EXPECT_EQ(DeviceLocale::Name(), "fr-FR");
        // Each variable set from here on outranks the ones before it: LC_MESSAGES beats LANG, and
        // LC_ALL beats both.
        ScopedEnv set2("LC_MESSAGES", "de_DE.UTF-8");
        EXPECT_EQ(DeviceLocale::Name(), "de-DE");
        ScopedEnv set3("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(DeviceLocale::Name(), "ja-JP");
        {
            // A forced locale wins over the environment. Overrides nest, and the end of the inner
            // one brings back ko-KR, not the environment's ja-JP.
            ScopedDeviceLocaleOverride forced("ko_KR");
            EXPECT_EQ(DeviceLocale::Name(), "ko-KR");
            {
                ScopedDeviceLocaleOverride nested("it-IT");
                EXPECT_EQ(DeviceLocale::Name(), "it-IT");
            }
            EXPECT_EQ(DeviceLocale::Name(), "ko-KR");
        }
        EXPECT_EQ(DeviceLocale::Name(), "ja-JP");
        // An empty LC_ALL counts as unset, so LC_MESSAGES decides again. This guard saved
        // ja_JP.UTF-8; guards end in reverse order, so set3 still has the last word on the
        // variable.
        ScopedEnv empty("LC_ALL", "");
        EXPECT_EQ(DeviceLocale::Name(), "de-DE");
    }
}

} // namespace
} // namespace Marrowgate::Localization
