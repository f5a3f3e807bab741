// Round trips through real files: what the app saves is read back unchanged, changes and deletes reach
// the right event, and repeating events split or shrink as "this and following" asks.

#include "VdirTestSupport.h"
#include "calendar/RecurrenceEnd.h"

#include <gmock/gmock.h>

namespace Talvorn::Testing::Vdir {
namespace {

using Marrowgate::Data::Alarm;
using Marrowgate::Data::RecurrenceEnd;
using Marrowgate::Data::RecurrenceRule;
using Platform::Desktop::VdirCalendarStore;
using Platform::Desktop::VdirError;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Fixture with two empty calendars in a temporary directory. The tests build an event, hand it to
// the store as JSON, list a range of days again and compare what comes back, often together with
// the files on disk. To change or delete something, a test passes the event just as the store
// listed it, since that copy identifies the occurrence.
class VdirRoundTrip : public ::testing::Test {
protected:
    VdirRoundTrip() {
        m_Vdir.AddCalendar("personal", "Personal");
        m_Vdir.AddCalendar("shifts", "Shifts");
    }

    // A weekly 07:00-15:30 shift from Monday 2 June 2025, ending with 30 June (5 occurrences).
    EventData WeeklyShift() {
        EventData event = MakeEvent("personal", "Early shift", "2025.06.02.07.00", "2025.06.02.15.30");
        RecurrenceRule rule(RecurrenceRule::FREQUENCY_WEEKLY, 1);
        // 30 June is a Monday and the last day counts, so the series falls on 2, 9, 16, 23 and 30
        // June.
        rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2025, 6, 30));
        event.SetRecurrenceRule(rule);
        return event;
    }
    // The range runs on to 31 July on purpose: an occurrence that wrongly outlives the series' end
    // on 30 June would show up in the counts.
    std::vector<EventData> June(const std::string& calendar = "personal") {
        return Events(m_Store, 2025, 6, 1, 2025, 7, 31, calendar);
    }

    // The store is declared last because it needs the directory's root when it is built; it is
    // also destroyed first, while the directory and the time zone are still in place.
    TestVdir m_Vdir;
    ScopedTimeZone m_Zone{"Europe/Berlin"};
    VdirCalendarStore m_Store{m_Vdir.root()};
};

TEST_F(VdirRoundTrip, SavedEventReadsBackWithEveryField) {
    EventData event = MakeEvent("personal", "Night shift", "2025.06.03.22.00", "2025.06.04.06.00");
    // The break time travels inside the raw location text; BT=45 is what the 45 minutes at the end
    // of the test are read from.
    event.SetLocationRawData("Main store;BT=45;");
    event.SetMemo("Keys at the desk\nSecond line");
    event.SetAlarms({Alarm(-3600), Alarm(0)});
    std::string id = m_Store.SaveNewEvent(ToJson(event));
    EXPECT_FALSE(id.empty());
    // The returned id is also the file's name, which later tests rely on to find the file. The
    // displayname file comes from the fixture's AddCalendar.
    EXPECT_THAT(m_Vdir.Files("personal"), UnorderedElementsAre("displayname", id + ".ics"));

    auto events = Events(m_Store, 2025, 6, 4, 2025, 6, 4, "personal"); // the overnight end day finds it
    ASSERT_EQ(events.size(), 1u);
    // The expected event is the one sent plus the id the store returned, so the comparison covers
    // the title, times, memo, location and alarms in one go.
    EventData expected = event;
    expected.SetId(id);
    EXPECT_TRUE(events[0].IsEqual(expected)) << ToJson(events[0]);
    EXPECT_EQ(events[0].breakTimeMinutes(), 45);
}

