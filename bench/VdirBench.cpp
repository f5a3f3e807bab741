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

#include "calendar/EventList.h"
#include "json/Json.h"
#include "platform/desktop/vdir/VdirCalendarStore.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using Talvorn::platform::desktop::VdirCalendarStore;

constexpr int kEvents = 5000;
constexpr int kRepeating = 300;

const char* kBerlin = "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
                      "TZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
                      "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
                      "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

std::string Stamp(int y, int m, int d, int hh, int mm) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d00", y, m, d, hh, mm);
    return buffer;
}

std::string Date(int y, int m, int d) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
    return buffer;
}

// A vdir with one calendar "work" of `count` events, built once per process.
class BenchVdir {
public:
    explicit BenchVdir(int count) {
        char pattern[] = "/tmp/talvorn-vdirbench-XXXXXX";
        m_Root = ::mkdtemp(pattern);
        fs::create_directories(m_Root / "work");
        std::ofstream(m_Root / "work" / "displayname") << "Work\n";
        std::mt19937 random(20250601);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        int repeating = count * kRepeating / kEvents;
        for (int i = 0; i < count; ++i) {
            int y = pick(2024, 2026);
            int m = pick(1, 12);
            int d = pick(1, 28);
            int hour = pick(5, 20);
            std::string uid = "bench-" + std::to_string(i) + "@talvorn.bench";
            std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvorn//bench//EN\r\n";
            bool zoned = i % 7 == 0;
            if (zoned) {
                text += kBerlin;
            }
            std::string tz = zoned ? ";TZID=Europe/Berlin" : "";
            text += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\n";
            bool wholeday = i % 11 == 0;
            if (i < repeating) {
                y = pick(2023, 2025);
            }
            if (wholeday) {
                text += "DTSTART;VALUE=DATE:" + Date(y, m, d) + "\r\nDTEND;VALUE=DATE:" + Date(y, m, d + 1) +
                        "\r\n";
            } else {
                text += "DTSTART" + tz + ":" + Stamp(y, m, d, hour, 0) + "\r\nDTEND" + tz + ":" +
                        Stamp(y, m, d, hour + 3, 30) + "\r\n";
            }
            if (i < repeating) {
                static const char* kRules[] = {"FREQ=DAILY",
                                               "FREQ=WEEKLY",
                                               "FREQ=WEEKLY;INTERVAL=2",
                                               "FREQ=MONTHLY",
                                               "FREQ=YEARLY",
                                               "FREQ=WEEKLY;BYDAY=MO,WE,FR",
                                               "FREQ=MONTHLY;BYDAY=2TU"};
                std::string rule = kRules[i % 7];
                if (i % 3 == 0) {
                    rule += wholeday ? ";UNTIL=" + Date(2026, 6, 30) : ";UNTIL=20260630T235959Z";
                } else if (i % 3 == 1 && i % 7 != 0) {
                    rule += ";COUNT=" + std::to_string(pick(20, 400));
                }
                text += "RRULE:" + rule + "\r\n";
                if (i % 5 == 0 && !wholeday) {
                    text += "EXDATE" + tz + ":" + Stamp(y, m, d, hour, 0) + "\r\n";
                }
            }
            text += "SUMMARY:Event " + std::to_string(i) + "\r\nLOCATION:Main store;BT=60;\r\n";
            if (i % 4 == 0) {
                text +=
                    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Soon\r\nTRIGGER:-PT30M\r\nEND:VALARM\r\n";
            }
            text += "END:VEVENT\r\n";
            if (i < repeating && i % 10 == 0 && !wholeday) {
                text += "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\nRECURRENCE-ID" + tz +
                        ":" + Stamp(2025, 6, 9, hour, 0) + "\r\nDTSTART" + tz + ":" +
                        Stamp(2025, 6, 9, hour + 1, 0) + "\r\nDTEND" + tz + ":" +
                        Stamp(2025, 6, 9, hour + 2, 0) + "\r\nSUMMARY:Moved\r\nEND:VEVENT\r\n";
            }
            text += "END:VCALENDAR\r\n";
            std::ofstream(m_Root / "work" / (uid + ".ics"), std::ios::binary) << text;
        }
    }
    ~BenchVdir() {
        std::error_code error;
        fs::remove_all(m_Root, error);
    }
    const fs::path& root() const { return m_Root; }

private:
    fs::path m_Root;
};

const BenchVdir& Vdir() {
    static BenchVdir vdir(kEvents);
    return vdir;
}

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
