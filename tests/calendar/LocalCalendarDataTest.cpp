/*
 * Checks LocalCalendarData through its public calls: its JSON text, its queries by day range, and
 * adding, replacing and deleting events. Many tests store a daily series, query one occurrence
 * back and hand it to DeleteEvent or ReplaceEvent, which cuts the stored series at that day.
 * Reminder calls are observed through a recording scheduler, and a fixed clock or an event context
 * is put in place where the result depends on one. These replacements go in through scoped
 * override objects, which have to stay alive while the calendar is being used.
 */
#include "calendar/LocalCalendarData.h"

#include "LocalCalendarFixtures.h"
#include "calendar/EventContext.h"
#include "calendar/ILocalNotificationScheduler.h"
#include "platform/Clock.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using namespace TalvornTest;
using Marrowgate::Json::Deserialize;
using Marrowgate::Json::Serialize;

namespace {

// Records what the local calendar asks of the reminder service, as "add:<id>" and "delete:<id>".
class RecordingScheduler final : public ILocalNotificationScheduler {
public:
    // Adds and deletes share one log, so a test can check their order relative to each other and
    // not just their number.
    void AddNewLocalNotifications(const EventData& event) override { log.push_back("add:" + event.id()); }
    void DeleteLocalNotifications(const EventData& event) override { log.push_back("delete:" + event.id()); }
    std::vector<std::string> log;
};

// An occurrence of the stored series as a query returns it.
EventData OccurrenceOn(const LocalCalendarData& data, int y, int m, int d) {
    // The range is a single day in local_000, so the caller must have stored exactly one event or
    // occurrence there.
    const EventList day = data.GetLocalEvents("local_000", PeriodParam(y, m, d, y, m, d));
    // EXPECT_EQ lets the function go on after a mismatch; at(0) then throws on an empty result
    // instead of reading past its end.
    EXPECT_EQ(day.size(), 1u);
    return day.events.at(0);
}

// The series must have a recurrence rule, as the result is dereferenced unchecked. A count of 0
// sets no limit: the hand-written file below has count 0 and no end date, and still repeats
// through June.
int64_t OccurrenceCount(const EventData& series) {
    return series.recurrenceRule()->recurrenceEnd()._occurrenceCount;
}

} // namespace

TEST(LocalCalendarDataTest, NewRecordAndItsExactJson) {
    const LocalCalendarData data;
    EXPECT_EQ(data.revision(), 0);
    // The comparison is on raw text, so the order of the fields, the spelling of the floats and
    // the missing whitespace are all part of what is checked. Renaming or reordering a serialized
    // member breaks this test.
    EXPECT_EQ(
        Serialize(data),
        "{\"m_Revision\":0,\"m_CalendarList\":{\"calendars\":[{\"_id\":\"local_000\",\"_title\":\"TALVORN\","
        "\"_allowModification\":true,\"_isHoliday\":false,\"_color\":{\"r\":0.77254903,\"g\":0.7921569,"
        "\"b\":0.9137255,\"a\":1}}]},\"m_EventList\":{\"events\":[]}}");
    EXPECT_TRUE(data.GetLocalCalendars().calendars.at(0).isLocal());
}

