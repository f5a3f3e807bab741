/*
 * Feeds date, month and year texts to the DateArgument parsers, which return an empty optional for
 * whatever they refuse.
 */
#include "cli/DateArgument.h"

#include <gtest/gtest.h>

namespace {

using Talvorn::Cli::DateArgument;

TEST(DateArgument, AcceptsOnlyRealDatesInTheExactForm) {
    // The year 1900 has no 29 February but 2000 has, as a century year must divide by 400.
    // "+024-01-01" has the right length, but a sign in place of a digit.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2024-02-29", true},  {"2023-02-29", false}, {"1900-02-29", false}, {"2000-02-29", true},
        {"2024-04-31", false}, {"2024-12-31", true},  {"2024-00-10", false}, {"2024-1-01", false},
        {"2024-01-1", false},  {"2024/01/01", false}, {"0000-01-01", false}, {"2024-01-01x", false},
        {"", false},           {"+024-01-01", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateArgument::ParseDate(c.text).has_value(), c.valid) << c.text;
    }
    const auto date = DateArgument::ParseDate("2024-03-09");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->year, 2024);
    EXPECT_EQ(date->month, 3);
    EXPECT_EQ(date->day, 9);
}

TEST(DateArgument, MonthsAndYears) {
    EXPECT_TRUE(DateArgument::ParseYearMonth("2024-12"));
    EXPECT_FALSE(DateArgument::ParseYearMonth("2024-13"));
    EXPECT_FALSE(DateArgument::ParseYearMonth("2024-1"));
    EXPECT_FALSE(DateArgument::ParseYearMonth("202412"));
    EXPECT_EQ(DateArgument::ParseYear("2024"), 2024);
    EXPECT_FALSE(DateArgument::ParseYear("24"));
    // Four characters long like a real year, so checking the length alone would let it through.
    EXPECT_FALSE(DateArgument::ParseYear("-202"));
}

} // namespace
