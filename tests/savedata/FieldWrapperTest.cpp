/*
 * Checks wrappers that pair a value with a flag telling whether it is present, first in memory,
 * then as description text, then through JSON. The flag decides which setter takes effect:
 * SetValue works on a present value, SetDefaultValue on an absent one. A small settings record
 * carries three kinds of wrapper through Serialize and Deserialize, which also shows what a record
 * keeps when keys are missing.
 */
#include "savedata/FieldWrapper.h"

#include <gtest/gtest.h>

namespace Marrowgate::Json {
namespace {

enum class eWeekStart { Sunday = 0, Monday = 1 };
enum class eNamed { Off = 0, On = 1 };
// Description prints the name an enum gets from such an overload. eWeekStart has none, so its
// Monday is printed as the number 1.
std::string_view ToString(eNamed value) {
    return value == eNamed::On ? "On" : "Off";
}

struct Settings {
    IntWrapper limit;
    // Starts present, unlike its two neighbors, so the partial JSON below can tell a default set
    // by the record from the wrapper's own absent state.
    BoolWrapper flag{true};
    EnumWrapper<eWeekStart> weekStart;
    MG_JSON_FIELDS(Settings, limit, flag, weekStart)
};

TEST(FieldWrapper, ValueChangesOnlyWhilePresentAndDefaultsOnlyWhileAbsent) {
    IntWrapper value;
    EXPECT_FALSE(value.Exists());
    EXPECT_EQ(value.GetValue(), 0);

    value.SetValue(5);
    EXPECT_FALSE(value.Exists());
    EXPECT_EQ(value.GetValue(), 0) << "an absent value is not changed";

    value.SetDefaultValue(8);
    EXPECT_TRUE(value.Exists());
    EXPECT_EQ(value.GetValue(), 8);

    value.SetDefaultValue(3);
    EXPECT_EQ(value.GetValue(), 8) << "a present value keeps its value";
    value.SetValue(9);
    EXPECT_EQ(value.GetValue(), 9);

    // Only the flag is cleared. The 9 stays readable, but the wrapper is absent again, so the
    // following SetValue(1) has no effect.
    value.SetExists(false);
    EXPECT_EQ(value.GetValue(), 9) << "marking absent keeps the value";
    value.SetValue(1);
    EXPECT_EQ(value.GetValue(), 9);

    const IntWrapper constructed(4);
    EXPECT_TRUE(constructed.Exists());
    EXPECT_EQ(constructed.GetValue(), 4);
}

TEST(FieldWrapper, DescriptionText) {
    EXPECT_EQ(IntWrapper().Description(), "{ m_Exists:False, m_Value:0 }");
    EXPECT_EQ(IntWrapper(-12).Description(), "{ m_Exists:True, m_Value:-12 }");
    EXPECT_EQ(BoolWrapper(true).Description(), "{ m_Exists:True, m_Value:True }");
    EXPECT_EQ(BoolWrapper().Description(), "{ m_Exists:False, m_Value:False }");
    EXPECT_EQ(EnumWrapper<eWeekStart>(eWeekStart::Monday).Description(), "{ m_Exists:True, m_Value:1 }");
    EXPECT_EQ(EnumWrapper<eNamed>(eNamed::On).Description(), "{ m_Exists:True, m_Value:On }");
    EXPECT_EQ(FieldWrapper<std::string>("夜勤").Description(), "{ m_Exists:True, m_Value:夜勤 }");
    EXPECT_EQ(FieldWrapper<double>(1.25).Description(), "{ m_Exists:True, m_Value:1.25 }");
}

TEST(FieldWrapper, JsonKeysAndRoundTrip) {
    Settings settings;
    settings.limit.SetDefaultValue(5);
    settings.weekStart = EnumWrapper<eWeekStart>(eWeekStart::Monday);
    const std::string text = Serialize(settings);
    // Keys follow the order given to MG_JSON_FIELDS, and the enum is written as its number.
    EXPECT_EQ(text,
              "{\"limit\":{\"m_Exists\":true,\"m_Value\":5},\"flag\":{\"m_Exists\":true,\"m_Value\":true},"
              "\"weekStart\":{\"m_Exists\":true,\"m_Value\":1}}");

    const auto back = Deserialize<Settings>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->limit, settings.limit);
    EXPECT_EQ(back->flag, settings.flag);
    EXPECT_EQ(back->weekStart, settings.weekStart);

    // Missing keys keep the defaults: an absent wrapper, or the value the record gives it.
    const auto partial = Deserialize<Settings>("{\"limit\":{\"m_Value\":7},\"flag\":{}}");
    ASSERT_TRUE(partial.has_value());
    // Reading JSON does not go through the rule for SetValue: the 7 is stored although m_Exists
    // was not in the text and the wrapper stays absent.
    EXPECT_FALSE(partial->limit.Exists());
    EXPECT_EQ(partial->limit.GetValue(), 7);
    EXPECT_EQ(partial->flag, BoolWrapper(true));
    EXPECT_FALSE(partial->weekStart.Exists());
}

} // namespace
} // namespace Marrowgate::Json
