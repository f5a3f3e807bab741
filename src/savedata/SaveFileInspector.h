#pragma once

// Reads one copy of a save file and judges it. Every problem becomes a flag of the result and a warning
// in the log, never an exception, so that the loader can fall back to the other copies.

#include "savedata/ISaveData.h"
#include "savedata/SaveFileInspectionResult.h"
#include "savedata/eSaveFileExtension.h"

#include "json/Json.h"
#include <exception>
#include <optional>
#include <string>

namespace Marrowgate::SaveData {

class SaveFileInspector {
public:
    template <SaveRecord T>
    static SaveFileInspectionResult<T> Inspect(eSaveFileExtension kind, const std::string& path);

private:
    struct TextRead {
        bool exists = false;
        bool canRead = false;
        bool hasText = false;
        std::optional<std::string> text;
        std::optional<std::string> error;
    };
    // Existence, reading and the empty check, with their warnings.
    static TextRead ReadText(eSaveFileExtension kind, const std::string& path);
    static void WarnDeserializeFailed(eSaveFileExtension kind, const std::string& path,
                                      const std::string& error);
    static void WarnDeserializedNull(eSaveFileExtension kind, const std::string& path);
};

template <SaveRecord T>
SaveFileInspectionResult<T> SaveFileInspector::Inspect(eSaveFileExtension kind, const std::string& path) {
    SaveFileInspectionResult<T> result;
    result.fileExtension = kind;
    result.path = path;
    result.revision = -1;

    TextRead read = ReadText(kind, path);
    result.exists = read.exists;
    result.canRead = read.canRead;
    result.hasText = read.hasText;
    result.json = std::move(read.text);
    result.exception = std::move(read.error);
    if (!result.hasText) {
        return result;
    }

    try {
        result.data = Json::Deserialize<T>(*result.json);
    } catch (const Json::JsonError& error) {
        result.exception = error.what();
    } catch (const std::exception& error) {
        // Not a parse error as such (say, a record's own hook failing), but the copy is just as unusable.
        result.exception = error.what();
    }
    if (result.exception) {
        WarnDeserializeFailed(kind, path, *result.exception);
        return result;
    }
    if (!result.data) {
        WarnDeserializedNull(kind, path);
        return result;
    }
    result.canDeserialize = true;
    result.revision = static_cast<std::int64_t>(result.data->revision());
    return result;
}

} // namespace Marrowgate::SaveData
