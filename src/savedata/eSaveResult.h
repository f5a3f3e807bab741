#pragma once

namespace Marrowgate::SaveData {

// Outcome of one safe write; which copies are left on disk after each failure is described at
// SafeJsonFileSaver.
enum class eSaveResult {
    Success = 0,
    FailedWriteTemp = 1,
    FailedCopyBackup = 2,
    FailedReplaceJson = 3,
    InvalidJson = 4,
};

} // namespace Marrowgate::SaveData
