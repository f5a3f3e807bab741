#include "savedata/SafeJsonFileSaver.h"

#include "base/Log.h"
#include "platform/Environment.h"
#include "savedata/WriteFileCreatingFolder.h"

#include <cerrno>
#include <fmt/format.h>

namespace Marrowgate::SaveData {

namespace Log = Talvorn::Base::Log;
using Talvorn::Platform::FsStatus;

SafeJsonFileSaver::SafeJsonFileSaver(eSaveFile file, std::optional<std::string> json)
    : m_FilePath(file), m_PendingJson(std::move(json)) {
    m_SaveResult = SaveCore();
}

eSaveResult SafeJsonFileSaver::SaveCore() {
    if (!m_PendingJson || m_PendingJson->empty()) {
        Log::Error("[SafeJsonFileSaver.SaveCore] JSONデータが異常です。");
        return eSaveResult::InvalidJson;
    }
    Talvorn::Platform::FileSystem& files = Talvorn::Platform::Files();
    const std::string jsonPath = m_FilePath.JsonPath();
    const std::string tempPath = m_FilePath.TempPath();
    const std::string backupPath = m_FilePath.BackupPath();

    if (FsStatus status = WriteFileCreatingFolder(files, tempPath, *m_PendingJson); !status) {
        Log::Error(fmt::format(
            "[SafeJsonFileSaver.SaveCore] tmpファイルへの書き込みに失敗しました。\npath: {0}\n{1}", tempPath,
            status.Message()));
        return eSaveResult::FailedWriteTemp;
    }

    // The previous current copy becomes the backup copy. Moving it there (rather than copying its bytes)
    // leaves the same files as a copy followed by deleting the current copy, needs no free space and no
    // second write of the whole file, and keeps the backup's data as durable as it already was.
    const Talvorn::Platform::PathKind current = files.GetPathKind(jsonPath);
    if (current != Talvorn::Platform::PathKind::None) {
        // Something that is not a file (a folder put there by hand) is left alone, as a copy would.
        FsStatus status = current == Talvorn::Platform::PathKind::Directory
                              ? FsStatus::FromErrno(EISDIR, "rename", jsonPath)
                              : files.Rename(jsonPath, backupPath);
        // A current copy that turned out not to exist (its check went unanswered) has nothing to back up.
        if (!status && status.Code() != ENOENT) {
            Log::Error(fmt::format("[SafeJsonFileSaver.SaveCore] "
                                   "backupファイルへのコピーに失敗しました。\nfrom: {0}\nto: {1}\n{2}",
                                   jsonPath, backupPath, status.Message()));
            return eSaveResult::FailedCopyBackup;
        }
    }

    const auto replaceFailed = [&](const FsStatus& status) {
        Log::Error(fmt::format("[SafeJsonFileSaver.SaveCore] "
                               "tmpファイルからjsonファイルへの置換に失敗しました。\nfrom: {0}\nto: {1}\n{2}",
                               tempPath, jsonPath, status.Message()));
        return eSaveResult::FailedReplaceJson;
    };
    if (FsStatus status = files.Rename(tempPath, jsonPath); !status) {
        return replaceFailed(status);
    }
    // The new text is in place but may not survive a power loss until its folder entry is flushed. Report
    // that as a failed replacement: the caller keeps the text and writes it again, which is harmless, while
    // a success here could lose the save without anyone knowing.
    if (FsStatus status = files.SyncDirectory(Talvorn::Platform::ParentDirectory(jsonPath)); !status) {
        return replaceFailed(status);
    }
    return eSaveResult::Success;
}

} // namespace Marrowgate::SaveData
