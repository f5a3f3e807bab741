// Safety of the store's files: identifiers never become paths outside the calendar folder, writes are
// atomic and never replace a file they should not, and a file written by another program keeps
// everything but the edited event's changed properties.

#include "VdirTestSupport.h"
#include "desktop/vdir/VdirFiles.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using Platform::Desktop::VdirFiles;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs each identifier through the same checks, whether it is kept or replaced. keptAsIs says
// which: a kept identifier is the file name without its extension, and a replaced one must still
// give a plain, short and repeatable name.
TEST(VdirFileNames, IdentifiersBecomePlainNamesInsideTheFolder) {
    struct Case {
        std::string uid;
        bool keptAsIs;
    };
    // The null byte case passes its length, 8, because a string built from the bare literal would
    // stop at "nul", which has nothing in it to refuse. The run of 300 characters is there for its
    // length, not for its characters.
    const std::vector<Case> cases = {
        {"9f1c2ab0-7e44-4c1d-9a2b-0d5e6f7a8b9c", true},
        {"event+1@calendar.example.org", true},
        {"../../etc/passwd", false},
        {"a/b", false},
        {"/absolute", false},
        {".hidden", false},
        {"..", false},
        {"", false},
        {"-starts-with-dash", false},
        {"with space", false},
        {std::string("nul\0byte", 8), false},
        {"ünïcödé", false},
        {std::string(300, 'x'), false},
    };
    for (const Case& c : cases) {
        std::string name = VdirFiles::FileNameForUid(c.uid);
        EXPECT_TRUE(VdirFiles::IsPlainName(name)) << c.uid;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.uid;
        EXPECT_NE(name.front(), '.') << c.uid;
        // The size is tested first because size() - 4 would wrap round for a shorter name. It also
        // refuses a bare ".ics", which is what the empty identifier would give if it were kept.
        EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".ics") << c.uid;
        // The first case has 36 characters and gives a name of 40. The long one would give 304 if
        // kept, so it must be shortened.
        EXPECT_LE(name.size(), 140u) << c.uid;
        // The comparison works in both directions: a kept identifier must not be altered, and a
        // refused one such as "a/b" must not come back as "a/b.ics".
        EXPECT_EQ(name == c.uid + ".ics", c.keptAsIs) << c.uid;
        EXPECT_EQ(VdirFiles::FileNameForUid(c.uid), name) << "not stable: " << c.uid;
    }
    // Replaced names must still tell identifiers apart. One fixed fallback name would pass the
    // checks in the loop but put these two events on the same file.
    EXPECT_NE(VdirFiles::FileNameForUid("a/b"), VdirFiles::FileNameForUid("a/c"));
}

// Members are built before the constructor body runs, so the store is created on an empty root and
// the fixtures are copied in afterwards. The tests therefore also need the store to find calendars
// that appear later. The zone is declared before the store so that it is in force for the store's
// whole life.
class VdirSafety : public ::testing::Test {
protected:
    VdirSafety() { m_Vdir.CopyFixtures(); }
    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    VdirCalendarStore m_Store{m_Vdir.root()};
};

