/*
 * Maps a copy's kind to its log name or path suffix; the two switches are separate, so a new kind
 * needs a case in both.
 */
#include "savedata/eSaveFileExtension.h"

#include <stdexcept>
#include <string>

namespace Marrowgate::SaveData {

namespace {
// Being [[noreturn]], it lets both functions end without a return; a cast value such as 3 ends
// here.
[[noreturn]] void Unknown(eSaveFileExtension kind) {
    throw std::invalid_argument("unknown eSaveFileExtension value " + std::to_string(static_cast<int>(kind)));
}
} // namespace

std::string_view ToString(eSaveFileExtension kind) {
    switch (kind) {
    case eSaveFileExtension::Json:
        return "Json";
    case eSaveFileExtension::Temp:
        return "Temp";
    case eSaveFileExtension::Backup:
        return "Backup";
    }
    Unknown(kind);
}

std::string_view FileSuffix(eSaveFileExtension kind) {
    switch (kind) {
    case eSaveFileExtension::Json:
        return ".json";
    case eSaveFileExtension::Temp:
        return ".tmp";
    case eSaveFileExtension::Backup:
        return ".bak";
    }
    Unknown(kind);
}

} // namespace Marrowgate::SaveData