TEST(LocalCalendarDataTest, HandWrittenFileLoadsAndRoundTripsByteIdentically) {
    // The literal has no whitespace between tokens because the written text must equal it byte for
    // byte. Its colour parts 0.5, 0.25 and 1 are exact in binary, so they print back unchanged.
    const std::string file =
        R"({"m_Revision":17,"m_CalendarList":{"calendars":[{"_id":"local_000","_title":"TALVORN",)"
        R"("_allowModification":true,"_isHoliday":false,"_color":{"r":0.5,"g":0.25,"b":1,"a":1}}]},)"
        R"("m_EventList":{"events":[{"_id":"a1b2c3d4e5f6","_title":"早番","_start":"2024.06.01.09.00",)"
        R"("_end":"2024.06.01.17.30","_wholeday":false,"_calendarID":"local_000",)"
        R"("_location":"駅前店;BT=60;","_memo":"","_alarms":[{"_absoluteDate":"","_relativeOffset":-600}],)"
        R"("_recurrenceRules":[{"_frequency":1,"_interval":1,"_recurrenceEnd":{"_endDate":"",)"
        R"("_occurrenceCount":0},"_daysOfTheWeek":[],"_daysOfTheMonth":[],"_daysOfTheYear":[],)"
        R"("_monthsOfTheYear":[],"_weeksOfTheYear":[],"_firstDayOfTheWeek":2,"_setPositions":[]}]}]}})";
    const auto data = Deserialize<LocalCalendarData>(file);
    // Stops the test here if parsing failed, because the lines below dereference the result.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->revision(), 17);
    EXPECT_FLOAT_EQ(data->GetLocalCalendars().calendars.at(0)._color.g, 0.25f);
    // The list holds one stored event, not its repeats. The query below expands it: the weekly
    // rule with interval 1 steps seven days from 1 June, which gives 1, 8, 15, 22 and 29.
    ASSERT_EQ(data->eventList().size(), 1u);
    // The weekly series shows up on the page read from the file.
    EXPECT_EQ(
        StartDays(data->GetLocalEvents("local_000", PeriodParam(2024, 6, 1, 2024, 6, 30)).events),
        (std::vector<std::string>{"2024.06.01", "2024.06.08", "2024.06.15", "2024.06.22", "2024.06.29"}));
    const std::string written = Serialize(*data);
    EXPECT_EQ(written, file);
    EXPECT_EQ(Serialize(*Deserialize<LocalCalendarData>(written)), written);
}

TEST(LocalCalendarDataTest, QueriesKeepStoredOrderAndFilterByCalendarAndStart) {
    LocalCalendarData data;
    EventList list;
    // Stored first although it starts last, so that sorting the result by date would be noticed.
    list.AddEvent(MakeTimedEvent("late", 2024, 6, 20, 9, 10));
    list.AddEvent(MakeDailySeries("daily", 2024, 6, 18));
    list.AddEvent(MakeTimedEvent("other", 2024, 6, 19, 9, 10, "local_001"));
    // The builder puts start and end on the same day, so the end is moved to 06:00 on the 19th.
    // The event then starts before the queried range but reaches into it.
    EventData overnight = MakeTimedEvent("night", 2024, 6, 18, 22, 0);
    Period p = overnight.period();
    p.endDay = 19;
    p.endHour = 6;
    overnight.SetupDate(p);
    list.AddEvent(overnight);
    list.AddEvent(MakeTimedEvent("early", 2024, 6, 1, 9, 10));
    data.SetEventList(list);

    const EventList all = data.GetLocalEvents("local_000", PeriodParam(2024, 6, 19, 2024, 6, 20));
    std::vector<std::string> ids;
    for (const EventData& event : all.events) {
        // For a start text of "2024.06.20.09.00", substr(8, 2) is the day, "20". SeriesId strips
        // the part of the identifier that differs between occurrences, so the expected values can
        // be fixed.
        ids.push_back(SeriesId(event) + "@" + event.startText().substr(8, 2));
    }
    // "late" keeps its stored place before the earlier days, and both occurrences of the series
    // stand where the series is stored. "other" belongs to another calendar and "early" ended
    // before the range.
    EXPECT_EQ(ids, (std::vector<std::string>{"late@20", "daily@19", "daily@20", "night@18"}));

    const EventList byStart = data.GetLocalEventsByStart("local_000", PeriodParam(2024, 6, 19, 2024, 6, 20));
    ids.clear();
    for (const EventData& event : byStart.events) {
        ids.push_back(SeriesId(event) + "@" + event.startText().substr(8, 2));
    }
    // Only events that start inside the range count here, so the night event of the 18th drops
    // out.
    EXPECT_EQ(ids, (std::vector<std::string>{"late@20", "daily@19", "daily@20"}));
    EXPECT_EQ(data.GetLocalEvents("local_001", PeriodParam(2024, 6, 19, 2024, 6, 19)).size(), 1u);
}

