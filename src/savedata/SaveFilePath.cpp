/*
 * Checks the base name while an object is built, so Path can join it without testing it again.
 */
#include "savedata/SaveFilePath.h"

#include "platform/Environment.h"
#include "savedata/ArgumentException.h"

namespace Marrowgate::SaveData {

namespace {
std::string CheckedName(const char* name, std::size_t size) {
    if (name == nullptr || size == 0) {
        throw ArgumentException("ファイル名がnullまたは空です。", "file_name");
    }
    return std::string(name, size);
}
} // namespace

SaveFilePath::SaveFilePath(eSaveFile file) : SaveFilePath(ToString(file)) {}

// A string_view must not be built from a null pointer, so null goes on with size 0 and CheckedName
// rejects it.
SaveFilePath::SaveFilePath(const char* fileName)
    : m_FileName(CheckedName(fileName, fileName != nullptr ? std::string_view(fileName).size() : 0)) {}

SaveFilePath::SaveFilePath(std::string_view fileName)
    : m_FileName(CheckedName(fileName.data(), fileName.size())) {}

// For directory "/d", name "LocalData" and Backup the result is "/d/LocalData.bak".
std::string SaveFilePath::Path(eSaveFileExtension kind) const {
    std::string path = Talvorn::Platform::DataDirectory();
    path += '/';
    path += m_FileName;
    path += FileSuffix(kind);
    return path;
}

} // namespace Marrowgate::SaveData
