#pragma once

#include <string>

namespace Marrowgate::Util {

class StringUtil {
public:
    static constexpr int MaxRandomLength = 32;

    // A fresh random 128-bit value as 32 lowercase hexadecimal digits, cut to its first `length`
    // characters (event identifiers use 12, repeat-occurrence suffixes 4). Throws std::out_of_range for a
    // length outside 0..32.
    static std::string CreateRandomString(int length);
    // The same digits appended to `out`.
    static void AppendRandomString(std::string& out, int length);
    // The localised END_OF_MONTH text for 32, else the decimal number.
    static std::string GetDayString(int day);
};

} // namespace Marrowgate::Util
