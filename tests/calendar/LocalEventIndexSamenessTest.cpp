// The day index must give exactly the answers of the plain walk over every stored event.

#include "LocalCalendarFixtures.h"
#include "calendar/LocalCalendarData.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using namespace TalvornTest;

namespace {

// Identifiers of occurrences carry a fresh random suffix per query; compare what they stand for.
std::vector<std::string> Shape(const EventList& list) {
    std::vector<std::string> shape;
    for (const EventData& event : list.events) {
        // The "/RID" mark records whether an event came back as a repeat instance, so two answers
        // that differ only in that are not taken as equal. Order counts too, since the strings are
        // compared as a list.
        shape.push_back(SeriesId(event) + (event.IsRepeatInstance() ? "/RID " : " ") + event.startText() +
                        " " + event.endText() + " " + event.title());
    }
    return shape;
}

// Builds 1500 events over three years with a mix of shapes: long, ending at midnight, whole-day,
// recurring and unreadable. The seed fixes the random sequence, so a failure can be repeated.
LocalCalendarData MakeMixedCalendar(unsigned seed) {
    std::mt19937 random(seed);
    // Gives 0 to n - 1 and needs n above zero. The remainder is taken on unsigned values, so it
    // cannot be negative.
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    EventList list;
    for (int i = 0; i < 1500; ++i) {
        const int y = 2023 + below(3);
        const int m = 1 + below(12);
        // Days stop at 28, so each date exists in any month, February included.
        const int d = 1 + below(28);
        // About one event in ten goes to the second calendar. The end hour 0 is a placeholder that
        // most branches below replace.
        EventData event = MakeTimedEvent("e" + std::to_string(i), y, m, d, below(20), 0,
                                         below(10) == 0 ? "local_001" : "local_000");
        Period p = event.period();
        const int kind = below(20);
        if (kind == 0) { // very long
            // The event now spans about a year, so it has to be found from days far away from its
            // start.
            p.endYear = y + 1;
        } else if (kind == 1) { // ends at 24:00 on a later day
            p.endDay = std::min(d + 1, 28);
            p.endHour = 0;
        } else if (kind == 2) { // whole days
            p.wholeday = true;
            p.endDay = std::min(d + below(3), 28);
        } else {
            // The start hour is at most 19 and at most 3 hours are added, so the event ends by
            // 22:00 on its own day.
            p.endHour = std::min(p.startHour + 1 + below(3), 23);
        }
        event.SetupDate(p);
        // About one event in eight recurs, with a frequency of 0 to 3 and an interval of 1 or 2.
        if (below(8) == 0) {
            RecurrenceRule rule(below(4), 1 + below(2));
            if (rule._frequency == RecurrenceRule::FREQUENCY_MONTHLY && below(2) == 0) {
                rule._daysOfTheWeek.push_back(RecurrenceDayOfWeek(1 + below(7), 1 + below(5)));
            }
            if (below(2) == 0) {
                // The end is drawn without looking at the start, so it can fall before the first
                // day of the series; index and plain walk must agree on that too.
                rule.SetRecurrenceEnd(RecurrenceEnd::FromLastDay(y + below(2), 1 + below(12), 1 + below(28)));
            }
            event.SetRecurrenceRule(rule);
        }
        if (below(50) == 0) { // unreadable times
            // Replaces the whole event, rule included. A start of "x" is no date, which leaves an
            // event without a usable day that both ways of querying must treat alike.
            event = *Marrowgate::Json::Deserialize<EventData>(
                "{\"_id\":\"bad" + std::to_string(i) + "\",\"_start\":\"x\",\"_calendarID\":\"local_000\"}");
        }
        list.AddEvent(event);
    }
    LocalCalendarData data;
    data.SetEventList(list);
    return data;
}

} // namespace

