/*
 * Converts between number text and double in one fixed form, without keeping any state.
 * TryParseDouble moves a Cursor once over the text: leading marks, digits, exponent, trailing
 * marks. On the way it gathers only digits, point and exponent in a clean string, which
 * NumberText::ParseDouble converts, and the sign is applied last. DoubleToString goes the other
 * way and evens out the exponent that the C library prints.
 */
#include "localization/LocalizedParser.h"

#include "base/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Marrowgate::Localization {

namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4"; // U+00A4

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A read position in the text. Peek() answers '\0' at the end, so callers can compare characters
// without testing for the end first.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool Take(std::string_view s) {
        // substr shortens the piece near the end of the text, so a partial match simply fails to
        // compare equal.
        if (text.substr(at, s.size()) == s) {
            at += s.size();
            return true;
        }
        return false;
    }
    void SkipWhite() {
        while (!AtEnd() && IsWhite(text[at])) {
            ++at;
        }
    }
};

} // namespace

bool LocalizedParser::TryParseDouble(std::string_view text, double& value) {
    // Set before anything can fail, so each refusal leaves 0.
    value = 0.0;
    Cursor in{text};
    bool negative = false;
    bool hasSign = false;
    bool parenthesis = false;
    bool currency = false;

    // Leading part: white space, currency sign, one sign or an opening parenthesis, in any order.
    in.SkipWhite();
    // The flags let each mark count once: in "--5" the second sign ends the loop, no digit follows
    // and the text is refused. A sign and a parenthesis exclude each other, so "(-5)" is refused
    // too.
    for (;;) {
        if (!currency && in.Take(kCurrencySign)) {
            currency = true;
        } else if (!hasSign && !parenthesis && (in.Peek() == '-' || in.Peek() == '+')) {
            negative = in.Peek() == '-';
            hasSign = true;
            ++in.at;
        } else if (!hasSign && !parenthesis && in.Take('(')) {
            parenthesis = true;
        } else {
            break;
        }
        in.SkipWhite();
    }

    // Digits: integer part with group separators after the first digit, fraction, exponent.
    std::string clean;
    bool digits = false;
    while (!in.AtEnd()) {
        const char c = in.Peek();
        if (IsDigit(c)) {
            clean += c;
            digits = true;
            // Separators are dropped without checking group sizes, so "1,2,3" reads as 123, while
            // ",5" is refused for lack of a digit in front.
            ++in.at;
        } else if (c == ',' && digits) {
            ++in.at;
        } else {
            break;
        }
    }
    if (in.Take('.')) {
        clean += '.';
        while (IsDigit(in.Peek())) {
            clean += in.Peek();
            digits = true;
            ++in.at;
        }
    }
    // Digits may stand on either side of the point, but one is needed, so a lone "." ends here.
    if (!digits) {
        return false;
    }
    if (in.Peek() == 'e' || in.Peek() == 'E') {
        // Only a complete exponent counts; "5e" is refused.
        const std::size_t mark = in.at;
        ++in.at;
        std::string exponent = "e";
        if (in.Peek() == '+' || in.Peek() == '-') {
            exponent += in.Peek();
            ++in.at;
        }
        bool exponentDigits = false;
        while (IsDigit(in.Peek())) {
            exponent += in.Peek();
            exponentDigits = true;
            ++in.at;
        }
        if (!exponentDigits) {
            in.at = mark;
            return false;
        }
        clean += exponent;
    }

    // Trailing part: white space, currency sign, a sign (when none led), the closing parenthesis.
    in.SkipWhite();
    for (;;) {
        if (!currency && in.Take(kCurrencySign)) {
            currency = true;
        } else if (!hasSign && !parenthesis && (in.Peek() == '-' || in.Peek() == '+')) {
            negative = in.Peek() == '-';
            hasSign = true;
            // Closing the parenthesis makes the number negative and counts as its sign, so "(5)"
            // gives -5 and "(5)-" is refused.
            ++in.at;
        } else if (parenthesis && in.Take(')')) {
            parenthesis = false;
            negative = true;
            hasSign = true;
        } else {
            break;
        }
        in.SkipWhite();
    }
    // Refuses leftover characters as well as a parenthesis that was never closed, as in "(5".
    if (!in.AtEnd() || parenthesis) {
        return false;
    }

    // Parsed into a local so that `value` keeps its 0 if the conversion is refused.
    double parsed = 0.0;
    if (!Talvorn::Base::NumberText::ParseDouble(clean, parsed)) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

std::string LocalizedParser::DoubleToString(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    // Fifteen significant digits hide the binary rounding tail, so 0.1 prints as "0.1". This
    // format drops trailing zeros and changes to an exponent below 0.0001 and for values that need
    // more than 15 integer digits.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text(buffer);
    // The exponent as "E+20" / "E-07": a sign and at least two digits.
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        // The C library puts a sign right after the E, so the exponent digits start two places on.
        // Zeros beyond two digits are then cut: "1E+020" becomes "1E+20".
        const char sign = text[e + 1];
        std::string digits = text.substr(e + 2);
        while (digits.size() > 2 && digits.front() == '0') {
            digits.erase(0, 1);
        }
        if (digits.size() < 2) {
            digits.insert(0, 2 - digits.size(), '0');
        }
        text = mantissa + "E" + sign + digits;
    }
    return text;
}

} // namespace Marrowgate::Localization
