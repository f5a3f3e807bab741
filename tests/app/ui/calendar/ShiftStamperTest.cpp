// Stamping a shift template onto a day and erasing a day's shifts, against an in-memory store: the
// times an overnight template gets, the location and side data written, which shifts an erase takes in
// each shift style, and what happens when the store writes nothing or throws.

#include "app/ui/calendar/ShiftStamper.h"

#include "calendar/Period.h"
#include "platform/DateTime.h"
#include "salary/Shift.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Marrowgate::Data::EventAdditionalData;
using Marrowgate::Data::EventData;
using Marrowgate::Data::Period;
using Marrowgate::Data::Shift;
using Marrowgate::MonthCalendar::IShiftStampStore;
using Marrowgate::MonthCalendar::ShiftStamper;
using Marrowgate::MonthCalendar::StampResult;
using Talvorn::Platform::DateTime;
using Outcome = StampResult::Outcome;

// Events and side data in memory; `log` records the order of the writes.
class MemoryStampStore : public IShiftStampStore {
public:
    std::string SaveNewEvent(const EventData& event) override {
        // The two switches give the two ways a save can go wrong, an exception and an empty
        // identifier. Both return before the counter, the events or the log change.
        if (throwOnSave) {
            throw std::runtime_error("disk on fire");
        }
        if (writeNothing) {
            return {};
        }
        // The caller's event is left untouched and only the stored copy gets the identifier, so
        // the returned string is the caller's link to what was stored.
        EventData stored = event;
        stored.SetId("ev" + std::to_string(++m_Next));
        events.push_back(stored);
        log.push_back("save " + stored.id());
        return stored.id();
    }
    void DeleteEvent(const EventData& event) override {
        // Checked before anything is erased, so a failing delete leaves both the event and the log
        // as they were. Starting from 1, the first delete lowers the count to 0 and the second
        // throws; a negative count only moves further away from 0.
        if (throwOnDelete || deletesBeforeFailure == 0) {
            throw std::runtime_error("calendar is read-only");
        }
        --deletesBeforeFailure;
        std::erase_if(events, [&](const EventData& e) { return e.id() == event.id(); });
        log.push_back("delete " + event.id());
    }
    // Returns copies, so a caller can go through the list while DeleteEvent() shrinks `events`. An
    // overnight shift is returned for both of its days whatever the shift style; leaving it out on
    // the second day is up to the stamper.
    std::vector<EventData> GetEventsOneDay(DateTime date) override {
        std::vector<EventData> day;
        for (const EventData& event : events) {
            if (event.IsRelated(date)) {
                day.push_back(event);
            }
        }
        return day;
    }
    bool IsShiftEvent(const EventData& event) const override {
        // Side data alone makes an event a shift. Once its entry is gone, a stored event counts as
        // an ordinary one.
        const auto found = side.find(event.id());
        return found != side.end() && found->second.isShiftEvent();
    }
    void SetSideData(const std::string& eventId, const EventAdditionalData::DataMap& map) override {
        side[eventId].SetData(map);
        log.push_back("side " + eventId);
    }
    void DeleteSideData(const std::string& eventId) override {
        side.erase(eventId);
        log.push_back("unside " + eventId);
    }
    // Counted but not logged, so the log comparisons in the tests hold only event and side data
    // writes.
    void SaveSideData() override { ++saves; }
    bool DisplayShiftOneDay() const override { return oneDay; }

    // An ordinary event, not a shift.
    void AddPlainEvent(const std::string& title, const Period& period) {
        // Goes straight into `events` with no log line and no side data. It draws on the same
        // counter as SaveNewEvent(), so a shift stamped after "plain1" becomes "ev2".
        EventData event;
        event.SetTitle(title);
        event.SetupDate(period);
        event.SetId("plain" + std::to_string(++m_Next));
        events.push_back(event);
    }

