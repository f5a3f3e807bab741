#include "base/NumberText.h"

#include <charconv>
#include <cmath>

namespace Talvorn::Base::NumberText {

namespace {

// std::from_chars already reads the invariant form and never a leading '+' or blank; what it leaves to
// the caller is insisting on the whole text.
template <class T> bool ParseWhole(std::string_view text, T& value) {
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace

bool ParseInt(std::string_view text, int& value) {
    return ParseWhole(text, value);
}

bool ParseInt(std::string_view text, long long& value) {
    return ParseWhole(text, value);
}

bool ParseDouble(std::string_view text, double& value) {
    double parsed = 0.0;
    // from_chars also reads "inf" and "nan", which are no numbers here.
    if (!ParseWhole(text, parsed) || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace Talvorn::Base::NumberText
