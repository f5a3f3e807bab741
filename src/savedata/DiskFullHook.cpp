/*
 * Holds one process-wide handler and passes storage failures on to it; other errors, or a report
 * with no handler set, do nothing.
 */
#include "savedata/DiskFullHook.h"

#include <cerrno>

namespace Marrowgate::SaveData {

namespace {
// The function-local static is built on first use, so a handler can be installed even during
// static initialisation.
DiskFullHook::Handler& CurrentHandler() {
    static DiskFullHook::Handler handler;
    return handler;
}
} // namespace

void DiskFullHook::SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

void DiskFullHook::ClearHandler() {
    CurrentHandler() = nullptr;
}

bool DiskFullHook::IsStorageError(int code) {
    return code == ENOSPC || code == EDQUOT || code == EFBIG || code == EIO || code == EROFS;
}

void DiskFullHook::Report(const std::string& path, const Talvorn::Platform::FsStatus& error) {
    if (!error.IsOk() && IsStorageError(error.Code()) && CurrentHandler()) {
        // A copy, so that a handler may replace itself.
        const Handler handler = CurrentHandler();
        handler(path, error);
    }
}

} // namespace Marrowgate::SaveData