TEST_F(VdirRoundTrip, WholeDayAndRepeatingRulesReadBack) {
    struct Case {
        const char* title;
        RecurrenceRule rule;
        bool wholeday;
    };
    RecurrenceRule monthlyByDow(RecurrenceRule::FREQUENCY_MONTHLY, 1);
    monthlyByDow._daysOfTheWeek = {Marrowgate::Data::RecurrenceDayOfWeek(2, 1)}; // first Monday
    RecurrenceRule counted(RecurrenceRule::FREQUENCY_DAILY, 1);
    // An end given as a count: three daily occurrences cover 2, 3 and 4 June, so the query from 5
    // June on must find none.
    counted.SetRecurrenceEnd(RecurrenceEnd(3));
    RecurrenceRule biWeekly(RecurrenceRule::FREQUENCY_WEEKLY, 2);
    RecurrenceRule yearly(RecurrenceRule::FREQUENCY_YEARLY, 1);
    yearly.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(2030, 12, 31));
    // All four series stay in the same calendar and start on 2 June, so each lookup below filters
    // by title.
    for (const Case& c : {Case{"monthly", monthlyByDow, false}, Case{"counted", counted, false},
                          Case{"biweekly", biWeekly, true}, Case{"yearly", yearly, true}}) {
        // The whole-day cases run from 2 to 3 June with both days included, so each occurrence is
        // two days long.
        EventData event = c.wholeday
                              ? MakeEvent("personal", c.title, "2025.06.02.00.00", "2025.06.03.00.00", true)
                              : MakeEvent("personal", c.title, "2025.06.02.09.00", "2025.06.02.10.00");
        event.SetRecurrenceRule(c.rule);
        std::string id = m_Store.SaveNewEvent(ToJson(event));
        auto first = WithTitle(Events(m_Store, 2025, 6, 2, 2025, 6, 2, "personal"), c.title);
        ASSERT_EQ(first.size(), 1u) << c.title;
        EXPECT_EQ(first[0].id(), id);
        EXPECT_EQ(first[0].endText(), event.endText()) << c.title;
        // Fatal on purpose, because the next line dereferences the rule.
        ASSERT_NE(first[0].recurrenceRule(), nullptr) << c.title;
        // Compares the complete rule, so a lost interval, weekday or end fails here even where the
        // first occurrence looks right.
        EXPECT_TRUE(first[0].recurrenceRule()->IsEqual(c.rule)) << c.title << ": " << ToJson(first[0]);
    }
    auto july = Events(m_Store, 2025, 7, 1, 2025, 7, 31, "personal");
    // 2 June is the first Monday of its month, and the rule must follow the weekday, not the date:
    // in July that is the 7th.
    EXPECT_THAT(Starts(WithTitle(july, "monthly")), ElementsAre("2025.07.07.09.00"));
    EXPECT_TRUE(WithTitle(Events(m_Store, 2025, 6, 5, 2025, 6, 30, "personal"), "counted").empty());
    // The two-day occurrence of 30 June reaches into July.
    EXPECT_THAT(Starts(WithTitle(july, "biweekly")),
                ElementsAre("2025.06.30.00.00", "2025.07.14.00.00", "2025.07.28.00.00"));
    // The range holds two anniversaries, 2 June 2030 and 2 June 2031. The rule ends with 2030, so
    // only the first may appear.
    EXPECT_THAT(Starts(WithTitle(Events(m_Store, 2030, 6, 1, 2031, 6, 30, "personal"), "yearly")),
                ElementsAre("2030.06.02.00.00"));
}

TEST_F(VdirRoundTrip, ChangedEventReplacesTheOldOne) {
    EventData event = MakeEvent("personal", "Doctor", "2025.06.10.09.00", "2025.06.10.09.30");
    std::string id = m_Store.SaveNewEvent(ToJson(event));
    EventData previous = Events(m_Store, 2025, 6, 10, 2025, 6, 10, "personal").at(0);
    EventData modified = previous;
    modified.SetTitle("Doctor (moved)");
    modified.ChangeStartDate(2025, 6, 12);
    modified.ChangeEndDate(2025, 6, 12);
    // Changing the hour keeps the minutes, so 09:00-09:30 becomes 14:00-15:30.
    modified.ChangeStartHour(14);
    modified.ChangeEndHour(15);
    modified.SetAlarms({Alarm(-900)});
    m_Store.SaveModifiedEvent(ToJson(previous), ToJson(modified), false);

    // The old day must be empty: the change moves the event instead of leaving a copy behind.
    EXPECT_TRUE(Events(m_Store, 2025, 6, 10, 2025, 6, 10, "personal").empty());
    auto moved = Events(m_Store, 2025, 6, 12, 2025, 6, 12, "personal");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].IsEqual(modified)) << ToJson(moved[0]);
    // The id and the number of files stay the same, so the file was rewritten in place. The
    // sequence number in it rises to 1 with this first change.
    EXPECT_EQ(moved[0].id(), id);
    EXPECT_EQ(m_Vdir.IcsFiles("personal").size(), 1u);
    EXPECT_NE(ReadText(m_Vdir / "personal" / (id + ".ics")).find("SEQUENCE:1"), std::string::npos);
}

TEST_F(VdirRoundTrip, ChangeToAnotherCalendarMovesTheFile) {
    std::string id =
        m_Store.SaveNewEvent(ToJson(MakeEvent("personal", "Swap", "2025.06.10.09.00", "2025.06.10.17.00")));
    EventData previous = Events(m_Store, 2025, 6, 10, 2025, 6, 10, "personal").at(0);
    EventData modified = previous;
    // Only the modified copy names the new calendar. The previous one still says "personal", which
    // tells the store where the old file is.
    modified.SetCalendarID("shifts");
    m_Store.SaveModifiedEvent(ToJson(previous), ToJson(modified), false);
    // Without this removal the event would exist in both calendars under the same id.
    EXPECT_TRUE(m_Vdir.IcsFiles("personal").empty());
    auto moved = Events(m_Store, 2025, 6, 10, 2025, 6, 10, "shifts");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].id(), id); // the UID travels with the event
    EXPECT_EQ(moved[0].calendarID(), "shifts");
}