// The series runs daily from 1 June. Deleting the occurrence of the 10th sets its end to 23:59 on
// the 9th, which leaves nine occurrences and removes the ones after the 10th as well.
TEST(LocalCalendarDataTest, DeletingALaterOccurrenceEndsTheSeriesTheDayBefore) {
    auto scheduler = std::make_shared<RecordingScheduler>();
    ScopedLocalNotificationSchedulerOverride scoped(scheduler);
    LocalCalendarData data;
    EventData series = MakeDailySeries("series000001", 2024, 6, 1);
    RecurrenceRule rule = *series.recurrenceRule();
    rule.SetRecurrenceEnd(RecurrenceEnd(40)); // a count, dropped by the split
    series.SetRecurrenceRule(rule);
    data.AddNewEvent(series);

    data.DeleteEvent(OccurrenceOn(data, 2024, 6, 10));

    ASSERT_EQ(data.eventList().size(), 1u);
    // Refers into the calendar's own list, so nothing may change the calendar while this reference
    // is in use.
    const EventData& stored = data.eventList().events[0];
    EXPECT_EQ(stored.recurrenceRule()->recurrenceEnd()._endDate, "2024.06.09.23.59");
    EXPECT_EQ(OccurrenceCount(stored), 0);
    const EventList june = data.GetLocalEvents("local_000", PeriodParam(2024, 6, 1, 2024, 6, 30));
    ASSERT_EQ(june.size(), 9u);
    EXPECT_EQ(june.events.back().startText(), "2024.06.09.09.00");
    EXPECT_TRUE(scheduler->log.empty()); // no alarms, no reminders
}

TEST(LocalCalendarDataTest, DeletingTheFirstOccurrenceDeletesTheWholeSeries) {
    auto scheduler = std::make_shared<RecordingScheduler>();
    ScopedLocalNotificationSchedulerOverride scoped(scheduler);
    LocalCalendarData data;
    data.AddNewEvent(MakeDailySeries("series000001", 2024, 6, 1));
    data.AddNewEvent(MakeTimedEvent("keep00000001", 2024, 6, 1, 12, 13));

    const EventList day = data.GetLocalEvents("local_000", PeriodParam(2024, 6, 1, 2024, 6, 1));
    // An ASSERT, because day.events is indexed right below.
    ASSERT_EQ(day.size(), 2u);
    EXPECT_EQ(day.events[0].id(), "series000001"); // the first occurrence carries the series' own id
    data.DeleteEvent(day.events[0]);

    ASSERT_EQ(data.eventList().size(), 1u);
    EXPECT_EQ(data.eventList().events[0].id(), "keep00000001");
    // Neither add is logged, as the events have no alarms, but removing a whole stored event
    // withdraws its reminders even so. Cutting a series short, as in the test above, logged
    // nothing.
    EXPECT_EQ(scheduler->log, std::vector<std::string>{"delete:series000001"});
}

TEST(LocalCalendarDataTest, EditingALaterOccurrenceSplitsTheSeries) {
    LocalCalendarData data;
    data.AddNewEvent(MakeDailySeries("series000001", 2024, 6, 1));
    // ReplaceEvent needs the occurrence as it was shown as well as the edited one, so this copy
    // stays unchanged.
    const EventData shown = OccurrenceOn(data, 2024, 6, 10);
    EventData edited = shown;
    edited.SetTitle("new title");

    data.ReplaceEvent(shown, edited);

    ASSERT_EQ(data.eventList().size(), 2u);
    // Both references are taken after ReplaceEvent, since adding the second event to the list
    // could move its elements.
    const EventData& old = data.eventList().events[0];
    const EventData& following = data.eventList().events[1];
    EXPECT_EQ(old.recurrenceRule()->recurrenceEnd()._endDate, "2024.06.09.23.59");
    EXPECT_EQ(old.title(), "title series000001");
    EXPECT_EQ(following.title(), "new title");
    EXPECT_EQ(following.startText(), "2024.06.10.09.00");
    // The part split off is an event of its own and must not share an identifier with the old
    // series, or later edits could not tell the two apart.
    EXPECT_EQ(following.id().size(), 12u);
    EXPECT_NE(following.id(), "series000001");
    // The new series takes over the daily rule without an end date, so it goes on from the 10th
    // while the old one stops on the 9th.
    EXPECT_TRUE(following.recurrenceRule()->IsEqual(RecurrenceRule(RecurrenceRule::FREQUENCY_DAILY, 1)));

    // The range lies across the cut: the 8th and 9th come from the old series, the 10th to 12th
    // from the new one, with no day missing or doubled.
    const EventList june = data.GetLocalEvents("local_000", PeriodParam(2024, 6, 8, 2024, 6, 12));
    std::vector<std::string> titles;
    for (const EventData& event : june.events) {
        titles.push_back(event.startText().substr(8, 2) + " " + event.title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"08 title series000001", "09 title series000001",
                                                "10 new title", "11 new title", "12 new title"}));
}