TEST(LocalEventIndexSamenessTest, IndexedQueriesEqualThePlainWalk) {
    const LocalCalendarData data = MakeMixedCalendar(7);
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        // Ranges begin between 1 November 2022 and May 2026, while the events start in 2023 to
        // 2025. Some queries therefore lie before all events or after the last start.
        const int64_t first = DateTime(2022, 11, 1).DayNumber() + static_cast<int64_t>(random() % 1300);
        // Every third range is a single day; the others reach up to 59 days further.
        const int64_t length = i % 3 == 0 ? 0 : static_cast<int64_t>(random() % 60);
        const DateTime a = DateTime::FromDayNumber(first);
        const DateTime b = DateTime::FromDayNumber(first + length);
        const PeriodParam range(a.Year(), a.Month(), a.Day(), b.Year(), b.Month(), b.Day());
        for (const char* calendar : {"local_000", "local_001"}) {
            // The last argument of the plain walk selects the rule: false matches GetLocalEvents,
            // which takes what overlaps the range, and true matches GetLocalEventsByStart.
            ASSERT_EQ(Shape(data.GetLocalEvents(calendar, range)),
                      Shape(data.GetLocalEventsWithoutIndex(calendar, range, false)))
                << a << " " << b;
            ASSERT_EQ(Shape(data.GetLocalEventsByStart(calendar, range)),
                      Shape(data.GetLocalEventsWithoutIndex(calendar, range, true)))
                << a << " " << b;
        }
    }
}

TEST(LocalEventIndexSamenessTest, IndexFollowsEveryChange) {
    LocalCalendarData data;
    data.AddNewEvent(MakeDailySeries("series000001", 2024, 6, 1));
    const PeriodParam june(2024, 6, 1, 2024, 6, 30);
    // The queries between the changes matter: an index built here and not updated afterwards would
    // answer the next query with the old count.
    EXPECT_EQ(data.GetLocalEvents("local_000", june).size(), 30u);
    data.AddNewEvent(MakeTimedEvent("plain0000001", 2024, 6, 15, 9, 10));
    EXPECT_EQ(data.GetLocalEvents("local_000", june).size(), 31u);
    // Deleting the occurrence of the 20th ends the series on the 19th, so 19 occurrences and the
    // plain event remain.
    data.DeleteEvent(data.GetLocalEvents("local_000", PeriodParam(2024, 6, 20, 2024, 6, 20)).events.at(0));
    EXPECT_EQ(data.GetLocalEvents("local_000", june).size(), 20u);
    LocalCalendarData copy = data;
    // The event is built anew with the stored identifier. Removing it from the copy leaves the 19
    // occurrences.
    copy.DeleteEvent(MakeTimedEvent("plain0000001", 2024, 6, 15, 9, 10));
    EXPECT_EQ(copy.GetLocalEvents("local_000", june).size(), 19u);
    // Reading over an existing record refreshes the index too.
    Marrowgate::Json::DeserializeInto(Marrowgate::Json::Serialize(LocalCalendarData()), copy);
    // The record read in is a new one without events, so nothing of the earlier content may still
    // be found.
    EXPECT_TRUE(copy.GetLocalEvents("local_000", june).empty());
}

namespace {

// The plain walk narrowed to one workplace: what the workplace index must answer.
EventList WorkplaceWalk(const LocalCalendarData& data, const char* calendar, const PeriodParam& range,
                        std::string_view workplace) {
    // Walks by start, because the workplace query it is compared with also goes by start.
    EventList all = data.GetLocalEventsWithoutIndex(calendar, range, true);
    // Erasing keeps the order of the remaining events, which the comparison relies on.
    std::erase_if(all.events, [&](const EventData& event) { return !event.IsRelatedOffice(workplace); });
    return all;
}

} // namespace

