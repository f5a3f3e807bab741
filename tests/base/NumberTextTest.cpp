/*
 * Runs tables of texts through the integer and the floating-point parser, with an empty optional
 * standing for a refusal. One helper turns the parsers' bool and output parameter into that
 * optional, and checks on the way that a failed parse left the output untouched. Both parsers must
 * take the whole text or nothing: no leading plus, no blanks, no trailing characters.
 */
#include "base/NumberText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <type_traits>

using namespace Talvorn::Base;

namespace {

// The type picks the parser at compile time: double goes to ParseDouble, any other type to
// ParseInt.
template <class T> std::optional<T> Parsed(std::string_view text) {
    T value = T(-7); // a failed parse must leave this alone
    if constexpr (std::is_same_v<T, double>) {
        if (!NumberText::ParseDouble(text, value)) {
            EXPECT_EQ(value, -7.0) << "'" << text << "' wrote the value although it failed";
            return std::nullopt;
        }
    } else {
        if (!NumberText::ParseInt(text, value)) {
            EXPECT_EQ(value, T(-7)) << "'" << text << "' wrote the value although it failed";
            return std::nullopt;
        }
    }
    return value;
}

} // namespace

TEST(NumberText, ParseIntReadsOnlyAWholeDecimalInteger) {
    struct Case {
        std::string_view text;
        std::optional<int> expected;
    };
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int before the minus applies.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, // overflow is a failure, never a wrapped or clamped value
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt}, // a full-width digit one
    };
    for (const Case& c : cases) {
        // Comparing optionals checks refusal and value at once: a parser that stopped at the
        // letter in "12a" would give 12 where nullopt is expected.
        EXPECT_EQ(Parsed<int>(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(NumberText, ParseIntOfLongLongTakesTheWholeRange) {
    EXPECT_EQ(Parsed<long long>("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(Parsed<long long>("-9223372036854775808"), -9223372036854775807LL - 1);
    EXPECT_EQ(Parsed<long long>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Parsed<long long>("4294967296"), 4294967296LL); // too large for an int, not for this
    EXPECT_EQ(Parsed<long long>("+5"), std::nullopt);
}

TEST(NumberText, ParseDoubleReadsOnlyAWholeFiniteNumber) {
    struct Case {
        std::string_view text;
        std::optional<double> expected;
    };
    // Digits may be missing on one side of the point but not on both: ".5" and "5." parse, "."
    // does not. The exponent may carry a plus, the number itself may not.
    const Case cases[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"-2.25", -2.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2.5E-3", 0.0025},
        {"1e+3", 1000.0},
        {"1200", 1200.0},
        {"1e999", std::nullopt},  // too large
        {"1e-400", std::nullopt}, // too small to be told from zero
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt}, // never a decimal comma, whatever the locale
        {"1,000", std::nullopt},
        {"1e", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) {
        // No tolerance: "2.5E-3" must give the very double that the literal 0.0025 has.
        EXPECT_EQ(Parsed<double>(c.text), c.expected) << "'" << c.text << "'";
    }
}
