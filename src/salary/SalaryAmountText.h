#pragma once

// The texts of a shift's fixed pay amount for the shift editor. The amount record itself lives with the
// calendar records (event side data carries one), below the localised formats, so its texts are here.

#include "calendar/SalaryAmount.h"

#include <string>

namespace Marrowgate::Data {

class SalaryAmountText {
public:
    // The amount as editable number text ("." decimal point, no grouping, up to 15 significant digits, no
    // trailing zeros) when specified; else the empty text. A missing amount counts as not specified.
    static std::string GetSpecifiedAmount(const SalaryAmount* amount);
    // "<SALARY_AMOUNT>: <money text>" when specified, else the empty text.
    static std::string GetSettingValueString(const SalaryAmount* amount);
    // "<SALARY_AMOUNT>: <AUTOMATICALLY_CALCULATED>".
    static std::string GetAutoCalculatedString();
};

} // namespace Marrowgate::Data
