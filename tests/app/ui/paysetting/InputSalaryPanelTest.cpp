// The fixed-pay entry: the keypad's keys and what they enable, the amount text in the device's number
// conventions, saving and cancelling with the discard question, and the keyboard of a desktop.

#include "app/ui/paysetting/CommaNumericLocale.h"
#include "app/ui/paysetting/PanelTestSupport.h"
#include "engine/render/TextLabel.h"
#include "frame/MainCanvas.h"
#include "platform/plugin/IUtil.h"
#include "ui/Builder.h"
#include "ui/Button.h"
#include "ui/Theme.h"
#include "ui/frame/SafeAreaSupporter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace PaySettingTest {
namespace {

using Marrowgate::Dialog::eDialogButton;

std::string Yen() {
    // Gives the unit of whatever device locale is set at the time of the call, yen only under a
    // Japanese one. Call it while the PanelScreen of that locale exists.
    return Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedCurrencyUnit();
}

TEST(TenKey, KeysAreEnabledExactlyWhileTheyWouldChangeWhatIsTyped) {
    PanelScreen screen("en-US", "en");
    screen.Open();
    EXPECT_FALSE(screen.Tappable(TenKey::kDeleteKeyName)) << "nothing to delete yet";
    EXPECT_TRUE(screen.Tappable(TenKey::kDecimalPointKeyName));

    // In TapKeys a digit or "." taps that key, "<" taps delete and "=" taps confirm.
    screen.TapKeys("1.23");
    EXPECT_EQ(screen.panel()->AmountText(), "$1.23");
    EXPECT_DOUBLE_EQ(screen.tenKey().inputValue(), 1.23);
    // Only four of the fourteen keys are used, yet all ten digits go dead, because the fraction is
    // full. Delete stays alive as the way out.
    for (int digit = 0; digit <= 9; ++digit) {
        EXPECT_FALSE(screen.Tappable("Key" + std::to_string(digit))) << "the dollar has two digits";
    }
    EXPECT_FALSE(screen.Tappable(TenKey::kDecimalPointKeyName));
    EXPECT_TRUE(screen.Tappable(TenKey::kDeleteKeyName));

    screen.TapKeys("<");
    EXPECT_TRUE(screen.Tappable("Key4"));
    EXPECT_EQ(screen.panel()->AmountText(), "$1.2");
}

TEST(TenKey, AYenKeypadHasNoPointAndTypesAWholeAmount) {
    PanelScreen screen("ja-JP", "ja");
    screen.Open();
    EXPECT_EQ(screen.tenKey().engine().fractionDigitsMax(), 0);
    EXPECT_FALSE(screen.Tappable(TenKey::kDecimalPointKeyName));
    screen.TapKeys("1200");
    // The keyboard doesn't go through the disabled button, so the point has to be refused behind
    // it as well. The press itself is still reported as taken.
    ASSERT_TRUE(screen.host.Key("Period"));
    screen.host.Frames(1);
    EXPECT_EQ(screen.panel()->AmountText(), Yen() + "1200");
    screen.TapKeys("=");
    ASSERT_EQ(screen.saves.size(), 1u);
    EXPECT_FALSE(screen.saves[0].inputIsEmpty);
    EXPECT_EQ(screen.saves[0].value, 1200.0);
}

TEST(TenKey, TheFifteenthKeyIsIgnored) {
    PanelScreen screen("en-US", "en");
    screen.Open();
    // Fourteen digits fill the keypad, so the tap on Key5 is already blocked. The keyboard press
    // that follows tests the limit without the button in between.
    screen.TapKeys("12345678901234");
    EXPECT_FALSE(screen.Tappable("Key5"));
    ASSERT_TRUE(screen.host.Key("5"));
    screen.host.Frames(1);
    EXPECT_EQ(screen.tenKey().engine().numberStacks().size(), 14u);
    EXPECT_EQ(screen.tenKey().inputValue(), 12345678901234.0);
    // The longest amount still fits the sheet: drawn smaller, never cut.
    const auto* amount = dynamic_cast<Talvorn::Engine::TextLabel*>(
        screen.panel()->Find(std::string("Sheet/") + InputSalaryPanel::kAmountName));
    // The pointer is used right below, so a missing or differently typed object must end the test
    // here.
    ASSERT_NE(amount, nullptr);
    // MeasureExtents isn't const, hence the cast; the label itself isn't a const object.
    EXPECT_LE(const_cast<Talvorn::Engine::TextLabel*>(amount)->MeasureExtents().logicalWidth,
              amount->Layout().rect.size.x);
}

// The keypad stands alone here, without the panel, so that the test can hang its own counter on
// onValueChanged. A default is not a user's key press and must not be reported as one.
TEST(TenKey, SetDefaultValueTypesTheDigitsWithoutRaisingValueChanged) {
    PanelScreen screen("en-US", "en");
    auto& key =
        Talvorn::Ui::Build(screen.root).Add<TenKey>("TenKey", {60, 900, TenKey::Width(), TenKey::Height()});
    int changes = 0;
    key.onValueChanged = [&](bool, bool, double) { ++changes; };
    EXPECT_TRUE(key.SetDefaultValue(1500));
    // The stack holds one entry per key, as if 1, 5, 0 and 0 had been pressed, so delete works on
    // a default digit by digit.
    EXPECT_EQ(key.engine().numberStacks(), (std::vector<int>{1, 5, 0, 0}));
    EXPECT_EQ(key.inputValue(), 1500.0);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(key.DeleteKey().IsEnabled());

    // A refused default also clears what was there: after 1500 the keypad is empty, not still at
    // 1500, and its delete key is dead again.
    EXPECT_FALSE(key.SetDefaultValue(-3.0)) << "amounts are never negative";
    EXPECT_TRUE(key.inputEmpty());
    EXPECT_FALSE(key.DeleteKey().IsEnabled());
    EXPECT_EQ(changes, 0);
}

TEST(TenKey, AKeyTypedOnTheKeyboardShowsAShortPress) {
    PanelScreen screen("en-US", "en");
    screen.Open();
    // Taken before the press, as the measure for both the darkened colour and the return to rest.
    const Talvorn::Engine::Color rest = screen.tenKey().NumberKey(5).GetColor();
    ASSERT_TRUE(screen.host.Key("5"));
    screen.host.Frames(1);
    EXPECT_TRUE(screen.tenKey().NumberKey(5).IsFlashing());
    EXPECT_LT(screen.tenKey().NumberKey(5).GetColor().r, rest.r) << "darkened as when held";
    EXPECT_FALSE(screen.tenKey().NumberKey(4).IsFlashing());
    // Waits a tenth of a second longer than the press motion lasts, so that the colour has fully
    // returned and can be compared exactly.
    screen.host.Wait(Talvorn::Ui::Theme::PressMotion.seconds + 0.1);
    EXPECT_FALSE(screen.tenKey().NumberKey(5).IsFlashing());
    EXPECT_EQ(screen.tenKey().NumberKey(5).GetColor(), rest);

    // This removes the only digit, so the delete key starts to flash and is disabled by the same
    // press. The disabled look has to win: its alpha is the resting alpha times DisabledAlpha.
    ASSERT_TRUE(screen.host.Key("Backspace"));
    screen.host.Frames(1);
    EXPECT_TRUE(screen.tenKey().DeleteKey().IsFlashing());
    EXPECT_FALSE(screen.tenKey().DeleteKey().IsEnabled()) << "nothing left to delete";
    EXPECT_EQ(screen.tenKey().DeleteKey().GetColor().a, rest.a * Talvorn::Ui::Theme::DisabledAlpha)
        << "a key that goes dead shows dead, not pressed";
}

// The stored amount is rounded when the panel opens, and confirming saves what is shown, not what
// was stored. A stored 12.5 under yen shows "12" and saves 12.0; 2.675 dollars show and save 2.68.
TEST(InputSalaryPanel, AStoredAmountStartsTheKeypadRoundedOnceToTheCurrency) {
    struct Case {
        const char* locale;
        double stored;
        std::string unitless; // what follows the unit
        double saved;
    };
    for (const Case& c : {Case{"ja-JP", 12.5, "12", 12.0}, Case{"ja-JP", 13.5, "14", 14.0},
                          Case{"ja-JP", 1500.0, "1500", 1500.0}, Case{"en-US", 2.675, "2.68", 2.68},
                          Case{"en-US", 0.5, "0.5", 0.5}, Case{"de-DE", 12.5, "12,5", 12.5}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.stored));
        PanelScreen screen(c.locale, "en");
        InputSalaryPanel& panel = screen.Open(SalaryAmount(true, c.stored));
        const std::string unit =
            Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedCurrencyUnit();
        EXPECT_EQ(panel.AmountText(), unit + c.unitless);
        EXPECT_FALSE(screen.Shows(InputSalaryPanel::kSubtitleName));
        // Filling in the stored amount doesn't count as input, so closing at this point would lose
        // nothing and ask nothing.
        EXPECT_FALSE(panel.anyInput());
        screen.TapKeys("=");
        ASSERT_EQ(screen.saves.size(), 1u);
        EXPECT_FALSE(screen.saves[0].inputIsEmpty);
        EXPECT_DOUBLE_EQ(screen.saves[0].value, c.saved);
    }
}