TEST_F(VdirRoundTrip, ThisAndFollowingChangeSplitsTheSeries) {
    m_Store.SaveNewEvent(ToJson(WeeklyShift()));
    auto before = June();
    ASSERT_EQ(before.size(), 5u);
    EventData previous = before[2]; // 16 June
    EventData modified = previous;
    modified.SetTitle("Late shift");
    modified.ChangeStartHour(14);
    modified.ChangeEndHour(22);
    // With true, the change applies from 16 June onwards, and the store has to divide the series
    // into two.
    m_Store.SaveModifiedEvent(ToJson(previous), ToJson(modified), true);

    auto after = June();
    EXPECT_THAT(Starts(WithTitle(after, "Early shift")), ElementsAre("2025.06.02.07.00", "2025.06.09.07.00"));
    auto late = WithTitle(after, "Late shift");
    // The new series takes over the old end, so it still stops at 30 June, on the Mondays that the
    // old one gave up.
    EXPECT_THAT(Starts(late), ElementsAre("2025.06.16.14.00", "2025.06.23.14.00", "2025.06.30.14.00"));
    ASSERT_EQ(late.size(), 3u);
    // The shift ended at 15:30 and only its hour was changed, hence 22:30.
    EXPECT_EQ(late[0].endText(), "2025.06.16.22.30");
    // 16 June is now the first occurrence of its own series, no longer a repeat within the old
    // one.
    EXPECT_FALSE(late[0].IsRepeatInstance());
    EXPECT_NE(late[0].id(), before[0].id()); // a new series
    ASSERT_NE(WithTitle(after, "Early shift")[0].recurrenceRule(), nullptr);
    // The old series is cut at the last minute of the day before the split, so 9 June stays and 16
    // June cannot appear twice.
    EXPECT_EQ(WithTitle(after, "Early shift")[0].recurrenceRule()->recurrenceEnd()._endDate,
              "2025.06.15.23.59");
    EXPECT_EQ(m_Vdir.IcsFiles("personal").size(), 2u);
}

TEST_F(VdirRoundTrip, ThisOccurrenceOnlyChangeLeavesTheOthers) {
    m_Store.SaveNewEvent(ToJson(WeeklyShift()));
    EventData previous = June()[1]; // 9 June
    EventData modified = previous;
    modified.SetTitle("Swapped shift");
    // Only the start moves; the shift still ends at 15:30.
    modified.ChangeStartHour(8);
    m_Store.SaveModifiedEvent(ToJson(previous), ToJson(modified), false);
    auto after = June();
    // 9 June must be missing under the old title, otherwise the changed occurrence would be listed
    // next to the original.
    EXPECT_THAT(Starts(WithTitle(after, "Early shift")),
                ElementsAre("2025.06.02.07.00", "2025.06.16.07.00", "2025.06.23.07.00", "2025.06.30.07.00"));
    auto swapped = WithTitle(after, "Swapped shift");
    ASSERT_EQ(swapped.size(), 1u);
    EXPECT_EQ(swapped[0].startText(), "2025.06.09.08.00");
    EXPECT_EQ(swapped[0].id(), previous.id()); // the same occurrence, found again by its identifier

    // Changing it once more edits the same instance instead of adding another one.
    EventData again = swapped[0];
    again.SetTitle("Swapped twice");
    m_Store.SaveModifiedEvent(ToJson(swapped[0]), ToJson(again), false);
    after = June();
    // Still five: four untouched occurrences and the one edited twice. A sixth would mean the
    // second save had added an instance.
    EXPECT_EQ(after.size(), 5u);
    EXPECT_EQ(WithTitle(after, "Swapped twice").size(), 1u);
}

TEST_F(VdirRoundTrip, SeriesMadeSingleDropsItsChangedInstances) {
    m_Store.SaveNewEvent(ToJson(WeeklyShift()));
    EventData second = June()[1];
    EventData moved = second;
    moved.ChangeStartHour(9);
    // Stores 9 June as a changed instance, starting at 09:00 instead of 07:00. This is the
    // leftover that the next save has to clear away.
    m_Store.SaveModifiedEvent(ToJson(second), ToJson(moved), false);
    EventData first = June()[0];
    EventData single = first;
    single.ClearRecurrenceRules();
    // Saving the first occurrence without a rule, for all that follow as well, turns the series
    // into a single event. Only 2 June may remain, without the instance that was changed
    // separately.
    m_Store.SaveModifiedEvent(ToJson(first), ToJson(single), true);
    auto after = June();
    ASSERT_EQ(after.size(), 1u) << "the moved instance outlived its series";
    EXPECT_EQ(after[0].startText(), "2025.06.02.07.00");
    EXPECT_FALSE(after[0].hasRecurrenceRules());
}

