// Reading the hand-written fixtures: calendar metadata, repeating events with EXDATE and UNTIL across a
// daylight-saving change, whole-day multi-day events, alarms, overridden instances, holidays, and one
// broken file that must not stop the others.

#include "VdirTestSupport.h"
#include "base/Log.h"

#include <gmock/gmock.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Platform::Desktop::VdirCalendarStore;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Reads a fresh copy of the fixture folders through a store that each test builds for itself, and
// compares the results with expected values written out by hand. The local zone is Europe/Berlin
// unless a test replaces it, so event times are expected as Berlin wall-clock text in the form
// year.month.day.hour.minute. Queries name whole days, with the first and the last day included.
// The captured log lets tests check the warnings that go with skipped files and unknown calendars.
class VdirFixtureRead : public ::testing::Test {
protected:
    void SetUp() override { m_Vdir.CopyFixtures(); }
    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    Base::ScopedLogCapture m_Log;
};

TEST_F(VdirFixtureRead, CalendarListCarriesFolderMetadata) {
    VdirCalendarStore store(m_Vdir.root());
    auto all = Calendars(store, false);
    // An ASSERT, since the lines below index into the list. The order is that of the folder names,
    // so "holidays" comes before "work".
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]._id, "holidays");
    EXPECT_EQ(all[0]._title, "Public holidays");
    EXPECT_TRUE(all[0]._isHoliday);
    EXPECT_FALSE(all[0]._allowModification);
    EXPECT_EQ(all[0]._color, Marrowgate::Data::CalendarColor(1, 0, 0, 1));
    EXPECT_EQ(all[1]._id, "work");
    EXPECT_EQ(all[1]._title, "Work");
    EXPECT_FALSE(all[1]._isHoliday);
    EXPECT_TRUE(all[1]._allowModification);
    // 0x33 / 255 is 0.2 and 0xCC / 255 is 0.8, neither exact in binary, hence the comparison with
    // a tolerance; the holiday red above consists of exact ones and zeros.
    EXPECT_FLOAT_EQ(all[1]._color.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(all[1]._color.b, 0xCC / 255.0f);

    auto holidays = Calendars(store, true);
    ASSERT_EQ(holidays.size(), 1u);
    EXPECT_EQ(holidays[0]._id, "holidays");
}

// The "vdir:" prefix keeps such a folder from being taken for a local calendar. It belongs to the
// id alone: events are saved and queried with it, but the folder on disk keeps its plain name.
TEST_F(VdirFixtureRead, FolderNamesThatLookLocalAreEscaped) {
    m_Vdir.AddCalendar("local_000", "Looks local");
    VdirCalendarStore store(m_Vdir.root());
    auto all = Calendars(store, false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]._id, "vdir:local_000"); // sorted by folder name
    EXPECT_EQ(all[1]._title, "Looks local");
    EXPECT_FALSE(Marrowgate::Data::CalendarData::IsLocalId(all[1]._id));
    std::string id =
        store.SaveNewEvent(ToJson(MakeEvent("vdir:local_000", "x", "2025.01.01.10.00", "2025.01.01.11.00")));
    EXPECT_EQ(Events(store, 2025, 1, 1, 2025, 1, 1, "vdir:local_000").size(), 1u);
    // The id returned by the save is also the file's name, without the calendar's prefix in the
    // path.
    EXPECT_TRUE(std::filesystem::exists(m_Vdir / "local_000" / (id + ".ics")));
}

TEST_F(VdirFixtureRead, WeeklyMeetingHonoursExdateUntilAndZone) {
    VdirCalendarStore store(m_Vdir.root());
    // The range runs to the end of July, so the list must end through UNTIL. From 3 March to 26
    // May there are 13 Mondays, and the two exclusions leave 11.
    auto meetings = WithTitle(Events(store, 2025, 2, 1, 2025, 7, 31, "work"), "Team meeting");
    // 17 March and 21 April are excluded; UNTIL (26 May 08:00 UTC = 10:00 CEST) includes 26 May. The
    // local time stays 10:00 across the change to summer time on 30 March.
    EXPECT_THAT(Starts(meetings),
                ElementsAre("2025.03.03.10.00", "2025.03.10.10.00", "2025.03.24.10.00", "2025.03.31.10.00",
                            "2025.04.07.10.00", "2025.04.14.10.00", "2025.04.28.10.00", "2025.05.05.10.00",
                            "2025.05.12.10.00", "2025.05.19.10.00", "2025.05.26.10.00"));
    ASSERT_FALSE(meetings.empty());
    const EventData& first = meetings[0];
    EXPECT_EQ(first.id(), "team-meeting-2025@work.example");
    EXPECT_EQ(first.endText(), "2025.03.03.11.00");
    EXPECT_EQ(first.calendarID(), "work");
    EXPECT_EQ(first.GetLocationRawData(), "Room 4");
    EXPECT_EQ(first.memo(), "Weekly status\nBring numbers");
    ASSERT_NE(first.recurrenceRule(), nullptr);
    EXPECT_TRUE(first.recurrenceRule()->isWeekly());
    // The rule's end is given as the last minute of its day, not as the 10:00 at which the last
    // meeting starts.
    EXPECT_EQ(first.recurrenceRule()->recurrenceEnd()._endDate, "2025.05.26.23.59");
    // The first occurrence keeps the bare UID, and a later one adds its local start after "/RID=".
    // Cutting that part off leads back to the series.
    EXPECT_EQ(meetings[1].id(), "team-meeting-2025@work.example/RID=20250310T1000");
    EXPECT_TRUE(meetings[1].IsRepeatInstance());
    EXPECT_EQ(meetings[1].GetEventIDWithoutRepeat(), first.id());
}