TEST(InputSalaryPanel, WithoutAnAmountShowsTheBlankAndTheSubtitle) {
    // Four ways to have no usable amount: the default, a number whose flag says it isn't
    // specified, a NaN and a negative number. The last two are flagged as specified but can't be
    // typed, so the panel opens empty for them as well.
    for (const SalaryAmount& amount : {SalaryAmount(), SalaryAmount(false, 1500.0),
                                       SalaryAmount(true, std::nan("")), SalaryAmount(true, -5.0)}) {
        SCOPED_TRACE(std::to_string(amount.specifiedAmount()));
        PanelScreen screen("en-US", "en");
        InputSalaryPanel& panel = screen.Open(amount);
        EXPECT_TRUE(screen.Shows(InputSalaryPanel::kBlankName));
        EXPECT_TRUE(screen.ShowsText(screen.Text("AUTOMATICALLY_CALCULATED")));
        EXPECT_FALSE(screen.Shows(InputSalaryPanel::kAmountName));
        EXPECT_EQ(panel.AmountText(), "");
        EXPECT_TRUE(screen.ShowsText(screen.Text("SPECIFIED_SALARY")));

        // The first key swaps the blank and the subtitle for the amount, and deleting it must
        // bring the blank back. The state follows what is typed now, not whether a key was ever
        // pressed.
        screen.TapKeys("7");
        EXPECT_FALSE(screen.Shows(InputSalaryPanel::kBlankName));
        EXPECT_FALSE(screen.Shows(InputSalaryPanel::kSubtitleName));
        EXPECT_TRUE(screen.ShowsText("$7"));
        screen.TapKeys("<");
        EXPECT_TRUE(screen.Shows(InputSalaryPanel::kBlankName)) << "deleted back to nothing";
    }
}

