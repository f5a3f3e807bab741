// The boot error page's own texts: which row a device locale gets, and that every row is its own.

#include "boot/BootErrorText.h"

#include "boot/SystemLanguage.h"
#include "platform/DeviceLocale.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Marrowgate::Boot {
namespace {

// The 19 languages that must have rows of their own. Other is not among them: it returns the
// English rows, so its title would be a repeat and the count of distinct titles would come out one
// short. Nothing checks this list against the enum, so a new language is covered only once it is
// added here.
constexpr SystemLanguage kListed[] = {
    SystemLanguage::English,
    SystemLanguage::Japanese,
    SystemLanguage::ChineseSimplified,
    SystemLanguage::ChineseTraditional,
    SystemLanguage::Korean,
    SystemLanguage::Spanish,
    SystemLanguage::Portuguese,
    SystemLanguage::French,
    SystemLanguage::German,
    SystemLanguage::Italian,
    SystemLanguage::Dutch,
    SystemLanguage::Danish,
    SystemLanguage::Polish,
    SystemLanguage::Russian,
    SystemLanguage::Turkish,
    SystemLanguage::Thai,
    SystemLanguage::Vietnamese,
    SystemLanguage::Indonesian,
    SystemLanguage::Hindi,
};

// Names come with a hyphen or, in the POSIX form, with an underscore and an encoding suffix, and
// both forms must be understood. For Chinese a script tag beats the region: "zh-HK" is Traditional
// but "zh-Hans-HK" Simplified, and "zh-CN" is Simplified but "zh-Hant-CN" Traditional. With
// neither tag, "zh" is Simplified.
TEST(BootErrorText, CultureNamesPickTheirLanguageAndChineseGoesByScriptThenRegion) {
    struct Case {
        const char* culture;
        SystemLanguage language;
    };
    // "C", the POSIX default locale, counts as English itself, while an empty name is Other. "in"
    // is the older code for Indonesian, which some platforms still report.
    for (const Case c : {
             Case{"en-US", SystemLanguage::English},
             Case{"C", SystemLanguage::English},
             Case{"ja_JP.UTF-8", SystemLanguage::Japanese},
             Case{"pt-BR", SystemLanguage::Portuguese},
             Case{"pt-PT", SystemLanguage::Portuguese},
             Case{"in-ID", SystemLanguage::Indonesian},
             Case{"hi-IN", SystemLanguage::Hindi},
             Case{"zh", SystemLanguage::ChineseSimplified},
             Case{"zh-CN", SystemLanguage::ChineseSimplified},
             Case{"zh-SG", SystemLanguage::ChineseSimplified},
             Case{"zh-Hans", SystemLanguage::ChineseSimplified},
             Case{"zh-Hans-HK", SystemLanguage::ChineseSimplified},
             Case{"zh-Hant", SystemLanguage::ChineseTraditional},
             Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
             Case{"zh-HK", SystemLanguage::ChineseTraditional},
             Case{"zh-MO", SystemLanguage::ChineseTraditional},
             Case{"zh-Hant-CN", SystemLanguage::ChineseTraditional},
             Case{"el-GR", SystemLanguage::Other},
             Case{"ar-EG", SystemLanguage::Other},
             Case{"", SystemLanguage::Other},
         }) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(SystemLanguageUtil::FromCultureName(c.culture), c.language);
    }
}

TEST(BootErrorText, AnUnlistedLanguageGetsTheEnglishRowsAndTheDeviceLocaleIsFollowed) {
    const BootErrorMessage english = BootErrorText::Get(SystemLanguage::English);
    // The whole message is compared, so a change of wording in the English row needs the same
    // change here.
    EXPECT_EQ(english, (BootErrorMessage{"Failed to load data",
                                         "A problem occurred while starting the app. Please check your "
                                         "connection and available storage, then try again.",
                                         "Retry"}));
    EXPECT_EQ(BootErrorText::GetReset(SystemLanguage::English),
              (BootResetMessage{"Reset data and restart", "Reset app data?",
                                "All events and settings stored in this app will be deleted before "
                                "restarting. This cannot be undone. Device calendars and cloud backups "
                                "will not be deleted.",
                                "Cancel", "Delete and restart",
                                "Could not reset data. Check your available storage and device, then try "
                                "again."}));
    EXPECT_EQ(BootErrorText::Get(SystemLanguage::Other), english);
    EXPECT_EQ(BootErrorText::GetReset(SystemLanguage::Other),
              BootErrorText::GetReset(SystemLanguage::English));

    {
        // Get without an argument goes by the device locale. Greek maps to Other and so ends at
        // the English rows; the block ends this override before the Thai one begins.
        Talvorn::Platform::ScopedDeviceLocaleOverride greek("el-GR");
        EXPECT_EQ(BootErrorText::Get(), english);
    }
    Talvorn::Platform::ScopedDeviceLocaleOverride thai("th-TH");
    // The same call gave English a moment ago, so a language remembered from the first use would
    // fail here.
    EXPECT_EQ(BootErrorText::Get().title, "โหลดข้อมูลไม่สำเร็จ");
    EXPECT_EQ(BootErrorText::Get(SystemLanguage::ChineseTraditional).message,
              "App 初始化時發生問題。請確認網路連線與可用儲存空間後再試一次。");
    // Copied as written, the Latin full stop included.
    EXPECT_EQ(BootErrorText::GetReset(SystemLanguage::Hindi).failedMessage,
              "डेटा रीसेट नहीं हो सका। डिवाइस और उपलब्ध स्टोरेज जांचें, फिर दोबारा कोशिश करें.");
}

TEST(BootErrorText, EveryListedLanguageHasRowsOfItsOwnWithNoTextMissing) {
    std::set<std::string> titles;
    std::set<std::string> resetTitles;
    for (SystemLanguage language : kListed) {
        const BootErrorMessage error = BootErrorText::Get(language);
        const BootResetMessage reset = BootErrorText::GetReset(language);
        SCOPED_TRACE(error.title);
        // Three texts of the error message and six of the reset message. A text field added to
        // either struct has to be listed here, or an empty one goes unnoticed.
        for (const std::string* text :
             {&error.title, &error.message, &error.retryButton, &reset.resetButton, &reset.title,
              &reset.message, &reset.cancelButton, &reset.confirmButton, &reset.failedMessage}) {
            EXPECT_FALSE(text->empty());
        }
        titles.insert(error.title);
        resetTitles.insert(reset.title);
    }
    // A set drops repeats, so the sizes match only if no two languages share a title. A listed
    // language that fell back to the English row would leave 18 titles instead of 19. Messages and
    // buttons are not compared between languages.
    EXPECT_EQ(titles.size(), std::size(kListed));
    // Counted apart because the reset texts come from a call of their own, which could fall back
    // where the other does not.
    EXPECT_EQ(resetTitles.size(), std::size(kListed));
}

} // namespace
} // namespace Marrowgate::Boot