TEST_F(VdirFixtureRead, ZonedTimesAreShownInTheLocalZone) {
    ScopedTimeZone newYork("America/New_York");
    VdirCalendarStore store(m_Vdir.root());
    // 10:00 in Berlin is 09:00 UTC in winter, which is 04:00 in New York on 3 March and 05:00 once
    // New York has changed. On 31 March Berlin has changed too, 10:00 is 08:00 UTC, and the result
    // is 04:00 again.
    auto meetings = WithTitle(Events(store, 2025, 3, 1, 2025, 4, 6, "work"), "Team meeting");
    // New York moves to summer time three weeks before Berlin.
    EXPECT_THAT(Starts(meetings),
                ElementsAre("2025.03.03.04.00", "2025.03.10.05.00", "2025.03.24.05.00", "2025.03.31.04.00"));
}

TEST_F(VdirFixtureRead, WholeDayEventsEndOnTheirLastDay) {
    VdirCalendarStore store(m_Vdir.root());
    struct Case {
        int day;
        bool listed;
    };
    // The days lie on both sides of each edge. iCalendar gives a whole-day event's DTEND as the
    // day after the last one, while the store reports the last day itself, so 12 March is listed
    // and 13 March is not.
    for (Case c : {Case{9, false}, Case{10, true}, Case{12, true}, Case{13, false}}) {
        auto trips = WithTitle(Events(store, 2025, 3, c.day, 2025, 3, c.day, "work"), "Conference trip");
        EXPECT_EQ(trips.size(), c.listed ? 1u : 0u) << "day " << c.day;
        if (!trips.empty()) {
            EXPECT_TRUE(trips[0].wholeday());
            // The event is not cut to the queried range: asking for 12 March still gives the start
            // on the 10th.
            EXPECT_EQ(trips[0].startText(), "2025.03.10.00.00");
            EXPECT_EQ(trips[0].endText(), "2025.03.12.00.00");
        }
    }
}

TEST_F(VdirFixtureRead, AlarmsBecomeOffsetsFromTheStart) {
    VdirCalendarStore store(m_Vdir.root());
    auto dentist = WithTitle(Events(store, 2025, 3, 12, 2025, 3, 12, "work"), "Dentist");
    ASSERT_EQ(dentist.size(), 1u);
    ASSERT_EQ(dentist[0].alarms().size(), 2u);
    // Offsets are seconds, negative before the start: -1800 puts the first alarm at 08:00 for the
    // 08:30 appointment, and -86400 puts the second one a whole day ahead.
    EXPECT_EQ(dentist[0].alarms()[0]._relativeOffset, -1800.0);
    EXPECT_EQ(dentist[0].alarms()[1]._relativeOffset, -86400.0);
    EXPECT_TRUE(dentist[0].alarms()[0]._absoluteDate.empty());
    EXPECT_EQ(dentist[0].startText(), "2025.03.12.08.30");
    EXPECT_EQ(dentist[0].endText(), "2025.03.12.09.15");
}

TEST_F(VdirFixtureRead, OverriddenInstanceReplacesItsOccurrence) {
    VdirCalendarStore store(m_Vdir.root());
    auto events = Events(store, 2025, 3, 10, 2025, 3, 16, "work");
    std::vector<EventData> standups;
    for (const EventData& e : events) {
        // Grouped by the id without its repeat part, because the moved instance has a title of its
        // own and a search by title would miss it.
        if (e.GetEventIDWithoutRepeat() == "standup@work.example") {
            standups.push_back(e);
        }
    }
    // COUNT=5 with DURATION; the 12th moved to the afternoon under its own title.
    EXPECT_THAT(Starts(standups), ElementsAre("2025.03.10.09.15", "2025.03.11.09.15", "2025.03.12.14.00",
                                              "2025.03.13.09.15", "2025.03.14.09.15"));
    ASSERT_EQ(standups.size(), 5u);
    EXPECT_EQ(standups[0].endText(), "2025.03.10.09.30");
    EXPECT_EQ(standups[2].title(), "Stand-up (afternoon)");
    // The id keeps the slot that was replaced, 09:15, although the event now starts at 14:00. This
    // ties the changed instance to its place in the series.
    EXPECT_EQ(standups[2].id(), "standup@work.example/RID=20250312T0915");
    ASSERT_NE(standups[0].recurrenceRule(), nullptr);
    EXPECT_EQ(standups[0].recurrenceRule()->recurrenceEnd()._occurrenceCount, 5);
}

