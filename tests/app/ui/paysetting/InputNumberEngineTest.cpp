// The keypad's logic: which keys it takes, the value of what is typed, and how a stored amount is typed
// in for a currency, also under a C library locale whose decimal separator is a comma.

#include "app/ui/paysetting/InputNumberEngine.h"

#include "app/ui/paysetting/CommaNumericLocale.h"
#include "desktop/DesktopPlugins.h"
#include "platform/DeviceLocale.h"
#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Marrowgate::PaySetting {
namespace {

// Types the keys of a text: digits, "." for the point.
void Type(InputNumberEngine& engine, std::string_view keys) {
    // The results of AddDecimalPoint and AddNumber are dropped, so a key the engine refuses is
    // passed over and the rest of the text is still typed. Tests that care about a refusal call
    // the engine themselves. Pass only digits and the point: any other character would reach
    // AddNumber as its distance from '0', "<" for example as 12.
    for (const char c : keys) {
        if (c == '.') {
            engine.AddDecimalPoint();
        } else {
            engine.AddNumber(c - '0');
        }
    }
}

// With 0 fraction digits the point is refused from the first key on, and the refusal leaves
// nothing behind: "12" typed afterwards still reads 12.
TEST(InputNumberEngine, ACurrencyWithoutFractionDigitsTakesNoPoint) {
    InputNumberEngine engine(0);
    EXPECT_FALSE(engine.canAddDecimalPoint());
    EXPECT_FALSE(engine.AddDecimalPoint());
    Type(engine, "12");
    EXPECT_FALSE(engine.canAddDecimalPoint());
    EXPECT_DOUBLE_EQ(engine.GetInputValue(), 12.0);
}

TEST(InputNumberEngine, TwoFractionDigitsFillUpAndThenNoDigitIsTaken) {
    InputNumberEngine engine(2);
    Type(engine, "1.2");
    // "1.2" uses one of the two fraction digits, so one more is taken. The "3" uses the second,
    // and then AddNumber returns false and the text stays "1.23".
    EXPECT_TRUE(engine.canAddNumber());
    EXPECT_EQ(engine.numOfDecimalPlaces(), 1);
    Type(engine, "3");
    EXPECT_DOUBLE_EQ(engine.GetInputValue(), 1.23);
    EXPECT_FALSE(engine.canAddNumber());
    EXPECT_FALSE(engine.AddNumber(4));
    EXPECT_FALSE(engine.canAddDecimalPoint()) << "one point only";
    EXPECT_EQ(engine.InputText(), "1.23");
    EXPECT_TRUE(engine.Delete());
    EXPECT_TRUE(engine.canAddNumber()) << "deleting a fraction digit makes room again";
}

// The limit counts keys, not digits. A refused key returns false and leaves both the stack and the
// value as they were.
TEST(InputNumberEngine, FourteenKeysFillTheStackAndTheFifteenthChangesNothing) {
    InputNumberEngine engine;
    Type(engine, "12345678901234");
    EXPECT_TRUE(engine.isStackMax());
    EXPECT_FALSE(engine.canAddNumber());
    EXPECT_FALSE(engine.canAddDecimalPoint());
    EXPECT_FALSE(engine.AddNumber(5));
    EXPECT_FALSE(engine.AddDecimalPoint());
    EXPECT_EQ(engine.numberStacks().size(), 14u);
    // Compared exactly, not with a tolerance: whole numbers up to 2^53, about 9.0e15, have an
    // exact double, and fourteen digits stay below that.
    EXPECT_EQ(engine.GetInputValue(), 12345678901234.0) << "fourteen digits are exact in a double";

    InputNumberEngine withPoint;
    // Ten digits, the point and three more digits make fourteen keys.
    Type(withPoint, "1234567890.123");
    EXPECT_TRUE(withPoint.isStackMax()) << "the point counts as a key";
    EXPECT_FALSE(withPoint.AddNumber(4));
    EXPECT_DOUBLE_EQ(withPoint.GetInputValue(), 1234567890.123);
}

// Having no value and having no keys are different states here. After a lone point isEmpty is true
// and the value is 0, yet canDelete is true because there is a key to take back.
TEST(InputNumberEngine, ALonePointIsEmptyAndDeletingItTakesThePointAgain) {
    InputNumberEngine engine(2);
    EXPECT_FALSE(engine.canDelete());
    EXPECT_FALSE(engine.Delete());
    ASSERT_TRUE(engine.AddDecimalPoint());
    EXPECT_TRUE(engine.isEmpty());
    EXPECT_TRUE(engine.afterDecimalPoint());
    EXPECT_EQ(engine.GetInputValue(), 0.0);
    EXPECT_EQ(engine.DisplayText(), "");
    EXPECT_FALSE(engine.canAddDecimalPoint());
    EXPECT_TRUE(engine.canDelete());
    ASSERT_TRUE(engine.Delete());
    EXPECT_TRUE(engine.canAddDecimalPoint());
    EXPECT_FALSE(engine.existDecimalPoint());

    // The deleted point has left no trace, so this text is typed as into a new engine. One digit
    // after the point is enough to end the empty state, even without a digit before it.
    Type(engine, ".5");
    EXPECT_FALSE(engine.isEmpty());
    EXPECT_DOUBLE_EQ(engine.GetInputValue(), 0.5);
}

// InputText keeps the keys exactly as pressed, while DisplayText tidies only the front: "00.5"
// shows as "0.5" and ".05" gains a zero. The end stays as typed, so "1." keeps its point and
// "1.50" its last zero, and the user sees each key take effect.
TEST(InputNumberEngine, WhatIsTypedReadsAndShowsAsTyped) {
    struct Case {
        int fractionDigits;
        std::string keys;
        double value;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{3, "007", 7.0, "7"},
                                           {3, "0", 0.0, "0"},
                                           {3, "00.5", 0.5, "0.5"},
                                           {3, ".05", 0.05, "0.05"},
                                           {2, "1.", 1.0, "1."},
                                           {2, "1.50", 1.5, "1.50"},
                                           {0, "1500", 1500.0, "1500"}}) {
        SCOPED_TRACE(c.keys);
        InputNumberEngine engine(c.fractionDigits);
        Type(engine, c.keys);
        EXPECT_EQ(engine.InputText(), c.keys);
        EXPECT_DOUBLE_EQ(engine.GetInputValue(), c.value);
        EXPECT_EQ(engine.DisplayText(), c.shown);
    }
}

