#pragma once

// The device's locale (culture) and time zone, as the rest of the app sees them.
//
// The locale name is a BCP 47 tag ("ja-JP", "pt-BR", "zh-Hant-TW"). It comes from the environment, first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty ("ja_JP.UTF-8" reads as "ja-JP"; "C" and "POSIX"
// read as "en-US"), unless a forced name was set (the app's --locale flag, tests). Whether the platform's
// formatter knows the locale is the formatter's concern; this only names it.
//
// The time zone name is an Olson id ("Asia/Tokyo") or empty for "whatever the system uses". Forcing a zone
// also sets TZ for the C library, so that SystemClock follows it.

#include "base/ServiceSlot.h"

#include <optional>
#include <string>
#include <string_view>

namespace Talvorn::Platform {

class DeviceLocale {
public:
    static constexpr std::string_view DefaultName = "en-US";

    // The current culture name (never empty).
    static std::string Name();
    // Forces the culture name; an empty text goes back to the environment.
    static void SetForced(std::string_view name);
    static std::optional<std::string> Forced();
    // "ja_JP.UTF-8" -> "ja-JP", "zh_hant_tw" -> "zh-Hant-TW", "sr_RS@latin" -> "sr-RS", "C" -> "en-US";
    // an empty text gives an empty text.
    static std::string Normalize(std::string_view name);
    // The language part of a culture name: "ja" of "ja-JP", "fil" of "fil-PH".
    static std::string LanguageCode(std::string_view cultureName);
};

class DeviceTimeZone {
public:
    // The forced zone, else TZ (without a leading ':'), else empty.
    static std::string Name();
    // Forces the zone and sets TZ for the C library; an empty text goes back to the TZ of the start.
    static void SetForced(std::string_view zoneId);
    static std::optional<std::string> Forced();
};

// Forces a culture for the lifetime of the object and puts the previous setting back afterwards.
class ScopedDeviceLocaleOverride : public Base::ServiceSlot<const std::string>::ScopedOverride {
public:
    explicit ScopedDeviceLocaleOverride(std::string_view name);
};

// Forces a time zone for the lifetime of the object and puts the previous setting back afterwards.
class ScopedDeviceTimeZoneOverride : public Base::ServiceSlot<const std::string>::ScopedOverride {
public:
    explicit ScopedDeviceTimeZoneOverride(std::string_view zoneId);
};

} // namespace Talvorn::Platform
