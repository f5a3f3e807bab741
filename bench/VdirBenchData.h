/*
 * Writes a folder of generated iCalendar files under a fresh temporary directory and deletes it
 * when the owning object is destroyed. Each pass of the constructor's loop draws a date and hour,
 * then mostly uses the event's index to choose zone, whole-day form, rule, exclusion, alarm and
 * override. The draws share one generator, so adding or removing one changes the files that
 * follow.
 */
#pragma once

// A vdir for the calendar store benchmarks: one calendar "work" of `count` events (300 in 5,000 of them
// repeating: daily, weekly, every two weeks, monthly and yearly rules, some with UNTIL, COUNT, EXDATE, a TZID
// zone, or an overridden instance), spread over 2024-2026, one .ics file per event. The same seed gives the
// same files every run, so figures of different benchmarks compare.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace VdirBenchData {

namespace fs = std::filesystem;

constexpr int kEvents = 5000;
constexpr int kRepeating = 300;

inline const char* kBerlin =
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\nBEGIN:STANDARD\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";

// There is no trailing Z, so the time is local or in the zone named by TZID. Stamp(2025, 6, 9, 5,
// 0) gives 20250609T050000.
inline std::string Stamp(int y, int m, int d, int hh, int mm) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d00", y, m, d, hh, mm);
    return buffer;
}

inline std::string Date(int y, int m, int d) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, d);
    return buffer;
}

// A vdir with one calendar "work" of `count` events, built once per process.
class BenchVdir {
public:
    explicit BenchVdir(int count) {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/talvorn-vdirbench-XXXXXX";
        m_Root = ::mkdtemp(pattern);
        fs::create_directories(m_Root / "work");
        std::ofstream(m_Root / "work" / "displayname") << "Work\n";
        std::mt19937 random(20250601);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // Integer division rounds down: 199 events give 11 repeating ones, which take the lowest
        // indexes.
        int repeating = count * kRepeating / kEvents;
        for (int i = 0; i < count; ++i) {
            int y = pick(2024, 2026);
            int m = pick(1, 12);
            int d = pick(1, 28);
            // At most 20, so an end three and a half hours later is still 23:30 that day.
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
                // Drawn again so that a series starts in 2025 at the latest, before the UNTIL date
                // of 30 June 2026.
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
                // Zoned events also have i % 7 == 0, so a zoned series always gets the daily rule.
                std::string rule = kRules[i % 7];
                if (i % 3 == 0) {
                    rule += wholeday ? ";UNTIL=" + Date(2026, 6, 30) : ";UNTIL=20260630T235959Z";
                } else if (i % 3 == 1 && i % 7 != 0) {
                    // The daily rule gets no COUNT: index 7 leaves 1 when divided by 3, yet its
                    // series has no end.
                    rule += ";COUNT=" + std::to_string(pick(20, 400));
                }
                text += "RRULE:" + rule + "\r\n";
                if (i % 5 == 0 && !wholeday) {
                    // Excludes the series' own first start, written in the same zone form as
                    // DTSTART so that the two match.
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
                // The same UID with a RECURRENCE-ID marks an override. The id carries the series'
                // original hour, while the new start is one hour later: for hour 9, 09:00 becomes
                // 10:00 to 11:00.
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
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        fs::remove_all(m_Root, error);
    }
    const fs::path& root() const { return m_Root; }

private:
    fs::path m_Root;
};

inline const BenchVdir& Vdir() {
    // Built on the first call, so make that call before a timed loop; the folder is removed at
    // normal process exit.
    static BenchVdir vdir(kEvents);
    return vdir;
}

} // namespace VdirBenchData
