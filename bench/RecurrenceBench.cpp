// Repeat expansion into one month page (42 days) for events that began 1, 10 and 30 years before the page:
// the cost must not grow with the event's age.
//   BM_Expand/<kind>/<years>:       the occurrences themselves (RecurrenceExpander::Expand)
//   BM_GetInstances/<kind>/<years>: the occurrences as event copies with their own texts and identifiers
//   BM_PlainWalk/<kind>/<years>:    for comparison, the walk from the event's own start to the page
// Kinds: 0 daily, 1 weekly, 2 monthly on the date, 3 monthly on the n-th weekday.
// Run: build/dates-release/bench/bench_RecurrenceBench

#include "calendar/EventData.h"
#include "calendar/RecurrenceExpander.h"
#include "calendar/Util.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Marrowgate::Data;

// The month page of March 2024: Monday 26 February to Sunday 7 April.
const DateTime kPageStart(2024, 2, 26);
const DateTime kPageEnd = kPageStart.AddDays(41);

EventData MakeEvent(int kind, int yearsBefore) {
    // A shift-like event on a day of the page's month, begun `yearsBefore` years earlier.
    const DateTime start = DateTime(2024, 3, 13).AddYears(-yearsBefore);
    Period period(start.Year(), start.Month(), start.Day(), 9, 0, 17, 30);
    EventData event;
    event.SetId("9f1c2ab07e44");
    event.SetTitle("Early shift");
    event.SetCalendarID("local_000");
    event.SetLocation("Main store", 60);
    event.SetAlarms({Alarm(-3600)});
    event.SetupDate(period);
    RecurrenceRule rule;
    switch (kind) {
    case 0:
        rule = RecurrenceRule(0, 1);
        break;
    case 1:
        rule = RecurrenceRule(1, 1);
        break;
    case 2:
        rule = RecurrenceRule(2, 1);
        break;
    default:
        rule = RecurrenceRule(2, 1);
        rule._daysOfTheWeek = {
            RecurrenceDayOfWeek(Util::ConvertDOW(start.DayOfWeek()), Util::GetWeekNumberOfDOW(start))};
        break;
    }
    event.SetRecurrenceRule(rule);
    return event;
}

void BM_Expand(benchmark::State& state) {
    const EventData event = MakeEvent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<Occurrence> occurrences;
    occurrences.reserve(64);
    for (auto _ : state) {
        occurrences.clear();
        RecurrenceExpander::Expand(event.period(), *event.recurrenceRule(), kPageStart, kPageEnd, false,
                                   occurrences);
        benchmark::DoNotOptimize(occurrences.data());
    }
    state.counters["occurrences"] = static_cast<double>(occurrences.size());
}

void BM_GetInstances(benchmark::State& state) {
    const EventData event = MakeEvent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t count = 0;
    for (auto _ : state) {
        std::vector<EventData> instances = event.GetInstances(kPageStart, kPageEnd, false);
        count = instances.size();
        benchmark::DoNotOptimize(instances.data());
    }
    state.counters["occurrences"] = static_cast<double>(count);
}

// Occurrence by occurrence from index 0, as a naive expansion does.
void BM_PlainWalk(benchmark::State& state) {
    const EventData event = MakeEvent(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const RecurrenceRule& rule = *event.recurrenceRule();
    std::vector<Occurrence> occurrences;
    occurrences.reserve(64);
    for (auto _ : state) {
        occurrences.clear();
        for (int64_t i = 0;; ++i) {
            const std::optional<Period> p = RecurrenceExpander::GetOccurrence(event.period(), rule, i);
            if (!p) {
                continue;
            }
            if (p->StartDayNumber() > kPageEnd.DayNumber()) {
                break;
            }
            if (Util::CheckPeriodOverlap(p->StartDayNumber(), p->EndDayNumberByDay(), kPageStart.DayNumber(),
                                         kPageEnd.DayNumber())) {
                occurrences.push_back(Occurrence{i, *p});
            }
        }
        benchmark::DoNotOptimize(occurrences.data());
    }
    state.counters["occurrences"] = static_cast<double>(occurrences.size());
}

void Ages(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"kind", "years"});
    for (int kind = 0; kind < 4; ++kind) {
        for (const int years : {1, 10, 30}) {
            bench->Args({kind, years});
        }
    }
}

} // namespace

BENCHMARK(BM_Expand)->Apply(Ages);
BENCHMARK(BM_GetInstances)->Apply(Ages);
BENCHMARK(BM_PlainWalk)->Apply(Ages);

BENCHMARK_MAIN();
