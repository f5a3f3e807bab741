// The localisation service as a boot step: which table a culture gets, lookups before and after boot,
// line breaks in table texts, its place as the app's text source, and what happens with broken tables.

#include "localization/LocalizeManager.h"

#include "LocalizationHarness.h"
#include "base/Log.h"
#include "localization/Util.h"
#include "localization/eLanguageExtension.h"
#include "platform/TextSource.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Marrowgate::Localization {
namespace {

using LocalizationTest::DesktopPluginScope;
using LocalizationTest::LocalizeHarness;
using Talvorn::Base::LogLevel;
using Talvorn::Base::ScopedLogCapture;
namespace Platform = Talvorn::Platform;

TEST(LocalizeManager, LooksUpNullBeforeBootAndTheLanguageTextAfter) {
    LocalizeHarness app("ja-JP");
    // The harness has loaded the scene, so the service exists, but its boot step has not run. A
    // lookup then gives the four-letter text "null", not an empty string.
    EXPECT_EQ(LocalizeManager::GetLocalizedString("CANCEL"), "null");
    EXPECT_EQ(Platform::TextSource::GetLocalizedString("CANCEL"), "null");
    EXPECT_FALSE(app.manager().IsInitialized());

    ASSERT_TRUE(app.Boot());
    EXPECT_TRUE(app.manager().IsInitialized());
    EXPECT_EQ(app.manager().language(), eLanguage::ja);
    EXPECT_EQ(LocalizeManager::GetLocalizedString("THAT_DAY"), "当日");
    // Core code asking the platform's text source reads the same table.
    EXPECT_EQ(Platform::TextSource::GetLocalizedString("THAT_DAY"), "当日");
    // A missing key: "null", nothing logged, no other language consulted.
    ScopedLogCapture capture;
    EXPECT_EQ(LocalizeManager::GetLocalizedString("NO_SUCH_KEY"), "null");
    EXPECT_EQ(Platform::TextSource::GetLocalizedString("NO_SUCH_KEY"), "null");
    // The capture was opened after the boot, so messages from loading the table cannot affect this
    // check.
    EXPECT_TRUE(capture.Messages(LogLevel::Warning).empty());
    EXPECT_TRUE(capture.Messages(LogLevel::Error).empty());
}

TEST(LocalizeManager, BackslashNInATableTextIsALineBreak) {
    LocalizeHarness app("en-US");
    ASSERT_TRUE(app.Boot());
    const std::string text = LocalizeManager::GetLocalizedString("Q_RESTORE_WITH_BACKUP");
    // The table holds a backslash followed by n as two characters. The lookup must contain a real
    // line break, and the two-character form, written "\\n" in C++, must be gone.
    EXPECT_NE(text.find('\n'), std::string::npos) << text;
    EXPECT_EQ(text.find("\\n"), std::string::npos) << text;
}

TEST(LocalizeManager, TheTextSourceGoesWithTheService) {
    {
        // The inner block ends the app: the harness destructor quits the runtime and ticks it
        // before the lookups further down are made.
        LocalizeHarness app("en-US");
        ASSERT_TRUE(app.Boot());
        EXPECT_EQ(Platform::TextSource::GetLocalizedString("OK"), "OK");
    }
    // With the service gone, both static lookups still work and fall back to "null", even for a
    // key that was found a moment ago.
    EXPECT_EQ(Platform::TextSource::GetLocalizedString("OK"), "null");
    EXPECT_EQ(LocalizeManager::GetLocalizedString("OK"), "null");
}

TEST(LocalizeManager, TheTextSourceGivesDeviceDatesAndNames) {
    // Declared before the app, so the plugins outlive it; the device names below come from them.
    DesktopPluginScope plugins;
    LocalizeHarness app("de-DE");
    ASSERT_TRUE(app.Boot());
    EXPECT_EQ(Platform::TextSource::GetDateString(2024, 3, 9, "yyyyMMMd"), "9. März 2024");
    auto source = Platform::TextSource::Current();
    // The source counts weekdays from 0 = Sunday.
    EXPECT_EQ(source->GetLocalizedDayOfWeekString(0, false), "Sonntag");
    EXPECT_EQ(source->GetLocalizedDayOfWeekString(6, false), "Samstag");
    // Valid weekdays run from 0 to 6, so 7 gives the text "null" and does not wrap round to
    // Sunday.
    EXPECT_EQ(source->GetLocalizedDayOfWeekString(7, false), "null");
    // Months count from 1, unlike the weekdays: 3 is March.
    EXPECT_EQ(source->GetLocalizedMonthSymbol(3), "März");
}

TEST(LocalizeManager, EveryLanguageBootsIntoItsOwnTable) {
    // One culture per table; each must load and answer in its own language (not English, not "null").
    const std::vector<std::pair<std::string, eLanguage>> cultures = {
        {"en-GB", eLanguage::en},      {"es-MX", eLanguage::es},      {"de-AT", eLanguage::de},
        {"fr-CA", eLanguage::fr},      {"pt-PT", eLanguage::pt},      {"ru-RU", eLanguage::ru},
        {"zh-CN", eLanguage::zh_Hans}, {"zh-TW", eLanguage::zh_Hant}, {"ja-JP", eLanguage::ja},
        {"ko-KR", eLanguage::ko},      {"nl-BE", eLanguage::nl},      {"it-IT", eLanguage::it},
        {"da-DK", eLanguage::da},      {"pl-PL", eLanguage::pl},      {"th-TH", eLanguage::th},
        {"vi-VN", eLanguage::vi},      {"id-ID", eLanguage::id},      {"hi-IN", eLanguage::hi},
        {"tr-TR", eLanguage::tr}};
    // Filled by the en-GB row, which must stay first: before that the string is empty, and any
    // other text would pass as different from English.
    std::string english;
    for (const auto& [culture, language] : cultures) {
        // Each round starts a new app and ends it at the closing brace, so no table is left over
        // from the language before.
        LocalizeHarness app(culture);
        ASSERT_TRUE(app.Boot()) << culture;
        EXPECT_EQ(app.manager().language(), language) << culture;
        const std::string text = LocalizeManager::GetLocalizedString("REPEAT_DAILY");
        // The text "null" also differs from the English one, so without this check a missing key
        // would pass for a translation.
        EXPECT_NE(text, "null") << culture;
        if (language == eLanguage::en) {
            english = text;
        } else {
            EXPECT_NE(text, english) << culture;
        }
    }
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before an app reads it. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(LocalizeManager, ABrokenTableFallsBackToEnglishAndNoReadableTableFailsTheBoot) {
    Talvorn::Testing::TemporaryDirectory assets;
    const std::filesystem::path folder = assets.path() / "Localize";
    WriteFile(folder / "en.json", R"({"m_Datas":[{"key":"OK","value":"OK"}]})");
    // The text stops after "value":, so the JSON cannot be parsed although the file exists and
    // opens.
    WriteFile(folder / "ja.json", R"({"m_Datas":[{"key":"OK","value":)");
    {
        // The capture starts before the app, because the table error is logged while the service
        // boots.
        ScopedLogCapture capture;
        LocalizeHarness app("ja-JP", assets.path().string());
        ASSERT_TRUE(app.Boot());
        // The service reports the language it really loaded: a Japanese device with a broken
        // ja.json runs as English, and the boot still counts as successful.
        EXPECT_EQ(app.manager().language(), eLanguage::en);
        EXPECT_EQ(LocalizeManager::GetLocalizedString("OK"), "OK");
        EXPECT_TRUE(
            capture.ContainsPrefix(LogLevel::Error, "[LocalizeManager.LoadTable] unreadable text table: "));
    }
    // The broken ja.json stays behind, so now neither the device's table nor the English fallback
    // can be read.
    std::filesystem::remove(folder / "en.json");
    {
        // The first app ended with its block; that matters because the service is reached through
        // one static Instance().
        LocalizeHarness app("ja-JP", assets.path().string());
        // Boot returns false when the context carries an error. The step itself still finishes,
        // and later lookups give "null".
        EXPECT_FALSE(app.Boot());
        EXPECT_EQ(app.context.errorMessage, "[LocalizeManager.Initialize] no readable text table");
        EXPECT_EQ(LocalizeManager::GetLocalizedString("OK"), "null");
    }
}

TEST(LocalizeManager, ADuplicateKeyKeepsItsFirstText) {
    Talvorn::Testing::TemporaryDirectory assets;
    WriteFile(assets.path() / "Localize" / "en.json",
              R"({"m_Datas":[{"key":"OK","value":"first"},{"key":"OK","value":"second"}]})");
    ScopedLogCapture capture;
    LocalizeHarness app("en-US", assets.path().string());
    ASSERT_TRUE(app.Boot());
    // The second entry is dropped with a warning that names the key. A duplicate is no reason to
    // fail the boot or to fall back to another table.
    EXPECT_EQ(LocalizeManager::GetLocalizedString("OK"), "first");
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "[LocalizeManager.Initialize] duplicate key ignored: OK"));
}

} // namespace
} // namespace Marrowgate::Localization
