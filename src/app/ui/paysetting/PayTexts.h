#pragma once

#include <string>

namespace Marrowgate::PaySetting {

// Texts the pay rule editor's rows share.
struct PayTexts {
    static std::string Text(const char* key);
    // The localised "HOURLY_WAGE" or "DAILY_WAGE".
    static std::string WageKind(bool isHourlyWage);
    static std::string CurrencyUnit();
};

} // namespace Marrowgate::PaySetting
