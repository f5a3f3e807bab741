// The number rows of the pay rule editor on the keypad: a wage typed on its keys, an entry left empty,
// one cancelled, and an amount with more fraction digits than the currency has.

#include "app/ui/paysetting/HolidayNightSalaryPanel.h"
#include "app/ui/paysetting/PayRuleTestSupport.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

namespace PayRuleTest {
namespace {

// Drives the number rows of the pay rule screens through their keypads, by taps and by keyboard,
// and checks both the stored number and the text shown for it. A test builds its own
// PayRuleScreen, opens a row's keypad, presses keys, confirms or cancels, and waits 0.6 s for the
// keypad to leave before it looks at the result. The editor tests push a rule made here behind the
// one the office starts with, which is why they open and read index 1. The panel tests hand a
// local record to the holiday night panel instead.
SalarySetting HourlyAt(double wage) {
    SalarySetting rule;
    rule.salary = wage;
    rule.startDate = Marrowgate::Data::Date(2025, 4, 1);
    return rule;
}

TEST(PayAmountField, AWageTypedOnTheKeysIsStoredAndShownAsMoney) {
    PayRuleScreen screen;
    screen.office.salarySettings.push_back(HourlyAt(1200));
    auto& view = screen.Open(1);
    int changes = 0;
    // The handler already on the row is kept and called from the counting one; without that call
    // the rule would not get the typed value.
    const auto store = view.Salary().onValueChanged;
    view.Salary().onValueChanged = [&](double value) {
        ++changes;
        store(value);
    };
    PayAmountPanel& keypad = screen.OpenKeypad(view.Salary());
    EXPECT_EQ(keypad.TitleText(), "Hourly wage");
    EXPECT_EQ(keypad.AmountText(), "$1200") << "it starts from the stored wage";
    EXPECT_FALSE(screen.Query().WithText("Close").empty());
    // Four deletes for the four digits of 1200; the currency sign takes none and goes with the
    // last digit.
    screen.TapKeys("<<<<");
    EXPECT_EQ(keypad.AmountText(), "") << "the blank shows";
    EXPECT_FALSE(screen.Query().WithName(PayAmountPanel::kBlankName).empty());
    screen.TapKeys("1350.5");
    EXPECT_EQ(keypad.AmountText(), "$1350.5");
    screen.TapKeys("=");
    screen.host.Wait(0.6);
    // The reference stays good to the end of the test because nothing is added to the vector after
    // this point.
    SalarySetting& rule = screen.office.salarySettings[1];
    EXPECT_EQ(rule.salary, 1350.5);
    // Eleven keys were pressed but the value was handed over once, on confirm.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(view.Salary().ValueText(), "$1,350.50");
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<PayAmountPanel>().empty()) << "the keypad closed";

    // The keyboard: digits, Backspace and Enter; keys that belong to no keypad reach nothing.
    screen.OpenKeypad(view.Salary());
    // Traced from 1350.5: backspace leaves "1350.", 9 and 8 make 1350.98, the 0 would be a third
    // fraction digit and is dropped, and Return confirms.
    for (const char* key : {"backspace", "9", "8", "0", "return"}) {
        ASSERT_TRUE(screen.host.Key(key)) << key;
    }
    screen.host.Wait(0.6);
    EXPECT_EQ(rule.salary, 1350.98) << "typed on from what the keypad started with; a third digit is refused";
    // TypeInto deletes the starting amount first, so 980 stands alone instead of following
    // 1350.98.
    screen.TypeInto(view.Salary(), "980");
    EXPECT_EQ(rule.salary, 980);
    EXPECT_EQ(view.Salary().ValueText(), "$980.00");
}

TEST(PayAmountField, AnEmptyOrUntouchedEntryKeepsTheValue) {
    PayRuleScreen screen;
    Marrowgate::Data::HolidayMidnightSalary record;
    record.salary = 1234.567; // more digits than the dollar has: kept exactly while nothing is typed
    auto* panel = Marrowgate::PaySetting::HolidayNightSalaryPanel::Show(record, true, [] {});
    screen.host.Wait(0.5);
    int changes = 0;
    // This handler only counts and passes nothing on, so the checks below read the row's own
    // Value().
    panel->Salary().onValueChanged = [&](double) { ++changes; };

    PayAmountPanel& keypad = screen.OpenKeypad(panel->Salary());
    EXPECT_EQ(keypad.AmountText(), "$1234.57");
    // Return with no key pressed must not write the shown 1234.57 back over 1234.567.
    ASSERT_TRUE(screen.host.Key("return"));
    screen.host.Wait(0.6);
    EXPECT_EQ(panel->Salary().Value(), 1234.567);

    screen.OpenKeypad(panel->Salary());
    // Seven deletes empty "1234.57", the point counting as one character, and "=" then confirms
    // the blank.
    screen.TapKeys("<<<<<<<=");
    screen.host.Wait(0.6);
    EXPECT_EQ(panel->Salary().Value(), 1234.567) << "an empty confirm keeps the old value";
    // Covers both rounds: neither the untouched nor the emptied entry called the handler.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(screen.ShownDialog(), nullptr);
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<PayAmountPanel>().empty());
}

