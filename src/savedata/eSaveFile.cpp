/*
 * Gives each save file its base name, which SaveFilePath puts into the paths.
 */
#include "savedata/eSaveFile.h"

#include <stdexcept>
#include <string>

namespace Marrowgate::SaveData {

std::string_view ToString(eSaveFile file) {
    // No default label, so compilers that check enum switches can point out a member without a
    // case.
    switch (file) {
    case eSaveFile::ApplicationSetting:
        return "ApplicationSetting";
    case eSaveFile::LocalData:
        return "LocalData";
    case eSaveFile::LocalCalendarData:
        return "LocalCalendarData";
    case eSaveFile::TemporaryData:
        return "TemporaryData";
    }
    throw std::invalid_argument("unknown eSaveFile value " + std::to_string(static_cast<int>(file)));
}

} // namespace Marrowgate::SaveData
