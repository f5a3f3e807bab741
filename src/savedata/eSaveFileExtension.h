#pragma once

// The three copies of a save file: the current copy, the temporary copy of a write in progress, and the
// backup of the previous version.

#include <string_view>

namespace Marrowgate::SaveData {

enum class eSaveFileExtension {
    Json = 0,   // ".json"
    Temp = 1,   // ".tmp"
    Backup = 2, // ".bak"
};

// "Json", "Temp" or "Backup" (the kind as the logs name it).
std::string_view ToString(eSaveFileExtension kind);
// ".json", ".tmp" or ".bak".
std::string_view FileSuffix(eSaveFileExtension kind);

} // namespace Marrowgate::SaveData
