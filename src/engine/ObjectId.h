#pragma once

#include <cstdint>

namespace Talvorn::Engine {

// Identity of a screen object for the lifetime of the process. Ids are never reused, so a stale id can
// only ever resolve to nothing. 0 means "no object".
using ObjectId = std::uint64_t;

inline constexpr ObjectId kNoObject = 0;

} // namespace Talvorn::Engine
