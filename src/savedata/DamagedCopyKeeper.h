#pragma once

// Keeps what is left of a save file none of whose copies can be loaded, before the app replaces it with
// defaults (whose next save would rename the damaged current copy over the backup and then drop it) or
// stops its boot on it. The current and backup copies that exist are copied beside themselves as
// "<copy>.damaged-<UTC time yyyyMMddTHHmmssZ>", with "-2", "-3", ... added when that name is taken, so an
// earlier kept copy is never overwritten. The temporary copy is the remains of an unfinished write and is
// replaced by design, so it is not kept.

#include "savedata/eSaveFile.h"

#include <string>
#include <vector>

namespace Marrowgate::SaveData {

class DamagedCopyKeeper {
public:
    struct Outcome {
        std::vector<std::string> damaged; // the paths of the damaged copies found (current, backup)
        std::vector<std::string> kept;    // where they were copied to, in the same order
        std::vector<std::string> errors;  // copies that could not be kept, one message each
    };

    static Outcome Keep(eSaveFile file);
    // Deletes every kept copy of the four save files (the data reset: the user asked for all saved data
    // to go). Nothing to delete is fine. On the first error it stops and returns false with its message.
    static bool TryDeleteAllKeptCopies(std::string& error);
    // "yyyyMMddTHHmmssZ" of the current clock's UTC time.
    static std::string TimeStamp();
};

} // namespace Marrowgate::SaveData
