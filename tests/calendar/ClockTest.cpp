#include "platform/Clock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using Talvorn::Platform::Clock;
using Talvorn::Platform::DateTime;
using Talvorn::Platform::FixedClock;
using Talvorn::Platform::ScopedClockOverride;
using Talvorn::Platform::SystemClock;
using Talvorn::Platform::TimeSpan;

namespace {

// Sets TZ for the test and restores the previous value.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            m_Previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_Previous) {
            setenv("TZ", m_Previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> m_Previous;
};

DateTime D(int y, int m, int d, int h = 0, int mi = 0) {
    return DateTime(y, m, d, h, mi);
}

} // namespace

TEST(SystemClock, ConvertsThroughTheZoneOnBothSidesOfSummerTime) {
    ScopedTimeZone zone("Europe/Berlin");
    const SystemClock clock;
    struct Case {
        DateTime local;
        DateTime utc;
    };
    const Case cases[] = {
        {D(2024, 1, 15, 0, 0), D(2024, 1, 14, 23, 0)},  // winter, UTC+1
        {D(2024, 7, 1, 0, 0), D(2024, 6, 30, 22, 0)},   // summer, UTC+2
        {D(2024, 3, 31, 1, 59), D(2024, 3, 31, 0, 59)}, // just before clocks go forward
        {D(2024, 3, 31, 3, 0), D(2024, 3, 31, 1, 0)},   // just after
        {D(2024, 10, 27, 4, 0), D(2024, 10, 27, 3, 0)}, // after clocks went back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clock.LocalToUtc(c.local), c.utc) << c.local;
        EXPECT_EQ(clock.UtcToLocal(c.utc), c.local) << c.utc;
    }
}

TEST(SystemClock, SkippedAndRepeatedLocalTimesHaveOneDefinedAnswer) {
    ScopedTimeZone zone("Europe/Berlin");
    const SystemClock clock;
    // 02:30 does not exist on 31 March 2024: read with the winter offset, it is 01:30 UTC (03:30 summer
    // time).
    EXPECT_EQ(clock.LocalToUtc(D(2024, 3, 31, 2, 30)), D(2024, 3, 31, 1, 30));
    // 02:30 happens twice on 27 October 2024: the first time, still in summer time.
    EXPECT_EQ(clock.LocalToUtc(D(2024, 10, 27, 2, 30)), D(2024, 10, 27, 0, 30));
    EXPECT_EQ(clock.UtcToLocal(D(2024, 10, 27, 1, 30)), D(2024, 10, 27, 2, 30));
}

TEST(SystemClock, LocalMidnightsOfConsecutiveDaysAcrossTheChangeAreADayApartLocally) {
    ScopedTimeZone zone("America/New_York");
    const SystemClock clock;
    // Day keys are UTC ticks of local midnight: across the change they are 23 hours apart, and each converts
    // back to its own local midnight.
    const DateTime first = clock.LocalToUtc(D(2024, 3, 10));
    const DateTime second = clock.LocalToUtc(D(2024, 3, 11));
    EXPECT_DOUBLE_EQ((second - first).TotalHours(), 23.0);
    EXPECT_EQ(clock.UtcToLocal(first), D(2024, 3, 10));
    EXPECT_EQ(clock.UtcToLocal(second), D(2024, 3, 11));
}

TEST(SystemClock, NowFollowsTheZone) {
    const SystemClock clock;
    {
        ScopedTimeZone zone("UTC");
        EXPECT_LT((clock.NowLocal() - clock.NowUtc()).TotalSeconds(), 1.0);
    }
    {
        ScopedTimeZone zone("Asia/Tokyo");
        const double hours = (clock.NowLocal() - clock.NowUtc()).TotalHours();
        EXPECT_NEAR(hours, 9.0, 0.01);
    }
    EXPECT_GT(clock.NowUtc(), D(2024, 1, 1));
}

TEST(FixedClock, StandsStillInAFixedOffsetZone) {
    FixedClock clock(D(2024, 3, 9, 7, 30), 9 * 60);
    EXPECT_EQ(clock.NowLocal(), D(2024, 3, 9, 7, 30));
    EXPECT_EQ(clock.NowUtc(), D(2024, 3, 8, 22, 30));
    EXPECT_EQ(clock.Today(), D(2024, 3, 9));
    clock.Advance(TimeSpan::FromHours(20));
    EXPECT_EQ(clock.NowLocal(), D(2024, 3, 10, 3, 30));
    EXPECT_EQ(clock.UtcToLocal(clock.LocalToUtc(D(2024, 5, 1))), D(2024, 5, 1));
}

TEST(Clock, OverridesNestAndRestore) {
    const auto system = Clock::Current();
    {
        ScopedClockOverride outer(std::make_shared<FixedClock>(D(2024, 1, 1)));
        {
            ScopedClockOverride inner(std::make_shared<FixedClock>(D(2030, 6, 1)));
            EXPECT_EQ(Clock::Current()->NowLocal(), D(2030, 6, 1));
        }
        EXPECT_EQ(Clock::Current()->NowLocal(), D(2024, 1, 1));
    }
    EXPECT_EQ(Clock::Current(), system);
}