TEST(LocalCalendarDataTest, MovingAnOccurrenceLaterTakesItOutOfTheOldSeries) {
    LocalCalendarData data;
    data.AddNewEvent(MakeDailySeries("series000001", 2024, 6, 1));
    const EventData shown = OccurrenceOn(data, 2024, 6, 10);
    EventData moved = shown;
    // Moves the occurrence from the 10th to the 12th, still from 09:00 to 10:00.
    moved.SetupDate(Period(2024, 6, 12, 9, 0, 10, 0));

    data.ReplaceEvent(shown, moved);

    // The old series ends before the occurrence that was edited, so it does not stay behind on the 10th.
    EXPECT_EQ(data.eventList().events[0].recurrenceRule()->recurrenceEnd()._endDate, "2024.06.09.23.59");
    // The 10th and 11th fall in the gap between the old series, which ends on the 9th, and the new
    // one, which starts on the 12th.
    EXPECT_TRUE(data.GetLocalEvents("local_000", PeriodParam(2024, 6, 10, 2024, 6, 11)).empty());
    EXPECT_EQ(data.GetLocalEvents("local_000", PeriodParam(2024, 6, 12, 2024, 6, 12)).size(), 1u);
}

TEST(LocalCalendarDataTest, SplitsWhenTheSeriesIsGone) {
    LocalCalendarData data;
    data.AddNewEvent(MakeDailySeries("series000001", 2024, 6, 1));
    // A copy taken while the series still exists; once the list is emptied it names a series that
    // can no longer be found.
    const EventData shown = OccurrenceOn(data, 2024, 6, 10);
    data.SetEventList(EventList());

    data.DeleteEvent(shown);
    EXPECT_TRUE(data.eventList().empty());

    EventData edited = shown;
    edited.SetTitle("kept anyway");
    // With no series left to cut, the edit is still stored as an event and not lost.
    data.ReplaceEvent(shown, edited);
    ASSERT_EQ(data.eventList().size(), 1u);
    EXPECT_EQ(data.eventList().events[0].title(), "kept anyway");
}

