#pragma once

// The device's number, money and day-count texts, each from a fresh ".Util" plugin object, and the
// working-time text, which the app builds itself. A plugin failure is thrown to the caller.

#include <string>

namespace Marrowgate::Localization {

class FoundationFrameworkBridge {
public:
    static std::string NS_GetLocalizedDecimalPoint();
    static std::string NS_GetLocalizedAmountString(double amount);
    // `value` in percent: 25 gives "25%".
    static std::string NS_GetLocalizedPercentageString(double value);
    static int NS_GetLocalizedCurrencyMaximumFractionDigits();
    static std::string NS_GetLocalizedCurrencyUnit();
    static std::string NS_GetLocalizedDaysString(int days);
    // "<hours>h <minutes, two digits>m": 90 -> "1h 30m", 600 -> "10h 00m". A negative count keeps one sign
    // in front ("-1h 30m").
    static std::string NS_GetLocalizedTimesStringWrapper(int minutes);
};

} // namespace Marrowgate::Localization
