#pragma once

// How many occurrences one read of the calendar store may produce, shared by the threads that read its
// files. A repeat rule is outside input: one FREQ=MINUTELY event would otherwise give every minute of
// the window, and fifty SECONDLY files every second of it, each its own record. Each series may give
// its first `ordinary` occurrences freely (an event every day for a year, so that ordinary events are
// never cut by a runaway one); beyond that a series draws on the read's shared allowance, and gives at
// most `perSeries` in all.

#include <atomic>
#include <cstdint>

namespace Talvorn::Platform::Desktop {

class OccurrenceBudget {
public:
    static constexpr int64_t DefaultShared = 20000;
    static constexpr int64_t DefaultOrdinary = 400;
    static constexpr int64_t DefaultPerSeries = 5000;

    explicit OccurrenceBudget(int64_t shared = DefaultShared, int64_t ordinary = DefaultOrdinary,
                              int64_t perSeries = DefaultPerSeries)
        : m_Shared(shared), m_Ordinary(ordinary), m_PerSeries(perSeries) {}
    OccurrenceBudget(const OccurrenceBudget&) = delete;
    OccurrenceBudget& operator=(const OccurrenceBudget&) = delete;

    // Whether a series that has given `given` occurrences may give one more. Thread-safe.
    bool Take(int64_t given) {
        if (given >= m_PerSeries) {
            return false;
        }
        if (given < m_Ordinary) {
            return true;
        }
        return m_Shared.fetch_sub(1, std::memory_order_relaxed) > 0;
    }
    // The most starts worth computing for one series.
    int64_t PerSeries() const { return m_PerSeries; }

private:
    std::atomic<int64_t> m_Shared;
    const int64_t m_Ordinary;
    const int64_t m_PerSeries;
};

} // namespace Talvorn::Platform::Desktop
