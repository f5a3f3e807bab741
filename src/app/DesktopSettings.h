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
    // The calendar folder for which the month screen has offered to switch device calendars on (once per
    // folder, whatever the answer).
    std::string calendarsOfferShownFor;
    // Whether the app may show reminders: the desktop's answer to the notification permission, which the
    // user switches with `talvorn-cli reminders on|off`.
    bool notificationsAllowed = true;

    MG_JSON_FIELDS(DesktopSettings, calendarsDirectory, calendarsOfferShownFor, notificationsAllowed)
};

// The calendar folder to use: the flag's value when given (and then remembered for later starts), else the
// remembered one. An empty result means no calendar folder is configured.
std::string ResolveCalendarsDirectory(const std::optional<std::string>& flag);

// The configured calendar folder the first time it is asked for (remembered then, so that the offer to
// switch device calendars on is shown once per folder); empty when none is configured or it was asked before.
std::string TakeCalendarsOffer();

// The remembered answer to the notification permission (allowed unless the user switched reminders off).
bool NotificationsAllowed();
// Remembers it; false with `error` set when the settings file cannot be written.
bool SetNotificationsAllowed(bool allowed, std::string& error);

// Installs the desktop's notification service (reminders through talvorn-reminders) as the current one,
// its permission answered by NotificationsAllowed().
void InstallDesktopNotifications();

} // namespace Talvorn::App
