#pragma once

// The three paths of one save file: <data directory>/<name>.json, .tmp and .bak. The data directory is the
// current one of Platform::DataDirectory(), read when a path is asked for.

#include "savedata/eSaveFile.h"
#include "savedata/eSaveFileExtension.h"

#include <string>
#include <string_view>

namespace Marrowgate::SaveData {

class SaveFilePath {
public:
    explicit SaveFilePath(eSaveFile file);
    // Throws ArgumentException ("ファイル名がnullまたは空です。", argument "file_name") for a null or empty
    // name.
    explicit SaveFilePath(const char* fileName);
    explicit SaveFilePath(std::string_view fileName);

    const std::string& FileName() const { return m_FileName; }
    std::string Path(eSaveFileExtension kind) const;
    std::string JsonPath() const { return Path(eSaveFileExtension::Json); }
    std::string TempPath() const { return Path(eSaveFileExtension::Temp); }
    std::string BackupPath() const { return Path(eSaveFileExtension::Backup); }

private:
    std::string m_FileName;
};

} // namespace Marrowgate::SaveData
