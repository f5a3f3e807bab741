// The store on the benchmark data set: the boot load of the four save files (each with a backup copy, as
// after any second save), one save snapshot of the local calendars, and the events of a 42-day month page.

#include "BenchData.h"
#include "BenchDirectory.h"
#include "base/Log.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileLoader.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManagerLoad.h"

#include "json/Json.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace Marrowgate::SaveData;
using namespace Marrowgate::Data;

// Hands out one shared, read-only data set, so a benchmark that needs to query or change it must
// take its own copy, as the month page benchmark does.
const GeneratedDataSet& Data() {
    return Talvorn::Bench::DataSet();
}

// Serialises the record once and saves the same text twice: the second save finds a current copy
// and so leaves a backup copy beside it. If the first save fails, && skips the second and the
// result is false.
template <class T> bool WriteTwice(eSaveFile file, const T& record) {
    const std::string json = Marrowgate::Json::Serialize(record);
    return SafeJsonFileSaver(file, json).isSuccess() && SafeJsonFileSaver(file, json).isSuccess();
}

void BM_BootLoadOfTheFourFiles(benchmark::State& state) {
    Talvorn::Bench::BenchDirectory directory("talvorn-storebench-");
    const auto& data = Data();
    // Setup outside the timed loop; the first file that fails to write ends the chain and the
    // benchmark.
    if (!WriteTwice(eSaveFile::ApplicationSetting, data.applicationSetting) ||
        !WriteTwice(eSaveFile::LocalData, data.localData) ||
        !WriteTwice(eSaveFile::LocalCalendarData, data.localCalendarData) ||
        !WriteTwice(eSaveFile::TemporaryData, data.temporaryData)) {
        state.SkipWithError("write failed");
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed.
        return;
    }
    for (auto _ : state) {
        auto localData = SaveDataManagerLoad::Load<LocalData>(eSaveFile::LocalData);
        auto calendars = SaveDataManagerLoad::Load<LocalCalendarData>(eSaveFile::LocalCalendarData);
        auto settings = SaveDataManagerLoad::Load<ApplicationSetting>(eSaveFile::ApplicationSetting);
        auto temporary = SaveDataManagerLoad::Load<TemporaryData>(eSaveFile::TemporaryData);
        // Checked in every round, so that a load that fails early cannot pass for a fast one.
        if (!localData.isSuccess() || !calendars.isSuccess() || !settings.isSuccess() ||
            !temporary.isSuccess()) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(calendars);
    }
    // Both sizes are taken after the loop, so this serialising is not timed. Each is the length of
    // one copy's JSON; the backup copy is not added.
    state.counters["calendar_bytes"] =
        static_cast<double>(Marrowgate::Json::Serialize(data.localCalendarData).size());
    state.counters["localdata_bytes"] =
        static_cast<double>(Marrowgate::Json::Serialize(data.localData).size());
}

// The local calendars alone, current and backup copy judged: side by side, and one after the other.
template <bool Parallel> void BM_LoadLocalCalendarData(benchmark::State& state) {
    Talvorn::Bench::BenchDirectory directory("talvorn-storebench-");
    if (!WriteTwice(eSaveFile::LocalCalendarData, Data().localCalendarData)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        // Parallel is fixed at compile time, but both branches are still compiled, so both loaders
        // must return compatible types.
        auto chosen = Parallel
                          ? SafeJsonFileLoader::LoadSaveFile<LocalCalendarData>(eSaveFile::LocalCalendarData)
                          : SafeJsonFileLoader::LoadSaveFileSequentially<LocalCalendarData>(
                                eSaveFile::LocalCalendarData);
        benchmark::DoNotOptimize(chosen);
    }
}

// One copy of the local calendars: parse and map.
void BM_ParseLocalCalendarData(benchmark::State& state) {
    // Serialised once before the loop: the rounds parse from memory and touch no file.
    const std::string json = Marrowgate::Json::Serialize(Data().localCalendarData);
    for (auto _ : state) {
        auto record = Marrowgate::Json::Deserialize<LocalCalendarData>(json);
        benchmark::DoNotOptimize(record);
    }
}

void BM_SaveSnapshotOfLocalCalendarData(benchmark::State& state) {
    const auto& data = Data();
    for (auto _ : state) {
        std::string json = Marrowgate::Json::Serialize(data.localCalendarData);
        benchmark::DoNotOptimize(json);
    }
}

void BM_GetLocalEventsForAMonthPage(benchmark::State& state) {
    LocalCalendarData calendars = Data().localCalendarData;
    // A 42-day page inside the data (2016-2025); the first query builds the day index.
    const PeriodParam page(2024, 4, 28, 2024, 6, 8);
    // Untimed, so the loop measures only queries that find the index in place. The page counts
    // both end days: 3 in April, 31 in May and 8 in June make 42.
    benchmark::DoNotOptimize(calendars.GetLocalEvents("local_000", page));
    std::size_t found = 0;
    for (auto _ : state) {
        EventList events = calendars.GetLocalEvents("local_000", page);
        // Overwritten, not summed: each round asks for the same page, so the counter shows the
        // events of one page.
        found = events.size();
        benchmark::DoNotOptimize(events);
    }
    state.counters["events"] = static_cast<double>(found);
}

} // namespace

// Wall-clock time is used because CPU time of the main thread would miss waiting for the disk and
// work done on other threads.
BENCHMARK(BM_BootLoadOfTheFourFiles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadLocalCalendarData<true>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadLocalCalendarData<false>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseLocalCalendarData)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveSnapshotOfLocalCalendarData)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GetLocalEventsForAMonthPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Written out instead of BENCHMARK_MAIN so that logging to stderr is off before any benchmark
// runs. Initialize must come before the run, as it reads the benchmark flags from the command
// line.
int main(int argc, char** argv) {
    Talvorn::Base::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
