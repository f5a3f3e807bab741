/*
 * Checks when calendar queries go to the device and when they are answered from memory. A query
 * for days outside a loaded period reaches DeviceCalendar's responder, comes back as JSON and is
 * stored under the calendar's id together with the period read. Later queries inside one loaded
 * period cost no read, which the tests prove by counting calls. Some tests change the device or
 * its replies between reads, so that outdated or wrongly merged contents show up in the returned
 * ids.
 */
#include "calendar/CalendarEventsCache.h"

#include "LocalCalendarFixtures.h"
#include "base/Log.h"
#include "testing/FakePluginFactory.h"

#include "json/Json.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Marrowgate::Data;
using namespace TalvornTest;
using Talvorn::Platform::FakePluginFactory;
using Talvorn::Platform::PluginCall;
using Talvorn::Platform::PluginValue;
using Talvorn::Platform::ScopedPluginFactoryOverride;

namespace {

// A device calendar whose events can be changed between reads; it answers GetEventsJson with the events
// touching the asked days, as the provider does.
class DeviceCalendar {
public:
    // The responder keeps this and reads events at call time, so later changes to the map are
    // seen, but a copied DeviceCalendar would still answer from the original's events.
    DeviceCalendar() : m_Fake(std::make_shared<FakePluginFactory>()), m_Scope(m_Fake) {
        m_Fake->SetResponder("GetEventsJson", [this](const PluginCall& call) -> PluginValue {
            // Arguments 0 to 5 are the first and last day, each as year, month, day. The calendar
            // id that follows is not looked at, so different calendars get the same events.
            const auto arg = [&](std::size_t i) { return std::get<int>(call.args[i]); };
            const PeriodParam range(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
            EventList answer;
            // The map is walked in id order, so the answer is sorted by id, not by date.
            for (const auto& [id, event] : events) {
                if (event.IsRelated(range)) {
                    answer.AddEvent(event);
                }
            }
            return Marrowgate::Json::Serialize(answer);
        });
    }
    void Add(const std::string& id, int y, int m, int d, const std::string& memo = "") {
        EventData event = MakeTimedEvent(id, y, m, d, 9, 10, "dev");
        event.SetMemo(memo);
        events[id] = event;
    }
    std::size_t Reads() const { return m_Fake->CallCount("GetEventsJson"); }
    FakePluginFactory& fake() { return *m_Fake; }

    // Declared before the fake and the override, so it is destroyed after them and still exists
    // while the responder is installed.
    std::map<std::string, EventData> events;

private:
    std::shared_ptr<FakePluginFactory> m_Fake;
    ScopedPluginFactoryOverride m_Scope;
};

const CalendarData kDevice("dev", "Work", true, false, CalendarColor(1, 0, 0));
const CalendarData kHolidays("dev", "Holidays", false, true, CalendarColor(1, 0, 0));

std::vector<std::string> Ids(const EventList& list) {
    std::vector<std::string> ids;
    for (const EventData& event : list.events) {
        ids.push_back(event.id());
    }
    return ids;
}

} // namespace

TEST(CalendarEventsCacheTest, ALoadedRangeIsServedFromMemory) {
    DeviceCalendar device;
    device.Add("a", 2024, 4, 3);
    device.Add("b", 2024, 4, 20);
    CalendarEventsCache cache;
    EXPECT_EQ(Ids(cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30))),
              (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(device.Reads(), 1u);
    const std::vector<PluginValue> args = {2024, 4, 1, 2024, 4, 30, std::string("dev")};
    EXPECT_EQ(device.fake().CallsOf("GetEventsJson")[0].args, args);

    // 15 to 25 April lies inside the loaded 1 to 30, so this and the query by start day below are
    // answered without a read.
    EXPECT_EQ(Ids(cache.GetEvents(kDevice, PeriodParam(2024, 4, 15, 2024, 4, 25))),
              std::vector<std::string>{"b"});
    EXPECT_EQ(Ids(cache.GetEventsByStart(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 10))),
              std::vector<std::string>{"a"});
    EXPECT_EQ(device.Reads(), 1u);
    EXPECT_EQ(device.fake().LiveObjects(), 0u);
}

