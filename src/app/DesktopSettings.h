#pragma once

// Settings of the desktop build that the phone's records have no place for: kept beside the save files in
// "DesktopSettings.json" (indented, written through a temporary file).

#include "json/Json.h"
#include <optional>
#include <string>

namespace Talvorn::App {

struct DesktopSettings {
    static constexpr const char* TypeName = "DesktopSettings";

    // The vdir folder holding the user's calendars (one folder per calendar); empty: none configured.
    std::string calendarsDirectory;

    MG_JSON_FIELDS(DesktopSettings, calendarsDirectory)
};

// The calendar folder to use: the flag's value when given (and then remembered for later starts), else the
// remembered one. An empty result means no calendar folder is configured.
std::string ResolveCalendarsDirectory(const std::optional<std::string>& flag);

} // namespace Talvorn::App
