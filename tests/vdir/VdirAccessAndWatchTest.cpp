// Calendar access states and the callbacks: the permission answer, and the notice that another program
// changed the calendars on disk (inotify), which the app's own writes do not raise.

#include "VdirTestSupport.h"

#include <gmock/gmock.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using namespace std::chrono_literals;

// Runs a store on temporary folders and checks the pairs of callback name and payload that a
// recorder collects. The access tests expect the permission answer at once, while change notices
// arrive later, so the watch tests remember a count, change files and wait for the count to rise.
// That a notice is absent can be shown only by waiting for a fixed time. The watch fixture starts
// watching before the test body runs.
constexpr std::string_view kChanged = "EK_Callback_EventStoreChanged";
constexpr std::string_view kPermission = "EK_Callback_RequestEntityComplete";

TEST(VdirAccess, StatusFollowsTheConfiguredRoot) {
    TestVdir vdir;
    WriteText(vdir / "a-file", "not a folder");
    struct Case {
        const char* name;
        std::filesystem::path root;
        int status;
        const char* answer;
    };
    // An empty root means that nothing was chosen yet, which is a different status from a path
    // that is no usable folder, though both are answered with "denied".
    const std::vector<Case> cases = {
        {"not configured", {}, VdirCalendarStore::StatusNotDecided, "denied"},
        {"usable folder", vdir.root(), VdirCalendarStore::StatusOk, "granted"},
        {"missing folder", vdir / "missing", VdirCalendarStore::StatusRejected, "denied"},
        {"a file, not a folder", vdir / "a-file", VdirCalendarStore::StatusRejected, "denied"},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case lets the check below demand exactly one call, so neither
        // building the store nor asking for the status may raise a callback.
        CallbackRecorder recorder;
        VdirCalendarStore store(c.root, recorder.Callback());
        EXPECT_EQ(store.GetPermissionStatus(), c.status) << c.name;
        store.RequestPermissions();
        EXPECT_THAT(recorder.Calls(),
                    ::testing::ElementsAre(std::make_pair(std::string(kPermission), std::string(c.answer))))
            << c.name;
    }
}

// Without a usable root, reading gives empty results but saving throws, so a caller cannot take a
// lost event for a stored one. The fixtures exist one level above the configured root and must not
// be found.
TEST(VdirAccess, NoCalendarsOrEventsWithoutAccess) {
    TestVdir vdir;
    vdir.CopyFixtures();
    VdirCalendarStore store(vdir / "missing");
    EXPECT_TRUE(Calendars(store, false).empty());
    EXPECT_TRUE(Events(store, 2025, 1, 1, 2025, 12, 31, "work").empty());
    EXPECT_THROW(store.SaveNewEvent(ToJson(MakeEvent("work", "x", "2025.06.01.10.00", "2025.06.01.11.00"))),
                 Platform::Desktop::VdirError);
    EXPECT_FALSE(store.StartWatching());
}

class VdirWatch : public ::testing::Test {
protected:
    VdirWatch() {
        // The calendar is made before watching starts; otherwise its creation could raise a notice
        // and upset the tests that count from 0.
        m_Vdir.AddCalendar("work", "Work");
        EXPECT_TRUE(m_Store.StartWatching());
    }
    // Writes a file the way sync tools do: a hidden temporary file, then a rename.
    void ForeignWrite(const std::string& calendar, const std::string& name, const std::string& text) {
        WriteText(m_Vdir / calendar / ".sync-tmp", text);
        // The rename makes the finished file appear under its real name in one step, so the
        // watcher has to notice a move into the folder as well as a direct write.
        std::filesystem::rename(m_Vdir / calendar / ".sync-tmp", m_Vdir / calendar / name);
    }
    std::string Event(const std::string& uid) {
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
               "\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250601T100000\r\nDTEND:20250601T110000\r\n"
               "SUMMARY:From elsewhere\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    }

    TestVdir m_Vdir;
    CallbackRecorder m_Recorder;
    // Declared last because it is built from the folder and the recorder; it is also destroyed
    // first, while both still exist.
    VdirCalendarStore m_Store{m_Vdir.root(), m_Recorder.Callback()};
};

TEST_F(VdirWatch, ChangesByOtherProgramsAreReportedOncePerBurst) {
    for (int i = 0; i < 20; ++i) {
        ForeignWrite("work", "sync-" + std::to_string(i) + ".ics", Event("sync-" + std::to_string(i)));
    }
    ASSERT_TRUE(m_Recorder.WaitFor(kChanged, 0, 3s));
    // Leaves time for a second notice of the same burst to arrive, since the wait above ends with
    // the first.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(m_Recorder.Count(kChanged), 1u) << "a burst of changes gives one notice";
    EXPECT_EQ(m_Recorder.Calls().front().second, "");

    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The order matters: sync-3 and sync-4 come from the burst above, and "family" must exist
    // before a file is put into it. That file also shows that a folder added after StartWatching
    // is watched.
    const std::vector<Step> steps = {
        {"a file is deleted", [&] { std::filesystem::remove(m_Vdir / "work" / "sync-3.ics"); }},
        {"a file is edited in place", [&] { WriteText(m_Vdir / "work" / "sync-4.ics", Event("sync-4")); }},
        {"a calendar is added", [&] { m_Vdir.AddCalendar("family"); }},
        {"a file appears in the new calendar", [&] { ForeignWrite("family", "f.ics", Event("f")); }},
        {"the colour changes", [&] { WriteText(m_Vdir / "work" / "color", "#00FF00\n"); }},
    };
    for (const Step& step : steps) {
        std::size_t before = m_Recorder.Count(kChanged);
        step.change();
        EXPECT_TRUE(m_Recorder.WaitFor(kChanged, before, 3s)) << step.name;
        // Lets late notices of this step arrive before the next count is taken, or they could pass
        // for the next step's notice.
        std::this_thread::sleep_for(300ms);
    }
}

TEST_F(VdirWatch, OwnWritesAndHiddenFilesAreNotReported) {
    std::string id =
        m_Store.SaveNewEvent(ToJson(MakeEvent("work", "Mine", "2025.06.02.09.00", "2025.06.02.10.00")));
    EventData saved = Events(m_Store, 2025, 6, 2, 2025, 6, 2, "work").at(0);
    EventData changed = saved;
    changed.SetTitle("Mine, changed");
    m_Store.SaveModifiedEvent(ToJson(saved), ToJson(changed), false);
    m_Store.DeleteEvent(ToJson(changed), false);
    WriteText(m_Vdir / "work" / ".hidden-scratch", "x");
    // One wait covers the save, the edit, the deletion and the hidden file; success means that the
    // whole 800 ms pass without a notice.
    EXPECT_FALSE(m_Recorder.WaitFor(kChanged, 0, 800ms)) << "the app's own writes were reported as foreign";

    // And the watcher is still alive for real changes after that.
    ForeignWrite("work", "other.ics", Event("other"));
    EXPECT_TRUE(m_Recorder.WaitFor(kChanged, 0, 3s));
    m_Store.StopWatching();
    // The count is taken after the stop, and the write that follows is of the same kind that
    // raised a notice just before.
    std::size_t after = m_Recorder.Count(kChanged);
    ForeignWrite("work", "late.ics", Event("late"));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(m_Recorder.Count(kChanged), after) << "reported after StopWatching";
}

} // namespace
} // namespace Talvorn::Testing::Vdir