TEST_F(VdirRoundTrip, DeleteHonoursAlsoFuture) {
    struct Case {
        const char* name;
        // Position among the five listed Mondays, so 2 stands for 16 June.
        std::size_t index;
        bool alsoFuture;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"this occurrence only",
         2,
         false,
         {"2025.06.02.07.00", "2025.06.09.07.00", "2025.06.23.07.00", "2025.06.30.07.00"}},
        {"this and following", 2, true, {"2025.06.02.07.00", "2025.06.09.07.00"}},
        {"the first stands for the series", 0, true, {}},
        {"the first without also future is still the series", 0, false, {}},
    };
    // Each case gets a directory and store of its own, because a delete in one would change the
    // five occurrences the next one starts from.
    for (const Case& c : cases) {
        TestVdir vdir;
        vdir.AddCalendar("personal");
        VdirCalendarStore store(vdir.root());
        EventData shift = WeeklyShift();
        store.SaveNewEvent(ToJson(shift));
        auto before = Events(store, 2025, 6, 1, 2025, 7, 31, "personal");
        ASSERT_EQ(before.size(), 5u);
        store.DeleteEvent(ToJson(before[c.index]), c.alsoFuture);
        EXPECT_EQ(Starts(Events(store, 2025, 6, 1, 2025, 7, 31, "personal")), c.left) << c.name;
        // A shortened series stays in its one file, whether it lost a single day or its tail. The
        // file disappears only when no occurrence is left.
        EXPECT_EQ(vdir.IcsFiles("personal").size(), c.left.empty() ? 0u : 1u) << c.name;
    }
}

TEST_F(VdirRoundTrip, DeleteOfPlainEventRemovesOnlyItsFile) {
    std::string keep =
        m_Store.SaveNewEvent(ToJson(MakeEvent("personal", "Keep", "2025.06.10.09.00", "2025.06.10.10.00")));
    m_Store.SaveNewEvent(ToJson(MakeEvent("personal", "Drop", "2025.06.10.11.00", "2025.06.10.12.00")));
    // Both events lie on the same day, so the title picks the one to delete.
    EventData drop = WithTitle(Events(m_Store, 2025, 6, 10, 2025, 6, 10, "personal"), "Drop").at(0);
    m_Store.DeleteEvent(ToJson(drop), false);
    EXPECT_THAT(m_Vdir.IcsFiles("personal"), ElementsAre(keep + ".ics"));
    // Deleting what is already gone (a sync removed it) is not an error.
    EXPECT_NO_THROW(m_Store.DeleteEvent(ToJson(drop), false));
}

TEST_F(VdirRoundTrip, InvalidWritesThrowAndWriteNothing) {
    m_Vdir.AddCalendar("subscribed");
    // A file named "readonly" in the calendar's directory is what makes the store refuse to write
    // there.
    WriteText(m_Vdir / "subscribed" / "readonly", "");
    EventData good = MakeEvent("personal", "x", "2025.06.10.09.00", "2025.06.10.10.00");
    EventData readOnly = good;
    readOnly.SetCalendarID("subscribed");
    EventData unknown = good;
    // This id matches no calendar and contains a step to the parent directory; it must be refused
    // like any other unknown name.
    unknown.SetCalendarID("../personal");
    EventData noStart = good;
    // An empty period leaves the event without a start.
    noStart.SetupDate(Marrowgate::Data::Period());
    struct Case {
        const char* name;
        std::string json;
    };
    // The JSON cases differ: one breaks off after a key, while "null" is well-formed but holds no
    // event. Both must end in the same error type as the calendar faults.
    for (const Case& c :
         {Case{"read-only calendar", ToJson(readOnly)}, Case{"unknown calendar", ToJson(unknown)},
          Case{"malformed JSON", "{\"_id\": "}, Case{"null", "null"}, Case{"no start", ToJson(noStart)}}) {
        EXPECT_THROW(m_Store.SaveNewEvent(c.json), VdirError) << c.name;
    }
    // Checked after all five attempts, so a file left behind by any of them fails the test.
    EXPECT_TRUE(m_Vdir.IcsFiles("personal").empty());
    EXPECT_TRUE(m_Vdir.IcsFiles("subscribed").empty());

    EventData missing = good;
    // Changing an event that was never saved is an error and must not create it, unlike a delete,
    // which accepts that the event is gone.
    missing.SetId("never-saved");
    EXPECT_THROW(m_Store.SaveModifiedEvent(ToJson(missing), ToJson(missing), false), VdirError);
}

} // namespace
} // namespace Talvorn::Testing::Vdir
