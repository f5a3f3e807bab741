// JSON layer on the local calendar save file of the benchmark data set: serialise (compact, indented) and
// deserialise.
// Run: build/json-release/bench/bench_JsonBench

#include "BenchData.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

namespace {

using Marrowgate::Data::LocalCalendarData;

const LocalCalendarData& Data() {
    return Talvorn::Bench::DataSet().localCalendarData;
}

const std::string& CompactText() {
    static const std::string text = Marrowgate::Json::Serialize(Data());
    return text;
}

void Serialize(benchmark::State& state, Marrowgate::Json::Style style) {
    const LocalCalendarData& data = Data();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Marrowgate::Json::Serialize(data, style);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["events"] = static_cast<double>(data.eventList().size());
}

void BM_SerializeCompact(benchmark::State& state) {
    Serialize(state, Marrowgate::Json::Style::Compact);
}
void BM_SerializeIndented(benchmark::State& state) {
    Serialize(state, Marrowgate::Json::Style::Indented);
}

void BM_Deserialize(benchmark::State& state) {
    const std::string& text = CompactText();
    for (auto _ : state) {
        auto data = Marrowgate::Json::Deserialize<LocalCalendarData>(text);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The copy and its release are part of a real load as well, so they stay inside the timing.
void BM_DeserializeIntoExisting(benchmark::State& state) {
    const std::string& text = CompactText();
    LocalCalendarData target;
    for (auto _ : state) {
        Marrowgate::Json::DeserializeInto(text, target);
        benchmark::DoNotOptimize(target);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_SerializeCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerializeIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeserializeIntoExisting)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The data must survive its own round trip, or the figures mean nothing.
    const auto back = Marrowgate::Json::Deserialize<LocalCalendarData>(CompactText());
    if (!back || !(*back == Data())) {
        std::fprintf(stderr, "bench data does not round-trip\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
