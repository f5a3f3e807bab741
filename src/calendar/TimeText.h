#pragma once

// The text form of event times, "yyyy.MM.dd.HH.mm" (2024.03.09.07.30): year, month, day, hour and minutes
// separated by ".". Reading splits at "." and takes the leading parts as integers; extra parts are ignored.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace Marrowgate::Data {

class TimeText {
public:
    // Year with at least four digits, the others with at least two; a negative value keeps its sign in
    // front of the padded digits ("-0001"), so that it reads back as the same number.
    static std::string Format(int year, int month, int day, int hour, int minutes);
    static void FormatTo(std::string& out, int year, int month, int day, int hour, int minutes);
    // The longest text Format can give: five ints of at most 11 characters each, and four dots.
    static constexpr std::size_t MaxLength = 59;
    // Writes the text into `buffer`, which holds MaxLength characters, and returns it.
    static std::string_view FormatInto(char* buffer, int year, int month, int day, int hour, int minutes);

    // The first `count` parts as integers. False when the text has fewer parts or one of them is not a
    // decimal integer that fits an int (surrounding spaces and a leading sign are allowed).
    template <std::size_t count>
    static bool ParseParts(std::string_view text, std::array<int, count>& parts) {
        return ParsePartsImpl(text, parts.data(), count);
    }

    // One decimal integer, with the same rules as a part.
    static bool ParseInt(std::string_view text, int& value);

private:
    static bool ParsePartsImpl(std::string_view text, int* parts, std::size_t count);
};

} // namespace Marrowgate::Data