TEST(LocalCalendarDataTest, RemindersFollowAddsEditsAndDeletes) {
    auto scheduler = std::make_shared<RecordingScheduler>();
    ScopedLocalNotificationSchedulerOverride schedulerScope(scheduler);
    // Reminders of a series are scheduled from today on, so today is pinned to 1 June 2024; with
    // the real clock the count of occurrences below would change from day to day.
    auto clock =
        std::make_shared<Talvorn::Platform::FixedClock>(Talvorn::Platform::DateTime(2024, 6, 1, 8, 0));
    Talvorn::Platform::ScopedClockOverride clockScope(clock);
    LocalCalendarData data;

    EventData plain = MakeTimedEvent("plain0000001", 2024, 6, 3, 9, 10);
    plain.SetAlarms({Alarm(-600)});
    data.AddNewEvent(plain);
    EXPECT_EQ(scheduler->log, std::vector<std::string>{"add:plain0000001"});

    scheduler->log.clear();
    // Despite the builder's name this series is weekly, as the frequency argument overrides the
    // daily default. It starts before the fixed today, so its first occurrence on 29 May gets no
    // reminder.
    EventData weekly = MakeDailySeries("weekly000001", 2024, 5, 29, RecurrenceRule::FREQUENCY_WEEKLY);
    weekly.SetAlarms({Alarm(-600)});
    data.AddNewEvent(weekly);
    // Scheduled itself, then the refresh: withdrawn and scheduled per occurrence from today to two months on.
    ASSERT_GE(scheduler->log.size(), 3u);
    EXPECT_EQ(scheduler->log[0], "add:weekly000001");
    EXPECT_EQ(scheduler->log[1], "delete:weekly000001");
    // Leaves out the two entries checked above. What remains is 5, 12, 19 and 26 June and 3, 10,
    // 17, 24 and 31 July; the next, 7 August, is more than two months on.
    const std::size_t occurrences = scheduler->log.size() - 2;
    EXPECT_EQ(occurrences, 9u); // 5 Jun ... 31 Jul

    scheduler->log.clear();
    EventData edited = plain;
    edited.SetTitle("renamed");
    data.ReplaceEvent(plain, edited);
    // The old reminder goes before the new one is added, as both carry the same identifier. The
    // weekly series is left alone when a plain event is edited.
    EXPECT_EQ(scheduler->log, (std::vector<std::string>{"delete:plain0000001", "add:plain0000001"}));

    scheduler->log.clear();
    data.DeleteEvent(edited);
    EXPECT_EQ(scheduler->log, std::vector<std::string>{"delete:plain0000001"});
    EXPECT_EQ(data.GetAllRecurrenceEventsWithNotification().size(), 1u);
}

namespace {

// Marks events whose id starts with "shift" as stamped shifts.
class ShiftContext final : public IEventContext {
public:
    std::optional<int> GetOwnColorId(const EventData&) const override { return std::nullopt; }
    int GetColorPriority(int) const override { return 0; }
    // substr shortens to what is there, so an identifier of fewer than five characters simply does
    // not match.
    bool IsMarkedAsShift(std::string_view id) const override { return id.substr(0, 5) == "shift"; }
    bool IsWorkplaceName(std::string_view) const override { return false; }
    std::string GetCalendarTitle(std::string_view) const override { return {}; }
    DisplayOrderOfEvents GetDisplayOrderOfEvents() const override { return DisplayOrderOfEvents::START_TIME; }
};

} // namespace

TEST(LocalCalendarDataTest, HasDisplayEventCountsANightShiftOnItsStartDayOnlyWhenAsked) {
    ScopedEventContextOverride context(std::make_shared<ShiftContext>());
    LocalCalendarData data;
    EventData night = MakeTimedEvent("shift0000001", 2024, 6, 10, 22, 0);
    Period p = night.period();
    // The shift runs from 22:00 on the 10th to 06:00 on the 11th.
    p.endDay = 11;
    p.endHour = 6;
    night.SetupDate(p);
    data.AddNewEvent(night);
    data.AddNewEvent(MakeDailySeries("daily0000001", 2024, 6, 20));

    struct Case {
        int day;
        bool oneDay;
        bool shown;
    };
    // The 11th shows the difference: the shift reaches into it, but with oneDay set it counts on
    // the 10th alone. The 12th lies between shift and series, the 19th just before the series, and
    // the 20th and 25th are its first and a later occurrence.
    const Case cases[] = {{10, true, true},   {11, true, false}, {10, false, true}, {11, false, true},
                          {12, false, false}, {19, true, false}, {20, true, true},  {25, false, true}};
    for (const Case& c : cases) {
        // 13:00 lies outside the hours of both events, so the day alone has to decide.
        EXPECT_EQ(
            data.HasDisplayEvent("local_000", Talvorn::Platform::DateTime(2024, 6, c.day, 13, 0), c.oneDay),
            c.shown)
            << "day " << c.day << " oneDay " << c.oneDay;
    }
    EXPECT_FALSE(data.HasDisplayEvent("local_001", Talvorn::Platform::DateTime(2024, 6, 10), true));
}
