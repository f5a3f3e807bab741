#pragma once

// What inspecting one copy of a save file found: how far reading it got, the text and record when there
// are any, and the error met on the way.

#include "savedata/eSaveFileExtension.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Marrowgate::SaveData {

template <class T> struct SaveFileInspectionResult {
    bool exists = false;
    bool canRead = false;
    bool hasText = false;
    bool canDeserialize = false;
    eSaveFileExtension fileExtension = eSaveFileExtension::Json;
    std::string path;
    std::optional<std::string> json; // the text read, when any
    std::optional<T> data;           // the parsed record, when any
    std::int64_t revision = -1;
    std::optional<std::string> exception; // the message of the error met (read or parse), when any

    bool isValid() const { return exists && canRead && hasText && canDeserialize && data.has_value(); }
    bool isNotFound() const { return !exists; }
};

} // namespace Marrowgate::SaveData
