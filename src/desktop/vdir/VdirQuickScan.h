#pragma once

// A fast look at an .ics file without a full parse: the UIDs it holds and, for the common case of one
// plain non-repeating event, a day range that surely contains it (one day of margin on each side covers
// any time zone). A file with anything more (repeat rules, several events, overrides, unreadable dates) is
// "complex" and always gets a full parse. Reading a page of a large calendar parses only the files that
// can touch it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Platform::Desktop {

struct VdirFileSummary {
    bool complex = true;
    int64_t firstDay = 0;
    int64_t lastDay = 0;
    std::vector<std::string> uids;

    bool MayTouch(int64_t first, int64_t last) const {
        return complex || (firstDay <= last && lastDay >= first);
    }
};

class VdirQuickScan {
public:
    static VdirFileSummary Scan(std::string_view text);
};

} // namespace Talvorn::Platform::Desktop