TEST(CalendarEventsCacheTest, TwoAdjacentPeriodsDoNotCoverARangeTogetherUntilReadAgain) {
    DeviceCalendar device;
    device.Add("a", 2024, 4, 10);
    device.Add("b", 2024, 4, 20);
    CalendarEventsCache cache;
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 15));
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 16, 2024, 4, 30));
    EXPECT_EQ(cache.GetCache("dev")->loadedPeriods().size(), 2u);

    // 1 to 30 April fits in neither 1-15 nor 16-30, so it is read as a whole and the new period
    // absorbs both. The 5 to 25 query further down crosses the old seam and is then served from
    // memory.
    EXPECT_EQ(Ids(cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30))),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(device.Reads(), 3u);
    ASSERT_EQ(cache.GetCache("dev")->loadedPeriods().size(), 1u);
    EXPECT_EQ(cache.GetCache("dev")->loadedPeriods()[0],
              LoadedPeriod(DateTime(2024, 4, 1), DateTime(2024, 4, 30)));
    EXPECT_EQ(cache.GetCache("dev")->events().size(), 2u) << "no duplicates after the overlapping read";
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 5, 2024, 4, 25));
    EXPECT_EQ(device.Reads(), 3u);
}

TEST(CalendarEventsCacheTest, AnOverlappingLoadWidensThePeriodAndDropsDeletedEvents) {
    DeviceCalendar device;
    device.Add("keep", 2024, 5, 12);
    device.Add("gone", 2024, 5, 18);
    CalendarEventsCache cache;
    cache.GetEvents(kDevice, PeriodParam(2024, 5, 10, 2024, 5, 20));
    device.events.erase("gone");
    // The loaded 10 to 20 does not cover this range, so the device is read. Stored events touching
    // 15 to 25 give way to the answer, which drops "gone" on the 18th; "keep" on the 12th lies
    // outside and stays.
    cache.GetEvents(kDevice, PeriodParam(2024, 5, 15, 2024, 5, 25));

    const Cache& stored = *cache.GetCache("dev");
    ASSERT_EQ(stored.loadedPeriods().size(), 1u);
    EXPECT_EQ(stored.loadedPeriods()[0], LoadedPeriod(DateTime(2024, 5, 10), DateTime(2024, 5, 25)));
    EXPECT_EQ(Ids(cache.GetEvents(kDevice, PeriodParam(2024, 5, 10, 2024, 5, 25))),
              std::vector<std::string>{"keep"});
    EXPECT_EQ(device.Reads(), 2u);
}

TEST(CalendarEventsCacheTest, ALoadBridgingSeveralPeriodsMergesThemAll) {
    DeviceCalendar device;
    CalendarEventsCache cache;
    cache.GetEvents(kDevice, PeriodParam(2024, 1, 1, 2024, 1, 5));
    cache.GetEvents(kDevice, PeriodParam(2024, 1, 10, 2024, 1, 15));
    cache.GetEvents(kDevice, PeriodParam(2024, 1, 20, 2024, 1, 25));
    // 12 to 22 overlaps 10-15 and 20-25 and joins them into 10-25, leaving 1-5 apart. The next
    // load, 3 to 11, overlaps both of those and gives 1-25. The device is empty here, so periods
    // are recorded even when a read returns no events.
    cache.ReloadEvents(kDevice, PeriodParam(2024, 1, 12, 2024, 1, 22));
    cache.ReloadEvents(kDevice, PeriodParam(2024, 1, 3, 2024, 1, 11));
    ASSERT_EQ(cache.GetCache("dev")->loadedPeriods().size(), 1u);
    EXPECT_EQ(cache.GetCache("dev")->loadedPeriods()[0],
              LoadedPeriod(DateTime(2024, 1, 1), DateTime(2024, 1, 25)));
}

TEST(CalendarEventsCacheTest, HasEventNeverReadsAndIsFalseForDaysNeverLoaded) {
    DeviceCalendar device;
    device.Add("a", 2024, 4, 3);
    device.Add("later", 2024, 7, 3);
    CalendarEventsCache cache;
    EXPECT_FALSE(cache.HasEvent(kDevice, DateTime(2024, 4, 3)));
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30));
    // The time of day is ignored: 15:00 matches although the event ends at 10:00.
    EXPECT_TRUE(cache.HasEvent(kDevice, DateTime(2024, 4, 3, 15, 0)));
    EXPECT_FALSE(cache.HasEvent(kDevice, DateTime(2024, 4, 4)));
    // The device has an event on this day, but July was never loaded: false means none known in
    // memory, not none on the device.
    EXPECT_FALSE(cache.HasEvent(kDevice, DateTime(2024, 7, 3)));
    EXPECT_EQ(device.Reads(), 1u);
}