    std::vector<EventData> events;
    std::map<std::string, EventAdditionalData> side;
    std::vector<std::string> log;
    int saves = 0;
    bool oneDay = false;
    bool writeNothing = false;
    bool throwOnSave = false;
    bool throwOnDelete = false;
    // Deletes that succeed before the next one throws; negative: never.
    int deletesBeforeFailure = -1;

private:
    int m_Next = 0;
};

Shift MakeShift(const std::string& title, int startHour, int endHour,
                const std::string& office = "Main store") {
    Shift shift = Shift::CreateNewShift("local_000", office);
    shift.eventData.SetTitle(title);
    // No test stamps onto 3 March, so a date left over from the template would show up. The end is
    // put on the same day even for 22 to 6; moving it is the stamper's work.
    shift.eventData.SetupDate(Period(2024, 3, 3, startHour, 0, endHour, 0));
    return shift;
}

struct Fixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so identifiers start at "ev1" every time. The
    // store must be declared before the stamper, which is initialised from it, and sharing it lets
    // a test flip its switches between calls.
    std::shared_ptr<MemoryStampStore> store = std::make_shared<MemoryStampStore>();
    ShiftStamper stamper{store};
};

using ShiftStamperTest = Fixture;

TEST_F(ShiftStamperTest, AnEndBeforeTheStartRunsIntoTheNextDayAndAnEqualEndStaysOnTheDay) {
    struct Case {
        int startHour, endHour;
        DateTime date;
        DateTime endDay;
    };
    // Only an end hour below the start hour moves the end date. The dates make that step cross a
    // month end and a year end, while 9 to 9 keeps a length of zero instead of growing to a full
    // day.
    const Case cases[] = {
        {22, 6, DateTime(2024, 1, 31), DateTime(2024, 2, 1)},
        {9, 9, DateTime(2024, 1, 31), DateTime(2024, 1, 31)},
        {9, 17, DateTime(2024, 2, 29), DateTime(2024, 2, 29)},
        {23, 7, DateTime(2024, 12, 31), DateTime(2025, 1, 1)},
    };
    for (const Case& c : cases) {
        const EventData event = ShiftStamper::MakeStampEvent(MakeShift("S", c.startHour, c.endHour), c.date);
        const Period& p = event.period();
        EXPECT_EQ(DateTime(p.startYear, p.startMonth, p.startDay), c.date) << c.startHour << "-" << c.endHour;
        EXPECT_EQ(DateTime(p.endYear, p.endMonth, p.endDay), c.endDay) << c.startHour << "-" << c.endHour;
        EXPECT_EQ(p.startHour, c.startHour);
        EXPECT_EQ(p.endHour, c.endHour);
    }
}

TEST_F(ShiftStamperTest, AStampStoresTheEventThenItsSideDataWithTheWorkplaceAndBreakInTheLocation) {
    Shift night = MakeShift("Night", 22, 6);
    // Hours and minutes become plain minutes in the location: 1:30 is 60 + 30, stored as "BT=90;"
    // after the workplace.
    night.breakTime = "1:30";
    night.eventColorID = 7;
    night.salaryAmount().m_IsSpecified = true;
    night.salaryAmount().m_SpecifiedAmount = 12000;

    const StampResult result = stamper.Stamp(night, DateTime(2024, 1, 31));
    ASSERT_EQ(result.outcome, Outcome::Stored);
    ASSERT_EQ(result.events.size(), 1u);
    ASSERT_EQ(store->events.size(), 1u);
    const EventData& stored = store->events[0];
    EXPECT_EQ(stored.title(), "Night");
    EXPECT_EQ(stored.GetLocationRawData(), "Main store;BT=90;");
    EXPECT_EQ(result.events[0].id(), stored.id());
    const EventAdditionalData& side = store->side.at(stored.id());
    EXPECT_TRUE(side.isShiftEvent());
    EXPECT_FALSE(side.isHolidayShift());
    EXPECT_EQ(side.colorId(), 7);
    EXPECT_TRUE(side.salaryAmount().m_IsSpecified);
    EXPECT_EQ(side.salaryAmount().m_SpecifiedAmount, 12000);
    // The event has to come first, because the side data is stored under the identifier that the
    // save returns.
    EXPECT_EQ(store->log, (std::vector<std::string>{"save ev1", "side ev1"}));
    EXPECT_EQ(store->saves, 1);

    // A later change of the template leaves the stamped copy of its amount alone.
    night.salaryAmount().m_SpecifiedAmount = 1;
    // The side data must hold an amount of its own; if it shared the template's, this would read
    // 1.
    EXPECT_EQ(store->side.at(stored.id()).salaryAmount().m_SpecifiedAmount, 12000);
}

