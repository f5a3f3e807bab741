#pragma once

// What revision a save file's copies declare, without mapping them into records.

#include "savedata/eSaveFile.h"

#include <cstdint>
#include <optional>

namespace Marrowgate::Data {

class SaveFileRevision {
public:
    // The highest "m_Revision" any of the file's three copies declares, whether or not the copy is a valid
    // record otherwise; nullopt when no copy declares one. A record saved above it wins the next load,
    // whatever the other copies hold.
    static std::optional<std::int64_t> HighestDeclared(SaveData::eSaveFile file);
};

} // namespace Marrowgate::Data