// A key that merely doesn't fit makes AddNumber return false. A number that is no digit at all is
// a caller's error and throws, as does a negative count of fraction digits.
TEST(InputNumberEngine, RefusesWhatIsNoKey) {
    InputNumberEngine engine;
    EXPECT_THROW(engine.AddNumber(10), std::invalid_argument);
    // The engine's own constant for the point is no digit either; the point goes in through
    // AddDecimalPoint.
    EXPECT_THROW(engine.AddNumber(InputNumberEngine::DecimalPoint), std::invalid_argument);
    EXPECT_TRUE(engine.numberStacks().empty());
    EXPECT_THROW(InputNumberEngine(-1), std::invalid_argument);
}

// How a stored amount is typed in: rounded once to the currency's digits, half to even, never read digit
// by digit into another number.
void ExpectKeyTexts() {
    struct Case {
        double value;
        int fractionDigits;
        // No value means that the amount can't be typed: it is negative, not finite, or needs more
        // than fourteen digits.
        std::optional<std::string> keys;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Ties are judged on the decimal text: 2.675 lies halfway between 2.67 and 2.68 and goes to
    // the even 8, while 1.005 goes to 1.00, and its trailing zeros are dropped to give "1".
    // Negative zero counts as zero, but -0.5 is refused and not rounded to it.
    for (const Case& c : std::vector<Case>{
             {1500.0, 2, "1500"},
             {1500.0, 0, "1500"},
             {12.5, 0, "12"}, // not 125: rounded, half to even, as the money text shows it
             {13.5, 0, "14"},
             {12.5, 2, "12.5"},
             {0.1, 2, "0.1"},
             {2.675, 2, "2.68"}, // from its shortest text, not from the binary value 2.67499...
             {1.005, 2, "1"},
             {0.0001, 3, "0"},
             {9.9999, 3, "10"},
             {1234.5678, 3, "1234.568"},
             {-0.0, 2, "0"},
             {1e13, 2, "10000000000000"},
             {12345678901234.5, 2, "12345678901234"}, // no room for a point beside 14 digits
             {123456789012.345, 3, "123456789012.3"}, // the keys left take one digit
             {99999999999999.6, 2, std::nullopt},     // the carry would make 15 digits
             {1e15, 2, std::nullopt},
             {1e300, 2, std::nullopt},
             {-1.0, 2, std::nullopt},
             {-0.5, 2, std::nullopt},
             {nan, 2, std::nullopt},
             {inf, 2, std::nullopt},
             {-inf, 2, std::nullopt},
         }) {
        // Only this label passes through the C locale: std::to_string writes six decimals, with
        // that locale's separator. Nothing is compared with it.
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.fractionDigits) + " digits");
        EXPECT_EQ(InputNumberEngine::KeyText(c.value, c.fractionDigits), c.keys);
        if (c.keys) {
            // The text must also survive being typed. Type skips refused keys silently, so a digit
            // the engine wouldn't take shows up below as a different value.
            InputNumberEngine engine(c.fractionDigits);
            Type(engine, *c.keys);
            double expected = 0.0;
            // std::from_chars ignores the C locale, so the expected number stays right when the
            // table runs under a decimal comma, where strtod would stop at the point and read
            // "12.5" as 12.
            std::from_chars(c.keys->data(), c.keys->data() + c.keys->size(), expected);
            EXPECT_EQ(engine.GetInputValue(), expected);
        }
    }
}

