#pragma once

// Decimal numbers read from text in the invariant form, the same whatever the process locale: "1.5" is one
// and a half everywhere. Only the number itself is read; callers that accept more (surrounding blanks, a
// leading '+', thousands separators, a currency sign) take those off first, so that each keeps its own rule.
// `value` is written only when the whole text was read.

#include <string_view>

namespace Talvorn::Base::NumberText {

// An optional '-' and decimal digits, nothing else: no blanks, no '+', no hex. False when the number does
// not fit in the type.
bool ParseInt(std::string_view text, int& value);
bool ParseInt(std::string_view text, long long& value);

// An optional '-', digits with an optional '.', an optional exponent ("2.5", ".5", "1e3", "2.5E-3");
// nothing else: no blanks, no '+', no "inf", "nan" or hex. False when the value is out of the range of a
// double (too large, or too small to be told from zero).
bool ParseDouble(std::string_view text, double& value);

} // namespace Talvorn::Base::NumberText
