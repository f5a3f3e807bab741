#include "app/ui/paysetting/InputNumberEngine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace Marrowgate::PaySetting {

namespace {

// Rounds the decimal digits `digits` (no point) to drop the last `drop` of them, half to even; a carry
// out of the first digit adds a leading "1".
std::string RoundDigitsHalfEven(std::string_view digits, std::size_t drop) {
    std::string kept(digits.substr(0, digits.size() - drop));
    const std::string_view dropped = digits.substr(digits.size() - drop);
    bool up = false;
    if (!dropped.empty()) {
        const char first = dropped.front();
        const bool restNonZero =
            std::any_of(dropped.begin() + 1, dropped.end(), [](char c) { return c != '0'; });
        const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        up = first > '5' || (first == '5' && (restNonZero || lastOdd));
    }
    if (up) {
        std::size_t at = kept.size();
        while (at > 0 && kept[at - 1] == '9') {
            kept[--at] = '0';
        }
        if (at == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[at - 1];
        }
    }
    return kept.empty() ? std::string("0") : kept;
}

} // namespace

InputNumberEngine::InputNumberEngine(int fractionDigitsMax) : m_FractionDigitsMax(fractionDigitsMax) {
    if (fractionDigitsMax < 0 || fractionDigitsMax > m_StackMax - 2) {
        throw std::invalid_argument("InputNumberEngine: fraction digits out of range: " +
                                    std::to_string(fractionDigitsMax));
    }
}

bool InputNumberEngine::canAddNumber() const {
    if (isStackMax()) {
        return false;
    }
    return !existDecimalPoint() || numOfDecimalPlaces() < m_FractionDigitsMax;
}

bool InputNumberEngine::AddNumber(int digit) {
    if (digit < 0 || digit > 9) {
        throw std::invalid_argument("InputNumberEngine::AddNumber: not a digit: " + std::to_string(digit));
    }
    if (!canAddNumber()) {
        return false;
    }
    m_NumberStacks.push_back(digit);
    return true;
}

bool InputNumberEngine::canAddDecimalPoint() const {
    return m_FractionDigitsMax > 0 && !isStackMax() && !existDecimalPoint();
}

bool InputNumberEngine::AddDecimalPoint() {
    if (!canAddDecimalPoint()) {
        return false;
    }
    m_NumberStacks.push_back(DecimalPoint);
    return true;
}

bool InputNumberEngine::Delete() {
    if (m_NumberStacks.empty()) {
        return false;
    }
    m_NumberStacks.pop_back();
    return true;
}

bool InputNumberEngine::isEmpty() const {
    return m_NumberStacks.empty() || (m_NumberStacks.size() == 1 && m_NumberStacks.front() == DecimalPoint);
}

bool InputNumberEngine::afterDecimalPoint() const {
    return !m_NumberStacks.empty() && m_NumberStacks.back() == DecimalPoint;
}

bool InputNumberEngine::existDecimalPoint() const {
    return std::find(m_NumberStacks.begin(), m_NumberStacks.end(), DecimalPoint) != m_NumberStacks.end();
}

int InputNumberEngine::numOfDecimalPlaces() const {
    const auto point = std::find(m_NumberStacks.begin(), m_NumberStacks.end(), DecimalPoint);
    if (point == m_NumberStacks.end()) {
        return 0;
    }
    return static_cast<int>(m_NumberStacks.end() - point - 1);
}

std::string InputNumberEngine::InputText() const {
    std::string text;
    text.reserve(m_NumberStacks.size());
    for (const int entry : m_NumberStacks) {
        text += entry == DecimalPoint ? '.' : static_cast<char>('0' + entry);
    }
    return text;
}

std::string InputNumberEngine::DisplayText() const {
    if (isEmpty()) {
        return {};
    }
    const std::string text = InputText();
    const std::size_t wholeEnd = std::min(text.find('.'), text.size());
    const std::size_t firstNonZero = std::min(text.find_first_not_of('0'), wholeEnd);
    // Nothing but zeros before the point (or nothing at all): one zero stands for them.
    const std::string whole =
        firstNonZero == wholeEnd ? std::string("0") : text.substr(firstNonZero, wholeEnd - firstNonZero);
    return whole + text.substr(wholeEnd);
}

double InputNumberEngine::GetInputValue() const {
    if (isEmpty()) {
        return 0.0;
    }
    std::string text = InputText();
    if (text.back() == '.') {
        text.pop_back();
    }
    // Not strtod: it reads the decimal point of the C locale, which a comma locale makes ",".
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0.0;
    }
    return value;
}

std::optional<std::string> InputNumberEngine::KeyText(double value, int fractionDigitsMax, int stackMax) {
    if (!std::isfinite(value) || value < 0.0 || fractionDigitsMax < 0 || stackMax < 1) {
        return std::nullopt;
    }
    if (value == 0.0) {
        value = 0.0; // -0 is typed as 0
    }
    // The shortest text that reads back as the value, without an exponent: what a user would have typed.
    std::array<char, 512> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return std::nullopt;
    }
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (static_cast<int>(whole.size()) > stackMax) {
        return std::nullopt;
    }
    // The digits after the point that fit: the currency's count, and what the keys leave beside the whole
    // digits and the point.
    const int room = std::max(0, stackMax - static_cast<int>(whole.size()) - 1);
    const auto allowed = static_cast<std::size_t>(std::min(fractionDigitsMax, room));
    std::string wholeDigits(whole);
    std::string fractionDigits(fraction);
    if (fractionDigits.size() > allowed) {
        // Rounded once, from the exact shortest text, so 2.675 with two digits is 2.68 as it reads.
        const std::string rounded =
            RoundDigitsHalfEven(std::string(whole) + std::string(fraction), fractionDigits.size() - allowed);
        wholeDigits = rounded.substr(0, rounded.size() - allowed);
        fractionDigits = rounded.substr(rounded.size() - allowed);
    }
    while (!fractionDigits.empty() && fractionDigits.back() == '0') {
        fractionDigits.pop_back();
    }
    std::string keys = fractionDigits.empty() ? wholeDigits : wholeDigits + "." + fractionDigits;
    if (static_cast<int>(keys.size()) > stackMax) {
        return std::nullopt; // a carry made one whole digit too many
    }
    return keys;
}

} // namespace Marrowgate::PaySetting