TEST(LocalEventIndexSamenessTest, WorkplaceQueriesEqualThePlainWalkOfThatWorkplace) {
    LocalCalendarData data = MakeMixedCalendar(5);
    std::mt19937 random(13);
    // Works on a copy of the list and hands it back whole, since the calendar gives out its events
    // for reading.
    EventList located = data.eventList();
    // Workplaces with and without a break time, a name that is another's prefix, and plain places.
    const std::vector<std::string> places{"Harbour;BT=30;", "Harbour", "Harb;BT=0;", "Harbour Cafe", ""};
    for (EventData& event : located.events) {
        event.SetLocationRawData(places[random() % places.size()]);
    }
    data.SetEventList(located);
    for (int i = 0; i < 200; ++i) {
        const int64_t first = DateTime(2022, 11, 1).DayNumber() + static_cast<int64_t>(random() % 1300);
        const DateTime a = DateTime::FromDayNumber(first);
        const DateTime b = DateTime::FromDayNumber(first + static_cast<int64_t>(random() % 45));
        const PeriodParam range(a.Year(), a.Month(), a.Day(), b.Year(), b.Month(), b.Day());
        for (const char* calendar : {"local_000", "local_001"}) {
            // The names are asked without the ";BT=" part that some stored locations carry. "Harb"
            // begins the other two names, so an index that matched by prefix would return too
            // much.
            for (const char* workplace : {"Harbour", "Harb", "Harbour Cafe"}) {
                ASSERT_EQ(Shape(data.GetLocalWorkplaceEventsByStart(calendar, range, workplace)),
                          Shape(WorkplaceWalk(data, calendar, range, workplace)))
                    << a << " " << b << " " << workplace;
            }
        }
    }
}