TEST_F(ShiftStamperTest, NothingIsMarkedWhenTheStoreWritesNothingThrowsOrTheWorkplaceNameCannotBeStored) {
    store->writeNothing = true;
    StampResult result = stamper.Stamp(MakeShift("Early", 6, 14), DateTime(2024, 1, 5));
    // An empty identifier counts as a refusal, whereas an exception from the store counts as a
    // failure and hands its text on in `detail`.
    EXPECT_EQ(result.outcome, Outcome::Refused);
    EXPECT_EQ(result.reasonKey, ShiftStamper::kNotWrittenKey);
    EXPECT_TRUE(store->side.empty()) << "no side data under an empty identifier";
    EXPECT_EQ(store->saves, 0);

    store->writeNothing = false;
    store->throwOnSave = true;
    result = stamper.Stamp(MakeShift("Early", 6, 14), DateTime(2024, 1, 5));
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.reasonKey, ShiftStamper::kWriteFailedKey);
    EXPECT_EQ(result.detail, "disk on fire");
    EXPECT_TRUE(store->side.empty());

    store->throwOnSave = false;
    // A semicolon ends the workplace in the stored location and sets off fields such as "BT=90;",
    // so a name containing one could not be told apart from them. The names have it before a
    // field, in the middle and alone.
    for (const std::string office : {"A;BT=5", "Bar; and grill", ";"}) {
        result = stamper.Stamp(MakeShift("Early", 6, 14, office), DateTime(2024, 1, 5));
        EXPECT_EQ(result.outcome, Outcome::Refused) << office;
        EXPECT_EQ(result.reasonKey, ShiftStamper::kBadWorkplaceKey) << office;
    }
    // Covers the whole test: neither the empty write, the exception nor the bad names left an
    // event behind.
    EXPECT_TRUE(store->events.empty());
    EXPECT_TRUE(ShiftStamper::IsWritableWorkplaceName("Main store"));
    EXPECT_TRUE(ShiftStamper::IsWritableWorkplaceName(""));
}

TEST_F(ShiftStamperTest, AnOvernightShiftIsErasedFromTheNextDayOnlyInTheSpanningStyle) {
    ASSERT_EQ(stamper.Stamp(MakeShift("Night", 22, 6), DateTime(2024, 1, 31)).outcome, Outcome::Stored);

    // In this style a shift belongs to its start day alone. The store still returns the night
    // shift for 1 February, so the stamper has to pass over it by its start date.
    store->oneDay = true;
    StampResult result = stamper.Erase(DateTime(2024, 2, 1));
    EXPECT_EQ(result.outcome, Outcome::Nothing);
    EXPECT_EQ(store->events.size(), 1u);
    EXPECT_EQ(store->saves, 1) << "an erase that finds nothing saves nothing";

    store->oneDay = false;
    result = stamper.Erase(DateTime(2024, 2, 1));
    EXPECT_EQ(result.outcome, Outcome::Erased);
    EXPECT_TRUE(store->events.empty());
    EXPECT_TRUE(store->side.empty());
    // One save comes from the stamp and one from this erase.
    EXPECT_EQ(store->saves, 2);
}

