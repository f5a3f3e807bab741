// The store keeps a summary per file between reads, and reads large calendars on several threads: a file
// changed by another program must be seen at the next read, and the threaded read must find exactly what
// a plain read finds, also when many files name time zones that libical has not loaded yet.

#include "VdirTestSupport.h"

#include <cstdio>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <libical/ical.h>
#include <map>
#include <sys/stat.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using ::testing::ElementsAre;

std::string OneEvent(const std::string& uid, const std::string& day, const std::string& title) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:" + day + "T090000\r\nDTEND:" + day +
           "T100000\r\nSUMMARY:" + title + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

TEST(VdirReadCache, FilesChangedAfterAReadAreReadAgain) {
    ScopedTimeZone zone("Europe/Berlin");
    TestVdir vdir;
    vdir.AddCalendar("work");
    const auto path = vdir / "work" / "a.ics";
    WriteText(path, OneEvent("a", "20250101", "Outside"));
    VdirCalendarStore store(vdir.root());
    EXPECT_TRUE(Events(store, 2025, 6, 1, 2025, 6, 30, "work").empty()); // remembered as "January only"

    // Rewritten in place with the same length, as some editors do: only the time stamp tells.
    WriteText(path, OneEvent("a", "20250610", "Inside!"));
    struct timespec later[2] = {{0, UTIME_OMIT}, {4102444800, 0}}; // a modification time surely different
    ::utimensat(AT_FDCWD, path.c_str(), later, 0);
    auto events = Events(store, 2025, 6, 1, 2025, 6, 30, "work");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title(), "Inside!");

    std::filesystem::remove(path);
    EXPECT_TRUE(Events(store, 2025, 6, 1, 2025, 6, 30, "work").empty());
}

TEST(VdirReadCache, LargeCalendarReadInParallelFindsEveryEvent) {
    ScopedTimeZone zone("Europe/Berlin");
    TestVdir vdir;
    vdir.AddCalendar("big");
    // One event a day through 2025 (365 files, above the threshold for a threaded read), and a weekly
    // series among them.
    for (int day = 0; day < 365; ++day) {
        auto date =
            Platform::CivilCalendar::FromDayNumber(Platform::CivilCalendar::DayNumber(2025, 1, 1) + day);
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", date.year, date.month, date.day);
        // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "e" + std::to_string(day).
        std::string uid = "e";
        uid += std::to_string(day);
        std::string title = "Day ";
        title += std::to_string(day);
        WriteText(vdir / "big" / (uid + ".ics"), OneEvent(uid, stamp, title));
    }
    WriteText(vdir / "big" / "weekly.ics",
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:weekly\r\n"
              "DTSTAMP:20250101T000000Z\r\nDTSTART:20250106T180000\r\nDTEND:20250106T190000\r\n"
              "RRULE:FREQ=WEEKLY\r\nSUMMARY:Weekly\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    VdirCalendarStore store(vdir.root());
    auto page = Events(store, 2025, 5, 26, 2025, 7, 6, "big");
    EXPECT_EQ(page.size(), 42u + 6u);
    EXPECT_THAT(Starts(WithTitle(page, "Weekly")),
                ElementsAre("2025.05.26.18.00", "2025.06.02.18.00", "2025.06.09.18.00", "2025.06.16.18.00",
                            "2025.06.23.18.00", "2025.06.30.18.00"));
    // In order of start, whatever order the threads read the files in.
    for (std::size_t i = 1; i < page.size(); ++i) {
        EXPECT_LE(page[i - 1].startText(), page[i].startText());
    }
    EXPECT_EQ(page.front().title(), "Day 145"); // 26 May
    EXPECT_EQ(Events(store, 2025, 5, 26, 2025, 7, 6, "big").size(), page.size()) << "second read differs";
}

TEST(VdirReadCache, ManyFilesWithTimeZonesReadInParallelTimeAndAgain) {
    ScopedTimeZone zone("Europe/Berlin");
    TestVdir vdir;
    vdir.AddCalendar("zones");
    // Noon on a January day in each zone, and where that is in Berlin (UTC+1 then).
    const std::vector<std::pair<std::string, std::string>> zones = {
        {"America/New_York", "18.00"}, {"Asia/Tokyo", "04.00"},
        {"Australia/Sydney", "02.00"}, {"UTC", "13.00"},
        {"Europe/Berlin", "12.00"},    {"America/Los_Angeles", "21.00"},
        {"Asia/Kolkata", "07.30"},     {"America/Sao_Paulo", "16.00"},
    };
    constexpr int kFiles = 480;                  // above the threshold for a threaded read
    std::map<std::string, std::string> expected; // start by title
    for (int i = 0; i < kFiles; ++i) {
        const auto& [name, berlin] = zones[static_cast<std::size_t>(i) % zones.size()];
        char day[16];
        std::snprintf(day, sizeof day, "202501%02d", 10 + i % 10);
        std::string uid = "z";
        uid += std::to_string(i);
        WriteText(vdir / "zones" / (uid + ".ics"),
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
                      "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;TZID=" + name + ":" + day +
                      "T120000\r\nDTEND;TZID=" + name + ":" + day + "T130000\r\nSUMMARY:" + uid +
                      "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        expected[uid] = berlin;
    }
    for (int round = 0; round < 12; ++round) {
        // Each round finds libical's table of zones empty again, as a fresh process does: the threads
        // then race to fill it unless the lookups are serialised.
        icaltimezone_free_builtin_timezones();
        VdirCalendarStore store(vdir.root());
        const auto events = Events(store, 2025, 1, 1, 2025, 1, 31, "zones");
        ASSERT_EQ(events.size(), static_cast<std::size_t>(kFiles)) << "round " << round;
        for (const EventData& event : events) {
            const std::string start = event.startText();
            ASSERT_EQ(start.substr(start.size() - 5), expected[event.title()])
                << event.title() << ", round " << round;
        }
    }
}

} // namespace
} // namespace Talvorn::Testing::Vdir
