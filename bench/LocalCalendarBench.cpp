// Local calendar queries over a large data set: 20,000 local events over four years (2023-2026), 10 %
// repeating, the way a shift worker's calendar fills up (mostly stamped shifts; repeating events mostly
// weekly to yearly, daily ones with an end).
//   BM_GetLocalEvents:          the month page query (42 days), through the day index
//   BM_GetLocalEventsPlainWalk: the same answers by walking every stored event, for comparison
//   BM_HasDisplayEventPage:     the 42 per-day "anything to show" tests of one page
//   BM_BuildIndex:              rebuilding the day index after a change
// Run: cmake -S . -B build/localcal-release -G Ninja -DCMAKE_BUILD_TYPE=Release &&
//      cmake --build build/localcal-release --target bench_LocalCalendarBench &&
//      build/localcal-release/bench/bench_LocalCalendarBench

#include "calendar/LocalCalendarData.h"
#include "calendar/LocalEventIndex.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using namespace Marrowgate::Data;

class Random {
public:
    explicit Random(std::uint64_t seed) : m_State(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_State;
};

LocalCalendarData MakeLocalCalendar(int eventCount, int repeatingPercent, std::uint64_t seed) {
    Random random(seed);
    EventList list;
    list.events.reserve(static_cast<std::size_t>(eventCount));
    static const char* const kTitles[] = {"早番", "遅番", "夜勤", "Early shift", "Dentist", "Team lunch"};
    for (int i = 0; i < eventCount; ++i) {
        EventData event;
        event.SetRandomID();
        event.SetTitle(kTitles[random.Below(6)]);
        event.SetCalendarID("local_000");
        const int y = 2023 + random.Below(4);
        const int m = 1 + random.Below(12);
        const int d = 1 + random.Below(28);
        const int hour = random.Below(20);
        Period p(y, m, d, hour, 15 * random.Below(4), hour, 0);
        const int length = 1 + random.Below(10);
        if (hour + length < 24) {
            p.endHour = hour + length;
        } else {
            p.endDay = d + 1;
            p.endHour = hour + length - 24;
        }
        event.SetupDate(p);
        if (random.Below(100) < 70) {
            event.SetLocation("駅前店", 15 * random.Below(5));
        }
        if (random.Below(100) < 45) {
            event.SetAlarms({Alarm(-600.0 * (1 + random.Below(6)))});
        }
        if (random.Below(100) < repeatingPercent) {
            const int kind = random.Below(100);
            RecurrenceRule rule;
            if (kind < 5) {
                rule = RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1);
                const DateTime end = DateTime(y, m, d).AddDays(7 + random.Below(60));
                rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(end.Year(), end.Month(), end.Day()));
            } else if (kind < 45) {
                rule = RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1);
            } else if (kind < 60) {
                rule = RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 2);
            } else if (kind < 85) {
                rule = RecurrenceRule(RecurrenceRule::FREQUENCY_MONTHLY, 1);
            } else {
                rule = RecurrenceRule(RecurrenceRule::FREQUENCY_YEARLY, 1);
            }
            if (kind >= 5 && random.Below(2) == 0) {
                rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(y + 1, m, d));
            }
            event.SetRecurrenceRule(rule);
        }
        list.AddEvent(event);
    }
    LocalCalendarData data;
    data.SetEventList(std::move(list));
    return data;
}

const LocalCalendarData& Data() {
    static const LocalCalendarData data = MakeLocalCalendar(20000, 10, 20240305);
    return data;
}

// The month page of June 2025: Sunday 1 June to Saturday 12 July.
const PeriodParam kPage(2025, 6, 1, 2025, 7, 12);

void BM_GetLocalEvents(benchmark::State& state) {
    const LocalCalendarData& data = Data();
    std::size_t count = data.GetLocalEvents("local_000", kPage).size();
    for (auto _ : state) {
        EventList list = data.GetLocalEvents("local_000", kPage);
        benchmark::DoNotOptimize(list);
    }
    state.counters["events"] = static_cast<double>(count);
}
BENCHMARK(BM_GetLocalEvents)->Unit(benchmark::kMicrosecond);

void BM_GetLocalEventsPlainWalk(benchmark::State& state) {
    const LocalCalendarData& data = Data();
    for (auto _ : state) {
        EventList list = data.GetLocalEventsWithoutIndex("local_000", kPage, false);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_GetLocalEventsPlainWalk)->Unit(benchmark::kMicrosecond);

void BM_HasDisplayEventPage(benchmark::State& state) {
    const LocalCalendarData& data = Data();
    for (auto _ : state) {
        int shown = 0;
        for (int day = 0; day < 42; ++day) {
            shown += data.HasDisplayEvent("local_000", kPage.start().AddDays(day), true) ? 1 : 0;
        }
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_HasDisplayEventPage)->Unit(benchmark::kMicrosecond);

// For scale: copying a finished page result, i.e. what the copies alone cost.
void BM_CopyPageResult(benchmark::State& state) {
    const EventList page = Data().GetLocalEvents("local_000", kPage);
    for (auto _ : state) {
        EventList copy = page;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyPageResult)->Unit(benchmark::kMicrosecond);

void BM_BuildIndex(benchmark::State& state) {
    const LocalCalendarData& data = Data();
    LocalEventIndex index;
    for (auto _ : state) {
        index.Build(data.eventList().events);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
