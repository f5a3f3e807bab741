// The fixed number form of typed and stored numbers: reading with every number style, writing in the
// general form, and the two agreeing.

#include "localization/LocalizedParser.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace Marrowgate::Localization {
namespace {

TEST(LocalizedParser, TryParseDoubleReadsTheFixedFormWithEveryStyle) {
    // A number may have one sign, in front, behind or as brackets: "3-" is -3 and "(3.5)" is -3.5,
    // but "-3-" and "(-3)" fail. The bytes C2 A4 are the currency sign in UTF-8; their literal is
    // split so that the following "12" is not read as part of the hex escape. 1e400 is beyond the
    // range of a double and fails instead of giving infinity.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"1,234.5", 1234.5},
        // The comma is a group separator, never a decimal point.
        {"1234,5", 12345.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"0", 0.0},
        {"1200", 1200.0},
        {" 12.5 \t", 12.5},
        {"-3", -3.0},
        {"+3", 3.0},
        {"3-", -3.0},
        {"(3.5)", -3.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1.5e3", 1500.0},
        {"1E-2", 0.01},
        {"\xC2\xA4"
         "12",
         12.0},
        {"12 \xC2\xA4", 12.0},
        {"1,000,000", 1000000.0},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
        {"$12", std::nullopt},
        {"--3", std::nullopt},
        {"-3-", std::nullopt},
        {"(-3)", std::nullopt},
        {"(3", std::nullopt},
        {"5e", std::nullopt},
        {".", std::nullopt},
        {"1e400", std::nullopt},
        {"NaN", std::nullopt},
        {"Infinity", std::nullopt},
        {"12,5 €", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // The preset 99 shows that a failed parse does not leave the output alone: it must set it
        // to 0.
        double value = 99.0;
        const bool ok = LocalizedParser::TryParseDouble(text, value);
        EXPECT_EQ(ok, expected.has_value()) << '"' << text << '"';
        if (expected) {
            EXPECT_DOUBLE_EQ(value, *expected) << '"' << text << '"';
        } else {
            EXPECT_EQ(value, 0.0) << '"' << text << '"';
        }
    }
}

TEST(LocalizedParser, DoubleToStringWritesTheGeneralForm) {
    // At most 15 significant digits are written, so a third ends after fifteen threes. The
    // exponent form starts at 1E+15 and below 0.0001, with at least two exponent digits, as in
    // 1E-05. Negative zero loses its sign.
    const std::vector<std::pair<double, std::string>> cases = {
        {1000, "1000"},
        {0.1, "0.1"},
        {0, "0"},
        {-0.0, "0"},
        {1234.5, "1234.5"},
        {-2.25, "-2.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1e-7, "1E-07"},
        {1e100, "1E+100"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(LocalizedParser::DoubleToString(value), expected) << value;
    }
    // NaN and infinities can be written but not read back, since TryParseDouble rejects "NaN" and
    // "Infinity".
    EXPECT_EQ(LocalizedParser::DoubleToString(std::nan("")), "NaN");
    EXPECT_EQ(LocalizedParser::DoubleToString(-HUGE_VAL), "-Infinity");
}

TEST(LocalizedParser, WrittenNumbersReadBack) {
    // These values all fit into 15 digits. A third would not survive the trip, because its written
    // form is a slightly different double.
    for (double value : {0.0, 1.0, 1200.0, 0.1, 12.5, -7.75, 1e15, 1e-7, 98765.4321, 2.5e-300}) {
        double read = 0.0;
        ASSERT_TRUE(LocalizedParser::TryParseDouble(LocalizedParser::DoubleToString(value), read)) << value;
        EXPECT_DOUBLE_EQ(read, value);
    }
}

} // namespace
} // namespace Marrowgate::Localization
