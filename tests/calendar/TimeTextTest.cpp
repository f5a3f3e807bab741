#include "calendar/TimeText.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using Marrowgate::Data::TimeText;

namespace {

std::optional<std::array<int, 5>> Parts(std::string_view text) {
    std::array<int, 5> parts{};
    if (!TimeText::ParseParts(text, parts)) {
        return std::nullopt;
    }
    return parts;
}

} // namespace

// The written form is read by position; every other spelling of the same time, and every broken text,
// reads as the general rules say, so both ways must agree wherever both apply.
TEST(TimeText, TheWrittenFormAndEveryOtherSpellingReadTheSame) {
    using Fields = std::array<int, 5>;
    struct Case {
        const char* text;
        std::optional<Fields> parts;
    };
    const Case cases[] = {
        {"2024.05.06.09.30", Fields{2024, 5, 6, 9, 30}},
        {"0001.01.01.00.00", Fields{1, 1, 1, 0, 0}},
        {"9999.12.31.23.59", Fields{9999, 12, 31, 23, 59}},
        {"2024.13.40.25.99", Fields{2024, 13, 40, 25, 99}}, // out of range: clamping is the caller's
        {" 2024.05.06.09.30", Fields{2024, 5, 6, 9, 30}},
        {"2024.5.6.9.30", Fields{2024, 5, 6, 9, 30}},
        {"+2024.05.06.09.30", Fields{2024, 5, 6, 9, 30}},
        {"-001.05.06.09.30", Fields{-1, 5, 6, 9, 30}},
        {"2024.05.06.09.30.15", Fields{2024, 5, 6, 9, 30}}, // a sixth part is not read
        {"2024.05.06.09", std::nullopt},
        {"2024.05.06.09.3x", std::nullopt},
        {"2024-05-06-09-30", std::nullopt},
        {"2024.05.06.09..0", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parts(c.text), c.parts) << '"' << c.text << '"';
    }
    // Fewer parts than the form has: the leading ones; more: no text of the form has them.
    std::array<int, 3> three{};
    ASSERT_TRUE(TimeText::ParseParts("2024.05.06.09.30", three));
    EXPECT_EQ(three, (std::array<int, 3>{2024, 5, 6}));
    std::array<int, 6> six{};
    EXPECT_FALSE(TimeText::ParseParts("2024.05.06.09.30", six));

    // Every written text of a year reads back as the fields it was written from.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; day += 9) {
            for (int hour = 0; hour < 24; hour += 7) {
                const std::string text = TimeText::Format(2031, month, day, hour, (month * 7 + hour) % 60);
                EXPECT_EQ(Parts(text), (Fields{2031, month, day, hour, (month * 7 + hour) % 60})) << text;
            }
        }
    }
}
