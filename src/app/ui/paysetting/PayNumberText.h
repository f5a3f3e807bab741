#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Marrowgate::PaySetting {

// The numbers of the pay rule editor as the user types and reads them: wages, amounts, percentages and
// hours. A typed number is plain digits with at most one decimal separator, the device's own (a comma
// on a German device), with blanks around it allowed; group separators, signs, exponents and words such
// as "nan" or "inf" are refused, so what reads is always a finite number of zero or more. Numbers are
// written back the same way: the shortest text that reads as the same double, the device's separator
// in place of the point.
class PayNumberText {
public:
    static std::optional<double> Read(std::string_view text, std::string_view decimalPoint);
    // With the device's decimal point.
    static std::optional<double> Read(std::string_view text);

    static std::string Write(double value, std::string_view decimalPoint);
    static std::string Write(double value);

    // The device's decimal separator ("." when the device gives none).
    static std::string DecimalPoint();
};

} // namespace Marrowgate::PaySetting