TEST_F(VdirSafety, HostileUidInAFileStaysInsideItsFolder) {
    // Another program wrote an event whose UID looks like a path.
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\n"
        "UID:../../outside/evil\r\nDTSTAMP:20250101T000000Z\r\nDTSTART:20250601T100000\r\n"
        "DTEND:20250601T110000\r\nSUMMARY:Hostile\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The file is written around the store, under a name unrelated to its UID, so the store has to
    // find the event by reading the file and not by working out a name.
    WriteText(m_Vdir / "work" / "hostile.ics", text);
    auto events = WithTitle(Events(m_Store, 2025, 6, 1, 2025, 6, 1, "work"), "Hostile");
    ASSERT_EQ(events.size(), 1u);
    // The identifier comes back unchanged. Only the file name derived from it is made harmless, so
    // the event keeps its identity for other programs.
    EXPECT_EQ(events[0].id(), "../../outside/evil");

    // The unmodified record says where the event is now, and the modified one where it should go.
    // A different calendar in the second turns the save into a move, which makes the store choose
    // a new file name from the UID.
    EventData modified = events[0];
    modified.SetTitle("Renamed");
    modified.SetCalendarID("holidays-copy");
    m_Vdir.AddCalendar("holidays-copy");
    m_Store.SaveModifiedEvent(ToJson(events[0]), ToJson(modified), false);
    // Moved into the other calendar under a hashed name; nothing appeared outside the calendar folders.
    EXPECT_FALSE(std::filesystem::exists(m_Vdir.root().parent_path() / "outside"));
    // From a calendar folder, two steps up lead beside the root, which the check above covers.
    // This one covers a path that climbs only as far as the root.
    EXPECT_FALSE(std::filesystem::exists(m_Vdir / "outside"));
    auto copied = m_Vdir.IcsFiles("holidays-copy");
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0], VdirFiles::FileNameForUid("../../outside/evil"));
    // The old file has to go as well, or the event would show up in both calendars.
    EXPECT_FALSE(std::filesystem::exists(m_Vdir / "work" / "hostile.ics"));

    // The event is read again so that the deletion gets a record naming its new calendar.
    auto moved = Events(m_Store, 2025, 6, 1, 2025, 6, 1, "holidays-copy");
    ASSERT_EQ(moved.size(), 1u);
    m_Store.DeleteEvent(ToJson(moved[0]), false);
    EXPECT_TRUE(m_Vdir.IcsFiles("holidays-copy").empty());
}

// Both saving and reading must refuse these identifiers. Existence is no sufficient test, since
// "." and "work/" name real folders, and joining "/tmp" to the root with the path operator gives
// "/tmp" itself.
TEST_F(VdirSafety, CalendarIdentifiersNeverNameOtherFolders) {
    for (const char* id : {"..", ".", "work/..", "/tmp", "../work", "work/"}) {
        EventData event = MakeEvent(id, "x", "2025.06.01.10.00", "2025.06.01.11.00");
        EXPECT_THROW(m_Store.SaveNewEvent(ToJson(event)), Platform::Desktop::VdirError) << id;
        EXPECT_TRUE(Events(m_Store, 2025, 6, 1, 2025, 6, 1, id).empty()) << id;
    }
}

