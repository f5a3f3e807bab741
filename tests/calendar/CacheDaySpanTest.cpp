// The device events cache answers range queries from day numbers it works out once per stored event. These
// tests hold those answers to the events' own tests (IsRelated / IsRelatedStartDate / IsRelated(day)) over
// every window of a few weeks, for events that start or end on a window's edge, end at midnight, last
// several days, are whole-day, or lack a start or an end, and after stores that replace part of the cache.

#include "LocalCalendarFixtures.h"
#include "calendar/Cache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using namespace TalvornTest;

namespace {

EventData Spanning(const std::string& id, int y, int m, int d, int startHour, int ey, int em, int ed,
                   int endHour) {
    Period period(y, m, d, startHour, 0, endHour, 0);
    period.endYear = ey;
    period.endMonth = em;
    period.endDay = ed;
    EventData event = MakeTimedEvent(id, y, m, d, startHour, endHour, "dev");
    event.SetupDate(period);
    return event;
}

EventData WholeDay(const std::string& id, int y, int m, int d, int days) {
    Period period(y, m, d, 0, 0, 0, 0);
    period.wholeday = true;
    const DateTime end = DateTime(y, m, d).AddDays(days);
    period.endYear = end.Year();
    period.endMonth = end.Month();
    period.endDay = end.Day();
    EventData event = MakeTimedEvent(id, y, m, d, 0, 0, "dev");
    event.SetupDate(period);
    return event;
}

EventData WithoutEnd(const std::string& id, int y, int m, int d) {
    Period period(y, m, d, 9, 0, 10, 0);
    period.SetEndNull();
    EventData event = MakeTimedEvent(id, y, m, d, 9, 10, "dev");
    event.SetupDate(period);
    return event;
}

EventData WithoutStart(const std::string& id, int y, int m, int d) {
    Period period(y, m, d, 9, 0, 10, 0);
    period.SetStartNull();
    EventData event = MakeTimedEvent(id, y, m, d, 9, 10, "dev");
    event.SetupDate(period);
    return event;
}

std::vector<EventData> MixedEvents() {
    return {
        MakeTimedEvent("timed", 2025, 6, 2, 9, 17, "dev"),
        MakeTimedEvent("to-midnight", 2025, 6, 8, 22, 0, "dev"), // ends 00:00: belongs to the 8th
        Spanning("night", 2025, 6, 8, 22, 2025, 6, 9, 6),
        Spanning("three-days", 2025, 5, 30, 8, 2025, 6, 1, 18),
        Spanning("ends-midnight-later", 2025, 6, 14, 20, 2025, 6, 16, 0),
        Spanning("long", 2025, 5, 1, 9, 2025, 7, 31, 9),
        WholeDay("holiday", 2025, 6, 9, 1),
        WholeDay("week-off", 2025, 6, 23, 7),
        MakeTimedEvent("before", 2025, 5, 20, 9, 10, "dev"),
        MakeTimedEvent("after", 2025, 7, 10, 9, 10, "dev"),
        WithoutEnd("no-end", 2025, 6, 5),
        WithoutStart("no-start", 2025, 6, 6),
        EventData(),
    };
}

std::vector<std::string> Ids(const std::vector<EventData>& events) {
    std::vector<std::string> ids;
    for (const EventData& event : events) {
        ids.push_back(event.id());
    }
    return ids;
}

// Every window of 1, 7 and 42 days starting in May to July 2025, queried both ways, and every day asked
// with HasEvent, against the cached events' own tests.
void ExpectAnswersMatchEvents(const Cache& cache) {
    for (int length : {1, 7, 42}) {
        for (DateTime first(2025, 5, 1); first <= DateTime(2025, 7, 31); first = first.AddDays(1)) {
            const DateTime last = first.AddDays(length - 1);
            const PeriodParam range(first.Year(), first.Month(), first.Day(), last.Year(), last.Month(),
                                    last.Day());
            std::vector<std::string> touching;
            std::vector<std::string> starting;
            for (const EventData& event : cache.events()) {
                if (event.IsRelated(range)) {
                    touching.push_back(event.id());
                }
                if (event.IsRelatedStartDate(range)) {
                    starting.push_back(event.id());
                }
            }
            SCOPED_TRACE(std::to_string(length) + " days from " + std::to_string(first.Month()) + "/" +
                         std::to_string(first.Day()));
            EXPECT_EQ(Ids(cache.GetEvents(range, false).events), touching);
            EXPECT_EQ(Ids(cache.GetEvents(range, true).events), starting);
        }
    }
    for (DateTime day(2025, 5, 1); day <= DateTime(2025, 7, 31); day = day.AddDays(1)) {
        bool expected = false;
        for (const EventData& event : cache.events()) {
            expected = expected || event.IsRelated(day);
        }
        EXPECT_EQ(cache.HasEvent(day), expected) << day.Month() << "/" << day.Day();
    }
}

} // namespace

TEST(CacheDaySpanTest, RangeAnswersMatchTheEventsOwnTests) {
    Cache cache("dev", false);
    cache.Store(EventList(MixedEvents()), PeriodParam(2025, 5, 1, 2025, 7, 31));
    ASSERT_EQ(cache.events().size(), MixedEvents().size());
    ExpectAnswersMatchEvents(cache);
}

TEST(CacheDaySpanTest, AnswersStayRightAfterStoresThatReplacePartOfTheCache) {
    const PeriodParam reread(2025, 6, 9, 2025, 6, 22);
    const EventList fresh({MakeTimedEvent("new-a", 2025, 6, 10, 9, 10, "dev"),
                           Spanning("new-b", 2025, 6, 20, 18, 2025, 6, 22, 8)});
    // The events touching the re-read weeks give way to the new read; the others stay, in order.
    std::vector<std::string> expected;
    for (const EventData& event : MixedEvents()) {
        if (!event.IsRelated(reread)) {
            expected.push_back(event.id());
        }
    }
    expected.insert(expected.end(), {"new-a", "new-b"});
    ASSERT_GT(expected.size(), 4u); // some stay, some go: the store really compacts the cache
    ASSERT_LT(expected.size(), MixedEvents().size() + 2);

    Cache copied("dev", false);
    const EventList mixed(MixedEvents());
    copied.Store(mixed, PeriodParam(2025, 5, 1, 2025, 7, 31));
    copied.Store(fresh, reread);
    EXPECT_EQ(Ids(copied.events()), expected);
    ExpectAnswersMatchEvents(copied);

    Cache moved("dev", false);
    moved.Store(EventList(MixedEvents()), PeriodParam(2025, 5, 1, 2025, 7, 31));
    moved.Store(EventList(fresh), reread);
    EXPECT_EQ(Ids(moved.events()), expected);
    ExpectAnswersMatchEvents(moved);
}
