#pragma once

// A file of a calendar folder that the last read of its calendar passed over, and why: it is not a
// regular file, too large, cannot be read, or holds no readable event ("not an iCalendar object", ...).

#include <string>

namespace Talvorn::Platform::Desktop {

struct VdirSkippedFile {
    std::string path;
    std::string reason;

    bool operator==(const VdirSkippedFile&) const = default;
};

} // namespace Talvorn::Platform::Desktop
