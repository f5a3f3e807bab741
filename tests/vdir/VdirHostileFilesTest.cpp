// Calendar folders are filled by other programs, so every entry in them is outside input: pipes and huge
// files by an event's or a metadata file's name, lines of megabytes. Each is passed over with a warning
// in well under the time bound, the rest of the folder is read, and the store lists what it skipped.

#include "VdirTestSupport.h"
#include "base/Log.h"
#include "desktop/vdir/VdirFiles.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using Platform::Desktop::VdirFiles;
using Platform::Desktop::VdirSkippedFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr auto kTimeBound = std::chrono::milliseconds(3000);

// Runs `work` and reports whether it finished within the bound. A read that hangs on a pipe is set free
// by opening the pipes for writing (and closing them again: the reader sees the end), so that a failing
// test ends instead of hanging the suite.
bool FinishesInTime(const std::function<void()>& work, const std::vector<fs::path>& pipes = {},
                    std::chrono::milliseconds bound = kTimeBound) {
    std::atomic<bool> done = false;
    std::thread thread([&] {
        work();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const bool inTime = done;
    while (!done) {
        for (const fs::path& pipe : pipes) {
            int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    thread.join();
    return inTime;
}

void MakePipe(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
}

std::string EventText(const std::string& uid, const std::string& description) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250312T140000\r\nDTEND:20250312T150000\r\n"
           "SUMMARY:" +
           uid + "\r\nDESCRIPTION:" + description + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

class VdirHostileFiles : public ::testing::Test {
protected:
    VdirHostileFiles() { m_Vdir.CopyFixtures(); }

    fs::path Work(const std::string& name) const { return m_Vdir / "work" / name; }
    bool WarnedAbout(const fs::path& path) const {
        for (const std::string& message : m_Log.Messages(Base::LogLevel::Warning)) {
            if (message.find(path.string()) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    Base::ScopedLogCapture m_Log;
};

TEST_F(VdirHostileFiles, PipesAndHugeFilesArePassedOverAndTheRestIsRead) {
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> make;
        std::string title; // the calendar's title afterwards
    };
    const std::string tenMegabyteLine(10 * 1024 * 1024, 'x');
    const std::vector<Case> cases = {
        {"a pipe as an event", "pipe.ics", MakePipe, "Work"},
        {"a link to a pipe as an event", "linked.ics",
         [&](const fs::path& path) {
             MakePipe(path.parent_path().parent_path() / "elsewhere");
             fs::create_symlink(path.parent_path().parent_path() / "elsewhere", path);
         },
         "Work"},
        {"a pipe as the display name", "displayname",
         [](const fs::path& path) {
             fs::remove(path);
             MakePipe(path);
         },
         "work"},
        {"a pipe as the colour", "color",
         [](const fs::path& path) {
             fs::remove(path);
             MakePipe(path);
         },
         "Work"},
        {"a 10 MB line without a line break", "long.ics",
         [&](const fs::path& path) { WriteText(path, tenMegabyteLine); }, "Work"},
        {"a pipe as a marker", "holiday", MakePipe, "Work"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestVdir vdir;
        vdir.CopyFixtures();
        const fs::path path = vdir / "work" / c.name;
        c.make(path);
        m_Log.Clear();
        VdirCalendarStore store(vdir.root());
        std::vector<Marrowgate::Data::CalendarData> calendars;
        std::vector<EventData> events;
        const auto start = std::chrono::steady_clock::now();
        bool inTime = FinishesInTime(
            [&] {
                calendars = Calendars(store, false);
                events = Events(store, 2025, 3, 1, 2025, 3, 31, "work");
            },
            {path, vdir / "elsewhere"});
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_TRUE(inTime) << "took " << seconds << " s";
        ASSERT_EQ(calendars.size(), 2u);
        EXPECT_EQ(calendars[1]._title, c.title);
        EXPECT_EQ(WithTitle(events, "Dentist").size(), 1u) << "the rest of the folder was not read";
        EXPECT_EQ(WithTitle(events, "Conference trip").size(), 1u);
        if (c.name == "holiday") {
            EXPECT_TRUE(calendars[1]._isHoliday) << "a marker counts whatever kind of file it is";
        } else {
            EXPECT_TRUE(WarnedAbout(path))
                << ::testing::PrintToString(m_Log.Messages(Base::LogLevel::Warning));
        }
    }
}

TEST_F(VdirHostileFiles, ALongUnfoldedLineIsReadWhole) {
    // Just below the size limit, in one line: the way a careless writer stores a large description.
    std::string description(VdirFiles::MaxFileSize - 1024, 'y');
    for (std::size_t i = 0; i < description.size(); i += 997) {
        description[i] = static_cast<char>('a' + i % 26);
    }
    WriteText(Work("long-description.ics"), EventText("long-description", description));
    VdirCalendarStore store(m_Vdir.root());
    std::vector<EventData> events;
    // Read as a line of that length would cost libical's parser unfolded, this takes seconds.
    EXPECT_TRUE(FinishesInTime([&] { events = Events(store, 2025, 3, 12, 2025, 3, 12, "work"); }, {},
                               std::chrono::milliseconds(1000)));
    auto found = WithTitle(events, "long-description");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].memo(), description);
    EXPECT_FALSE(WarnedAbout(Work("long-description.ics")));
}

TEST_F(VdirHostileFiles, TheStoreListsWhatItSkippedUntilItIsMended) {
    MakePipe(Work("pipe.ics"));
    WriteText(Work("huge.ics"), EventText("huge", std::string(VdirFiles::MaxFileSize, 'z')));
    VdirCalendarStore store(m_Vdir.root());
    EXPECT_TRUE(store.SkippedFiles().empty());
    Events(store, 2025, 3, 1, 2025, 3, 31, "work");
    const std::vector<VdirSkippedFile> skipped = store.SkippedFiles();
    ASSERT_EQ(skipped.size(), 3u);
    EXPECT_EQ(skipped[0].path, Work("broken.ics").string());
    EXPECT_EQ(skipped[0].reason, "not an iCalendar object");
    EXPECT_EQ(skipped[1].path, Work("huge.ics").string());
    EXPECT_THAT(skipped[1].reason, HasSubstr("larger than 4 MB"));
    EXPECT_EQ(skipped[2].path, Work("pipe.ics").string());
    EXPECT_EQ(skipped[2].reason, "not a regular file");
    const std::size_t warnings = m_Log.Messages(Base::LogLevel::Warning).size();
    EXPECT_EQ(warnings, 3u);

    // The same again: the same list, and no new warnings.
    Events(store, 2025, 3, 1, 2025, 3, 31, "work");
    EXPECT_EQ(store.SkippedFiles(), skipped);
    EXPECT_EQ(m_Log.Messages(Base::LogLevel::Warning).size(), warnings);

    // Mended, removed, or in a calendar that is gone: no longer listed.
    WriteText(Work("huge.ics"), EventText("huge", "small now"));
    fs::remove(Work("pipe.ics"));
    Events(store, 2025, 3, 1, 2025, 3, 31, "work");
    EXPECT_THAT(store.SkippedFiles(), ElementsAre(skipped[0]));
    fs::remove_all(m_Vdir / "work");
    Events(store, 2025, 3, 1, 2025, 3, 31, "holidays");
    EXPECT_TRUE(store.SkippedFiles().empty());
}

} // namespace
} // namespace Talvorn::Testing::Vdir
