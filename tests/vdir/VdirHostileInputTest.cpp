// Calendar files written by other programs are outside input: a TZID that looks like a path, a
// VTIMEZONE whose rules repeat every second, repeat rules that give an occurrence every minute or
// second. Each must be read in bounded time and memory, with a warning where something was left out,
// and without stopping the rest of the folder.

#include "VdirTestSupport.h"
#include "base/Log.h"

#include <fcntl.h>
#include <future>
#include <gmock/gmock.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string Calendar(const std::string& body) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Program//EN\r\n" + body + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& uid, const std::string& start, const std::string& end,
                  const std::string& extra = {}) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART" + start + "\r\nDTEND" +
           end + "\r\nSUMMARY:" + uid + "\r\n" + extra + "END:VEVENT\r\n";
}

// Runs `work` on a thread of its own and waits for it at most `bound`. A test whose work hangs fails;
// `release` may unblock it (then the thread is joined), otherwise the process ends, since a thread
// stuck in a library call can be neither joined nor left running.
void FinishesWithin(std::chrono::milliseconds bound, const std::function<void()>& work,
                    const std::function<void()>& release = {}) {
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    if (done.wait_for(bound) == std::future_status::ready) {
        thread.join();
        done.get();
        return;
    }
    ADD_FAILURE() << "did not finish within " << bound.count() << " ms";
    if (release) {
        for (int i = 0; i < 200 && done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready;
             ++i) {
            release();
        }
    }
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        thread.join();
        return;
    }
    std::fprintf(stderr, "the work hangs; ending the test process\n");
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

class VdirHostileInput : public ::testing::Test {
protected:
    VdirHostileInput() {
        m_Vdir.AddCalendar("cal", "Calendar");
        WriteText(m_Vdir / "cal" / "ordinary.ics",
                  Calendar(Event("ordinary", ":20240205T120000", ":20240205T130000",
                                 "RRULE:FREQ=WEEKLY;COUNT=4\r\n")));
    }
    std::vector<EventData> Read(int sy, int sm, int sd, int ey, int em, int ed) {
        VdirCalendarStore store(m_Vdir.root());
        return Events(store, sy, sm, sd, ey, em, ed, "cal");
    }
    void ExpectOrdinaryEventRead(const std::vector<EventData>& events) {
        EXPECT_THAT(
            Starts(WithTitle(events, "ordinary")),
            ElementsAre("2024.02.05.12.00", "2024.02.12.12.00", "2024.02.19.12.00", "2024.02.26.12.00"));
    }

    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    Base::ScopedLogCapture m_Log;
    TemporaryDirectory m_Outside{"talvorn-outside"};
};

// A TZID reaching from the zone directory to `target` (an absolute path).
std::string TzidTowards(const std::filesystem::path& target) {
    return "../../../../../../../../.." + target.string();
}

TEST_F(VdirHostileInput, PathLikeTzidOpensNoFileOutsideTheZoneDirectory) {
    const std::filesystem::path canary = m_Outside.path() / "canary";
    WriteText(canary, "not a zone");
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, canary.c_str(), IN_OPEN), 0);

    const std::string tzid = ";TZID=" + TzidTowards(canary);
    WriteText(m_Vdir / "cal" / "canary.ics",
              Calendar(Event("canary", tzid + ":20240305T090000", tzid + ":20240305T100000",
                             "RRULE:FREQ=DAILY;COUNT=3\r\nEXDATE" + tzid + ":20240306T090000\r\n")));
    WriteText(m_Vdir / "cal" / "passwd.ics",
              Calendar(Event("passwd", ";TZID=../../../../../../etc/passwd:20240305T090000",
                             ";TZID=../../../../../../etc/passwd:20240305T100000")));
    std::vector<EventData> events = Read(2024, 2, 1, 2024, 3, 31);
    // An unknown zone: the times are read as they are written, as floating time.
    EXPECT_THAT(Starts(WithTitle(events, "canary")), ElementsAre("2024.03.05.09.00", "2024.03.07.09.00"));
    EXPECT_THAT(Starts(WithTitle(events, "passwd")), ElementsAre("2024.03.05.09.00"));
    ExpectOrdinaryEventRead(events);

    // Editing the event reads its times again, on the writer's side.
    VdirCalendarStore store(m_Vdir.root());
    auto canaryEvents = WithTitle(Events(store, 2024, 3, 5, 2024, 3, 5, "cal"), "canary");
    ASSERT_EQ(canaryEvents.size(), 1u);
    EventData modified = canaryEvents[0];
    modified.SetTitle("canary, renamed");
    store.SaveModifiedEvent(ToJson(canaryEvents[0]), ToJson(modified), true);
    EXPECT_EQ(WithTitle(Events(store, 2024, 3, 1, 2024, 3, 31, "cal"), "canary, renamed").size(), 2u);

    char buffer[4096];
    EXPECT_LE(::read(watch, buffer, sizeof buffer), 0) << "a file outside the zone directory was opened";
    ::close(watch);
}

