#pragma once

// The four save files of the app. The member name is the file's base name ("LocalData" ->
// "LocalData.json", "LocalData.tmp", "LocalData.bak"); the values are stored, so they never change.

#include <array>
#include <string_view>

namespace Marrowgate::SaveData {

enum class eSaveFile {
    ApplicationSetting = 0,
    LocalData = 1,
    LocalCalendarData = 2,
    TemporaryData = 3,
};

// Every save file in value order.
inline constexpr std::array<eSaveFile, 4> kAllSaveFiles = {eSaveFile::ApplicationSetting,
                                                           eSaveFile::LocalData, eSaveFile::LocalCalendarData,
                                                           eSaveFile::TemporaryData};

// The member name, e.g. "LocalCalendarData". Throws std::invalid_argument for a value outside the
// enumeration.
std::string_view ToString(eSaveFile file);

} // namespace Marrowgate::SaveData
