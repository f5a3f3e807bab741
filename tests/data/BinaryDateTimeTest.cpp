// The backup document's creation time: local kind in the top bits, UTC ticks below, shown in the
// reader's zone.

#include "data/BinaryDateTime.h"

#include <gtest/gtest.h>

namespace Marrowgate::Data {
namespace {

using Talvorn::Platform::DateTime;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::TimeSpan;

TEST(BinaryDateTime, LocalKindSetsTheTopBitsAndKeepsUtcTicks) {
    const DateTime utc(2024, 3, 5, 0, 7);
    const std::int64_t binary = BinaryDateTime::ToBinaryLocal(utc.Ticks());
    EXPECT_LT(binary, 0) << "kind 2 sets the sign bit";
    EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, 2u);
    EXPECT_EQ(static_cast<std::uint64_t>(binary) & BinaryDateTime::TicksMask,
              static_cast<std::uint64_t>(utc.Ticks()));
}

TEST(BinaryDateTime, ReadsBackInTheReadersZone) {
    const DateTime utc(2024, 3, 5, 0, 7);
    const std::int64_t binary = BinaryDateTime::ToBinaryLocal(utc.Ticks());
    struct Case {
        int offsetMinutes;
        DateTime local;
    };
    const Case cases[] = {
        {0, DateTime(2024, 3, 5, 0, 7)},
        {9 * 60, DateTime(2024, 3, 5, 9, 7)},
        {-5 * 60, DateTime(2024, 3, 4, 19, 7)},
    };
    for (const Case& c : cases) {
        const FixedClock reader(DateTime(2030, 1, 1), c.offsetMinutes);
        EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(binary, reader), c.local) << c.offsetMinutes;
    }
}

TEST(BinaryDateTime, NegativeUtcTicksWrapBelowTheCeiling) {
    // 0001-01-01 03:00 in a zone nine hours east: six hours before the first tick in UTC.
    const std::int64_t utcTicks = -6 * TimeSpan::TicksPerHour;
    const std::int64_t binary = BinaryDateTime::ToBinaryLocal(utcTicks);
    EXPECT_EQ(static_cast<std::uint64_t>(binary) & BinaryDateTime::TicksMask,
              static_cast<std::uint64_t>(BinaryDateTime::TicksCeiling + utcTicks));
    const FixedClock reader(DateTime(2030, 1, 1), 9 * 60);
    EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(binary, reader), DateTime(1, 1, 1, 3, 0));
    const FixedClock west(DateTime(2030, 1, 1), -60);
    EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(binary, west), std::nullopt) << "before year 1 there";
}

TEST(BinaryDateTime, OtherKindsAndOutOfRangeTicks) {
    const FixedClock reader(DateTime(2030, 1, 1), 60);
    const DateTime when(2020, 6, 1, 12, 0);
    // Kind 0: a wall-clock time, taken as it is.
    EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(when.Ticks(), reader), when);
    // Kind 1: UTC, shown in the reader's zone.
    const auto utcKind =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(when.Ticks()) | BinaryDateTime::KindUtc);
    EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(utcKind, reader), DateTime(2020, 6, 1, 13, 0));
    // Ticks past year 9999.
    EXPECT_EQ(BinaryDateTime::FromBinaryToLocal(DateTime::MaxTicks + 1, reader), std::nullopt);
    EXPECT_EQ(
        BinaryDateTime::FromBinaryToLocal(BinaryDateTime::ToBinaryLocal(DateTime::MaxTicks + 1), reader),
        std::nullopt);
}

} // namespace
} // namespace Marrowgate::Data