TEST(InputSalaryPanel, ACommaDeviceShowsTheCommaAfterATypedPointAndStoresTheNumber) {
    CommaNumericLocale comma; // the C library reads "1,5" here too, when the machine has such a locale
    PanelScreen screen("de-DE", "de");
    InputSalaryPanel& panel = screen.Open();
    EXPECT_EQ(screen.tenKey().DecimalPointKey().Text(), ",");
    screen.TapKeys("1.");
    // The separator shows as soon as it is typed, though the value is still 1, so the user can see
    // that the key was taken.
    EXPECT_EQ(panel.AmountText(), "\u20AC1,");
    screen.TapKeys("5");
    EXPECT_EQ(panel.AmountText(), "\u20AC1,5");
    // Takes back only the 5. The point is a key of its own and remains, so the next digit would
    // again be a fraction digit.
    screen.TapKeys("<");
    EXPECT_EQ(panel.AmountText(), "\u20AC1,");
    EXPECT_TRUE(screen.tenKey().engine().afterDecimalPoint());
    screen.TapKeys("=");
    ASSERT_EQ(screen.saves.size(), 1u);
    EXPECT_FALSE(screen.saves[0].inputIsEmpty);
    // A trailing separator adds nothing to the number: "1," is saved as 1.
    EXPECT_EQ(screen.saves[0].value, 1.0);
    // The save callback has already run, while the panel needs a moment to go away, hence the wait
    // before looking for it.
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.panel(), nullptr) << "saving closes the panel";
    EXPECT_EQ(screen.cancels, 0);
}

