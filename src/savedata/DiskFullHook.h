#pragma once

// Lets the dialog layer hear about a plain JSON file that could not be written because of the storage (a
// full disk, a quota, an input/output error), so that it can show the "DISK_FULL" dialog when the main
// screen exists. Persistence cannot include the dialog service, so the dialog side installs a handler:
//
//     DiskFullHook::SetHandler([](const std::string& path, const FsStatus& error) { ...show DISK_FULL... });
//
// Without a handler the failure is only logged and returned.

#include "platform/FsStatus.h"

#include <functional>
#include <string>

namespace Marrowgate::SaveData {

class DiskFullHook {
public:
    using Handler = std::function<void(const std::string& path, const Talvorn::Platform::FsStatus& error)>;

    static void SetHandler(Handler handler);
    static void ClearHandler();

    // ENOSPC, EDQUOT, EFBIG, EIO and EROFS: the storage refused the data. Permission and path errors are not
    // the user's disk being full and are only passed on.
    static bool IsStorageError(int code);
    // Calls the handler when one is set and the error is a storage error.
    static void Report(const std::string& path, const Talvorn::Platform::FsStatus& error);
};

} // namespace Marrowgate::SaveData
