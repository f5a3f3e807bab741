#include "savedata/WriteFileCreatingFolder.h"

#include <cerrno>

namespace Marrowgate::SaveData {

using Talvorn::platform::FsStatus;

FsStatus WriteFileCreatingFolder(Talvorn::platform::FileSystem& files, const std::string& path,
                                 std::string_view text) {
    FsStatus status = files.WriteFile(path, text);
    if (status.Code() != ENOENT) {
        return status;
    }
    const std::string folder = Talvorn::platform::ParentDirectory(path);
    if (files.GetPathKind(folder) != Talvorn::platform::PathKind::None) {
        return status;
    }
    if (FsStatus created = files.CreateDirectories(folder); !created) {
        return created;
    }
    return files.WriteFile(path, text);
}

} // namespace Marrowgate::SaveData
