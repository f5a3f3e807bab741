/*
 * Reads and writes the desktop's settings file on demand. No copy stays in memory between calls:
 * each function that needs a setting loads the whole record, and a change sets one field and saves
 * the whole record back, which carries the other fields along.
 */
#include "app/DesktopSettings.h"

#include "base/Log.h"
#include "desktop/DesktopLocalNotificationService.h"
#include "savedata/JsonFileUtil.h"

#include <filesystem>
#include <memory>

namespace Talvorn::App {

using Settings = Marrowgate::SaveData::JsonFileUtil<DesktopSettings>;

std::string ResolveCalendarsDirectory(const std::optional<std::string>& flag) {
    bool loadDefault = false;
    DesktopSettings settings = Settings::LoadData(loadDefault);
    if (!flag) {
        return settings.calendarsDirectory;
    }
    std::error_code error;
    // An empty flag skips absolute() and stays empty, so it clears the remembered folder.
    // Otherwise, in a run started from /home/a, "../b/./cal" becomes /home/b/cal, which a later
    // start from another directory can still use.
    const std::filesystem::path absolute =
        flag->empty() ? std::filesystem::path() : std::filesystem::absolute(*flag, error);
    const std::string chosen = error ? *flag : absolute.lexically_normal().string();
    if (chosen != settings.calendarsDirectory) {
        settings.calendarsDirectory = chosen;
        if (auto status = Settings::SaveData(settings); !status) {
            Base::Log::Warning("[DesktopSettings] the calendar folder could not be remembered: " +
                               status.Message());
        }
    }
    // Returned even when the save failed; the folder then holds for this run only.
    return chosen;
}

std::string TakeCalendarsOffer() {
    bool loadDefault = false;
    DesktopSettings settings = Settings::LoadData(loadDefault);
    const std::string folder = settings.calendarsDirectory;
    if (folder.empty() || settings.calendarsOfferShownFor == folder) {
        return {};
    }
    // Recorded before the folder is handed out, so the next call finds both fields equal and
    // returns an empty string.
    settings.calendarsOfferShownFor = folder;
    if (auto status = Settings::SaveData(settings); !status) {
        Base::Log::Warning("[DesktopSettings] the calendar offer could not be remembered: " +
                           status.Message());
    }
    return folder;
}

bool NotificationsAllowed() {
    bool loadDefault = false;
    return Settings::LoadData(loadDefault).notificationsAllowed;
}

bool SetNotificationsAllowed(bool allowed, std::string& error) {
    bool loadDefault = false;
    DesktopSettings settings = Settings::LoadData(loadDefault);
    settings.notificationsAllowed = allowed;
    if (auto status = Settings::SaveData(settings); !status) {
        error = status.Message();
        return false;
    }
    return true;
}

void InstallDesktopNotifications() {
    // Passes the function, not its present result, so each call reads the file again and sees a
    // changed answer.
    Platform::LocalNotificationService::SetCurrent(
        std::make_shared<Platform::Desktop::DesktopLocalNotificationService>(&NotificationsAllowed));
}

} // namespace Talvorn::App