TEST(InputNumberEngine, AStoredAmountIsTypedRoundedOnceToTheCurrency) {
    ExpectKeyTexts();
}

TEST(InputNumberEngine, NumbersNeverPassThroughTheCLocale) {
    // Must come before the conversions below, which are to run while the C library uses the comma.
    PaySettingTest::CommaNumericLocale comma;
    if (!comma.Active()) {
        GTEST_SKIP() << "no C library locale with a decimal comma on this machine";
    }
    // The same table as in the test before, so the results must not depend on the locale.
    ExpectKeyTexts();
    InputNumberEngine engine(2);
    Type(engine, "1.25");
    EXPECT_EQ(engine.GetInputValue(), 1.25);
    EXPECT_EQ(engine.InputText(), "1.25");
}

// The keypad starts from the number that the device's money text shows for the amount.
TEST(InputNumberEngine, StartsFromTheAmountTheMoneyTextShows) {
    auto factory = std::make_shared<Talvorn::Platform::PluginFactory>();
    Talvorn::Platform::Desktop::RegisterDesktopPlugins(*factory);
    // The order matters: the factory is filled, then installed, then the device locale is set, and
    // only then is the plugin created. Both overrides are named locals so that they last while the
    // plugin is used.
    Talvorn::Platform::ScopedPluginFactoryOverride installed(factory);
    for (const char* locale : {"en-US", "ja-JP"}) {
        SCOPED_TRACE(locale);
        Talvorn::Platform::ScopedDeviceLocaleOverride device(locale);
        auto util = Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>();
        const int digits = util->GetLocalizedCurrencyMaximumFractionDigits();
        // Most of these sit on a rounding tie in one of the currencies: 12.5 and 13.5 for whole
        // yen, 0.125 and 99.995 for cents. Two roundings that treat ties differently would part
        // here.
        for (const double amount : {12.5, 13.5, 2.675, 1.005, 1234.5678, 0.125, 99.995}) {
            SCOPED_TRACE(amount);
            // The money text's number: its digits and its point ("$1,234.57" -> 1234.57).
            std::string shown;
            // Dropping the commas works because both locales group thousands with a comma and use
            // a point for decimals. A decimal-comma locale can't simply be added: "1.234,57" would
            // become 1.23457.
            for (const char c : util->GetLocalizedAmountString(amount)) {
                if ((c >= '0' && c <= '9') || c == '.') {
                    shown += c;
                }
            }
            const std::optional<std::string> keys = InputNumberEngine::KeyText(amount, digits);
            ASSERT_TRUE(keys.has_value());
            double keyValue = 0.0;
            double shownValue = 0.0;
            // The two are compared as numbers, since the keys leave out trailing zeros that a
            // money text may carry, as in 12.5 against 12.50.
            std::from_chars(keys->data(), keys->data() + keys->size(), keyValue);
            std::from_chars(shown.data(), shown.data() + shown.size(), shownValue);
            EXPECT_EQ(keyValue, shownValue) << *keys << " against " << shown;
        }
    }
}

} // namespace
} // namespace Marrowgate::PaySetting
