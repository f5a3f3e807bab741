#include "platform/plugin/UnavailablePlugins.h"

#include "platform/DateTime.h"
#include "platform/plugin/PluginFactory.h"

#include <fmt/format.h>

namespace Talvorn::Platform {

int UnavailableGoogleCalendar::GetWeekdayValue(int y, int m, int d) {
    const auto date = DateTime::TryCreate(y, m, d);
    // Shifts a week counted from Sunday as 0 to 1 through 7, which leaves 0 free to mean that the
    // date does not exist.
    return date ? date->DayOfWeek() + 1 : 0;
}

std::string UnavailableUtil::GetLocalizedAmountString(double amount) {
    // fmt ignores the locale here, so the decimal mark matches the "." of
    // GetLocalizedDecimalPoint.
    return fmt::format("{:.2f}", amount);
}

// Appends the sign without scaling: 12.5 gives "12.5%" and 0.125 gives "0.125%".
std::string UnavailableUtil::GetLocalizedPercentageString(double value) {
    // Callers pass percent units (a pay rule of 25 means 25 %), as the desktop formatter takes them.
    return fmt::format("{}%", value);
}

std::string UnavailableUtil::GetLocalizedAmountStringWithCurrencyCode(double amount,
                                                                      const std::string& isoCode) {
    return fmt::format("{:.2f} {}", amount, isoCode);
}

namespace Plugins {

// A new plugin interface needs its own branch here, otherwise CreateObject throws for it whenever
// the factory has no implementation.
std::unique_ptr<IPluginObject> CreateUnavailable(std::string_view className) {
    if (className == IGoogleCalendar::ClassName) {
        return std::make_unique<UnavailableGoogleCalendar>();
    }
    if (className == IUtil::ClassName) {
        return std::make_unique<UnavailableUtil>();
    }
    if (className == IGoogleDriveManager::ClassName) {
        return std::make_unique<UnavailableGoogleDriveManager>();
    }
    if (className == ISharedContainerManager::ClassName) {
        return std::make_unique<UnavailableSharedContainerManager>();
    }
    if (className == ITALVORNWidget::ClassName) {
        return std::make_unique<UnavailableTALVORNWidget>();
    }
    return nullptr;
}

} // namespace Plugins

} // namespace Talvorn::Platform
