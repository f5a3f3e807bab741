#include "savedata/PlainJsonFile.h"

#include "engine/Log.h"
#include "platform/Environment.h"
#include "savedata/DiskFullHook.h"
#include "savedata/WriteFileCreatingFolder.h"

#include <fmt/format.h>

namespace Marrowgate::SaveData {

using Talvorn::platform::FsStatus;

FsStatus PlainJsonFile::Read(const std::string& path, std::optional<std::string>& text) {
    text.reset();
    Talvorn::platform::FileSystem& files = Talvorn::platform::Files();
    if (!files.Exists(path)) {
        return FsStatus::Ok();
    }
    std::string read;
    FsStatus status = files.ReadFile(path, read);
    if (status) {
        text = std::move(read);
    }
    return status;
}

FsStatus PlainJsonFile::Write(const std::string& path, std::string_view text) {
    Talvorn::platform::FileSystem& files = Talvorn::platform::Files();
    const std::string tempPath = path + ".tmp";
    FsStatus status = WriteFileCreatingFolder(files, tempPath, text);
    if (status) {
        status = files.Rename(tempPath, path);
    }
    if (status) {
        status = files.SyncDirectory(Talvorn::platform::ParentDirectory(path));
    } else if (files.Exists(tempPath)) {
        // Best effort: a partial temporary file is worthless and would only take space on a full disk.
        files.RemoveFile(tempPath);
    }
    if (!status) {
        Talvorn::Engine::Log::Error(
            fmt::format("[JsonFileUtil.SaveData] ファイルの書き込みに失敗しました。\npath: {0}\n{1}", path,
                        status.Message()));
        DiskFullHook::Report(path, status);
    }
    return status;
}

} // namespace Marrowgate::SaveData
