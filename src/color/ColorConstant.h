#pragma once

// Colour identifiers shared by every layer (the app-wide constant table re-exports them).

#include <climits>
#include <string_view>

namespace Marrowgate::Data {

struct ColorConstant {
    // No colour: an event uses its calendar's colour, a day has no background.
    static constexpr int COLOR_ID_NULL = INT_MAX;
    static constexpr int DefaultEventColorID = 10000;
    static constexpr std::string_view DefaultEventColorName = "LightBlue";
    // The colour table holds the ids FirstColorID .. FirstColorID + ColorCount - 1.
    static constexpr int FirstColorID = 10000;
    static constexpr int ColorCount = 23;
};

} // namespace Marrowgate::Data
