#pragma once

// The one fixed, culture-independent form of numbers that are typed or stored: decimal point ".", ","
// only as a group separator, no other culture's conventions.

#include <string>
#include <string_view>

namespace Marrowgate::Localization {

class LocalizedParser {
public:
    // Reads a number in the fixed form, accepting: white space around it, one sign in front or behind
    // ("-5", "5-") or parentheses for a negative ("(5)"), "," group separators in the integer digits
    // ("1,234.5"), "." decimal point, an exponent ("1.5e3"), and the generic currency sign "¤" in front of
    // or behind the digits. "1234,5" reads as 12345. The empty text, any other character, and values that
    // are not finite (NaN, infinities, overflow) are refused: `value` is then 0.
    static bool TryParseDouble(std::string_view text, double& value);
    // The value with up to 15 significant digits, "." decimal point, no grouping, no trailing zeros
    // ("1000", "0.1", "1E+20", "1E-07").
    static std::string DoubleToString(double value);
};

} // namespace Marrowgate::Localization