TEST(LocalEventIndexSamenessTest, WorkplaceIndexFollowsEveryChange) {
    LocalCalendarData data;
    const PeriodParam june(2024, 6, 1, 2024, 6, 30);
    // Captures the calendar by reference, so each call counts its current state.
    const auto atHarbour = [&] {
        return data.GetLocalWorkplaceEventsByStart("local_000", june, "Harbour").size();
    };
    EventData series = MakeDailySeries("series000001", 2024, 6, 1);
    series.SetLocation("Harbour", 60);
    data.AddNewEvent(series);
    EXPECT_EQ(atHarbour(), 30u);
    EventData plain = MakeTimedEvent("plain0000001", 2024, 6, 15, 9, 10);
    data.AddNewEvent(plain);
    // The plain event has no workplace yet, so the count stays at the 30 days of the series.
    EXPECT_EQ(atHarbour(), 30u);
    // Moved to the workplace, then the series ended at its 20th occurrence.
    EventData moved = plain;
    moved.SetLocation("Harbour", 0);
    data.ReplaceEvent(plain, moved);
    EXPECT_EQ(atHarbour(), 31u);
    data.DeleteEvent(data.GetLocalEvents("local_000", PeriodParam(2024, 6, 20, 2024, 6, 20)).events.at(0));
    // The series now ends on 19 June, which gives 19 occurrences and the moved event.
    EXPECT_EQ(atHarbour(), 20u);
    // Moved away again; a copy keeps its own index.
    LocalCalendarData copy = data;
    copy.ReplaceEvent(moved, plain);
    // In the copy the event has lost its workplace again, which leaves 19; the original must still
    // count 20.
    EXPECT_EQ(copy.GetLocalWorkplaceEventsByStart("local_000", june, "Harbour").size(), 19u);
    EXPECT_EQ(atHarbour(), 20u);
    // This event carries the series' own identifier and not that of an occurrence, so the whole
    // shortened series goes.
    copy.DeleteEvent(series);
    EXPECT_TRUE(copy.GetLocalWorkplaceEventsByStart("local_000", june, "Harbour").empty());
    // Reading over an existing record drops the index too.
    Marrowgate::Json::DeserializeInto(Marrowgate::Json::Serialize(LocalCalendarData()), data);
    EXPECT_EQ(atHarbour(), 0u);
}
// Edits are filed into the index one event at a time; after any mix of them it must still answer as the
// plain walk does: events moved, made long or short, given a rule or relieved of it, made unreadable,
// series split at an occurrence, and new events.
TEST(LocalEventIndexSamenessTest, EditedEventsAreFiledAgainWithoutARebuild) {
    LocalCalendarData data = MakeMixedCalendar(5);
    std::mt19937 random(13);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Compares six random ranges after each edit. A failed ASSERT_EQ leaves just this lambda, so
    // the loop below goes on with its next step; the step number in the message tells which edit
    // came first.
    const auto check = [&](int step) {
        for (int i = 0; i < 6; ++i) {
            const int64_t first = DateTime(2022, 11, 1).DayNumber() + below(1300);
            const DateTime a = DateTime::FromDayNumber(first);
            const DateTime b = DateTime::FromDayNumber(first + below(45));
            const PeriodParam range(a.Year(), a.Month(), a.Day(), b.Year(), b.Month(), b.Day());
            ASSERT_EQ(Shape(data.GetLocalEvents("local_000", range)),
                      Shape(data.GetLocalEventsWithoutIndex("local_000", range, false)))
                << "after edit " << step << ": " << a << " " << b;
            ASSERT_EQ(Shape(data.GetLocalEventsByStart("local_000", range)),
                      Shape(data.GetLocalEventsWithoutIndex("local_000", range, true)))
                << "after edit " << step << ": " << a << " " << b;
        }
    };
    // Queries once before the first edit, so that there is an index for the edits to be filed
    // into.
    check(0);
    for (int step = 1; step <= 120; ++step) {
        const std::vector<EventData>& stored = data.eventList().events;
        // Taken by value, because the calls below change the list that the reference points to.
        const EventData previous = stored[static_cast<std::size_t>(below(static_cast<int>(stored.size())))];
        EventData modified = previous;
        const int y = 2023 + below(3);
        const int m = 1 + below(12);
        const int d = 1 + below(28);
        // Starts at 08:00 and ends between 09:00 and 18:00 on the same day, unless a case below
        // stretches it.
        Period p(y, m, d, 8, 0, 9 + below(10), 0);
        switch (below(6)) {
        case 0:
            p.endYear = y + 1; // very long
            break;
        case 1:
            p.wholeday = true;
            p.endDay = std::min(d + below(3), 28);
            break;
        default:
            break;
        }
        modified.SetupDate(p);
        // One edit in ten sets a weekly rule, one removes the rules and one clears the times; the
        // other seven leave the rule as it was.
        const int kind = below(10);
        if (kind == 0) {
            modified.SetRecurrenceRule(RecurrenceRule(RecurrenceRule::FREQUENCY_WEEKLY, 1));
        } else if (kind == 1) {
            modified.SetRecurrenceRules({});
        } else if (kind == 2) {
            modified.SetupDate(Period());
        }
        if (below(5) == 0) {
            // A new identifier makes this an added event beside the picked one, not a second entry
            // under the same identifier.
            modified.SetRandomID();
            data.AddNewEvent(modified);
        } else if (previous.hasRecurrenceRules() && !previous.period().IsStartNull() && below(2) == 0) {
            // A later occurrence of the series, edited with the following ones.
            const DateTime from = DateTime::FromDayNumber(previous.period().StartDayNumber() + 1);
            // Sixty days from the day after the start are enough for many rules to repeat. If no
            // occurrence falls in them, this step changes nothing and the check still runs.
            const DateTime to = from.AddDays(60);
            // Uses the plain walk, so the choice of the occurrence does not depend on the index
            // under test.
            const auto occurrences = data.GetLocalEventsWithoutIndex(
                previous.calendarID(),
                PeriodParam(from.Year(), from.Month(), from.Day(), to.Year(), to.Month(), to.Day()), false);
            for (const EventData& occurrence : occurrences.events) {
                // Takes the first real repeat of this very series. The calendar may hold other
                // series in the same days, and the first occurrence would not lead to a split.
                if (occurrence.IsRepeatInstance() && SeriesId(occurrence) == previous.id() &&
                    occurrence.period().StartDayNumber() > previous.period().StartDayNumber()) {
                    EventData edited = occurrence;
                    // Moves the split-off part to a random date, which may lie before the series
                    // itself.
                    edited.SetupDate(p);
                    data.ReplaceEvent(occurrence, edited);
                    break;
                }
            }
        } else {
            data.ReplaceEvent(previous, modified);
        }
        check(step);
    }
}