TEST(PayAmountField, ACancelledKeypadChangesNothing) {
    PayRuleScreen screen;
    Marrowgate::Data::HolidayMidnightSalary record;
    record.salary = 1500;
    auto* panel = Marrowgate::PaySetting::HolidayNightSalaryPanel::Show(record, true, [] {});
    screen.host.Wait(0.5);

    // Nothing pressed: the close button closes at once.
    screen.OpenKeypad(panel->Salary());
    ASSERT_TRUE(screen.TapName("BottomBarButton")) << "the keypad's; the panel's own is covered";
    screen.host.Wait(0.6);
    EXPECT_EQ(screen.ShownDialog(), nullptr);
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<PayAmountPanel>().empty());

    // A key pressed: the question first; "Cancel" keeps typing, "OK" drops it.
    PayAmountPanel& keypad = screen.OpenKeypad(panel->Salary());
    // Deletes the four digits of 1500 and types a 9, so the keypad differs from what it started
    // with and closing has to ask.
    screen.TapKeys("<<<<9");
    ASSERT_TRUE(screen.host.Key("escape"));
    screen.host.Wait(0.5);
    ASSERT_NE(screen.ShownDialog(), nullptr);
    ASSERT_TRUE(screen.TapText("Cancel"));
    screen.host.Wait(0.5);
    // Asserted before the next line, because the keypad reference would dangle if "Cancel" had
    // closed the panel.
    ASSERT_EQ(screen.runtime.FindObjectsOfType<PayAmountPanel>().size(), 1u);
    EXPECT_EQ(keypad.AmountText(), "$9");
    // The entry still differs from the start, so the second escape asks again.
    ASSERT_TRUE(screen.host.Key("escape"));
    screen.host.Wait(0.5);
    ASSERT_TRUE(screen.TapText("OK"));
    screen.host.Wait(0.6);
    EXPECT_TRUE(screen.runtime.FindObjectsOfType<PayAmountPanel>().empty());
    EXPECT_EQ(record.salary, 1500);
    EXPECT_EQ(panel->Salary().ValueText(), "$1,500.00");
    EXPECT_EQ(screen.runtime.FindObjectsOfType<Marrowgate::PaySetting::HolidayNightSalaryPanel>().size(), 1u)
        << "the back key closed only the keypad";
}

TEST(PayAmountField, AFractionInACurrencyWithoutOneIsRoundedOnceAndNeverLosesItsPoint) {
    PayRuleScreen screen("ja-JP");
    // Asked from the plugin once the screen is set up for ja-JP, so the keypad's sign need not be
    // the same character as the "￥" in the row's text.
    const std::string yen =
        Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>()->GetLocalizedCurrencyUnit();
    screen.office.salarySettings.push_back(HourlyAt(12.5));
    auto& view = screen.Open(1);
    SalarySetting& rule = screen.office.salarySettings[1];
    EXPECT_EQ(view.Salary().ValueText(), "￥12") << "half to even, as the money text rounds";
    // The second round starts from whatever the first left behind: a stored 12, or a 125 from
    // digits that lost their point, would show here.
    for (int again = 0; again < 2; ++again) {
        PayAmountPanel& keypad = screen.OpenKeypad(view.Salary());
        EXPECT_EQ(keypad.AmountText(), yen + "12");
        // The yen has no fraction digits, so the keypad offers no way to type one.
        EXPECT_FALSE(keypad.tenKey().DecimalPointKey().IsEnabled());
        ASSERT_TRUE(screen.host.Key("return"));
        screen.host.Wait(0.6);
        EXPECT_EQ(rule.salary, 12.5);
        EXPECT_EQ(view.Salary().ValueText(), "￥12");
    }
    // A key pressed types on from the rounded amount, never from its digits without the point.
    screen.OpenKeypad(view.Salary());
    // Traced from the shown 12: backspace leaves 1, the 3 makes 13. Starting from 125 it would
    // have ended at 123.
    for (const char* key : {"backspace", "3", "return"}) {
        ASSERT_TRUE(screen.host.Key(key)) << key;
    }
    screen.host.Wait(0.6);
    EXPECT_EQ(rule.salary, 13);
    EXPECT_EQ(view.Salary().ValueText(), "￥13");
}

} // namespace
} // namespace PayRuleTest