TEST_F(VdirFixtureRead, HolidayCalendarWithSeveralEventsInOneFile) {
    VdirCalendarStore store(m_Vdir.root());
    struct Case {
        int y, m, d;
        const char* title;
    };
    for (Case c : {Case{2025, 1, 1, "New Year's Day"}, Case{2025, 5, 1, "Labour Day"},
                   Case{2025, 12, 25, "Christmas Day"}, Case{2030, 12, 25, "Christmas Day"}}) {
        auto events = Events(store, c.y, c.m, c.d, c.y, c.m, c.d, "holidays");
        ASSERT_EQ(events.size(), 1u) << c.title;
        EXPECT_EQ(events[0].title(), c.title);
        EXPECT_TRUE(events[0].wholeday());
        // Start and end are equal because the end names the last day, not the day after it.
        EXPECT_EQ(events[0].endText(), events[0].startText()); // one day each
    }
    // The range fits exactly between New Year's Day and 1 May, so a holiday leaking over either
    // edge by one day would show up.
    EXPECT_TRUE(Events(store, 2025, 1, 2, 2025, 4, 30, "holidays").empty());
}

TEST_F(VdirFixtureRead, BrokenFileIsSkippedWithOneWarning) {
    VdirCalendarStore store(m_Vdir.root());
    auto events = Events(store, 2025, 3, 1, 2025, 3, 31, "work");
    EXPECT_FALSE(WithTitle(events, "Dentist").empty());
    EXPECT_FALSE(WithTitle(events, "Conference trip").empty());
    std::string expected =
        "[VdirCalendarStore] skipped a broken calendar file: " + (m_Vdir / "work" / "broken.ics").string();
    EXPECT_TRUE(m_Log.ContainsPrefix(Base::LogLevel::Warning, expected));
    // The second read goes through the same store with the file unchanged, so the number of
    // warnings must stay as it is. The broken file is still passed over, but without another
    // message.
    std::size_t warnings = m_Log.Messages(Base::LogLevel::Warning).size();
    Events(store, 2025, 3, 1, 2025, 3, 31, "work");
    EXPECT_EQ(m_Log.Messages(Base::LogLevel::Warning).size(), warnings) << "warned again for the same file";
}

// The contents are taken before the store is built, so its construction is covered as well as the
// queries. Comparing names together with text also catches files that were added, removed or
// renamed.
TEST_F(VdirFixtureRead, ReadingNeverTouchesTheFiles) {
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& name : m_Vdir.Files("work")) {
        before.emplace_back(name, ReadText(m_Vdir / "work" / name));
    }
    VdirCalendarStore store(m_Vdir.root());
    Events(store, 2024, 1, 1, 2026, 12, 31, "work");
    Calendars(store, false);
    std::vector<std::pair<std::string, std::string>> after;
    for (const std::string& name : m_Vdir.Files("work")) {
        after.emplace_back(name, ReadText(m_Vdir / "work" / name));
    }
    EXPECT_EQ(before, after);
}

TEST_F(VdirFixtureRead, BadRequestsAnswerClearly) {
    VdirCalendarStore store(m_Vdir.root());
    EXPECT_TRUE(Events(store, 2025, 3, 1, 2025, 3, 31, "no-such-calendar").empty());
    EXPECT_TRUE(m_Log.Contains(Base::LogLevel::Warning,
                               "[VdirCalendarStore.GetEventsJson] unknown calendar: no-such-calendar"));
    EXPECT_TRUE(Events(store, 2025, 3, 31, 2025, 3, 1, "work").empty()); // end before start
    // This start also lies after the end, which alone would give an empty answer as above; the
    // exception shows that an impossible date takes precedence over the wrong order.
    EXPECT_THROW(store.GetEventsJson(2025, 13, 1, 2025, 12, 31, "work"), Platform::Desktop::VdirError);
    // 30 February must be refused, not carried over to 2 March.
    EXPECT_THROW(store.GetEventsJson(2025, 2, 30, 2025, 3, 1, "work"), Platform::Desktop::VdirError);
    // Several calendars at once, comma separated.
    auto both = Events(store, 2025, 1, 1, 2025, 1, 1, "work,holidays");
    // The holiday comes from the second calendar named, so reading must go on past the comma.
    EXPECT_EQ(WithTitle(both, "New Year's Day").size(), 1u);
}

} // namespace
} // namespace Talvorn::Testing::Vdir
