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
    static SaveFileInspectionResult<T> Inspect(eSaveFileExtension kind, const std::string& path) {
        SaveFileInspectionResult<T> result = ParseText<T>(kind, path, ReadText(path));
        Report(result);
        return result;
    }

    // Inspect in three stages, for a loader that reads every copy first and parses copies side by side:
    // reading (on the calling thread, through the current file system), parsing (touches nothing but its
    // arguments, so copies may be parsed on several threads at once), and the warnings of the outcome.
    struct TextRead {
        bool exists = false;
        bool canRead = false;
        bool hasText = false;
        std::optional<std::string> text;
        std::optional<std::string> error;
    };
    static TextRead ReadText(const std::string& path);
    template <SaveRecord T>
    static SaveFileInspectionResult<T> ParseText(eSaveFileExtension kind, const std::string& path,
                                                 TextRead read);
    // Logs the warning of whatever went wrong in the copy (nothing for a missing or valid copy).
    template <class T> static void Report(const SaveFileInspectionResult<T>& result) {
        ReportFlags(result.fileExtension, result.path, result.exists, result.canRead, result.hasText,
                    result.exception, result.data.has_value());
    }

private:
    static void ReportFlags(eSaveFileExtension kind, const std::string& path, bool exists, bool canRead,
                            bool hasText, const std::optional<std::string>& error, bool hasData);
};

template <SaveRecord T>
SaveFileInspectionResult<T> SaveFileInspector::ParseText(eSaveFileExtension kind, const std::string& path,
                                                         TextRead read) {
    SaveFileInspectionResult<T> result;
    result.fileExtension = kind;
    result.path = path;
    result.revision = -1;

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
        result.data.reset();
        return result;
    }
    if (!result.data) {
        return result;
    }
    result.canDeserialize = true;
    result.revision = static_cast<std::int64_t>(result.data->revision());
    return result;
}

} // namespace Marrowgate::SaveData
