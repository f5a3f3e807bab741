#include "data/BinaryDateTime.h"

namespace Marrowgate::Data {

using Talvorn::Platform::DateTime;
using Talvorn::Platform::TimeSpan;

std::int64_t BinaryDateTime::ToBinaryLocal(std::int64_t utcTicks) {
    if (utcTicks < 0) {
        utcTicks += TicksCeiling;
    }
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utcTicks) & TicksMask) | KindLocal);
}

std::optional<DateTime> BinaryDateTime::FromBinaryToLocal(std::int64_t binary,
                                                          const Talvorn::Platform::Clock& clock) {
    const std::uint64_t bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
    const bool local = (bits & KindLocal) != 0;
    const bool utc = !local && (bits & KindUtc) != 0;
    if (!local && !utc) {
        if (ticks > DateTime::MaxTicks) {
            return std::nullopt;
        }
        return DateTime::FromTicks(ticks);
    }
    // Values just below the ceiling are the negative UTC ticks of a local time early on 0001-01-01.
    if (local && ticks > TicksCeiling - TimeSpan::TicksPerDay) {
        ticks -= TicksCeiling;
    }
    if (ticks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    if (ticks >= 0) {
        return clock.UtcToLocal(DateTime::FromTicks(ticks));
    }
    // Negative UTC ticks: take the zone's offset at the start of the range.
    const DateTime probe = DateTime::MinValue().AddDays(2);
    const std::int64_t offset = (clock.UtcToLocal(probe) - probe).Ticks();
    const std::int64_t localTicks = ticks + offset;
    if (localTicks < 0 || localTicks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    return DateTime::FromTicks(localTicks);
}

} // namespace Marrowgate::Data
