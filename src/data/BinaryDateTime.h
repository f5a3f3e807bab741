#pragma once

// The two-bit-kind binary time of the backup document: the low 62 bits hold ticks (100 ns since
// 0001-01-01 00:00), the top two bits the kind: 0 unspecified (the ticks are a wall-clock time), 1 UTC,
// 2 local (the ticks are the UTC instant; a reader shows it in its own zone). A local time whose UTC
// ticks would be negative (the first hours of year 1 east of Greenwich) stores them plus 2^62.

#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <optional>

namespace Marrowgate::Data {

class BinaryDateTime {
public:
    static constexpr std::int64_t TicksCeiling = std::int64_t{1} << 62;
    static constexpr std::uint64_t TicksMask = (std::uint64_t{1} << 62) - 1;
    static constexpr std::uint64_t KindLocal = std::uint64_t{2} << 62;
    static constexpr std::uint64_t KindUtc = std::uint64_t{1} << 62;

    // The stored number of a local-kind time, from the instant's UTC ticks (may be negative).
    static std::int64_t ToBinaryLocal(std::int64_t utcTicks);
    // The stored time in the reader's local time, for any kind; nullopt when the ticks lie outside years
    // 1 to 9999 (a time at the very ends of the range is clamped by the zone conversion).
    static std::optional<Talvorn::Platform::DateTime>
    FromBinaryToLocal(std::int64_t binary, const Talvorn::Platform::Clock& clock);
};

} // namespace Marrowgate::Data
