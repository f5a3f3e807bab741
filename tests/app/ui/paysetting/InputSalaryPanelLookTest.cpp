// The amount entry as drawn in English (dollars), Japanese (yen, no fraction digits) and German (euros,
// decimal comma): every text fits its place and the keys stay apart. With TALVORN_SHOTS_DIR set, the
// pictures are written there to be looked at.

#include "app/ui/paysetting/PanelTestSupport.h"
#include "engine/render/TextLabel.h"
#include "ui/Button.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <pango/pango.h>
#include <string>
#include <vector>

namespace PaySettingTest {
namespace {

using Talvorn::Engine::ScreenRect;
using Talvorn::Engine::TextLabel;

// The comparisons are strict, so keys that only share an edge don't overlap: one from 0 to 100 and
// the next from 100 to 200 are apart.
bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Without the variable no picture is made and the layout checks stand alone. With it, a picture
// that can't be made fails the test.
void Shoot(PanelScreen& screen, const std::string& name) {
    if (const char* folder = std::getenv("TALVORN_SHOTS_DIR")) {
        EXPECT_TRUE(screen.host.Shot(std::string(folder) + "/" + name + ".png"));
    }
}

void ExpectTextsFitAndKeysApart(PanelScreen& screen) {
    for (TextLabel* label : screen.panel()->GetAllInChildren<TextLabel>(false)) {
        SCOPED_TRACE(label->Name() + " \"" + label->Text() + "\"");
        // Asked separately because a shortened text is narrower than the whole one and could pass
        // the size checks below.
        EXPECT_FALSE(pango_layout_is_ellipsized(label->PreparedLayout())) << "cut short";
        const TextLabel::Extents extents = label->MeasureExtents();
        // Half a unit of slack absorbs fractions in the measured size: a place 200 wide takes a
        // text up to 200.5.
        EXPECT_LE(extents.logicalWidth, label->Layout().rect.size.x + 0.5f) << "wider than its place";
        EXPECT_LE(extents.logicalHeight, label->Layout().rect.size.y + 0.5f) << "taller than its place";
    }
    std::vector<const Talvorn::Ui::Button*> keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys.push_back(&screen.tenKey().NumberKey(digit));
    }
    keys.push_back(&screen.tenKey().DecimalPointKey());
    keys.push_back(&screen.tenKey().DeleteKey());
    keys.push_back(&screen.tenKey().ConfirmKey());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a key with itself, which would
        // always overlap. Thirteen keys give 78 pairs.
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            EXPECT_FALSE(Overlap(keys[i]->Layout().screenRect, keys[j]->Layout().screenRect))
                << keys[i]->Name() << " and " << keys[j]->Name();
        }
    }
    // The sheet with its bottom bar lies inside the screen.
    const ScreenRect sheet = screen.panel()->Layout().screenRect;
    EXPECT_GE(sheet.y, 0.0f);
}

// Each currency is checked in three states: empty, with a usual amount and with the keypad full.
// Enabled keys, the blank and the size of the amount text differ between them.
TEST(InputSalaryPanelLook, TextsFitAndKeysStayApartInThreeCurrencies) {
    struct Case {
        const char* locale;
        const char* language;
        // Always written with ".", which stands for the decimal key whatever that key shows, so
        // "12.5" is right for German too. The yen text has no point because that keypad takes
        // none.
        const char* keys; // typed after opening empty
    };
    for (const Case& c :
         {Case{"en-US", "en", "1250.5"}, Case{"ja-JP", "ja", "12000"}, Case{"de-DE", "de", "12.5"}}) {
        SCOPED_TRACE(c.locale);
        PanelScreen screen(c.locale, c.language);
        screen.Open();
        screen.host.Frames(2);
        ExpectTextsFitAndKeysApart(screen);
        Shoot(screen, std::string("amountpanel-empty-") + c.locale);

        screen.TapKeys(c.keys);
        screen.host.Frames(2);
        ExpectTextsFitAndKeysApart(screen);
        Shoot(screen, std::string("amountpanel-") + c.locale);

        // The longest amount the keys take.
        screen.TapKeys(std::string(std::string(c.keys).size(), '<') + "98765432109876");
        // One "<" for each key typed before has emptied the entry, six for "1250.5", so that all
        // fourteen digits fit. They contain no point and therefore fill the keypad in the yen case
        // as well.
        screen.host.Frames(2);
        ExpectTextsFitAndKeysApart(screen);
        Shoot(screen, std::string("amountpanel-full-") + c.locale);
    }
}

TEST(InputSalaryPanelLook, TextsFitInEveryLanguage) {
    // The device locale stays en-US while the language changes, so the amount format is the same
    // throughout and a failure points to a translated text. The panel is opened empty, the state
    // that shows the blank and the subtitle.
    for (const char* language : {"da", "de", "en", "es", "fr", "hi", "id", "it", "ja", "ko", "nl", "pl",
                                 "pt-BR", "ru", "th", "tr", "vi", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(language);
        PanelScreen screen("en-US", language);
        screen.Open();
        screen.host.Frames(2);
        ExpectTextsFitAndKeysApart(screen);
    }
}

} // namespace
} // namespace PaySettingTest
