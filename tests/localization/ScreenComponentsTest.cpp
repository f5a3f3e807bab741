// The small localising components on screen objects: key texts on start, the text container's choice of
// label, the per-language picture, and the sample pay label.

#include "LocalizationHarness.h"
#include "localization/LocalizedImage.h"
#include "localization/LocalizedSalaryAmountExample.h"
#include "localization/LocalizedText.h"
#include "localization/TextComponentContainer.h"
#include "localization/TextDisp.h"
#include "support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Localization {
namespace {

using LocalizationTest::DesktopPluginScope;
using LocalizationTest::LocalizeHarness;
using Talvorn::Engine::ScreenObject;

// What a bound label received.
struct Label {
    std::vector<std::string> texts;
    // The returned function holds a pointer to this label, so the label must stay alive at the
    // same address while a component can still call it. Each call appends, which lets a test check
    // that nothing arrived as well as what came last.
    TextSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

class Components : public ::testing::Test {
protected:
    // A failed boot is a fatal failure, so googletest skips the test body instead of running it on
    // a half-started app.
    void SetUp() override { ASSERT_TRUE(m_App.Boot()); }

    // Declared before m_App so that the plugin scope is in place before the harness is built and
    // ends only after the harness is gone.
    DesktopPluginScope m_Plugins;
    LocalizeHarness m_App{"en-US"};
};

TEST_F(Components, LocalizedTextShowsItsKeyWhenItStarts) {
    Label label;
    Label unconfigured;
    auto& text = m_App.runtime.AddRoot<LocalizedText>("Title");
    text.m_LocalizedKey = "OK";
    text.m_Text = label.Sink();
    auto& empty = m_App.runtime.AddRoot<LocalizedText>("Untitled");
    empty.m_Text = unconfigured.Sink();
    // This object has a key but no label. It has no expectation of its own; the Tick below must
    // simply get past the unset m_Text.
    m_App.runtime.AddRoot<LocalizedText>("NoLabel").m_LocalizedKey = "OK";
    // Nothing is written before the first Tick, which is why the key and the sink can still be
    // filled in after AddRoot.
    EXPECT_TRUE(label.texts.empty());
    m_App.runtime.Tick();
    EXPECT_EQ(label.texts, std::vector<std::string>{"OK"});
    EXPECT_TRUE(unconfigured.texts.empty());
    // Once started, a new key reaches the label at once, without another Tick.
    text.SetLocalizedKey("NO_SUCH_KEY");
    EXPECT_EQ(label.texts.back(), "null");
}

TEST_F(Components, TextDispFillsTheRichLabelBeforeThePlainOne) {
    Label rich;
    Label plain;
    auto& both = m_App.runtime.AddRoot<TextComponentContainer>("Both");
    both.m_RichText = rich.Sink();
    both.m_UIText = plain.Sink();
    // Here the container is the parent of the TextDisp; in the second half it is the child. Both
    // arrangements must lead to the label.
    auto& disp = both.AddChild<TextDisp>("Disp");
    disp.m_LocalizeKeyOnStart = "OK";
    m_App.runtime.Tick();
    EXPECT_EQ(rich.texts, std::vector<std::string>{"OK"});
    EXPECT_TRUE(plain.texts.empty());
    disp.SetText("typed");
    EXPECT_EQ(rich.texts.back(), "typed");

    Label onlyPlain;
    auto& plainRoot = m_App.runtime.AddRoot<ScreenObject>("PlainRoot");
    auto& plainDisp = plainRoot.AddChild<TextDisp>("Disp");
    plainDisp.AddChild<TextComponentContainer>("Container").m_UIText = onlyPlain.Sink();
    // No Tick has run since PlainRoot was added, so this call has to find the container before the
    // objects start. The key CANCEL differs from its text "Cancel", which proves that the table
    // was read.
    plainDisp.SetLocalizedString("CANCEL");
    EXPECT_EQ(onlyPlain.texts, std::vector<std::string>{"Cancel"});

    // With no label at all, texts go nowhere.
    auto& bare = m_App.runtime.AddRoot<TextComponentContainer>("Bare");
    bare.SetText("lost");
    auto& lonely = m_App.runtime.AddRoot<TextDisp>("Lonely");
    lonely.SetText("lost");
    m_App.runtime.Tick();
}

TEST(LocalizedImage, PicksTheDeviceLanguagePictureOrEnglish) {
    // PictureFor is called directly on the object, so neither a runtime nor a device culture is
    // involved.
    LocalizedImage image;
    image.en = "en.png";
    image.ja = "ja.png";
    image.pt = "pt.png";
    image.zh_Hant = "zh_Hant.png";
    image.de = "";
    const std::vector<std::pair<eLanguage, std::string>> cases = {
        {eLanguage::ja, "ja.png"},
        {eLanguage::pt, "pt.png"},
        {eLanguage::zh_Hant, "zh_Hant.png"},
        {eLanguage::it, "en.png"},
        {eLanguage::tr, "en.png"},
        {eLanguage::en, "en.png"},
        // A language whose picture is not set shows the English one rather than nothing.
        {eLanguage::de, "en.png"},
    };
    for (const auto& [language, picture] : cases) {
        EXPECT_EQ(image.PictureFor(language), picture) << static_cast<int>(language);
    }
}

TEST(LocalizedImage, SetupFollowsTheDeviceCulture) {
    // The harness is not booted: the picture depends on the device culture alone, and the region
    // in pt-PT must still lead to the pt picture.
    LocalizeHarness app("pt-PT");
    auto& image = app.runtime.AddRoot<LocalizedImage>("Banner");
    image.en = "en.png";
    image.pt = "pt.png";
    // The optional separates a callback that never ran from one that ran with some picture.
    std::optional<std::string> shown;
    image.m_Image = [&](const std::string& picture) { shown = picture; };
    app.runtime.Tick();
    EXPECT_EQ(shown, "pt.png");
}

TEST(LocalizedSalaryAmountExample, EightHoursAtTheLanguageDefaultWage) {
    DesktopPluginScope plugins;
    // Over eight hours the expected amounts mean 120 / 8 = 15 dollars and 8,800 / 8 = 1,100 yen an
    // hour, so a changed default wage in either table changes these texts too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en-US", "Pay: $120.00"},
        {"ja-JP", "給料: ￥8,800"},
    };
    for (const auto& [locale, expected] : cases) {
        // Each locale needs its own harness, because the locale is fixed when the harness is
        // built.
        LocalizeHarness app(locale);
        ASSERT_TRUE(app.Boot());
        Label label;
        app.runtime.AddRoot<LocalizedSalaryAmountExample>("Example").m_Text = label.Sink();
        app.runtime.Tick();
        EXPECT_EQ(label.texts, std::vector<std::string>{expected}) << locale;
    }
}

TEST(LocalizedSalaryAmountExample, ADefaultWageThatIsNoNumberShowsNull) {
    Talvorn::Testing::TemporaryDirectory assets;
    std::filesystem::create_directories(assets.path() / "Localize");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Boot reads it.
    std::ofstream(assets.path() / "Localize" / "en.json")
        << R"({"m_Datas":[{"key":"HOURLY_WAGE_DEFAULT","value":"fifteen"},{"key":"SALARY_AMOUNT","value":"Pay"}]})";
    LocalizeHarness app("en-US", assets.path().string());
    ASSERT_TRUE(app.Boot());
    // SALARY_AMOUNT is present, so the result comes from the wage alone: "fifteen" cannot be read
    // as a number and no amount is formed.
    EXPECT_EQ(LocalizedSalaryAmountExample::SampleText(), "(null)");
}

} // namespace
} // namespace Marrowgate::Localization
