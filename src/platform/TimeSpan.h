/*
 * Wraps one signed 64-bit tick count: the factories multiply a unit into it and the readers divide
 * it out again. Spans built from different units therefore compare equal when their ticks match,
 * as 60 minutes and 1 hour do. Callers must keep results within int64_t, since signed overflow is
 * undefined.
 */
#pragma once

// A signed length of time in 100-nanosecond ticks, the unit of DateTime. The Total* readers are fractional
// (1 day 12 hours is 1.5 days); the component readers truncate toward zero like the fields of a clock.

#include <compare>
#include <cstdint>

namespace Talvorn::Platform {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}

    // A day is 864,000,000,000 ticks, so the count must stay within about 10,675,199 days either
    // way.
    static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * TicksPerDay); }
    static constexpr TimeSpan FromHours(int64_t hours) { return TimeSpan(hours * TicksPerHour); }
    static constexpr TimeSpan FromMinutes(int64_t minutes) { return TimeSpan(minutes * TicksPerMinute); }
    static constexpr TimeSpan FromSeconds(int64_t seconds) { return TimeSpan(seconds * TicksPerSecond); }

    constexpr int64_t Ticks() const { return m_Ticks; }

    // The cast comes before the division; dividing the integers first would lose the fraction.
    constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_Ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }

    // Days are not wrapped, while the smaller parts drop the larger units: 90,061 seconds reads as
    // 1 day, 1 hour, 1 minute and 1 second.
    constexpr int64_t Days() const { return m_Ticks / TicksPerDay; }
    // The remainder keeps the sign of the span: -90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return static_cast<int>((m_Ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_Ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_Ticks / TicksPerSecond) % 60); }

    // The smallest int64_t has no positive counterpart and must not be negated.
    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_Ticks + other.m_Ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    // Defaulting this also supplies == and !=, all comparing the ticks.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_Ticks = 0;
};

} // namespace Talvorn::Platform
