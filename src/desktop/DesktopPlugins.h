#pragma once

// Wiring of the desktop plugin implementations, and the locale and time zone settings of a desktop run.
//
//     Platform::PluginFactory factory;                 // or a shared_ptr installed as current
//     Platform::Desktop::RegisterDesktopPlugins(factory);
//     auto chosen = Platform::Desktop::ApplyLocaleAndTimeZone(flags.locale, flags.tz);

#include "desktop/vdir/VdirCalendarStore.h"
#include "platform/plugin/PluginFactory.h"

#include <memory>
#include <optional>
#include <string>

namespace Talvorn::Platform::Desktop {

// Registers the desktop classes (.Util and the date part of .GoogleCalendar) into `factory`.
// With a calendar store, the calendar methods of .GoogleCalendar read and write it.
void RegisterDesktopPlugins(PluginFactory& factory, std::shared_ptr<VdirCalendarStore> calendars = nullptr);
// A PluginFactory with the desktop classes, installed as the current factory.
std::shared_ptr<PluginFactory> InstallDesktopPlugins(std::shared_ptr<VdirCalendarStore> calendars = nullptr);

struct AppliedLocale {
    std::string locale;   // the culture in use ("ja-JP")
    std::string timeZone; // the zone in use ("Asia/Tokyo")
};

// Forces the culture and/or the zone (a flag that is absent or empty leaves the environment's choice), and
// makes ICU's default zone follow. A name ICU does not know is replaced by "en-US" or "UTC" with one
// warning, so that the whole app (texts, formats, clock) agrees on the fallback.
AppliedLocale ApplyLocaleAndTimeZone(const std::optional<std::string>& locale,
                                     const std::optional<std::string>& timeZone);

// Sample texts for a start-up report: a date ("yyyyMMMdEEE"-like, from the "yyyyMMddEEE" plugin format)
// and a money text, in the current locale.
struct SampleTexts {
    std::string date;
    std::string money;
};
SampleTexts MakeSampleTexts(int year, int month, int day, double amount);

} // namespace Talvorn::Platform::Desktop
