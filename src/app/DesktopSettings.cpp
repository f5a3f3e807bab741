#include "app/DesktopSettings.h"

#include "base/Log.h"
#include "savedata/JsonFileUtil.h"

#include <filesystem>

namespace Talvorn::App {

using Settings = Marrowgate::SaveData::JsonFileUtil<DesktopSettings>;

std::string ResolveCalendarsDirectory(const std::optional<std::string>& flag) {
    bool loadDefault = false;
    DesktopSettings settings = Settings::LoadData(loadDefault);
    if (!flag) {
        return settings.calendarsDirectory;
    }
    std::error_code error;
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
    return chosen;
}

std::string TakeCalendarsOffer() {
    bool loadDefault = false;
    DesktopSettings settings = Settings::LoadData(loadDefault);
    const std::string folder = settings.calendarsDirectory;
    if (folder.empty() || settings.calendarsOfferShownFor == folder) {
        return {};
    }
    settings.calendarsOfferShownFor = folder;
    if (auto status = Settings::SaveData(settings); !status) {
        Base::Log::Warning("[DesktopSettings] the calendar offer could not be remembered: " +
                           status.Message());
    }
    return folder;
}

} // namespace Talvorn::App
