/*
 * Converts between typed decimal text and doubles without depending on the C locale. Read first
 * rebuilds the text in one strict form with a plain point and then lets from_chars parse it, while
 * Write starts from to_chars and puts the separator in afterwards. The overloads without a
 * separator fetch the device's own through DecimalPoint and pass it on.
 */
#include "app/ui/paysetting/PayNumberText.h"

#include "localization/FoundationFrameworkBridge.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Marrowgate::PaySetting {

namespace {

// Returns a view into the caller's text, not a copy; a text of blanks alone becomes empty, which
// Read then refuses for want of a digit.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Compares ranges instead of calling isdigit, which must not be given the negative char values
// that UTF-8 bytes can have.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> PayNumberText::Read(std::string_view text, std::string_view decimalPoint) {
    if (decimalPoint.empty()) {
        decimalPoint = ".";
    }
    text = Trim(text);
    // The digits in the invariant form, "0" in front of a leading point and a trailing point dropped, so
    // that from_chars reads the whole text ("1," is 1, ",5" is 0.5).
    std::string plain;
    bool point = false;
    bool digits = false;
    for (std::size_t at = 0; at < text.size();) {
        if (IsDigit(text[at])) {
            plain += text[at];
            digits = true;
            ++at;
        } else if (!point && text.substr(at, decimalPoint.size()) == decimalPoint) {
            if (plain.empty()) {
                plain.push_back('0');
            }
            plain += '.';
            point = true;
            at += decimalPoint.size();
        } else {
            return std::nullopt;
        }
    }
    // A lone separator has become "0." by now and would parse as 0; only this flag tells it from a
    // typed zero.
    if (!digits) {
        return std::nullopt;
    }
    if (plain.back() == '.') {
        plain.pop_back();
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number too large for a double comes back as an error and is refused, not clamped.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value) || value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> PayNumberText::Read(std::string_view text) {
    return Read(text, DecimalPoint());
}

std::string PayNumberText::Write(double value, std::string_view decimalPoint) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) {
        return "0";
    }
    std::string text(buffer.data(), end);
    // Large and tiny values come out with an exponent; pay amounts are written in full.
    if (text.find_first_of("eE") != std::string::npos) {
        // The shortest form may be an exponent even for everyday amounts: 100000 comes out as
        // "1e+05" because that is one character shorter, and is written again here as "100000".
        const auto [fixedEnd, fixedError] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
        text = fixedError == std::errc() ? std::string(buffer.data(), fixedEnd) : "0";
    }
    const auto dot = text.find('.');
    if (dot == std::string::npos) {
        return text;
    }
    // Put together rather than replaced in place: GCC's optimiser misreads the replace as an overlap.
    std::string written = text.substr(0, dot);
    written += decimalPoint.empty() ? std::string_view(".") : decimalPoint;
    written += std::string_view(text).substr(dot + 1);
    return written;
}

std::string PayNumberText::Write(double value) {
    return Write(value, DecimalPoint());
}

std::string PayNumberText::DecimalPoint() {
    std::string point = Localization::FoundationFrameworkBridge::NS_GetLocalizedDecimalPoint();
    return point.empty() ? "." : point;
}

} // namespace Marrowgate::PaySetting