// Adds and deletes keep the built day and workplace indexes in step without building them again: after
// every change of a long random run they still answer as the plain walk does.
TEST(LocalEventIndexSamenessTest, IndexesFollowManySingleAddsAndDeletes) {
    LocalCalendarData data = MakeMixedCalendar(21);
    std::mt19937 random(23);
    const std::vector<std::string> places{"Harbour;BT=30;", "Harbour", "Harb;BT=0;", ""};
    EventList located = data.eventList();
    for (EventData& event : located.events) {
        event.SetLocationRawData(places[random() % places.size()]);
    }
    data.SetEventList(located);
    const auto randomRange = [&] {
        const int64_t first = DateTime(2022, 12, 1).DayNumber() + static_cast<int64_t>(random() % 1200);
        const DateTime a = DateTime::FromDayNumber(first);
        const DateTime b = DateTime::FromDayNumber(first + static_cast<int64_t>(random() % 40));
        return PeriodParam(a.Year(), a.Month(), a.Day(), b.Year(), b.Month(), b.Day());
    };
    // Checks three random ranges, each against the day index and against the workplace index for
    // two names.
    const auto expectSame = [&](int step) {
        for (int i = 0; i < 3; ++i) {
            const PeriodParam range = randomRange();
            ASSERT_EQ(Shape(data.GetLocalEvents("local_000", range)),
                      Shape(data.GetLocalEventsWithoutIndex("local_000", range, false)))
                << "step " << step;
            for (const char* workplace : {"Harbour", "Harb"}) {
                ASSERT_EQ(Shape(data.GetLocalWorkplaceEventsByStart("local_000", range, workplace)),
                          Shape(WorkplaceWalk(data, "local_000", range, workplace)))
                    << "step " << step << " " << workplace;
            }
        }
    };
    expectSame(-1); // builds the indexes the changes must then keep up
    for (int step = 0; step < 300; ++step) {
        const std::vector<EventData>& stored = data.eventList().events;
        // A copy, since deleting or adding changes the list behind the reference. The list starts
        // with 1500 events and each step removes at most one, so the remainder is never taken of
        // zero.
        const EventData picked = stored[random() % stored.size()];
        if (random() % 2 == 0) {
            data.DeleteEvent(picked);
        } else {
            EventData added = picked;
            // The step number keeps identifiers unique. Times and rule come from the picked event,
            // so recurring and long events are added too.
            added.SetId("added" + std::to_string(step));
            added.SetLocationRawData(places[random() % places.size()]);
            data.AddNewEvent(added);
        }
        expectSame(step);
    }
    // A day's events deleted together leave the list and the indexes as the same single deletes do.
    for (int step = 0; step < 60; ++step) {
        const std::vector<EventData>& stored = data.eventList().events;
        std::vector<EventData> batch;
        const std::size_t count = 1 + random() % 4;
        for (std::size_t i = 0; i < count; ++i) {
            // The same event can be drawn twice by chance; the case below makes sure that a
            // repeated identifier turns up.
            batch.push_back(stored[random() % stored.size()]);
        }
        if (step % 5 == 0) {
            batch.push_back(batch.front()); // the same identifier twice
        }
        if (step % 7 == 0) {
            // An unknown identifier in a batch must not keep the others from being deleted.
            batch.push_back(MakeTimedEvent("not-stored", 2024, 6, 1, 9, 10));
        }
        // The expected result: a copy on which the same events are deleted one by one, before the
        // batch runs on the original.
        LocalCalendarData singly = data;
        for (const EventData& event : batch) {
            singly.DeleteEvent(event);
        }
        data.DeleteEvents(batch);
        // Compares just the event lists, as the JSON of the whole record would also hold the
        // revision number.
        ASSERT_EQ(Marrowgate::Json::Serialize(data.eventList()),
                  Marrowgate::Json::Serialize(singly.eventList()))
            << "batch " << step;
        // Numbers from 1000 tell batch steps apart from the single steps in a failure message.
        expectSame(1000 + step);
    }
    // Deleting what is not stored changes nothing.
    const std::size_t size = data.eventList().size();
    data.DeleteEvent(MakeTimedEvent("not-stored", 2024, 6, 1, 9, 10));
    // The size shows that no event was lost, and the check after it that the indexes still answer
    // correctly.
    EXPECT_EQ(data.eventList().size(), size);
    expectSame(300);
}