TEST_F(VdirHostileInput, TzidNamingAFifoDoesNotBlockTheRead) {
    const std::filesystem::path fifo = m_Outside.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string tzid = ";TZID=" + TzidTowards(fifo);
    WriteText(m_Vdir / "cal" / "fifo.ics",
              Calendar(Event("fifo", tzid + ":20240305T090000", tzid + ":20240305T100000")));
    std::vector<EventData> events;
    FinishesWithin(
        std::chrono::seconds(3), [&] { events = Read(2024, 2, 1, 2024, 3, 31); },
        [&] {
            // A reader blocked in opening the FIFO gets an empty stream.
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        });
    EXPECT_THAT(Starts(WithTitle(events, "fifo")), ElementsAre("2024.03.05.09.00"));
    ExpectOrdinaryEventRead(events);
}

TEST_F(VdirHostileInput, ZoneWhoseRulesRepeatWithinADayIsIgnoredWithAWarning) {
    const std::string zone = "BEGIN:VTIMEZONE\r\nTZID:Hostile Standard Time\r\nBEGIN:STANDARD\r\n"
                             "DTSTART:19700101T000000\r\nRRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0200\r\n"
                             "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
    WriteText(m_Vdir / "cal" / "hostile-zone.ics",
              Calendar(zone + Event("hostile-zone", ";TZID=Hostile Standard Time:20240305T090000",
                                    ";TZID=Hostile Standard Time:20240305T100000")));
    std::vector<EventData> events;
    const auto started = std::chrono::steady_clock::now();
    FinishesWithin(std::chrono::seconds(3), [&] { events = Read(2024, 2, 1, 2024, 3, 31); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_THAT(Starts(WithTitle(events, "hostile-zone")), ElementsAre("2024.03.05.09.00"));
    ExpectOrdinaryEventRead(events);
    auto warnings = m_Log.Messages(Base::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("\"Hostile Standard Time\""));
    EXPECT_THAT(warnings[0], HasSubstr("hostile-zone.ics"));

    // The same zone under the name of a zone of the system's database: the database's zone is used.
    WriteText(
        m_Vdir / "cal" / "hostile-zone.ics",
        Calendar("BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                 "RRULE:FREQ=SECONDLY\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
                 "END:VTIMEZONE\r\n" +
                 Event("hostile-zone", ";TZID=America/New_York:20240305T090000",
                       ";TZID=America/New_York:20240305T100000")));
    FinishesWithin(std::chrono::seconds(3), [&] { events = Read(2024, 2, 1, 2024, 3, 31); });
    EXPECT_THAT(Starts(WithTitle(events, "hostile-zone")), ElementsAre("2024.03.05.15.00"));
}

TEST_F(VdirHostileInput, MinutelyEventGivesAtMostItsShareOfARead) {
    WriteText(m_Vdir / "cal" / "minutely.ics",
              Calendar(Event("minutely", ":20200101T090000", ":20200101T090100", "RRULE:FREQ=MINUTELY\r\n")));
    std::vector<EventData> events;
    const auto started = std::chrono::steady_clock::now();
    FinishesWithin(std::chrono::seconds(3), [&] { events = Read(2024, 2, 1, 2024, 2, 29); });
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    std::vector<std::string> starts = Starts(WithTitle(events, "minutely"));
    // 41,760 minutes in the window; the series gives its first 5,000, from the window's first minute on.
    ASSERT_EQ(starts.size(), 5000u);
    EXPECT_EQ(starts.front(), "2024.02.01.00.00");
    EXPECT_EQ(starts.back(), "2024.02.04.11.19");
    ExpectOrdinaryEventRead(events);
    auto warnings = m_Log.Messages(Base::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("minutely.ics (minutely)"));
}

TEST_F(VdirHostileInput, SubDailyRulesAreWalkedFromTheWindowOnTheirOwnSteps) {
    struct Case {
        std::string rule;
        std::string start;                 // DTSTART with its parameters
        std::vector<std::string> expected; // the first starts on 2024-02-01, and how many there are
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"FREQ=MINUTELY;INTERVAL=7", ":20200101T090700", {"2024.02.01.00.03", "2024.02.01.00.10"}, 206},
        {"FREQ=HOURLY;INTERVAL=5",
         ";TZID=Europe/Berlin:20200101T090700",
         {"2024.02.01.01.07", "2024.02.01.06.07"},
         5},
        {"FREQ=SECONDLY;INTERVAL=3600", ":20231231T233000", {"2024.02.01.00.30", "2024.02.01.01.30"}, 24},
        // COUNT: instance 35,799 (from 0) of the hourly series is 2024-02-01 00:07, the last of 35,810 11:07.
        {"FREQ=HOURLY;COUNT=35810", ":20200101T090700", {"2024.02.01.00.07", "2024.02.01.01.07"}, 11},
        {"FREQ=HOURLY;COUNT=100", ":20200101T090700", {}, 0},
        {"FREQ=HOURLY;UNTIL=20240201T033000",
         ":20200101T090700",
         {"2024.02.01.00.07", "2024.02.01.01.07"},
         4},
        // Limits no step in the window matches: libical would look for the next match for ever.
        {"FREQ=MINUTELY;BYMONTH=12", ":20200101T090700", {}, 0},
        {"FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=31", ":20200101T090700", {}, 0},
        {"FREQ=HOURLY;BYMONTH=2;BYHOUR=9,17",
         ":20200101T090700",
         {"2024.02.01.09.07", "2024.02.01.17.07"},
         2},
    };
    for (const Case& c : cases) {
        WriteText(m_Vdir / "cal" / "sub-daily.ics",
                  Calendar(Event("sub-daily", c.start, c.start, "RRULE:" + c.rule + "\r\n")));
        std::vector<EventData> events;
        FinishesWithin(std::chrono::seconds(3), [&] { events = Read(2024, 2, 1, 2024, 2, 1); });
        std::vector<std::string> starts = Starts(WithTitle(events, "sub-daily"));
        EXPECT_EQ(starts.size(), c.count) << c.rule;
        for (std::size_t i = 0; i < c.expected.size() && i < starts.size(); ++i) {
            EXPECT_EQ(starts[i], c.expected[i]) << c.rule;
        }
    }
}

TEST_F(VdirHostileInput, FiftySecondlyFilesStayWithinTheReadsBudget) {
    for (int i = 0; i < 50; ++i) {
        std::string uid = "secondly-" + std::to_string(i);
        WriteText(m_Vdir / "cal" / (uid + ".ics"),
                  Calendar(Event(uid, ":20240101T000000", ":20240101T000001", "RRULE:FREQ=SECONDLY\r\n")));
    }
    std::vector<EventData> events;
    FinishesWithin(std::chrono::seconds(5), [&] { events = Read(2024, 2, 1, 2024, 2, 29); });
    // Occurrences are told apart to the minute; each series gives the minutes of its first 5,000 or so
    // seconds in the window (00:00 to 01:24), never every second of the month.
    EXPECT_EQ(WithTitle(events, "secondly-7").size(), 85u);
    EXPECT_EQ(events.size(), 50u * 85 + 4);
    ExpectOrdinaryEventRead(events);
    auto warnings = m_Log.Messages(Base::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("(secondly-0)"));
    EXPECT_THAT(warnings[0], HasSubstr("more"));
}

} // namespace
} // namespace Talvorn::Testing::Vdir