TEST(CalendarEventsCacheTest, HolidayEntriesWithLongMemosAreNeverReturned) {
    DeviceCalendar device;
    device.Add("holiday", 2024, 5, 3, "national holiday");
    // This memo and the next mark the limit: 30 characters are dropped, 29 are kept.
    device.Add("note", 2024, 5, 4, std::string(30, 'n'));
    device.Add("short", 2024, 5, 5, std::string(29, 'n'));
    CalendarEventsCache cache;
    EXPECT_EQ(Ids(cache.GetEvents(kHolidays, PeriodParam(2024, 5, 1, 2024, 5, 31))),
              (std::vector<std::string>{"holiday", "short"}));
    // Part of the range just loaded, so the filter is also checked on a repeated, narrower query.
    EXPECT_EQ(Ids(cache.GetEvents(kHolidays, PeriodParam(2024, 5, 1, 2024, 5, 10))),
              (std::vector<std::string>{"holiday", "short"}));
    EXPECT_FALSE(cache.HasEvent(kHolidays, DateTime(2024, 5, 4)));
    // An ordinary calendar keeps them.
    CalendarEventsCache plain;
    EXPECT_EQ(plain.GetEvents(kDevice, PeriodParam(2024, 5, 1, 2024, 5, 31)).size(), 3u);
}

TEST(CalendarEventsCacheTest, ClearDropsCachesSoTheNextQueryReads) {
    DeviceCalendar device;
    const CalendarData other("dev2", "Other", true, false, CalendarColor(0, 0, 1));
    CalendarEventsCache cache;
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30));
    cache.GetEvents(other, PeriodParam(2024, 4, 1, 2024, 4, 30));
    cache.Clear("dev");
    EXPECT_EQ(cache.GetCache("dev"), nullptr);
    EXPECT_NE(cache.GetCache("dev2"), nullptr);
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30));
    // One first read for each calendar, plus one more for "dev" after its clear.
    EXPECT_EQ(device.Reads(), 3u);
    cache.Clear();
    EXPECT_TRUE(cache.caches().empty());
}

TEST(CalendarEventsCacheTest, PluginFailuresReachTheCallerAndBadRepliesAreNotCached) {
    DeviceCalendar device;
    CalendarEventsCache cache;
    device.fake().SetThrow("GetEventsJson", "provider crashed");
    EXPECT_THROW(cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30)), std::runtime_error);
    EXPECT_EQ(cache.GetCache("dev"), nullptr);

    device.fake().SetAnswer("GetEventsJson", std::string("{\"events\":[{\"_id\":"));
    Talvorn::Base::ScopedLogCapture capture;
    EXPECT_TRUE(cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30)).empty());
    EXPECT_TRUE(capture.ContainsPrefix(Talvorn::Base::LogLevel::Error,
                                       "[CalendarEventsCache.ReadFromDevice] not an event list from dev"));
    // No entry may remain after a bad reply: a stored empty result would make April look loaded
    // and hide its events from later queries.
    EXPECT_EQ(cache.GetCache("dev"), nullptr);
    cache.GetEvents(kDevice, PeriodParam(2024, 4, 1, 2024, 4, 30));
    // Counts the read that threw, the first bad reply and the repeat of it.
    EXPECT_EQ(device.Reads(), 3u) << "a bad reply is read again";
}

TEST(CalendarEventsCacheTest, DeviceEventJsonInThePluginShapeLoads) {
    DeviceCalendar device;
    device.fake().SetAnswer(
        "GetEventsJson",
        std::string(R"({"events":[{"_id":"dev-1","_title":"Golden Week","_start":"2024.05.03.00.00",)"
                    R"("_end":"2024.05.05.00.00","_wholeday":true,"_calendarID":"dev","_location":"",)"
                    R"("_memo":"","_alarms":[],"_recurrenceRules":[]}]})"));
    CalendarEventsCache cache;
    const EventList list = cache.GetEvents(kDevice, PeriodParam(2024, 5, 1, 2024, 5, 31));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.events[0].wholeday());
    // The end is given as the 5th at 00:00, yet for this whole-day event that day still counts, so
    // it covers the 3rd to the 5th.
    EXPECT_TRUE(cache.HasEvent(kDevice, DateTime(2024, 5, 5)));
    EXPECT_FALSE(cache.HasEvent(kDevice, DateTime(2024, 5, 6)));
}