TEST_F(ShiftStamperTest, AnEraseTakesOnlyShiftsAndEachEventGoesBeforeItsSideData) {
    // Ordinary events stand before and after the shift in the store, so an erase that went by
    // position or took the whole day would be noticed. The identifiers run "plain1", "ev2",
    // "plain3".
    store->AddPlainEvent("Dentist", Period(2024, 1, 10, 10, 0, 11, 0));
    ASSERT_EQ(stamper.Stamp(MakeShift("Early", 6, 14), DateTime(2024, 1, 10)).outcome, Outcome::Stored);
    store->AddPlainEvent("Gym", Period(2024, 1, 10, 18, 0, 19, 0));
    // Drops the lines written by the stamp, leaving only those of the erase to compare.
    store->log.clear();

    const StampResult result = stamper.Erase(DateTime(2024, 1, 10));
    EXPECT_EQ(result.outcome, Outcome::Erased);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_EQ(result.events[0].title(), "Early");
    ASSERT_EQ(store->events.size(), 2u);
    EXPECT_EQ(store->events[0].title(), "Dentist");
    EXPECT_EQ(store->events[1].title(), "Gym");
    EXPECT_EQ(store->log, (std::vector<std::string>{"delete ev2", "unside ev2"}));
}

TEST_F(ShiftStamperTest, AShiftThatCannotBeDeletedKeepsItsSideData) {
    ASSERT_EQ(stamper.Stamp(MakeShift("Early", 6, 14), DateTime(2024, 1, 10)).outcome, Outcome::Stored);
    store->throwOnDelete = true;
    const StampResult result = stamper.Erase(DateTime(2024, 1, 10));
    // The exception does not leave Erase(); it comes back as an outcome with its message. Had the
    // side data gone first, the remaining shift would count as an ordinary event and later erases
    // would skip it.
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_EQ(result.detail, "calendar is read-only");
    EXPECT_EQ(store->events.size(), 1u);
    EXPECT_EQ(store->side.size(), 1u) << "the shift is still there, so is its marker";
}

TEST_F(ShiftStamperTest, WhenTheSecondShiftOfADayCannotBeDeletedOnlyTheFirstLosesItsSideData) {
    ASSERT_EQ(stamper.Stamp(MakeShift("Early", 6, 14), DateTime(2024, 1, 10)).outcome, Outcome::Stored);
    ASSERT_EQ(stamper.Stamp(MakeShift("Late", 14, 22), DateTime(2024, 1, 10)).outcome, Outcome::Stored);
    store->log.clear();
    store->deletesBeforeFailure = 1;
    const StampResult result = stamper.Erase(DateTime(2024, 1, 10));
    // One failed delete makes the whole outcome Failed, yet `events` still names the shift that is
    // already gone, so the caller can tell what changed.
    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_EQ(result.events.size(), 1u);
    EXPECT_EQ(result.events[0].title(), "Early");
    ASSERT_EQ(store->events.size(), 1u);
    EXPECT_EQ(store->events[0].title(), "Late");
    EXPECT_EQ(store->side.count("ev2"), 1u) << "the shift still stored keeps its marker";
    // The first shift's side data is removed despite the later failure; otherwise an entry would
    // remain for an event that no longer exists.
    EXPECT_EQ(store->log, (std::vector<std::string>{"delete ev1", "unside ev1"}));

    // Both go together when nothing fails, each event before any side data.
    store->deletesBeforeFailure = -1;
    // "Late" is still stored as "ev2" from the failed erase, so the new shift becomes "ev3" and
    // the day holds two shifts again.
    ASSERT_EQ(stamper.Stamp(MakeShift("Night", 22, 6), DateTime(2024, 1, 10)).outcome, Outcome::Stored);
    store->log.clear();
    EXPECT_EQ(stamper.Erase(DateTime(2024, 1, 10)).outcome, Outcome::Erased);
    EXPECT_TRUE(store->events.empty());
    EXPECT_TRUE(store->side.empty());
    // The erase works in two passes, all events and then all side data, rather than finishing one
    // shift before the next.
    EXPECT_EQ(store->log, (std::vector<std::string>{"delete ev2", "delete ev3", "unside ev2", "unside ev3"}));
}

} // namespace
