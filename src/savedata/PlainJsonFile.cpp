/*
 * Reads a text file, or replaces it by way of a temporary file beside it. In Write each step runs
 * only if the one before it succeeded, and one shared status carries the first error down to a
 * single place that logs and reports it.
 */
#include "savedata/PlainJsonFile.h"

#include "base/Log.h"
#include "platform/Environment.h"
#include "savedata/DiskFullHook.h"
#include "savedata/WriteFileCreatingFolder.h"

#include <fmt/format.h>

namespace Marrowgate::SaveData {

using Talvorn::Platform::FsStatus;

FsStatus PlainJsonFile::Read(const std::string& path, std::optional<std::string>& text) {
    text.reset();
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    if (!files.Exists(path)) {
        return FsStatus::Ok();
    }
    std::string read;
    FsStatus status = files.ReadFile(path, read);
    // Text is set only after a successful read, so bytes from a failed one never reach the caller.
    if (status) {
        text = std::move(read);
    }
    return status;
}

FsStatus PlainJsonFile::Write(const std::string& path, std::string_view text) {
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const std::string tempPath = path + ".tmp";
    FsStatus status = WriteFileCreatingFolder(files, tempPath, text);
    if (status) {
        status = files.Rename(tempPath, path);
    }
    if (status) {
        status = files.SyncDirectory(Talvorn::Platform::ParentDirectory(path));
    } else if (files.Exists(tempPath)) {
        // Best effort: a partial temporary file is worthless and would only take space on a full disk.
        files.RemoveFile(tempPath);
    }
    // The result of RemoveFile is dropped above, so status still holds the error that made the
    // write fail.
    if (!status) {
        Talvorn::Base::Log::Error(
            fmt::format("[JsonFileUtil.SaveData] ファイルの書き込みに失敗しました。\npath: {0}\n{1}", path,
                        status.Message()));
        DiskFullHook::Report(path, status);
    }
    return status;
}

} // namespace Marrowgate::SaveData
