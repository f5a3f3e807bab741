// The desktop calendar store reading a 42-day month page from a vdir of 5,000 events (300 of them
// repeating: daily, weekly, every two weeks, monthly and yearly rules, some with UNTIL, COUNT, EXDATE,
// a TZID zone, or an overridden instance), spread over 2024-2026, one .ics file per event.
//   BM_FirstRead:  a fresh store (nothing cached in memory) answers GetEventsJson for the page; this is
//                  what the app waits for the first time it shows the month. The files are in the
//                  operating system's page cache, as on any second start of the app.
//   BM_NextPage:   the same store asked for the following page (its per-file summaries are kept).
//   BM_PageJsonOnly: writing the page's JSON alone (2,500 records), for scale.
//   BM_FirstReadOneThread199: 199 files (below the parallel threshold, so read on one thread), to show
//                  the cost per file without threads.
// Run: cmake --build build/vdir-release --target bench_VdirBench && build/vdir-release/bench/bench_VdirBench

#include "VdirBenchData.h"
#include "calendar/EventList.h"
#include "desktop/vdir/VdirCalendarStore.h"

#include "json/Json.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Talvorn::Platform::Desktop::VdirCalendarStore;

using VdirBenchData::BenchVdir;
using VdirBenchData::Vdir;

// The page of June 2025: Monday 26 May to Sunday 6 July.
void BM_FirstRead(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    const BenchVdir& vdir = Vdir();
    std::size_t bytes = 0;
    for (auto _ : state) {
        VdirCalendarStore store(vdir.root());
        std::string json = store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
        bytes = json.size();
        benchmark::DoNotOptimize(json);
    }
    VdirCalendarStore store(vdir.root());
    std::string json = store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
    std::size_t records = 0;
    for (std::size_t at = json.find("\"_id\""); at != std::string::npos; at = json.find("\"_id\"", at + 1)) {
        ++records;
    }
    state.counters["records"] = static_cast<double>(records);
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NextPage(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    const BenchVdir& vdir = Vdir();
    VdirCalendarStore store(vdir.root());
    store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
    for (auto _ : state) {
        std::string json = store.GetEventsJson(2025, 6, 30, 2025, 8, 10, "work");
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_NextPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Below the parallel threshold the store reads on one thread: 199 files of the same mix, for the cost
// per file without threads.
void BM_FirstReadOneThread199(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    static BenchVdir small(199);
    for (auto _ : state) {
        VdirCalendarStore store(small.root());
        std::string json = store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work");
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_FirstReadOneThread199)->Unit(benchmark::kMillisecond)->UseRealTime();

// For scale: only writing the page's event list JSON, the part of the first read that no store can save.
void BM_PageJsonOnly(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    VdirCalendarStore store(Vdir().root());
    auto list = Marrowgate::Json::Deserialize<Marrowgate::Data::EventList>(
        store.GetEventsJson(2025, 5, 26, 2025, 7, 6, "work"));
    for (auto _ : state) {
        std::string json = Marrowgate::Json::Serialize(*list);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_PageJsonOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
