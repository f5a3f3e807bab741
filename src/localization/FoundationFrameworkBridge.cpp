/*
 * Forwards requests for localized number, money and day-count texts to a platform plugin, and
 * formats a count of minutes itself. The calls share no state, so they need no set-up and may come
 * in any order.
 */
#include "localization/FoundationFrameworkBridge.h"

#include "platform/plugin/IUtil.h"
#include "platform/plugin/PluginFactory.h"

#include <cstdlib>
#include <fmt/format.h>

namespace Marrowgate::Localization {

namespace {

// The caller's temporary owns the object, which lives to the end of the return statement, so the
// result is built before the plugin is destroyed.
std::unique_ptr<Talvorn::Platform::IUtil> Plugin() {
    return Talvorn::Platform::Plugins::Create<Talvorn::Platform::IUtil>();
}

} // namespace

std::string FoundationFrameworkBridge::NS_GetLocalizedDecimalPoint() {
    return Plugin()->GetLocalizedDecimalPoint();
}

std::string FoundationFrameworkBridge::NS_GetLocalizedAmountString(double amount) {
    return Plugin()->GetLocalizedAmountString(amount);
}

std::string FoundationFrameworkBridge::NS_GetLocalizedPercentageString(double value) {
    return Plugin()->GetLocalizedPercentageString(value);
}

int FoundationFrameworkBridge::NS_GetLocalizedCurrencyMaximumFractionDigits() {
    return Plugin()->GetLocalizedCurrencyMaximumFractionDigits();
}

std::string FoundationFrameworkBridge::NS_GetLocalizedCurrencyUnit() {
    return Plugin()->GetLocalizedCurrencyUnit();
}

std::string FoundationFrameworkBridge::NS_GetLocalizedDaysString(int days) {
    return Plugin()->GetLocalizedDaysString(days);
}

std::string FoundationFrameworkBridge::NS_GetLocalizedTimesStringWrapper(int minutes) {
    // In 64 bits so that the lowest int has a magnitude.
    const long long total = minutes;
    // The sign is split off because / and % would both carry it: -90 would give -1 and -30. A
    // count of -5 gives "-0h 05m", and 0 gives "0h 00m".
    const long long magnitude = total < 0 ? -total : total;
    return fmt::format("{}{}h {:02}m", total < 0 ? "-" : "", magnitude / 60, magnitude % 60);
}

} // namespace Marrowgate::Localization