TEST_F(VdirSafety, WritesLeaveNoTemporaryFilesAndNeverReplaceAnother) {
    const std::filesystem::path folder = m_Vdir / "work";
    WriteText(folder / "taken.ics", "someone else's file");
    // CreateNew returns the name it really used, which can differ from the one asked for. Here
    // "taken.ics" exists, so the text goes to "taken-1.ics".
    std::string name = VdirFiles::CreateNew(folder, "taken.ics", "mine");
    EXPECT_EQ(name, "taken-1.ics");
    EXPECT_EQ(ReadText(folder / "taken.ics"), "someone else's file");
    EXPECT_EQ(ReadText(folder / "taken-1.ics"), "mine");

    ::chmod((folder / "taken-1.ics").c_str(), 0600);
    // The mode was narrowed to 0600 just before, so a replacement created with wider default
    // permissions would be noticed.
    VdirFiles::Replace(folder, "taken-1.ics", "mine, changed");
    EXPECT_EQ(ReadText(folder / "taken-1.ics"), "mine, changed");
    struct stat info {};
    ASSERT_EQ(::stat((folder / "taken-1.ics").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file's permissions were not kept";

    EXPECT_THROW(VdirFiles::Replace(folder, "../escape.ics", "x"), Platform::Desktop::VdirError);
    EXPECT_THROW(VdirFiles::CreateNew(folder, "a/b.ics", "x"), Platform::Desktop::VdirError);
    // The name is fine here and the folder is what is missing, which must be reported in the same
    // way as a bad name.
    EXPECT_THROW(VdirFiles::Replace(m_Vdir / "missing-folder", "x.ics", "x"), Platform::Desktop::VdirError);

    m_Store.SaveNewEvent(ToJson(MakeEvent("work", "x", "2025.06.01.10.00", "2025.06.01.11.00")));
    // A leading dot is what marks a leftover in this loop. The folder also took the direct
    // CreateNew and Replace calls above, so their leftovers would show too.
    for (const std::string& file : m_Vdir.Files("work")) {
        EXPECT_NE(file.front(), '.') << "left behind: " << file;
    }
}

TEST_F(VdirSafety, ForeignFileChangesOnlyInTheEditedProperties) {
    const std::filesystem::path path = m_Vdir / "work" / "dentist.ics";
    auto dentist = WithTitle(Events(m_Store, 2025, 3, 12, 2025, 3, 12, "work"), "Dentist");
    ASSERT_EQ(dentist.size(), 1u);
    EventData modified = dentist[0];
    modified.SetTitle("Dentist (check-up)");
    m_Store.SaveModifiedEvent(ToJson(dentist[0]), ToJson(modified), false);

    std::string text = ReadText(path);
    // Each text is looked for on its own, so the properties may change their order when the file
    // is written again, but not their content.
    for (const char* kept :
         {"PRODID:-//Other Vendor//Other Calendar 1.0//EN", "X-OTHER-CALENDAR-FLAG:keep me",
          "ATTENDEE;CN=Dr. Smile:mailto:smile@dentist.example", "X-OTHER-PRIVATE:opaque value",
          "DESCRIPTION:Dentist soon", "DESCRIPTION:Dentist tomorrow", "TRIGGER;RELATED=START:-P1D",
          "DTSTART:20250312T083000", "DTEND:20250312T091500", "LOCATION:Harbour Street 3"}) {
        EXPECT_THAT(text, HasSubstr(kept));
    }
    // libical writes a list of categories as one property per value, which means the same.
    EXPECT_THAT(text, HasSubstr("Health"));
    EXPECT_THAT(text, HasSubstr("Personal"));
    EXPECT_THAT(text, HasSubstr("SUMMARY:Dentist (check-up)"));
    // The line end is part of the text because "SUMMARY:Dentist" is also the beginning of the new
    // title. Without it this check would fail on a correct file.
    EXPECT_THAT(text, Not(HasSubstr("SUMMARY:Dentist\r\n")));
    EXPECT_THAT(text, HasSubstr("SEQUENCE:1"));
    // The other files of the calendar are untouched.
    EXPECT_EQ(ReadText(m_Vdir / "work" / "standup.ics"),
              ReadText(FixturesDirectory() / "work" / "standup.ics"));
}

TEST_F(VdirSafety, ChangedTimesKeepTheEventsZone) {
    auto meetings = WithTitle(Events(m_Store, 2025, 3, 3, 2025, 3, 3, "work"), "Team meeting");
    ASSERT_EQ(meetings.size(), 1u);
    EventData modified = meetings[0];
    // The change is made to the occurrence of 3 March and saved with true as the last argument.
    // The starts expected below show that it reaches the whole series.
    modified.ChangeStartHour(9);
    modified.ChangeEndHour(10);
    m_Store.SaveModifiedEvent(ToJson(meetings[0]), ToJson(modified), true);
    std::string text = ReadText(m_Vdir / "work" / "team-meeting.ics");
    // The start must stay a local time with its zone. Berlin moves to summer time on 30 March
    // 2025, so a series fixed at 08:00 UTC would begin at 09:00 on 3 March but at 10:00 on 31
    // March.
    EXPECT_THAT(text, HasSubstr("DTSTART;TZID=Europe/Berlin:20250303T090000"));
    EXPECT_THAT(text, HasSubstr("BEGIN:VTIMEZONE"));
    auto after = WithTitle(Events(m_Store, 2025, 3, 1, 2025, 4, 30, "work"), "Team meeting");
    // The dates are Mondays, with 17 March and 21 April left out. Those gaps must still be there
    // after the start time has moved.
    EXPECT_THAT(Starts(after),
                ElementsAre("2025.03.03.09.00", "2025.03.10.09.00", "2025.03.24.09.00", "2025.03.31.09.00",
                            "2025.04.07.09.00", "2025.04.14.09.00", "2025.04.28.09.00"));
}

} // namespace
} // namespace Talvorn::Testing::Vdir
