#pragma once

// The device locale and time zone as ICU objects. The names come from Platform::DeviceLocale and
// Platform::DeviceTimeZone (environment or forced); a name that ICU has no data for falls back to
// "en-US" or "UTC", with one warning per unknown name for the life of the process.

#include <memory>
#include <string>
#include <string_view>
#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace Talvorn::Platform::Desktop {

class IcuLocale {
public:
    static constexpr std::string_view FallbackLocale = "en-US";
    static constexpr std::string_view FallbackTimeZone = "UTC";

    // The locale in use, with likely subtags added ("en" -> en_Latn_US) so that a currency can be found.
    static icu::Locale Current();
    // Its BCP 47 name as the device gives it, or the fallback ("ja-JP").
    static std::string CurrentName();
    // Whether ICU has data for the language of `name`.
    static bool IsKnownLocale(std::string_view name);

    // The time zone in use: the device's zone, or the system's when none is named; UTC when unknown.
    static std::unique_ptr<icu::TimeZone> CurrentTimeZone();
    static std::string CurrentTimeZoneId();
    static bool IsKnownTimeZone(std::string_view zoneId);
};

} // namespace Talvorn::Platform::Desktop
