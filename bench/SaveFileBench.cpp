// The cost of one save and one load of the local calendar file of the benchmark data set (3.5 MB) on the
// real disk: serialise, write the temporary copy, flush it, copy the current copy to the backup copy,
// flush, replace, flush the folder; and read, parse and map the file back into records.
#include "BenchData.h"
#include "BenchDirectory.h"
#include "base/Log.h"
#include "platform/Environment.h"
#include "platform/PosixFileSystem.h"
#include "platform/ScopedEnvironment.h"
#include "savedata/SafeJsonFileSaver.h"
#include "savedata/SaveDataManagerLoad.h"

#include "json/Json.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace Marrowgate::SaveData;
using Marrowgate::Data::LocalCalendarData;

const LocalCalendarData& Data() {
    return Talvorn::Bench::DataSet().localCalendarData;
}

void BM_SerializeAndSafeWrite(benchmark::State& state) {
    Talvorn::Bench::BenchDirectory directory("talvorn-bench-");
    const LocalCalendarData& data = Data();
    // A current copy exists, so every round also refreshes the backup copy.
    SafeJsonFileSaver first(eSaveFile::LocalCalendarData, Marrowgate::Json::Serialize(data));
    if (!first.isSuccess()) {
        state.SkipWithError("first write failed");
        return;
    }
    for (auto _ : state) {
        SafeJsonFileSaver saver(eSaveFile::LocalCalendarData, Marrowgate::Json::Serialize(data));
        if (!saver.isSuccess()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(Marrowgate::Json::Serialize(data).size()));
}

// One copy: read the file, parse it and map it into the records.
void BM_ReadParseMap(benchmark::State& state) {
    Talvorn::Bench::BenchDirectory directory("talvorn-bench-");
    std::string json = Marrowgate::Json::Serialize(Data());
    const std::string path = SaveFilePath(eSaveFile::LocalCalendarData).JsonPath();
    if (!Talvorn::Platform::Files().WriteFile(path, json)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        std::string text;
        if (!Talvorn::Platform::Files().ReadFile(path, text)) {
            state.SkipWithError("read failed");
            return;
        }
        auto record = Marrowgate::Json::Deserialize<LocalCalendarData>(text);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}

// The whole load of a save file that has a current and a backup copy (both are judged).
void BM_LoadWithBackupCopy(benchmark::State& state) {
    Talvorn::Bench::BenchDirectory directory("talvorn-bench-");
    const std::string json = Marrowgate::Json::Serialize(Data());
    SafeJsonFileSaver first(eSaveFile::LocalCalendarData, json);
    SafeJsonFileSaver second(eSaveFile::LocalCalendarData, json);
    if (!second.isSuccess()) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        auto result = SaveDataManagerLoad::Load<LocalCalendarData>(eSaveFile::LocalCalendarData);
        benchmark::DoNotOptimize(result);
    }
}

} // namespace

BENCHMARK(BM_SerializeAndSafeWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadParseMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadWithBackupCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    Talvorn::Base::Log::SetStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
