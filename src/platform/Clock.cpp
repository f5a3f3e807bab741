#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace Talvorn::Platform {

namespace {

constexpr int64_t kUnixEpochTicks = CivilCalendar::DayNumber(1970, 1, 1) * TimeSpan::TicksPerDay;

Base::ServiceSlot<const Clock>& CurrentClock() {
    static Base::ServiceSlot<const Clock> slot([] { return std::make_shared<SystemClock>(); });
    return slot;
}

// Keeps conversions total at the ends of the representable range instead of throwing.
DateTime AddTicksSaturated(DateTime value, int64_t ticks) {
    const int64_t result = value.Ticks() + ticks; // |ticks| is at most a day, far from overflow
    if (result < 0) {
        return DateTime::MinValue();
    }
    if (result > DateTime::MaxTicks) {
        return DateTime::MaxValue();
    }
    return DateTime::FromTicks(result);
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Offset of local time from UTC, in seconds, at the UTC instant given as Unix seconds.
int64_t UtcOffsetAt(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

} // namespace

std::shared_ptr<const Clock> Clock::Current() {
    return CurrentClock().Current();
}

void Clock::SetCurrent(std::shared_ptr<const Clock> clock) {
    CurrentClock().SetCurrent(std::move(clock));
}

DateTime SystemClock::NowUtc() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
            .count();
    return DateTime::FromTicks(kUnixEpochTicks + ticks);
}

DateTime SystemClock::NowLocal() const {
    return UtcToLocal(NowUtc());
}

DateTime SystemClock::UtcToLocal(DateTime utc) const {
    tzset();
    const int64_t unixSeconds = FloorDiv(utc.Ticks() - kUnixEpochTicks, TimeSpan::TicksPerSecond);
    return AddTicksSaturated(utc, UtcOffsetAt(unixSeconds) * TimeSpan::TicksPerSecond);
}

DateTime SystemClock::LocalToUtc(DateTime local) const {
    tzset();
    // The wall-clock value read as if it were UTC; the true instant is that minus the offset in force then.
    // Zone changes are far more than two days apart, so the offsets a day before and a day after are the
    // only candidates.
    const int64_t wallSeconds = FloorDiv(local.Ticks() - kUnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t before = UtcOffsetAt(wallSeconds - 86400);
    const int64_t after = UtcOffsetAt(wallSeconds + 86400);
    const auto fits = [&](int64_t offset) { return UtcOffsetAt(wallSeconds - offset) == offset; };
    int64_t offset = before;
    if (fits(before) && fits(after)) {
        offset = std::max(before, after); // twice on the clock: the earlier instant has the larger offset
    } else if (fits(after)) {
        offset = after;
    } // neither fits: a skipped time, read with the offset before the change
    return AddTicksSaturated(local, -offset * TimeSpan::TicksPerSecond);
}

FixedClock::FixedClock(DateTime nowLocal, int utcOffsetMinutes)
    : m_NowLocal(nowLocal), m_UtcOffsetMinutes(utcOffsetMinutes) {}

DateTime FixedClock::NowLocal() const {
    std::lock_guard lock(m_Mutex);
    return m_NowLocal;
}

DateTime FixedClock::NowUtc() const {
    return LocalToUtc(NowLocal());
}

DateTime FixedClock::LocalToUtc(DateTime local) const {
    std::lock_guard lock(m_Mutex);
    return AddTicksSaturated(local, -int64_t{m_UtcOffsetMinutes} * TimeSpan::TicksPerMinute);
}

DateTime FixedClock::UtcToLocal(DateTime utc) const {
    std::lock_guard lock(m_Mutex);
    return AddTicksSaturated(utc, int64_t{m_UtcOffsetMinutes} * TimeSpan::TicksPerMinute);
}

void FixedClock::SetNowLocal(DateTime nowLocal) {
    std::lock_guard lock(m_Mutex);
    m_NowLocal = nowLocal;
}

void FixedClock::Advance(TimeSpan span) {
    std::lock_guard lock(m_Mutex);
    m_NowLocal = m_NowLocal + span;
}

void FixedClock::SetUtcOffsetMinutes(int minutes) {
    std::lock_guard lock(m_Mutex);
    m_UtcOffsetMinutes = minutes;
}

ScopedClockOverride::ScopedClockOverride(std::shared_ptr<const Clock> clock)
    : ScopedOverride(CurrentClock(), std::move(clock)) {}

} // namespace Talvorn::Platform
