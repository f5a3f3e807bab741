#pragma once

// One crash-safe write of one save file. Constructing it performs the write; the outcome is saveResult().
//
//   1. null or empty text: InvalidJson, no file touched;
//   2. the text goes to <name>.tmp and is flushed  (failure: FailedWriteTemp; old .json and .bak intact)
//   3. an existing <name>.json becomes <name>.bak, replacing the older backup in one rename
//                                                  (failure: FailedCopyBackup; .json intact)
//   4. .tmp is renamed to .json                    (failure: FailedReplaceJson; new text in .tmp, old in
//   .bak)
//   5. the folder is flushed, so that the renames themselves survive a power loss
//                                                  (failure: FailedReplaceJson; new text in .json)
//
// The flushes make every moment of the sequence recoverable on a real disk: whatever step a power loss
// interrupts, the reader (SafeJsonFileLoader) finds the old or the new record in one of the three copies.
// Without them, a journaling file system may keep the rename but not the data, leaving .json and .bak empty.
// An empty text is refused like a null one: written, it would replace the current copy with nothing and,
// after a second such write, the backup too.

#include "savedata/SaveFilePath.h"
#include "savedata/eSaveFile.h"
#include "savedata/eSaveResult.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Marrowgate::SaveData {

class SafeJsonFileSaver {
public:
    // std::nullopt (or nullptr) is the null text.
    SafeJsonFileSaver(eSaveFile file, std::optional<std::string> json);
    SafeJsonFileSaver(eSaveFile file, std::nullptr_t)
        : SafeJsonFileSaver(file, std::optional<std::string>()) {}

    eSaveResult saveResult() const { return m_SaveResult; }
    bool isSuccess() const { return m_SaveResult == eSaveResult::Success; }

private:
    eSaveResult SaveCore();

    SaveFilePath m_FilePath;
    std::optional<std::string> m_PendingJson;
    eSaveResult m_SaveResult = eSaveResult::InvalidJson;
};

} // namespace Marrowgate::SaveData
