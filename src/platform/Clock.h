#pragma once

// "Now" and the device's time zone. Event times are local wall-clock values without zone; only a few keys
// (day background colours, the backup date) need the zone, through LocalToUtc/UtcToLocal.
//
// The process has one current clock: the system clock by default; tests install a FixedClock with
// ScopedClockOverride. Reading the current clock from several threads is safe.

#include "base/ServiceSlot.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Talvorn::Platform {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime NowLocal() const = 0;
    virtual DateTime NowUtc() const = 0;
    // A local time that the zone skips (the hour lost when clocks go forward) is read with the offset in
    // force before the change; a local time that happens twice (clocks go back) is its first occurrence.
    virtual DateTime LocalToUtc(DateTime local) const = 0;
    virtual DateTime UtcToLocal(DateTime utc) const = 0;

    // Today's local date at midnight.
    DateTime Today() const { return NowLocal().Date(); }

    static std::shared_ptr<const Clock> Current();
    // nullptr restores the system clock.
    static void SetCurrent(std::shared_ptr<const Clock> clock);
};

// The real clock: system time, converted through the C library's zone (honours TZ; re-read on every call
// so that a changed TZ takes effect at once).
class SystemClock final : public Clock {
public:
    DateTime NowLocal() const override;
    DateTime NowUtc() const override;
    DateTime LocalToUtc(DateTime local) const override;
    DateTime UtcToLocal(DateTime utc) const override;
};

// A clock that stands still unless told to move, in a zone with one fixed offset from UTC.
class FixedClock final : public Clock {
public:
    explicit FixedClock(DateTime nowLocal, int utcOffsetMinutes = 0);

    DateTime NowLocal() const override;
    DateTime NowUtc() const override;
    DateTime LocalToUtc(DateTime local) const override;
    DateTime UtcToLocal(DateTime utc) const override;

    void SetNowLocal(DateTime nowLocal);
    void Advance(TimeSpan span);
    void SetUtcOffsetMinutes(int minutes);

private:
    mutable std::mutex m_Mutex;
    DateTime m_NowLocal;
    int m_UtcOffsetMinutes = 0;
};

// Installs a clock for the lifetime of the object and puts the previous one back afterwards.
class ScopedClockOverride : public Base::ServiceSlot<const Clock>::ScopedOverride {
public:
    explicit ScopedClockOverride(std::shared_ptr<const Clock> clock);
};

} // namespace Talvorn::Platform
