/*
 * Tries the write first and looks at the folder only after ENOENT, so a normal write costs one
 * call.
 */
#include "savedata/WriteFileCreatingFolder.h"

#include <cerrno>

namespace Marrowgate::SaveData {

using Talvorn::Platform::FsStatus;

FsStatus WriteFileCreatingFolder(Talvorn::Platform::FileSystem& files, const std::string& path,
                                 std::string_view text) {
    FsStatus status = files.WriteFile(path, text);
    if (status.Code() != ENOENT) {
        return status;
    }
    const std::string folder = Talvorn::Platform::ParentDirectory(path);
    // If something is there, or the check cannot tell, the first error stands.
    if (files.GetPathKind(folder) != Talvorn::Platform::PathKind::None) {
        return status;
    }
    if (FsStatus created = files.CreateDirectories(folder); !created) {
        return created;
    }
    return files.WriteFile(path, text);
}

} // namespace Marrowgate::SaveData