TEST(InputSalaryPanel, AnEmptyConfirmMeansNoFixedAmount) {
    PanelScreen screen("en-US", "en");
    SalaryAmount amount(true, 1500.0);
    // Show is called directly with a callback that writes the result back into the amount. The
    // callback holds a reference, so the amount has to live until the confirm. The flag is turned
    // round: an empty input means not specified.
    InputSalaryPanel::Show(
        amount, [&](bool isEmpty, double value) { amount.SetSpecifiedAmount(!isEmpty, value); }, [] {});
    screen.host.Wait(0.5);
    // One delete for each digit of 1500.
    screen.TapKeys("<<<<");
    EXPECT_TRUE(screen.Shows(InputSalaryPanel::kBlankName));
    screen.TapKeys("=");
    EXPECT_FALSE(amount.isSpecified()) << "back to calculated";

    // A lone point is empty too.
    PanelScreen again("en-US", "en");
    again.Open(SalaryAmount(true, 1500.0));
    // The same four deletes, then the point and confirm. The keypad holds one key, but the
    // callback still reports an empty input with the value 0.
    again.TapKeys("<<<<.=");
    ASSERT_EQ(again.saves.size(), 1u);
    EXPECT_TRUE(again.saves[0].inputIsEmpty);
    EXPECT_EQ(again.saves[0].value, 0.0);
}

TEST(InputSalaryPanel, ClosingAsksToDiscardOnlyOnceAKeyWasPressed) {
    {
        PanelScreen screen("en-US", "en");
        screen.Open(SalaryAmount(true, 1500.0));
        ASSERT_TRUE(screen.TapName("BottomBarButton"));
        EXPECT_EQ(screen.dialogs().Dialogs().size(), 0u) << "nothing typed: nothing to lose";
        // The cancel callback runs at once, while the panel is gone only after the wait below.
        EXPECT_EQ(screen.cancels, 1);
        screen.host.Wait(0.5);
        EXPECT_EQ(screen.panel(), nullptr);
    }
    PanelScreen screen("en-US", "en");
    screen.Open(SalaryAmount(true, 1500.0));
    // One delete turns 1500 into 150. From then on closing has something to lose and has to ask
    // first.
    screen.TapKeys("<");
    ASSERT_TRUE(screen.TapName("BottomBarButton"));
    ASSERT_NE(screen.dialogs().TopOpen(), nullptr);
    EXPECT_EQ(screen.dialogs().TopOpen()->titleKey, "DISCARD_CHANGE");
    // The callback waits for the answer: an open question is not yet a cancel.
    EXPECT_EQ(screen.cancels, 0);
    // Negative closes only the question. The panel stays, and so does its input, which is why the
    // next attempt to close asks again.
    ASSERT_TRUE(screen.dialogs().PressTop(eDialogButton::Negative));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.panel(), nullptr) << "kept: the user goes on typing";

    ASSERT_TRUE(screen.host.Key("Escape")) << "Escape is the close button";
    screen.host.Frames(1);
    ASSERT_NE(screen.dialogs().TopOpen(), nullptr);
    ASSERT_TRUE(screen.dialogs().PressTop(eDialogButton::Positive));
    // Two attempts to close count as one cancel, since only the confirmed one reaches the
    // callback, and nothing is saved on this way out.
    EXPECT_EQ(screen.cancels, 1);
    EXPECT_TRUE(screen.saves.empty());
    screen.host.Wait(0.5);
    EXPECT_EQ(screen.panel(), nullptr);
}

TEST(InputSalaryPanel, TheKeyboardTypesDeletesAndConfirms) {
    struct Case {
        const char* locale;
        std::vector<std::string> keys;
        std::string shown;
        double saved;
    };
    // The comma key follows the device: in de-DE it types the decimal separator, in en-US it is
    // ignored, so 1, comma, 2 gives 12. The period types the separator in both. Backspace and
    // Delete each take back one key, and digits held with ctrl or alt type nothing.
    for (const Case& c : {
             Case{"en-US", {"1", "2", "Period", "5", "0"}, "$12.50", 12.5},
             Case{"en-US", {"1", "Comma", "2"}, "$12", 12.0}, // a comma groups thousands there
             Case{"en-US", {"9", "9", "Backspace", "Delete", "4"}, "$4", 4.0},
             Case{"en-US", {"ctrl+5", "alt+6", "3"}, "$3", 3.0},
             Case{"de-DE", {"1", "Comma", "2", "5"}, "\u20AC1,25", 1.25},
             Case{"de-DE", {"1", "Period", "2", "5"}, "\u20AC1,25", 1.25},
         }) {
        SCOPED_TRACE(c.locale + std::string(" ") + c.shown);
        PanelScreen screen(c.locale, "en");
        InputSalaryPanel& panel = screen.Open();
        for (const std::string& key : c.keys) {
            // Ignored keys such as "ctrl+5" or the en-US comma must also be reported as taken, so
            // this holds for every key in the table.
            ASSERT_TRUE(screen.host.Key(key)) << key;
            screen.host.Frames(1);
        }
        EXPECT_EQ(panel.AmountText(), c.shown);
        ASSERT_TRUE(screen.host.Key("Return"));
        screen.host.Frames(1);
        ASSERT_EQ(screen.saves.size(), 1u);
        EXPECT_EQ(screen.saves[0].value, c.saved);
        // The panel is still closing when this second Return arrives. The press is taken, but it
        // must not run the save callback again.
        ASSERT_TRUE(screen.host.Key("Return"));
        screen.host.Frames(1);
        EXPECT_EQ(screen.saves.size(), 1u) << "saved once, however often Enter is pressed";
    }
}

TEST(InputSalaryPanel, ShowOpensInTheAppsSafeAreaOverItsScreens) {
    PanelScreen screen("en-US", "en");
    // With a MainCanvas present, Show uses its safe area as the parent and not the newest root.
    Talvorn::Frame::MainCanvas& canvas = Talvorn::Frame::MainCanvas::Create(screen.runtime.ActiveScene());
    auto& month = Talvorn::Ui::Build(*canvas.m_SafeArea.Get())
                      .Add<Talvorn::Engine::ScreenObject>("Month", {0, 0, 1080, 2340});
    screen.runtime.AddRoot<Talvorn::Engine::ScreenObject>("Later"); // a root after the canvas changes nothing
    screen.host.Frames(1);
    InputSalaryPanel& panel = screen.Open();
    EXPECT_EQ(panel.Parent(), canvas.m_SafeArea.Get());
    // A higher sibling index is drawn later and so on top. The panel comes after the month screen
    // inside the safe area, and the safe area itself comes before FadeScreen, which therefore
    // covers the panel too.
    EXPECT_GT(panel.SiblingIndex(), month.SiblingIndex()) << "drawn over the screen";
    EXPECT_LT(canvas.FindChild("SafeArea")->SiblingIndex(), canvas.FindChild("FadeScreen")->SiblingIndex())
        << "the busy overlay stays over it";
}

TEST(InputSalaryPanel, ShowOpensOverTheNewestScreenOrSaysThereIsNone) {
    PanelScreen screen("en-US", "en");
    // No MainCanvas exists here, so Show falls back to the root added last.
    auto& later = screen.runtime.AddRoot<Talvorn::Engine::ScreenObject>("Later");
    later.Layout().Stretch();
    InputSalaryPanel& panel = screen.Open();
    EXPECT_EQ(panel.Parent(), &later);
    EXPECT_NE(panel.GetCapturedBackground(), nullptr);

    // Creating a second runtime makes it the one Show looks at. It has no roots, so the "Later"
    // root of the first runtime doesn't help, and Show throws instead of opening a panel nobody
    // could see.
    Talvorn::Engine::Runtime empty{Talvorn::Engine::ClockMode::Virtual};
    EXPECT_THROW(InputSalaryPanel::Show(SalaryAmount(), nullptr, nullptr), std::logic_error);
}

} // namespace
} // namespace PaySettingTest
